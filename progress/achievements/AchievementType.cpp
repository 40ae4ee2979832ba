/*
 * Turns a kind of achievement into text in two ways: a search of the enum's name table, and a
 * fixed switch for the analytics names.
 */
#include "progress/achievements/AchievementType.h"

std::string AchievementTypeName(AchievementType type) {
    for (const Engine::EnumName& name : EnumNames(type))
        if (name.value == static_cast<std::int64_t>(type)) return std::string(name.name);
    return std::to_string(static_cast<std::int64_t>(type));
}

std::string AchievementMissionName(AchievementType type) {
    switch (type) {
        case AchievementType::DaysInARow: return "playrow_reward";
        case AchievementType::DailyRewardCollected: return "dailyreward_reward";
        case AchievementType::HelpUsage: return "usehelp_reward";
        case AchievementType::LevelReached: return "reachlvl_reward";
        case AchievementType::TimeInGame: return "ingametime_reward";
        case AchievementType::None: break;
    }
    // None and a number cast from outside the list both end here.
    return "";
}
