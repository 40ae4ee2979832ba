// A Play Games achievement as the engine sees it: the description and the local player's
// progress, made from the plugin set's achievement record.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/social/SocialPlatform.h"
#include "platform/playgames/PlayGamesRecords.h"

// One achievement; a value object, main thread only.
class QKAchievementGPGS final : public Engine::IAchievement, public Engine::IAchievementDescription {
public:
    QKAchievementGPGS() = default;
    // State, type, steps and id copied; title from the name, the one description for both
    // texts, points from the experience value cut to 32 bits, the last reported date from
    // the record's time, and the percent from CalculatePercentCompleted.
    explicit QKAchievementGPGS(const QKNativeAchievement& achievement);

    // Incremental: current over total steps times 100, 0 when the total is 0 or less;
    // standard: 100 when unlocked, else 0.
    static double CalculatePercentCompleted(const QKNativeAchievement& achievement);

    std::string id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    bool hidden() const override { return _state == QKAchievementState::Hidden; }
    std::string title() const override { return _title; }
    std::string achievedDescription() const override { return _achievedDescription; }
    std::string unachievedDescription() const override { return _achievedDescription; }
    int points() const override { return _points; }
    const Engine::Texture2D* image() const override { return nullptr; }
    double percentCompleted() const override { return _percentCompleted; }
    void SetPercentCompleted(double percent) override { _percentCompleted = percent; }
    bool completed() const override { return _state == QKAchievementState::Unlocked; }
    Engine::DateTime lastReportedDate() const override { return _lastReportedDate; }
    // Reports the percent for the id through QKSocialGPGS::ReportProgress; an incremental
    // achievement throws Cairn::NotImplementedException instead (steps are never sent).
    void ReportProgress(std::function<void(bool)> callback) override;

    bool IsIncremental() const { return _type == QKAchievementType::Incremental; }
    QKAchievementState State() const { return _state; }
    QKAchievementType Type() const { return _type; }
    int CurrentSteps() const { return _currentSteps; }
    int TotalSteps() const { return _totalSteps; }

private:
    std::string _id;
    double _percentCompleted = 0.0;
    Engine::DateTime _lastReportedDate;
    std::string _title;
    std::string _achievedDescription;
    int _points = 0;
    int _currentSteps = 0;
    int _totalSteps = 0;
    QKAchievementState _state = QKAchievementState::Unlocked;
    QKAchievementType _type = QKAchievementType::Standart;
};
