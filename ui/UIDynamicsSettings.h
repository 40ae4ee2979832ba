// The tuning asset of the interface's animated numbers and flying gems: the slot-machine
// counter of the offline reward, its doubled-reward countdown, the top bar's counting gems,
// their flying particles and which of the top bar's elements each screen and dialog hides. Loaded once from the resource "UIDynamicsSettings" (JSON), or
// made with the defaults below when the asset is missing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "framework/singletons/ScriptableSingleton.h"

// Roll timing of one digit column of the scrolling counter.
struct DynamicSequenceObject {
    float duration = 0.0f;
    float delay = 0.0f;

    void Describe(Engine::FieldVisitor& v);
};

// One screen's entry in the top bar's visibility lists: the scene's name and the flags of
// the top bar's elements it hides (2 the settings button, 4 the gems, 8 the gems' touches).
struct UniversalSceneEntry {
    std::string sceneName;
    int closingType = 0;

    void Describe(Engine::FieldVisitor& v);
};

// The same for a dialog.
struct UniversalDialogEntry {
    std::string dialogName;
    int closingType = 0;

    void Describe(Engine::FieldVisitor& v);
};

// The UI dynamics settings; read only at run time.
class UIDynamicsSettings : public ScriptableSingleton<UIDynamicsSettings> {
public:
    float OfflineRewardNumberSize() const { return offlineRewardNumberSize; }
    // One entry per digit column, most significant first.
    const std::vector<DynamicSequenceObject>& OfflineRewardDynamicSequenceObjects() const {
        return offlineRewardDynamicSequenceObjects;
    }
    float OfflineRewardTextFadeDuration() const { return offlineRewardTextFadeDuration; }
    const Engine::AnimationCurve& OfflineRewardCounterCurve() const { return offlineRewardCounterCurve; }
    int OfflineRewardShiftNumbersCount() const { return offlineRewardShiftNumbersCount; }
    float OfflineRewardTimeForGetX2() const { return offlineRewardTimeForGetX2; }
    int FramesCountForGemsChange() const { return framesCountForGemsChange; }
    const Engine::Vector2& GemsStartSpeedRange() const { return gemsStartSpeedRange; }
    float GemsParticleSize() const { return gemsParticleSize; }
    float GemsParticleSpeed() const { return gemsParticleSpeed; }
    Engine::Material* GemsParticleMaterial() const { return gemsParticleMaterial.Get(); }
    float TimeToFillResultProgressBar() const { return timeToFillResultProgressBar; }
    const std::vector<UniversalSceneEntry>& ScenesAffectingUniversalInfos() const { return scenesAffectingUniversalInfos; }
    const std::vector<UniversalDialogEntry>& DialogsAffectingUniversalInfos() const { return dialogsAffectingUniversalInfos; }

    void Describe(Engine::FieldVisitor& v) override;

    // Fields keep the asset's names; tests set them directly.
    float offlineRewardNumberSize = 180.0f;
    std::vector<DynamicSequenceObject> offlineRewardDynamicSequenceObjects;
    float offlineRewardTextFadeDuration = 0.0f;
    Engine::AnimationCurve offlineRewardCounterCurve;
    int offlineRewardShiftNumbersCount = 7;
    float offlineRewardTimeForGetX2 = 0.0f;
    int framesCountForGemsChange = 0;
    Engine::Vector2 gemsStartSpeedRange;
    float gemsParticleSize = 0.0f;
    float gemsParticleSpeed = 0.0f;
    Engine::Ref<Engine::Material> gemsParticleMaterial;
    float timeToFillResultProgressBar = 0.0f;
    std::vector<UniversalSceneEntry> scenesAffectingUniversalInfos;
    std::vector<UniversalDialogEntry> dialogsAffectingUniversalInfos;
};
