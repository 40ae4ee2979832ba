/*
 * Turns a Play Games achievement record into the engine's achievement object and passes progress
 * reports on to QKSocialGPGS. The percent is computed once, at construction, so a later
 * SetPercentCompleted changes what ReportProgress sends but not completed(), which reads the
 * state.
 */
#include "platform/playgames/QKAchievementGPGS.h"

#include <utility>

#include "framework/scenes/WaitScreen.h"
#include "platform/playgames/QKSocialGPGS.h"

QKAchievementGPGS::QKAchievementGPGS(const QKNativeAchievement& achievement)
    : _id(achievement.id),
      _percentCompleted(CalculatePercentCompleted(achievement)),
      _lastReportedDate(achievement.LastReportedDate()),
      _title(achievement.name),
      _achievedDescription(achievement.description),
      _points(static_cast<int>(static_cast<std::uint32_t>(achievement.xpValue))),
      _currentSteps(achievement.currentSteps),
      _totalSteps(achievement.totalSteps),
      _state(achievement.state),
      _type(achievement.type) {}

double QKAchievementGPGS::CalculatePercentCompleted(const QKNativeAchievement& achievement) {
    if (achievement.type == QKAchievementType::Incremental) {
        if (achievement.totalSteps <= 0) return 0.0;
        // Both counts become doubles before the division: 3 of 8 steps gives 37.5, where
        // whole-number division would give 0. The result is not capped, so 12 of 10 gives 120.
        return static_cast<double>(achievement.currentSteps) / static_cast<double>(achievement.totalSteps) * 100.0;
    }
    return achievement.state == QKAchievementState::Unlocked ? 100.0 : 0.0;
}

void QKAchievementGPGS::ReportProgress(std::function<void(bool)> callback) {
    if (IsIncremental()) throw Cairn::NotImplementedException("The method or operation is not implemented.");
    QKSocialGPGS::Instance().ReportProgress(_id, _percentCompleted, std::move(callback));
}
