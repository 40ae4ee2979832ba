// Play Games leaderboards and scores as the engine sees them: a leaderboard that loads its
// rows and the local player's row, and a score made from the plugin set's score record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/social/SocialPlatform.h"
#include "platform/playgames/PlayGamesRecords.h"

// One score; a value object, main thread only.
class QKScoreGPGS final : public Engine::IScore {
public:
    QKScoreGPGS() = default;
    // The record's score, date, display text and player id; its rank cut to 32 bits.
    QKScoreGPGS(std::string leaderboardId, const QKNativeScore& score);

    std::string leaderboardID() const override { return _leaderboardID; }
    void SetLeaderboardID(std::string id) override { _leaderboardID = std::move(id); }
    std::int64_t value() const override { return _value; }
    void SetValue(std::int64_t value) override { _value = value; }
    Engine::DateTime date() const override { return _date; }
    std::string formattedValue() const override { return _formattedValue; }
    std::string userID() const override { return _userID; }
    int rank() const override { return _rank; }
    // Submits the value to the leaderboard through QKSocialGPGS::ReportScore.
    void ReportScore(std::function<void(bool)> callback) override;

private:
    std::string _leaderboardID;
    std::int64_t _value = 0;
    Engine::DateTime _date;
    std::string _formattedValue;
    std::string _userID;
    int _rank = 0;
};

// One leaderboard. Made through Create so that an answer arriving after the last owner let
// go finds nothing and is dropped. Main thread only.
class QKLeaderboardGPGS final : public Engine::ILeaderboard, public std::enable_shared_from_this<QKLeaderboardGPGS> {
public:
    static constexpr const char* DEFAULT_TITLE = "Default";
    static constexpr unsigned DEFAULT_MAX_RANGE = 25;
    static constexpr QKLeaderboardType DEFAULT_LEADERBOARD_TYPE = QKLeaderboardType::CurrentPlayer;
    static constexpr Engine::TimeScope DEFAULT_TIME_SCOPE = Engine::TimeScope::AllTime;

    static std::shared_ptr<QKLeaderboardGPGS> Create();
    static std::shared_ptr<QKLeaderboardGPGS> Create(QKLeaderboardType type, Engine::TimeScope scope);

    // Loads the rows (id, type, time scope, row count 25). An answer with rows replaces
    // `scores`; CurrentPlayer then reports true, the other types load the local player's row
    // next. A null or empty answer keeps `scores` and reports false.
    void LoadScores(std::function<void(bool)> callback) override;
    // Loads the local player's row (type CurrentPlayer, row count -1). True, with
    // `localUserScore` set to the first row, when the leaderboard holds rows and the answer
    // has one; else false. The callback is optional.
    void LoadLocalUserScore(std::function<void(bool)> callback);

    bool loading() const override { return _loading; }
    std::string id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    std::string title() const override { return DEFAULT_TITLE; }
    unsigned maxRange() const override { return DEFAULT_MAX_RANGE; }
    Engine::TimeScope timeScope() const override { return _timeScope; }
    void SetTimeScope(Engine::TimeScope scope) override { _timeScope = scope; }
    std::shared_ptr<Engine::IScore> localUserScore() const override { return _localUserScore; }
    const Engine::ScoreList& scores() const override { return _scores; }
    // Not implemented: these five throw Cairn::NotImplementedException.
    Engine::Range range() const override;
    void SetRange(Engine::Range range) override;
    Engine::UserScope userScope() const override;
    void SetUserScope(Engine::UserScope scope) override;
    void SetUserFilter(const std::vector<std::string>& userIds) override;

    QKLeaderboardType LeaderboardType() const { return _leaderboardType; }
    void SetLeaderboardType(QKLeaderboardType type) { _leaderboardType = type; }

private:
    QKLeaderboardGPGS() = default;

    std::string _id;
    Engine::TimeScope _timeScope = DEFAULT_TIME_SCOPE;
    bool _loading = false;
    std::shared_ptr<Engine::IScore> _localUserScore;
    Engine::ScoreList _scores;
    QKLeaderboardType _leaderboardType = DEFAULT_LEADERBOARD_TYPE;
};
