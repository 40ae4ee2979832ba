/*
 * Turns short lists of thresholds into achievement definitions, used as the default value of the
 * settings. DefaultInfos passes each list to Definition, which scales it by its last entry and has
 * Polyline make a curve of the result.
 */
#include "progress/achievements/AchievementsSettings.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(AchievementsSettings, "AchievementsSettings")

namespace {

// A curve through `values` at even steps from 0 to 1, straight between them.
Engine::AnimationCurve Polyline(const std::vector<float>& values) {
    // Needs at least two values, because the step is 1 / (count - 1).
    std::vector<Engine::Keyframe> keys;
    const std::size_t last = values.size() - 1;
    const float step = 1.0f / static_cast<float>(last);
    for (std::size_t i = 0; i <= last; ++i) {
        // Tangents are the slopes of the neighbouring segments, which keeps each segment straight.
        // For 1, 2, 3, 5, 7 divided by 7 the step is 0.25, and the middle key gets about 0.57 in
        // and 1.14 out. The end keys use their single slope on both sides.
        const float in = i == 0 ? 0.0f : (values[i] - values[i - 1]) / step;
        const float out = i == last ? 0.0f : (values[i + 1] - values[i]) / step;
        keys.emplace_back(static_cast<float>(i) * step, values[i], i == 0 ? out : in, i == last ? in : out);
    }
    return Engine::AnimationCurve(std::move(keys));
}

// A definition whose first five thresholds are `thresholds` (the last one is the
// coefficient, which every later level adds).
AchievementInfo Definition(AchievementType type, std::vector<float> thresholds, int gems) {
    // Copied before the loop scales the list; it must not be zero.
    const float coefficient = thresholds.back();
    for (float& value : thresholds) value /= coefficient;
    AchievementInfo info;
    info.achievementType = type;
    info.increasingLevelCurve = Polyline(thresholds);
    // Five thresholds make four intervals.
    info.intervalsCount = static_cast<int>(thresholds.size()) - 1;
    info.increasingCoefficient = static_cast<int>(coefficient);
    info.rewardGemsValue = gems;
    info.achievementTextKey = "Achievements." + AchievementTypeName(type);
    return info;
}

} // namespace

std::vector<AchievementInfo> AchievementsSettings::DefaultInfos() {
    return {
        Definition(AchievementType::DaysInARow, {1, 2, 3, 5, 7}, 10),
        Definition(AchievementType::DailyRewardCollected, {1, 3, 5, 10, 15}, 10),
        Definition(AchievementType::HelpUsage, {1, 5, 10, 25, 50}, 5),
        Definition(AchievementType::LevelReached, {3, 10, 25, 50, 100}, 10),
        Definition(AchievementType::TimeInGame, {5, 15, 30, 60, 120}, 5),
    };
}

void AchievementsSettings::Describe(Engine::FieldVisitor& v) { v("achievementsInfos", achievementsInfos); }
