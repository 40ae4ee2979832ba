/*
 * Stands in for the Play Games classes with a local test player, best scores in memory and one
 * save file under the persistent data path. CallStatic routes a call by the prefix of its method
 * name to the social, local-user or saved-games branch. The three share the signed-in flag:
 * authenticating sets it, signing out clears it, and scores, achievements and saves depend on it.
 * Replies go through AnswerNextFrame to a proxy once the Java call has returned. The saved-games
 * callbacks must be set before a load or save, which otherwise gets no reply.
 */
#include "platform/desktop/DesktopPlayGames.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Runtime.h"

namespace QKDesktop {

namespace {

using Engine::JavaType;
using ProxyPtr = std::shared_ptr<Engine::AndroidJavaProxy>;

constexpr const char* CALLBACK_METHOD = "OnCallback";
// The leaderboard type whose answer is one object rather than an array.
constexpr int CURRENT_PLAYER_TYPE = 0;

// An exact match in count and kind, so a Java null does not pass for a String or Proxy. Methods
// that allow null check their arguments by hand instead.
bool IsKinds(const std::vector<Engine::JavaValue>& args, std::initializer_list<JavaType> kinds) {
    if (args.size() != kinds.size()) return false;
    std::size_t i = 0;
    for (JavaType kind : kinds)
        if (args[i++].Type() != kind) return false;
    return true;
}

void Expect(const std::string& method, const std::vector<Engine::JavaValue>& args, std::initializer_list<JavaType> kinds) {
    if (!IsKinds(args, kinds)) throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
}

// The proxy at `index`; a Java null there throws as Java would.
ProxyPtr ProxyAt(const std::string& method, const std::vector<Engine::JavaValue>& args, std::size_t index) {
    ProxyPtr proxy = index < args.size() ? args[index].AsProxy() : nullptr;
    if (!proxy) throw Engine::AndroidJavaException("java.lang.NullPointerException: " + method + " needs a callback");
    return proxy;
}

// For methods whose callback is optional: null is accepted here, and AnswerNextFrame then sends
// nothing.
bool IsProxyOrNull(const Engine::JavaValue& value) {
    return value.Type() == JavaType::Proxy || value.Type() == JavaType::Null;
}

// Sends `value` to the proxy on the next frame, after the Java call returned.
void AnswerNextFrame(const std::string& method, ProxyPtr proxy, Engine::JavaValue value) {
    // Covers both an optional callback passed as null and a saved-games proxy that has not been
    // set yet.
    if (!proxy) return;
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime || runtime->HasQuit()) {
        Engine::Debug::LogWarning("DesktopPlayGames: " + method + " is not answered: no running runtime");
        return;
    }
    // Proxy and value are moved into the task, which outlives this call. It is mutable so that the
    // value can be moved on into the arguments when it runs.
    runtime->MainThread().Post([proxy = std::move(proxy), value = std::move(value)]() mutable {
        Engine::GuardedCall("DesktopPlayGames callback", [&] { proxy->Invoke(CALLBACK_METHOD, {std::move(value)}); });
    });
}

// A text shorter than the prefix yields a shorter piece and compares unequal, so no length check
// is needed.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

std::string DesktopPlayGames::SavedGamesPath() {
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) / SAVED_GAMES_FILE).string();
}

Engine::JavaValue DesktopPlayGames::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    // Routing looks at the method name alone, not at the Java class the call was made on, because
    // one handler is registered for all three classes.
    if (StartsWith(method, "QKSocialGPGS")) return CallSocial(method, args);
    if (StartsWith(method, "QKLocalUserGPGS")) return CallLocalUser(method, args);
    if (StartsWith(method, "QKSavedGamesGPGS")) return CallSavedGames(method, args);
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

// ---------------------------------------------------------------------------------------
// Social
// ---------------------------------------------------------------------------------------

