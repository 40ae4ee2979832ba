// The kinds of achievement, the name each one has in the settings and in log lines, and the
// mission name each one has in the analytics events.
#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/FieldVisitor.h"

// One kind of achievement (the numbers are stored in the achievements file).
enum class AchievementType : std::int32_t {
    None = 0,
    DaysInARow = 1,
    DailyRewardCollected = 2,
    HelpUsage = 3,
    LevelReached = 4,
    TimeInGame = 5,
};
VELMORA_ENUM_NAMES(AchievementType, {"None", AchievementType::None}, {"DaysInARow", AchievementType::DaysInARow},
                   {"DailyRewardCollected", AchievementType::DailyRewardCollected},
                   {"HelpUsage", AchievementType::HelpUsage}, {"LevelReached", AchievementType::LevelReached},
                   {"TimeInGame", AchievementType::TimeInGame})

// The kind's name ("TimeInGame"); the number for a value outside the list.
std::string AchievementTypeName(AchievementType type);

// The "mission_name" of the kind's "mission_completed" event ("ingametime_reward"); empty
// for None and for a value outside the list.
std::string AchievementMissionName(AchievementType type);
