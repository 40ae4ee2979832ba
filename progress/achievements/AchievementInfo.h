// One achievement's definition: its kind, the curve and scale of its level thresholds, the
// gems each level earns and the localisation key of its description.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/resources/FieldVisitor.h"
#include "progress/achievements/AchievementType.h"

// A definition as the achievements settings list it.
struct AchievementInfo {
    AchievementType achievementType = AchievementType::None;
    // From the level's fraction of intervalsCount (0 to 1) to a threshold factor.
    Engine::AnimationCurve increasingLevelCurve;
    // The number of levels the curve shapes; each level after them adds increasingCoefficient.
    std::int32_t intervalsCount = 0;
    // The scale of the thresholds.
    std::int32_t increasingCoefficient = 0;
    // The gems each level reached puts aside.
    std::int32_t rewardGemsValue = 0;
    // The description's localisation key; the text has one placeholder {0} for a threshold.
    std::string achievementTextKey;

    // The value the counter must reach to complete `level` (levels count from 0):
    // round(x * increasingCoefficient), halves to the even neighbour, where x is
    // curve(level / intervalsCount) for the first intervalsCount levels (curve(level) when
    // there are none) and (level - intervalsCount) + curve(1) after them. Clamped to the int
    // range; a value that is not a number gives 0.
    int GetNextValueForCurrentLevel(int level) const;

    void Describe(Engine::FieldVisitor& v);
};
