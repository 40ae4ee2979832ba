/*
 * Bridges the engine's social interface to the Java side of Play Games through static Java calls.
 * Requests pass their arguments together with a callback proxy; the answer comes back as a bool or
 * a JSON text, which ReadScores and ReadAchievements turn into engine objects before the caller's
 * callback runs. One shared instance lives in a service slot, and Activate makes it the engine's
 * active social platform and sends the init call. Leaderboard defaults come from
 * _leaderboardConfig.
 */
#include "platform/playgames/QKSocialGPGS.h"

#include <exception>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "platform/playgames/QKAchievementGPGS.h"
#include "platform/playgames/QKGPGSSettings.h"
#include "platform/playgames/QKLeaderboardGPGS.h"
#include "platform/playgames/QKLocalUserGPGS.h"

namespace {

using Java = QKAndroidJavaSingletone<QKSocialGPGS>;

// The callbacks' delivery: within the Java side's call.
constexpr float DELIVER_AT_ONCE = -1.0f;

// The Java side gets a proxy even when the caller passed no callback; the emptiness is tested only
// when the answer arrives. The callback is moved into the proxy, so it outlives the request.
QKAndroidJavaCallback::ProxyPtr BoolProxy(std::function<void(bool)> callback) {
    return QKAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](bool success) {
            if (callback) callback(success);
        },
        DELIVER_AT_ONCE);
}

// The scores of a load answer for `type`; none for an empty answer.
std::optional<Engine::ScoreList> ReadScores(const std::string& leaderboardId, QKLeaderboardType type,
                                            const std::string& json) {
    // No list at all means an empty answer, which callers can tell apart from a list without
    // entries.
    if (json.empty()) return std::nullopt;
    std::vector<QKNativeScore> natives;
    bool rejected = false;
    // For the current player the answer is one record, for the other types an array, so the type
    // asked for has to travel with the request to choose the reader.
    if (type == QKLeaderboardType::CurrentPlayer) {
        std::optional<QKNativeScore> score = QKNativeScore::FromJson(json);
        if (score) natives.push_back(std::move(*score));
        rejected = !score;
    } else {
        std::optional<std::vector<QKNativeScore>> scores = QKNativeScore::ArrayFromJson(json);
        if (scores) natives = std::move(*scores);
        rejected = !scores;
    }
    // A rejected answer is logged and then goes on as an empty list, unlike in ReadAchievements,
    // where it gives none.
    if (rejected) CustomDebug::LogWarning("QKSocialGPGS.LoadScores: the answer is not a score record the wrapper can read: " + json);
    Engine::ScoreList list;
    list.reserve(natives.size());
    // The board id comes from the request, not from the record.
    for (const QKNativeScore& native : natives) list.push_back(std::make_shared<QKScoreGPGS>(leaderboardId, native));
    return list;
}

// The achievements of a load answer; none for an empty or rejected answer.
std::optional<std::vector<std::shared_ptr<QKAchievementGPGS>>> ReadAchievements(const std::string& json) {
    if (json.empty()) return std::nullopt;
    std::optional<std::vector<QKNativeAchievement>> natives = QKNativeAchievement::ArrayFromJson(json);
    if (!natives) {
        CustomDebug::LogWarning("QKSocialGPGS.LoadAchievements: the answer is not an array of achievement records: " +
                                json);
        return std::nullopt;
    }
    std::vector<std::shared_ptr<QKAchievementGPGS>> list;
    list.reserve(natives->size());
    for (const QKNativeAchievement& native : *natives) list.push_back(std::make_shared<QKAchievementGPGS>(native));
    return list;
}

} // namespace

struct QKSocialGPGS::Slot {
    // Shared ownership lets Activate hand this very object to the engine without a second
    // instance.
    std::shared_ptr<QKSocialGPGS> instance;
};

QKSocialGPGS& QKSocialGPGS::Instance() {
    Slot& slot = Engine::ServiceState<Slot>();
    if (!slot.instance) slot.instance = std::shared_ptr<QKSocialGPGS>(new QKSocialGPGS());
    return *slot.instance;
}

