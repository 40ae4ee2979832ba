/*
 * Keeps one integer per achievement in the preferences; each operation goes through the same key.
 */
#include "progress/AchievementsManager.h"

#include "storage/storages/CustomPlayerPrefs.h"

// The enum's number is part of the key: HelpUsage is stored under "achievement_progress_3", so
// renumbering would hand over saved progress.
std::string AchievementsManager::ProgressKey(AchievementType type) {
    return "achievement_progress_" + std::to_string(static_cast<int>(type));
}

int AchievementsManager::CurrentValue(AchievementType type) { return CustomPlayerPrefs::GetInt(ProgressKey(type), 0); }

void AchievementsManager::IncreaseAchievement(AchievementType type) {
    CustomPlayerPrefs::SetInt(ProgressKey(type), CurrentValue(type) + 1);
}

void AchievementsManager::ResetAchievementCurrentValue(AchievementType type) { CustomPlayerPrefs::SetInt(ProgressKey(type), 0); }
