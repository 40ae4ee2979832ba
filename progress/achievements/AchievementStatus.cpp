/*
 * Passes the six stored fields of a status to a visitor by name, the kind first.
 */
#include "progress/achievements/AchievementStatus.h"

void AchievementStatus::Describe(Cairn::MemberVisitor& v) {
    v("achievementType", achievementType);
    v("currentAchievementLevel", currentAchievementLevel);
    v("currentValue", currentValue);
    v("nextValue", nextValue);
    v("previousLevelValue", previousLevelValue);
    v("currentReward", currentReward);
}
