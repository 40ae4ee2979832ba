/*
 * Registers the settings type and pairs each stored key with its member for a field visitor. The
 * elements of the three lists describe themselves through their own Describe.
 */
#include "ui/UIDynamicsSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(UIDynamicsSettings, "UIDynamicsSettings")

void DynamicSequenceObject::Describe(Engine::FieldVisitor& v) {
    // The strings are the keys of the stored asset, so renaming a member is harmless to existing
    // data but renaming its key is not.
    v("duration", duration);
    v("delay", delay);
}

void UniversalSceneEntry::Describe(Engine::FieldVisitor& v) {
    v("sceneName", sceneName);
    // Flags combine by adding: 6 is 2 + 4, hiding both the settings button and the gems.
    v("closingType", closingType);
}

void UniversalDialogEntry::Describe(Engine::FieldVisitor& v) {
    v("dialogName", dialogName);
    v("closingType", closingType);
}

void UIDynamicsSettings::Describe(Engine::FieldVisitor& v) {
    v("offlineRewardNumberSize", offlineRewardNumberSize);
    v("offlineRewardDynamicSequenceObjects", offlineRewardDynamicSequenceObjects);
    v("offlineRewardTextFadeDuration", offlineRewardTextFadeDuration);
    v("offlineRewardCounterCurve", offlineRewardCounterCurve);
    v("offlineRewardShiftNumbersCount", offlineRewardShiftNumbersCount);
    v("offlineRewardTimeForGetX2", offlineRewardTimeForGetX2);
    v("framesCountForGemsChange", framesCountForGemsChange);
    v("gemsStartSpeedRange", gemsStartSpeedRange);
    v("gemsParticleSize", gemsParticleSize);
    v("gemsParticleSpeed", gemsParticleSpeed);
    v("gemsParticleMaterial", gemsParticleMaterial);
    v("timeToFillResultProgressBar", timeToFillResultProgressBar);
    v("scenesAffectingUniversalInfos", scenesAffectingUniversalInfos);
    v("dialogsAffectingUniversalInfos", dialogsAffectingUniversalInfos);
}
