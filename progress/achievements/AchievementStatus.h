// The stored progress of one achievement: its level, its counter with the thresholds around
// it and the gems earned and not yet claimed, with an event raised after every increase.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "progress/achievements/AchievementType.h"
#include "storage/serialization/MemberVisitor.h"

// The counter and the threshold of the next level, as a progress bar shows them.
struct AchievementProgress {
    int nextValue = 0;
    // The status's currentValue.
    int currentLevelValue = 0;
};

// One achievement's record in the achievements file; every field is stored, the event is not.
class AchievementStatus {
public:
    AchievementType achievementType = AchievementType::None;
    // Levels reached, from 0.
    std::int32_t currentAchievementLevel = 0;
    // The counter.
    std::int32_t currentValue = 0;
    // The threshold of the next level.
    std::int32_t nextValue = 0;
    // The threshold of the level last reached (0 at level 0).
    std::int32_t previousLevelValue = 0;
    // Gems earned and not yet claimed.
    std::int32_t currentReward = 0;

    AchievementProgress GetAchievementProgress() const { return {nextValue, currentValue}; }

    // Raised after every increase of the achievement, whether or not it reached a level.
    Engine::Event<>& OnAchievementStatusUpdate() { return onAchievementStatusUpdate; }

    void Describe(Cairn::MemberVisitor& v);

private:
    Engine::Event<> onAchievementStatusUpdate;
};
