/*
 * Joins the definitions in the settings with the stored statuses: each request first finds the
 * definition of a type, then its status, and leaves the level arithmetic to the workspace. An
 * increase is applied first, then reported to the statistics if it reached a level, and only then
 * announced to the status's listeners. Screen rows share the same status objects, so they see
 * changes without being rebuilt.
 */
#include "progress/achievements/AchievementsManager.h"

#include "common/helpers/CustomDebug.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementsSettings.h"
#include "progress/achievements/AchievementsStatusWorkspace.h"

namespace {

void LogMissingInfo(AchievementType type) {
    CustomDebug::LogError("Can't find achievement info with type " + AchievementTypeName(type));
}

} // namespace

const std::vector<AchievementInfo>& AchievementsManager::AchievementsInfos() const {
    return AchievementsSettings::Instance()->achievementsInfos;
}

// If a type is listed twice, the first entry wins. The pointer leads into the settings' own list,
// so it is for immediate use and would dangle if that list were changed.
const AchievementInfo* AchievementsManager::FindInfo(AchievementType type) const {
    for (const AchievementInfo& info : AchievementsInfos())
        if (info.achievementType == type) return &info;
    return nullptr;
}

std::shared_ptr<AchievementStatus> AchievementsManager::StatusFor(const AchievementInfo& info) {
    AchievementsStatusWorkspace& workspace = AchievementsStatusWorkspace::Instance();
    // The file's own status is preferred; one is added only when the lookup finds none.
    if (std::shared_ptr<AchievementStatus> status = workspace.AchievementStatusForType(info.achievementType)) return status;
    CustomDebug::LogWarning("The achievements file has no status of type " + AchievementTypeName(info.achievementType) +
                            "; a new one at level 0 is added");
    return workspace.AddAchievementStatus(info);
}

void AchievementsManager::IncreaseAchievement(AchievementType type) {
    const AchievementInfo* info = FindInfo(type);
    if (!info) {
        LogMissingInfo(type);
        return;
    }
    const std::shared_ptr<AchievementStatus> status = StatusFor(*info);
    if (AchievementsStatusWorkspace::UpdateAchievement(*status, *info)) ReportLevelReached(type);
    // Raised last, so listeners read the new counter, level and reward, and the missions count
    // already includes this level.
    status->OnAchievementStatusUpdate().Invoke();
}

void AchievementsManager::ResetAchievementCurrentValue(AchievementType type) {
    const AchievementInfo* info = FindInfo(type);
    if (!info) {
        LogMissingInfo(type);
        return;
    }
    AchievementsStatusWorkspace::ResetAchievement(*StatusFor(*info), *info);
}

void AchievementsManager::ReportLevelReached(AchievementType type) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    // Without a statistics manager neither the event nor the count happens; the achievement's own
    // step is already done and stands.
    if (!statistics) return;
    statistics->SendAnalytics("mission_completed", {{"mission_name", AchievementMissionName(type)},
                                                    {"match_number", statistics->MatchNumber()},
                                                    {"session_number", statistics->SessionsCount()},
                                                    {"sec_in_game", statistics->SecondsInGame()}});
    statistics->SetMissionsCompletedCount(statistics->MissionsCompletedCount() + 1);
}

const std::vector<AchievementUIData>& AchievementsManager::AchievementUiDatas() {
    // The optional tells "not built yet" from "built and empty", so an empty settings list is not
    // read again on every call. Building also adds the missing statuses to the file through
    // StatusFor.
    if (!achievementUiDatas) {
        std::vector<AchievementUIData> rows;
        for (const AchievementInfo& info : AchievementsInfos())
            rows.push_back(AchievementUIData{StatusFor(info), info.rewardGemsValue, info.achievementTextKey});
        achievementUiDatas = std::move(rows);
    }
    return *achievementUiDatas;
}

std::shared_ptr<AchievementStatus> AchievementsManager::GetAchievementStatusForCurrentAchievement(AchievementType type) {
    // The file is asked before the definitions, so a stored status is returned even when its type
    // is no longer defined.
    if (std::shared_ptr<AchievementStatus> status = AchievementsStatusWorkspace::Instance().AchievementStatusForType(type)) return status;
    if (const AchievementInfo* info = FindInfo(type)) return StatusFor(*info);
    LogMissingInfo(type);
    return nullptr;
}
