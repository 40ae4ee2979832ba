// The desktop's Play Games classes of the native plugin set: the social class, the local
// user's and the saved games'. A computer has no Play Games account; for tests and for
// development runs it can sign in a local test player, whose cloud is a file in the data
// folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "com.trandle.QKSocialGPGS.QKSocialGPGS", "com.trandle.QKSocialGPGS.QKLocalUserGPGS" and
// "com.trandle.QKSocialGPGS.QKSavedGamesGPGS" on the desktop; one handler serves the three
// (their method names do not overlap) so they share the signed-in player. Main thread only.
// Every answer through a proxy comes on the next frame, through the main-thread queue, never
// inside the call (without a running runtime it is dropped with a warning).
//
// Without the test player ("testPlayer" false, the default) sign-in fails cleanly: the
// sign-in proxy gets false, nobody is signed in, every permission is missing, and every
// request is answered as failed (false, or the empty text for the loads).
//
// With the test player, sign-in succeeds and signs in TEST_PLAYER_JSON's player, who holds
// all three permissions until "QKSocialGPGSSignOut". While signed in:
//   scores: "QKSocialGPGSSubmitScore" keeps the player's best score per leaderboard for the
//     run (true); "QKSocialGPGSLoadScores" answers the player's row: one object for type 0,
//     an array of it for the other types, "" without a score.
//   achievements: unlocking answers true; "QKSocialGPGSLoadAchievements" answers "[]" (the
//     desktop defines none).
//   saved games: "QKSavedGamesGPGSSaveGameProgress" writes the text to SAVED_GAMES_FILE in
//     the data folder (replacing it whole) and the save proxy gets whether that worked;
//     "QKSavedGamesGPGSLoadGameProgress" gives the load proxy the file's text ("" without a
//     file); "QKSavedGamesGPGSDeleteGameProgress" removes the file. The two proxies are the
//     ones "QKSavedGamesGPGSSetCallbacks" registered; before that nothing is answered.
// "QKSocialGPGSGetServerAuthCode" answers "" (no back-end); the system lists show nothing.
// Other methods throw NoSuchMethodError; a missing proxy throws NullPointerException.
class DesktopPlayGames final : public Engine::JavaClassHandler {
public:
    static constexpr const char* SOCIAL_CLASS = "com.trandle.QKSocialGPGS.QKSocialGPGS";
    static constexpr const char* LOCAL_USER_CLASS = "com.trandle.QKSocialGPGS.QKLocalUserGPGS";
    static constexpr const char* SAVED_GAMES_CLASS = "com.trandle.QKSocialGPGS.QKSavedGamesGPGS";
    // The cloud copy of the saved games, under the engine's persistent data path.
    static constexpr const char* SAVED_GAMES_FILE = "PlayGamesSavedGames.json";
    static constexpr const char* TEST_PLAYER_ID = "desktop-test-player";
    static constexpr const char* TEST_PLAYER_JSON =
        "{\"id\":\"desktop-test-player\",\"name\":\"Test Player\",\"displayName\":\"Test Player\","
        "\"title\":\"Tester\",\"iconImageUri\":\"\",\"hiResImageUri\":\"\"}";

    explicit DesktopPlayGames(bool testPlayer) : _testPlayer(testPlayer) {}

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // The file the saved games are kept in.
    static std::string SavedGamesPath();

private:
    Engine::JavaValue CallSocial(const std::string& method, const std::vector<Engine::JavaValue>& args);
    Engine::JavaValue CallLocalUser(const std::string& method, const std::vector<Engine::JavaValue>& args);
    Engine::JavaValue CallSavedGames(const std::string& method, const std::vector<Engine::JavaValue>& args);

    bool _testPlayer;
    bool _signedIn = false;
    std::map<std::string, std::int64_t> _bestScores;
    std::shared_ptr<Engine::AndroidJavaProxy> _saveProxy;
    std::shared_ptr<Engine::AndroidJavaProxy> _loadProxy;
};

// Registers the handler under the three class names. The test player is honoured in
// development builds only.
void RegisterDesktopPlayGames(bool testPlayer);

} // namespace QKDesktop