QKSocialGPGS& QKSocialGPGS::Activate() {
    CustomDebug::Log("Activate social for Android");
    // Must run before the slot is read below: on first use this call is what fills it.
    QKSocialGPGS& social = Instance();
    const std::string& id = QKGPGSSettings::WebClientId();
    // An unset id is passed on as an absent value rather than as an empty text.
    social._webClientId = id.empty() ? std::nullopt : std::optional<std::string>(id);
    Engine::Social::SetActive(Engine::ServiceState<Slot>().instance);
    Java::CallStatic(METHOD_INIT, {social._webClientId});
    return social;
}

// Scopes other than today and this week fall to AllTime, so a new scope would land there too until
// it gets its own case.
QKLeaderboardTimeSpan QKSocialGPGS::TimeSpanOf(Engine::TimeScope scope) {
    switch (scope) {
    case Engine::TimeScope::Today:
        return QKLeaderboardTimeSpan::Daily;
    case Engine::TimeScope::Week:
        return QKLeaderboardTimeSpan::Weekly;
    default:
        return QKLeaderboardTimeSpan::AllTime;
    }
}

void QKSocialGPGS::SignOut() { Java::CallStatic(METHOD_SIGN_OUT); }

std::string QKSocialGPGS::GetServerAuthCode() {
    // Without the request flag the result is an empty text and no Java call is made.
    if (!IsRequestAuthCode()) return {};
    return Java::CallStatic<std::string>(METHOD_GET_SERVER_AUTH_CODE);
}

bool QKSocialGPGS::HasPermission(QKGooglePermission permission) {
    // The enum travels as its number, so its values must agree with those the Java side expects;
    // reordering the enum would ask about another permission.
    return Java::CallStatic<bool>(METHOD_HAS_PERMISSION, {static_cast<int>(permission)});
}

void QKSocialGPGS::RequestPermission(QKGooglePermission permission, std::function<void(bool)> callback) {
    Java::CallStatic(METHOD_REQUEST_PERMISSION, {static_cast<int>(permission), BoolProxy(std::move(callback))});
}

void QKSocialGPGS::IncrementAchievement(const std::string&, int, std::function<void(bool)>) {}

// Three outcomes reach the callback: none for an empty answer, an empty list for one that is
// rejected or throws while being read, and the scores otherwise. Without a callback no request is
// sent.
void QKSocialGPGS::LoadScores(const std::string& leaderboardId, QKLeaderboardType type, Engine::TimeScope scope,
                              int rowCount, ScoresCallback callback) {
    if (!callback) return;
    auto proxy = QKAndroidJavaCallback::ProxyCallback(
        [leaderboardId, type, callback = std::move(callback)](std::string json) {
            std::optional<Engine::ScoreList> scores;
            try {
                scores = ReadScores(leaderboardId, type, json);
            } catch (const std::exception& error) {
                CustomDebug::LogWarning(std::string("QKSocialGPGS.LoadScores: the answer cannot be read: ") + error.what());
                scores = Engine::ScoreList();
            }
            // Called outside the try block, so an exception from the caller's own code is not
            // logged as an unreadable answer.
            callback(std::move(scores));
        },
        DELIVER_AT_ONCE);
    Java::CallStatic(METHOD_LOAD_SCORES,
                     {leaderboardId, static_cast<int>(type), static_cast<int>(TimeSpanOf(scope)), rowCount, proxy});
}

Engine::ILocalUser& QKSocialGPGS::localUser() { return QKLocalUserGPGS::Instance(); }

std::shared_ptr<Engine::IAchievement> QKSocialGPGS::CreateAchievement() { return std::make_shared<QKAchievementGPGS>(); }

void QKSocialGPGS::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) {
    // Only exactly 100.0 unlocks. For 50.0, or even 99.9, the callback gets false at once and
    // nothing is sent to Java.
    if (progress != 100.0) {
        if (callback) callback(false);
        return;
    }
    Java::CallStatic(METHOD_UNLOCK_ACHIEVEMENT, {achievementId, BoolProxy(std::move(callback))});
}

