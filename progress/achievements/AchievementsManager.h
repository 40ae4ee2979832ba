// The achievements service: the one entry for increasing or resetting an achievement, over
// the definitions of the achievements settings and the statuses of the achievements file.
// A level reached puts the definition's gems aside (claimed on the achievements screen),
// sends "mission_completed" and counts one more mission. The file is saved by the storage
// layer at the next pause, never here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "progress/achievements/AchievementInfo.h"
#include "progress/achievements/AchievementStatus.h"
#include "progress/achievements/AchievementType.h"

// What one row of the achievements screen shows.
struct AchievementUIData {
    // The same object as in the achievements file, so the row sees every later change.
    std::shared_ptr<AchievementStatus> achievementStatus;
    // The definition's rewardGemsValue.
    int rewardForOneLevel = 0;
    // The definition's achievementTextKey.
    std::string achievementDescriptionKeyText;
};

// The achievements manager component (made on demand under "AutoSingletons"). Main thread only.
class AchievementsManager : public SingletonSceneComponent<AchievementsManager> {
public:
    // One step of the achievement of `type`: see AchievementsStatusWorkspace::UpdateAchievement;
    // a level reached also sends "mission_completed" and adds one to the missions count.
    // OnAchievementStatusUpdate is raised after every step. Without a definition of the type
    // the error "Can't find achievement info with type <name>" is logged and nothing changes.
    void IncreaseAchievement(AchievementType type);
    // Drops the progress within the current level (AchievementsStatusWorkspace::ResetAchievement);
    // raises nothing. The same error as IncreaseAchievement for a type without a definition.
    void ResetAchievementCurrentValue(AchievementType type);

    // One row per definition in the settings' order, built on the first read and kept: each
    // shares its status with the achievements file.
    const std::vector<AchievementUIData>& AchievementUiDatas();
    // The stored status of `type`, or null with the error "Can't find achievement info with
    // type <name>" when the file has none and no definition could make one.
    std::shared_ptr<AchievementStatus> GetAchievementStatusForCurrentAchievement(AchievementType type);
    // The definitions (the achievements settings' list).
    const std::vector<AchievementInfo>& AchievementsInfos() const;

private:
    // The first definition of `type`, or null.
    const AchievementInfo* FindInfo(AchievementType type) const;
    // The stored status of the definition's type; a definition newer than the file gets a
    // fresh status at level 0, appended to the file.
    std::shared_ptr<AchievementStatus> StatusFor(const AchievementInfo& info);
    // Sends "mission_completed" and counts the mission.
    void ReportLevelReached(AchievementType type);

    std::optional<std::vector<AchievementUIData>> achievementUiDatas;
};