Engine::JavaValue DesktopPlayGames::CallSocial(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == "QKSocialGPGSInit") {
        if (args.size() != 1 || (args[0].Type() != JavaType::String && !args[0].IsNull()))
            throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        return {};
    }
    if (method == "QKSocialGPGSUnlockAchievement") {
        if (args.size() != 2 || args[0].Type() != JavaType::String || !IsProxyOrNull(args[1]))
            throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        // The flag is the answer itself: true for a signed-in player, false otherwise. The
        // achievement is not stored.
        AnswerNextFrame(method, args[1].AsProxy(), _signedIn);
        return {};
    }
    if (method == "QKSocialGPGSSubmitScore") {
        if (args.size() != 3 || args[0].Type() != JavaType::Long || args[1].Type() != JavaType::String ||
            !IsProxyOrNull(args[2]))
            throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        // A score sent while signed out is dropped, and the callback below gets false.
        if (_signedIn) {
            const std::string board = args[1].AsString();
            auto it = _bestScores.find(board);
            // The first score is stored whatever its value, even a negative one; later ones can
            // only raise it. Sending 50, 30 and 80 to a board leaves 50, 50 and then 80.
            if (it == _bestScores.end()) _bestScores.emplace(board, args[0].AsLong());
            else it->second = std::max(it->second, args[0].AsLong());
        }
        AnswerNextFrame(method, args[2].AsProxy(), _signedIn);
        return {};
    }
    if (method == "QKSocialGPGSShowAchievementsUI" || method == "QKSocialGPGSShowLeaderboardUI" ||
        method == "QKSocialGPGSSignOut") {
        Expect(method, args, {});
        // Only the flag changes. The best scores stay in memory, so they can be loaded again after
        // the next sign-in.
        if (method == "QKSocialGPGSSignOut") _signedIn = false;
        return {};
    }
    if (method == "QKSocialGPGSLoadScores") {
        Expect(method, args, {JavaType::String, JavaType::Int, JavaType::Int, JavaType::Int, JavaType::Proxy});
        // Stays empty when signed out or when the board has no score yet; the callback is still
        // called, with the empty text.
        std::string answer;
        auto it = _bestScores.find(args[0].AsString());
        if (_signedIn && it != _bestScores.end()) {
            const nlohmann::json row = {{"score", it->second},
                                        {"timestampMillis", 0},
                                        {"displayScore", std::to_string(it->second)},
                                        {"playerId", TEST_PLAYER_ID},
                                        {"rank", 1}};
            // Type 0 answers the bare row object and any other type an array holding that one row.
            // The two remaining ints are checked for kind but do not affect the answer.
            answer = args[1].AsInt() == CURRENT_PLAYER_TYPE ? row.dump() : nlohmann::json::array({row}).dump();
        }
        AnswerNextFrame(method, ProxyAt(method, args, 4), answer);
        return {};
    }
    if (method == "QKSocialGPGSLoadAchievements") {
        Expect(method, args, {JavaType::Proxy});
        // Signed in, the answer is a valid JSON array without entries; signed out, it is an empty
        // text, so the game can tell the two apart.
        AnswerNextFrame(method, ProxyAt(method, args, 0), _signedIn ? "[]" : "");
        return {};
    }
    if (method == "QKSocialGPGSGetServerAuthCode") {
        Expect(method, args, {});
        return std::string();
    }
    if (method == "QKSocialGPGSHasPermission") {
        Expect(method, args, {JavaType::Int});
        // The permission number is not looked at: a signed-in player holds every permission, a
        // signed-out one none. The request below answers by the same rule.
        return _signedIn;
    }
    if (method == "QKSocialGPGSRequestPermission") {
        if (args.size() != 2 || args[0].Type() != JavaType::Int || !IsProxyOrNull(args[1]))
            throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
        AnswerNextFrame(method, args[1].AsProxy(), _signedIn);
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

// ---------------------------------------------------------------------------------------
// Local user
// ---------------------------------------------------------------------------------------

Engine::JavaValue DesktopPlayGames::CallLocalUser(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == "QKLocalUserGPGSAuthenticate") {
        Expect(method, args, {JavaType::Proxy});
        // Takes effect within the call, so an authentication check made before the callback
        // arrives already sees the new state. Without the test player this clears the flag and the
        // callback gets false.
        _signedIn = _testPlayer;
        AnswerNextFrame(method, ProxyAt(method, args, 0), _signedIn);
        return {};
    }
    if (method == "QKLocalUserGPGSIsAuthenticated") {
        Expect(method, args, {});
        return _signedIn;
    }
    if (method == "QKLocalUserGPGSIsUnderage") {
        Expect(method, args, {});
        return false;
    }
    if (method == "QKLocalUserGPGSGetCurrentPlayerJSON") {
        Expect(method, args, {});
        // The conditional picks between two C strings, and the text is empty when nobody is signed
        // in.
        return std::string(_signedIn ? TEST_PLAYER_JSON : "");
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

// ---------------------------------------------------------------------------------------
// Saved games
// ---------------------------------------------------------------------------------------

Engine::JavaValue DesktopPlayGames::CallSavedGames(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == "QKSavedGamesGPGSInit") {
        Expect(method, args, {});
        return {};
    }
    if (method == "QKSavedGamesGPGSSetCallbacks") {
        Expect(method, args, {JavaType::Proxy, JavaType::Proxy});
        // The proxies are kept for later loads and saves, and a second registration replaces both.
        // Neither may be null here, since the check above accepts the Proxy kind only.
        _saveProxy = ProxyAt(method, args, 0);
        _loadProxy = ProxyAt(method, args, 1);
        return {};
    }
    if (method == "QKSavedGamesGPGSLoadGameProgress") {
        Expect(method, args, {});
        std::string text;
        if (_signedIn) {
            const std::string path = SavedGamesPath();
            // A missing file is the normal state before the first save, so it gives an empty text
            // without a warning.
            if (Engine::Files::Exists(path)) {
                std::optional<std::string> read = Engine::Files::ReadAllText(path);
                if (!read)
                    Engine::Debug::LogWarning("DesktopPlayGames: cannot read \"" + path + "\": " + Engine::Files::LastError());
                // A failed read is logged and then answered like a missing save, with an empty
                // text.
                text = read.value_or("");
            }
        }
        // The reply goes to the proxy set at this moment; replacing the callbacks before the next
        // frame does not redirect it.
        AnswerNextFrame(method, _loadProxy, text);
        return {};
    }
    if (method == "QKSavedGamesGPGSSaveGameProgress") {
        Expect(method, args, {JavaType::String});
        bool saved = false;
        if (_signedIn) {
            const std::string path = SavedGamesPath();
            // The file is written within the call and only the result waits for the next frame, so
            // a load made right after a save reads the new text.
            saved = Engine::Files::WriteAtomically(path, args[0].AsString());
            if (!saved)
                Engine::Debug::LogWarning("DesktopPlayGames: cannot write \"" + path + "\": " + Engine::Files::LastError());
        }
        // False covers both a failed write and a signed-out player, but only the failed write is
        // logged.
        AnswerNextFrame(method, _saveProxy, saved);
        return {};
    }
    if (method == "QKSavedGamesGPGSDeleteGameProgress") {
        Expect(method, args, {});
        // Signed out, the file is left alone. There is no proxy for deletion, so nothing is sent
        // back to the game.
        if (_signedIn) Engine::Files::Delete(SavedGamesPath());
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

void RegisterDesktopPlayGames(bool testPlayer) {
    // Outside a debug build the request for a test player is ignored, and authentication then
    // answers false.
    auto handler = std::make_shared<DesktopPlayGames>(testPlayer && Engine::Debug::IsDebugBuild());
    // All three names get the same object, because signing in through the local-user class has to
    // be visible to the social and saved-games calls. Separate handlers would each keep their own
    // flag.
    Engine::JavaBridge::RegisterClass(DesktopPlayGames::SOCIAL_CLASS, handler);
    Engine::JavaBridge::RegisterClass(DesktopPlayGames::LOCAL_USER_CLASS, handler);
    Engine::JavaBridge::RegisterClass(DesktopPlayGames::SAVED_GAMES_CLASS, handler);
}

} // namespace QKDesktop
