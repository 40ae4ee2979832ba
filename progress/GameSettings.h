// The economy's tuning asset: the offline reward's range of gems over the time away, and the
// pacing of the result screen's free-gems bar and of the rate-us dialog.
#pragma once

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

// The asset "GameSettings"; these defaults stand when it is missing. Main thread only.
class GameSettings : public ScriptableSingleton<GameSettings> {
public:
    // Gems for an absence of MinSecondsForOfflineReward or less, and of
    // MaxSecondsForOfflineReward or more; between the two the reward ramps linearly.
    int MinOfflineRewardValue() const { return minOfflineRewardValue; }
    int MaxOfflineRewardValue() const { return maxOfflineRewardValue; }
    int MinSecondsForOfflineReward() const { return minSecondsForOfflineReward; }
    int MaxSecondsForOfflineReward() const { return maxSecondsForOfflineReward; }
    // Period, in matches, of the result screen's free-gems bar, and the gems it pays.
    int MatchesForGetFreeGems() const { return matchesForGetFreeGems; }
    int GemsRewardForFreeGames() const { return gemsRewardForFreeGames; }
    // Completed artworks at which the rate-us dialog first shows, and between later showings.
    int RateUsFirstAppearence() const { return rateUsFirstAppearence; }
    int RateUsDefaultAppearenceDelay() const { return rateUsDefaultAppearenceDelay; }

    void Describe(Engine::FieldVisitor& v) override;

    // Fields keep the asset's names; tests set them directly.
    int minOfflineRewardValue = 10;
    int maxOfflineRewardValue = 100;
    int minSecondsForOfflineReward = 3600;
    int maxSecondsForOfflineReward = 36000;
    int matchesForGetFreeGems = 5;
    int gemsRewardForFreeGames = 10;
    int rateUsFirstAppearence = 5;
    int rateUsDefaultAppearenceDelay = 6;
};
