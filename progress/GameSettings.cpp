/*
 * Lists the tuning fields to whichever visitor is passed in, pairing each with its key.
 */
#include "progress/GameSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(GameSettings, "GameSettings")

void GameSettings::Describe(Engine::FieldVisitor& v) {
    // The key is separate text: renaming the member alone leaves the asset's name for it
    // unchanged.
    v("minOfflineRewardValue", minOfflineRewardValue);
    v("maxOfflineRewardValue", maxOfflineRewardValue);
    v("minSecondsForOfflineReward", minSecondsForOfflineReward);
    v("maxSecondsForOfflineReward", maxSecondsForOfflineReward);
    v("matchesForGetFreeGems", matchesForGetFreeGems);
    v("gemsRewardForFreeGames", gemsRewardForFreeGames);
    v("rateUsFirstAppearence", rateUsFirstAppearence);
    v("rateUsDefaultAppearenceDelay", rateUsDefaultAppearenceDelay);
}
