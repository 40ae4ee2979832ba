/*
 * Creates, looks up and advances the stored progress of the achievements. ResetToDefault builds
 * one status per definition through AddAchievementStatus and MakeStatus, while UpdateAchievement
 * and ResetAchievement change a status the caller passes in.
 */
#include "progress/achievements/AchievementsStatusWorkspace.h"

#include <algorithm>
#include <limits>

#include "progress/achievements/AchievementsSettings.h"

std::shared_ptr<AchievementStatus> AchievementsStatusWorkspace::AchievementStatusForType(AchievementType type) const {
    for (const std::shared_ptr<AchievementStatus>& status : achievementsStatus)
        if (status && status->achievementType == type) return status;
    return nullptr;
}

std::shared_ptr<AchievementStatus> AchievementsStatusWorkspace::AddAchievementStatus(const AchievementInfo& info) {
    // The list and the caller share the same object, so later changes through the result show up
    // in the list.
    return achievementsStatus.emplace_back(MakeStatus(info));
}

bool AchievementsStatusWorkspace::UpdateAchievement(AchievementStatus& status, const AchievementInfo& info) {
    // Stops at the largest value instead of overflowing.
    if (status.currentValue < std::numeric_limits<std::int32_t>::max()) status.currentValue += 1;
    if (status.currentValue < status.nextValue) return false;
    if (status.currentAchievementLevel < std::numeric_limits<std::int32_t>::max()) status.currentAchievementLevel += 1;
    // Must come before nextValue is replaced below. With a counter of 4 and a threshold of 5, this
    // call makes the counter 5 and the previous value 5.
    status.previousLevelValue = status.nextValue;
    status.currentReward = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(status.currentReward) + info.rewardGemsValue,
                                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // Uses the level already raised above.
    status.nextValue = info.GetNextValueForCurrentLevel(status.currentAchievementLevel);
    return true;
}

void AchievementsStatusWorkspace::ResetAchievement(AchievementStatus& status, const AchievementInfo& info) {
    // At level 3 the threshold last reached is that of level 2, hence the minus one.
    status.currentValue = status.currentAchievementLevel > 0 ? info.GetNextValueForCurrentLevel(status.currentAchievementLevel - 1) : 0;
}

std::shared_ptr<AchievementStatus> AchievementsStatusWorkspace::MakeStatus(const AchievementInfo& info) {
    auto status = std::make_shared<AchievementStatus>();
    status->achievementType = info.achievementType;
    status->nextValue = info.GetNextValueForCurrentLevel(0);
    return status;
}

void AchievementsStatusWorkspace::ResetToDefault() {
    achievementsStatus.clear();
    for (const AchievementInfo& info : AchievementsSettings::Instance()->achievementsInfos) AddAchievementStatus(info);
}

void AchievementsStatusWorkspace::DescribeMembers(Cairn::MemberVisitor& v) {
    v("achievementsStatus", achievementsStatus);
    StorageFileSingleton<AchievementsStatusWorkspace>::DescribeMembers(v);
}

void AchievementsStatusWorkspace::OnAfterLoad() {
    StorageFileSingleton<AchievementsStatusWorkspace>::OnAfterLoad();
    // Runs after the base class has finished its own step.
    std::erase(achievementsStatus, nullptr);
}
