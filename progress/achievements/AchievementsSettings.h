// The settings asset of the achievements: one definition per kind, in the order the
// achievements screen lists them and the achievements file was first made in.
#pragma once

#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "progress/achievements/AchievementInfo.h"

// Reached through AchievementsSettings::Instance() (the asset "AchievementsSettings"); the
// defaults below stand when the asset is missing. Main thread only.
class AchievementsSettings : public ScriptableSingleton<AchievementsSettings> {
public:
    std::vector<AchievementInfo> achievementsInfos = DefaultInfos();

    // The five definitions the game ships: days in a row, daily rewards collected, hints used,
    // pictures completed and minutes played.
    static std::vector<AchievementInfo> DefaultInfos();

    void Describe(Engine::FieldVisitor& v) override;
};
