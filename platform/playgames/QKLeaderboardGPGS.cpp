/*
 * Carries leaderboard loads and score reports from the engine's interfaces to QKSocialGPGS and
 * stores the answers on the board. A load for a type other than CurrentPlayer runs in two stages:
 * the rows first, then the local player's row, with the caller's callback handed along and called
 * at the end of the second. The loading flag spans both stages, and each answer reaches the board
 * through a weak pointer.
 */
#include "platform/playgames/QKLeaderboardGPGS.h"

#include <exception>
#include <utility>

#include "framework/scenes/WaitScreen.h"
#include "platform/playgames/QKSocialGPGS.h"

namespace {

constexpr const char* NOT_IMPLEMENTED = "The method or operation is not implemented.";

// A load whose Java call throws gets no answer: the flag is put back down on the way out.
class LoadingUntilAnswered {
public:
    // Remembers how many exceptions are already in flight, so that a guard made while another
    // exception unwinds does not take that one for a failure of its own call.
    explicit LoadingUntilAnswered(bool& loading) : _loading(loading), _exceptions(std::uncaught_exceptions()) {}
    ~LoadingUntilAnswered() {
        // A higher count means the scope is being left by a new exception. On a normal return the
        // flag is left alone, since the answer lowers it.
        if (std::uncaught_exceptions() > _exceptions) _loading = false;
    }
    LoadingUntilAnswered(const LoadingUntilAnswered&) = delete;
    LoadingUntilAnswered& operator=(const LoadingUntilAnswered&) = delete;

private:
    bool& _loading;
    int _exceptions;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Score
// ---------------------------------------------------------------------------------------

QKScoreGPGS::QKScoreGPGS(std::string leaderboardId, const QKNativeScore& score)
    : _leaderboardID(std::move(leaderboardId)),
      _value(score.score),
      _date(score.Date()),
      _formattedValue(score.displayScore),
      _userID(score.playerId),
      _rank(static_cast<int>(static_cast<std::uint32_t>(score.rank))) {}

void QKScoreGPGS::ReportScore(std::function<void(bool)> callback) {
    QKSocialGPGS::Instance().ReportScore(_value, _leaderboardID, std::move(callback));
}

// ---------------------------------------------------------------------------------------
// Leaderboard
// ---------------------------------------------------------------------------------------

std::shared_ptr<QKLeaderboardGPGS> QKLeaderboardGPGS::Create() {
    // The constructor is private, which rules out make_shared. The board must still be owned by a
    // shared_ptr, or weak_from_this would yield an empty pointer and its answers would be dropped.
    return std::shared_ptr<QKLeaderboardGPGS>(new QKLeaderboardGPGS());
}

std::shared_ptr<QKLeaderboardGPGS> QKLeaderboardGPGS::Create(QKLeaderboardType type, Engine::TimeScope scope) {
    std::shared_ptr<QKLeaderboardGPGS> board = Create();
    board->_leaderboardType = type;
    board->_timeScope = scope;
    return board;
}

void QKLeaderboardGPGS::LoadScores(std::function<void(bool)> callback) {
    _loading = true;
    std::weak_ptr<QKLeaderboardGPGS> weak = weak_from_this();
    LoadingUntilAnswered guard(_loading);
    QKSocialGPGS::Instance().LoadScores(
        _id, _leaderboardType, _timeScope, static_cast<int>(DEFAULT_MAX_RANGE),
        [weak, callback = std::move(callback)](std::optional<Engine::ScoreList> scores) {
            // The lock also keeps the board alive while the callback runs, even if the callback
            // releases the last outside owner. When the board is already gone, the callback is not
            // called.
            std::shared_ptr<QKLeaderboardGPGS> board = weak.lock();
            if (!board) return;
            if (!scores || scores->empty()) {
                // The flag goes down before the callback, so a callback that starts another load
                // does not have its new flag cleared afterwards.
                board->_loading = false;
                if (callback) callback(false);
                return;
            }
            board->_scores = std::move(*scores);
            if (board->_leaderboardType == QKLeaderboardType::CurrentPlayer) {
                board->_loading = false;
                if (callback) callback(true);
                return;
            }
            // The caller's result now depends on the second load: a Top load that brought 25 rows
            // still reports false when the local player has no row, although the new rows stay in
            // place.
            board->LoadLocalUserScore(callback);
        });
}

void QKLeaderboardGPGS::LoadLocalUserScore(std::function<void(bool)> callback) {
    _loading = true;
    std::weak_ptr<QKLeaderboardGPGS> weak = weak_from_this();
    LoadingUntilAnswered guard(_loading);
    QKSocialGPGS::Instance().LoadScores(
        _id, QKLeaderboardType::CurrentPlayer, _timeScope, -1,
        [weak, callback = std::move(callback)](std::optional<Engine::ScoreList> scores) {
            std::shared_ptr<QKLeaderboardGPGS> board = weak.lock();
            if (!board) return;
            board->_loading = false;
            // The rows tested here are the board's own, so calling this before a successful
            // LoadScores reports false even if the player's row arrives. On false, an earlier
            // local score is kept.
            const bool found = !board->_scores.empty() && scores && !scores->empty();
            if (found) board->_localUserScore = scores->front();
            if (callback) callback(found);
        });
}

Engine::Range QKLeaderboardGPGS::range() const { throw Cairn::NotImplementedException(NOT_IMPLEMENTED); }
void QKLeaderboardGPGS::SetRange(Engine::Range) { throw Cairn::NotImplementedException(NOT_IMPLEMENTED); }
Engine::UserScope QKLeaderboardGPGS::userScope() const { throw Cairn::NotImplementedException(NOT_IMPLEMENTED); }
void QKLeaderboardGPGS::SetUserScope(Engine::UserScope) { throw Cairn::NotImplementedException(NOT_IMPLEMENTED); }
void QKLeaderboardGPGS::SetUserFilter(const std::vector<std::string>&) {
    throw Cairn::NotImplementedException(NOT_IMPLEMENTED);
}