void QKSocialGPGS::LoadAchievementDescriptions(
    std::function<void(std::optional<Engine::AchievementDescriptionList>)> callback) {
    if (!callback) return;
    // Descriptions need no request of their own: the achievement objects serve as both, so the
    // list is only passed on under the other interface.
    LoadAchievements([callback = std::move(callback)](std::optional<Engine::AchievementList> achievements) {
        if (!achievements) {
            callback(std::nullopt);
            return;
        }
        Engine::AchievementDescriptionList descriptions;
        descriptions.reserve(achievements->size());
        // The unchecked cast holds because LoadAchievements fills its list solely with the
        // QKAchievementGPGS objects ReadAchievements makes. Another element type there would make
        // this undefined.
        for (const std::shared_ptr<Engine::IAchievement>& achievement : *achievements)
            descriptions.push_back(std::static_pointer_cast<QKAchievementGPGS>(achievement));
        callback(std::move(descriptions));
    });
}

// An empty answer, a rejected one and one that throws while being read all give the callback none;
// an array without entries gives an empty list.
void QKSocialGPGS::LoadAchievements(std::function<void(std::optional<Engine::AchievementList>)> callback) {
    if (!callback) return;
    auto proxy = QKAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](std::string json) {
            std::optional<std::vector<std::shared_ptr<QKAchievementGPGS>>> read;
            try {
                read = ReadAchievements(json);
            } catch (const std::exception& error) {
                CustomDebug::LogWarning(std::string("QKSocialGPGS.LoadAchievements: the answer cannot be read: ") +
                                        error.what());
            }
            if (!read) {
                callback(std::nullopt);
                return;
            }
            // Copies the shared pointers into a list of the interface type; the objects themselves
            // are not duplicated.
            callback(Engine::AchievementList(read->begin(), read->end()));
        },
        DELIVER_AT_ONCE);
    Java::CallStatic(METHOD_LOAD_ACHIEVEMENTS, {proxy});
}

void QKSocialGPGS::ShowAchievementsUI() { Java::CallStatic(METHOD_SHOW_ACHIEVEMENTS_UI); }

// Takes the type and scope configured at this moment; a later change of the configuration does not
// pass through here.
std::shared_ptr<Engine::ILeaderboard> QKSocialGPGS::CreateLeaderboard() {
    return QKLeaderboardGPGS::Create(_leaderboardConfig.leaderboardType, _leaderboardConfig.timeScope);
}

void QKSocialGPGS::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) {
    // std::int64_t is long on some platforms and long long on others; the cast gives the Java
    // argument the same type on each.
    Java::CallStatic(METHOD_SUBMIT_SCORE, {static_cast<long long>(score), leaderboardId, BoolProxy(std::move(callback))});
}

// Fills in the configured type, scope and row count and leaves the check for an empty callback to
// the longer overload.
void QKSocialGPGS::LoadScores(const std::string& leaderboardId, ScoresCallback callback) {
    LoadScores(leaderboardId, _leaderboardConfig.leaderboardType, _leaderboardConfig.timeScope,
               _leaderboardConfig.rowCount, std::move(callback));
}

// The board runs its own load; nothing of _leaderboardConfig is applied here.
void QKSocialGPGS::LoadScores(Engine::ILeaderboard& board, std::function<void(bool)> callback) {
    board.LoadScores(std::move(callback));
}

bool QKSocialGPGS::GetLoading(const Engine::ILeaderboard& board) { return board.loading(); }

void QKSocialGPGS::ShowLeaderboardUI() { Java::CallStatic(METHOD_SHOW_LEADERBOARD_UI); }

void QKSocialGPGS::LoadUsers(const std::vector<std::string>&, std::function<void(Engine::UserProfileList)>) {}
void QKSocialGPGS::Authenticate(Engine::ILocalUser&, std::function<void(bool)>) {}
void QKSocialGPGS::Authenticate(Engine::ILocalUser&, std::function<void(bool, std::string)>) {}
void QKSocialGPGS::LoadFriends(Engine::ILocalUser&, std::function<void(bool)>) {}
