// Play Games through the native plugin set, as the engine's social platform: sign-in of the
// local player, achievements, leaderboards and scores, the player's Google permissions,
// sign-out and a server auth code. Every request is one static call on
// "com.trandle.QKSocialGPGS.QKSocialGPGS"; every answer comes back through a callback proxy
// that runs at once, as a boolean or as a JSON text read into the records of
// platform/playgames/PlayGamesRecords.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/SocialPlatform.h"
#include "platform/playgames/PlayGamesRecords.h"

// The leaderboard a plain score load asks for.
struct LeaderboardConfiguration {
    QKLeaderboardType leaderboardType = QKLeaderboardType::CurrentPlayer;
    Engine::TimeScope timeScope = Engine::TimeScope::AllTime;
    int rowCount = 25;
};

// The one Play Games social platform of the run (Instance). Main thread only. Java errors of
// the calls reach the caller; the handlers the Java side calls back never throw: a text the
// readers reject is logged in development builds and answered as no data.
class QKSocialGPGS final : public Engine::ISocialPlatform {
public:
    static constexpr const char* METHOD_INIT = "QKSocialGPGSInit";
    static constexpr const char* METHOD_UNLOCK_ACHIEVEMENT = "QKSocialGPGSUnlockAchievement";
    static constexpr const char* METHOD_SUBMIT_SCORE = "QKSocialGPGSSubmitScore";
    static constexpr const char* METHOD_SHOW_ACHIEVEMENTS_UI = "QKSocialGPGSShowAchievementsUI";
    static constexpr const char* METHOD_SHOW_LEADERBOARD_UI = "QKSocialGPGSShowLeaderboardUI";
    static constexpr const char* METHOD_LOAD_SCORES = "QKSocialGPGSLoadScores";
    static constexpr const char* METHOD_LOAD_ACHIEVEMENTS = "QKSocialGPGSLoadAchievements";
    static constexpr const char* METHOD_GET_SERVER_AUTH_CODE = "QKSocialGPGSGetServerAuthCode";
    static constexpr const char* METHOD_HAS_PERMISSION = "QKSocialGPGSHasPermission";
    static constexpr const char* METHOD_REQUEST_PERMISSION = "QKSocialGPGSRequestPermission";
    static constexpr const char* METHOD_SIGN_OUT = "QKSocialGPGSSignOut";

    using ScoresCallback = std::function<void(std::optional<Engine::ScoreList>)>;

    // The instance, made on first read; it lives as long as the runtime.
    static QKSocialGPGS& Instance();
    // Logs "Activate social for Android" (development builds), keeps the settings' web client
    // id (none when empty), makes the instance the engine's active social platform and sends
    // "QKSocialGPGSInit" with the id (null when none).
    static QKSocialGPGS& Activate();

    // Whether a web client id is kept, so that a server auth code can be asked for.
    bool IsRequestAuthCode() const { return _webClientId.has_value() && !_webClientId->empty(); }
    const std::optional<std::string>& WebClientId() const { return _webClientId; }
    const LeaderboardConfiguration& LeaderboardConfig() const { return _leaderboardConfig; }
    void SetLeaderboardConfig(LeaderboardConfiguration config) { _leaderboardConfig = config; }

    void SignOut();
    // The Java answer; the empty string, without a Java call, when no web client id is kept.
    std::string GetServerAuthCode();
    bool HasPermission(QKGooglePermission permission);
    void RequestPermission(QKGooglePermission permission, std::function<void(bool)> callback);
    // Steps are never sent: nothing happens and the callback is never called.
    void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> callback);
    // Without a callback nothing is sent. The answer: an empty text gives null; for
    // CurrentPlayer one score object, for Centered and Top an array of them, each becoming a
    // score of `leaderboardId`; a text that does not read so gives an empty list.
    void LoadScores(const std::string& leaderboardId, QKLeaderboardType type, Engine::TimeScope scope, int rowCount,
                    ScoresCallback callback);

    // The time span sent for a time scope: today Daily, week Weekly, anything else AllTime.
    static QKLeaderboardTimeSpan TimeSpanOf(Engine::TimeScope scope);

    // --- the engine's social platform ---

    Engine::ILocalUser& localUser() override;
    std::shared_ptr<Engine::IAchievement> CreateAchievement() override;
    // Only a progress of exactly 100 is sent (as an unlock); any other gives the callback
    // false at once.
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(std::optional<Engine::AchievementDescriptionList>)> callback) override;
    // Without a callback nothing is sent; an empty or unreadable answer gives null.
    void LoadAchievements(std::function<void(std::optional<Engine::AchievementList>)> callback) override;
    void ShowAchievementsUI() override;
    // A leaderboard of the configured type and time scope; its row count stays 25.
    std::shared_ptr<Engine::ILeaderboard> CreateLeaderboard() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) override;
    // With the configured type, time scope and row count.
    void LoadScores(const std::string& leaderboardId, ScoresCallback callback) override;
    void LoadScores(Engine::ILeaderboard& board, std::function<void(bool)> callback) override;
    bool GetLoading(const Engine::ILeaderboard& board) override;
    void ShowLeaderboardUI() override;
    // These four do nothing; their callbacks are never called.
    void LoadUsers(const std::vector<std::string>& userIds, std::function<void(Engine::UserProfileList)> callback) override;
    void Authenticate(Engine::ILocalUser& user, std::function<void(bool)> callback) override;
    void Authenticate(Engine::ILocalUser& user, std::function<void(bool, std::string)> callback) override;
    void LoadFriends(Engine::ILocalUser& user, std::function<void(bool)> callback) override;

private:
    struct Slot;
    QKSocialGPGS() = default;

    std::optional<std::string> _webClientId;
    LeaderboardConfiguration _leaderboardConfig;
};
