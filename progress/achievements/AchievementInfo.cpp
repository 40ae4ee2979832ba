/*
 * Computes the threshold of a level from the curve, the interval count and the coefficient, and
 * hands the definition's fields to a visitor by name.
 */
#include "progress/achievements/AchievementInfo.h"

#include <cmath>
#include <limits>

int AchievementInfo::GetNextValueForCurrentLevel(int level) const {
    float x = 0.0f;
    // With intervalsCount 10, curve(1) = 1 and coefficient 50, level 12 gives x = 2 + 1 = 3 and a
    // threshold of 150. Level 10 still reads the curve, at 1, so the two rules join without a
    // jump.
    if (level > intervalsCount)
        x = static_cast<float>(static_cast<double>(level) - static_cast<double>(intervalsCount)) + increasingLevelCurve.Evaluate(1.0f);
    else if (intervalsCount >= 1)
        x = increasingLevelCurve.Evaluate(static_cast<float>(level) / static_cast<float>(intervalsCount));
    else
        x = increasingLevelCurve.Evaluate(static_cast<float>(level));
    // The product in float, rounded in the default rounding mode: halves to the even neighbour.
    const double rounded = std::nearbyint(static_cast<double>(x * static_cast<float>(increasingCoefficient)));
    // Casting NaN or a value outside the int range is undefined, so these cases leave first. NaN
    // needs its own test because both comparisons below are false for it.
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

void AchievementInfo::Describe(Engine::FieldVisitor& v) {
    v("achievementType", achievementType);
    v("increasingLevelCurve", increasingLevelCurve);
    v("intervalsCount", intervalsCount);
    v("increasingCoefficient", increasingCoefficient);
    v("rewardGemsValue", rewardGemsValue);
    v("achievementTextKey", achievementTextKey);
}
