// The achievements service as the catalogue and the match reach it: one stored progress
// value per achievement type, raised by one step or dropped back. Levels and rewards join
// the same class.
#pragma once

#include <string>

// The achievements of the game.
enum class AchievementType : int {
    None = 0,
    DaysInARow = 1,
    DailyRewardCollected = 2,
    HelpUsage = 3,
    LevelReached = 4,
    TimeInGame = 5,
};

// Static access to the stored achievement progress (one preference per type).
class AchievementsManager {
public:
    // Adds 1 to the achievement's stored progress.
    static void IncreaseAchievement(AchievementType type);
    // Drops the progress within the current level (back to 0 while levels are not kept).
    static void ResetAchievementCurrentValue(AchievementType type);
    // The stored progress of the achievement.
    static int CurrentValue(AchievementType type);
    // The preference that keeps an achievement's progress.
    static std::string ProgressKey(AchievementType type);
};
