// The desktop's Play Games classes behind the wrappers: without the test player sign-in fails
// cleanly and nothing is saved; with it the player signs in with both saved-games permissions,
// and a save and a load round-trip through the file in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/desktop/DesktopPlayGames.h"
#include "platform/playgames/QKLeaderboardGPGS.h"
#include "platform/playgames/QKLocalUserGPGS.h"
#include "platform/playgames/QKSavedGamesGPGS.h"
#include "platform/playgames/QKSocialGPGS.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

using QKDesktop::DesktopPlayGames;
using Saved = QKSavedGamesGPGS;

// The tests sign in through the wrappers' singletons and step the harness for the answers, since
// the desktop classes reply on a later frame. Registration is left to each test, because whether a
// test player exists is an option of the desktop side and must be chosen before sign-in.
class DesktopPlayGamesTest : public ::testing::Test {
protected:
    ~DesktopPlayGamesTest() override { Engine::JavaBridge::Reset(); }

    void Register(bool testPlayer) {
        QKDesktop::DesktopJavaOptions options;
        options.playGamesTestPlayer = testPlayer;
        QKDesktop::RegisterDesktopJavaSide(options);
    }

    // Reads the file at the path the desktop class itself reports, going round the wrapper, so a
    // test sees what is really on disk.
    std::optional<std::string> CloudFile() const { return Engine::Files::ReadAllText(DesktopPlayGames::SavedGamesPath()); }

    Engine::Harness harness;
    TestSupport::ScopedDebugBuild debugBuild;
};

TEST_F(DesktopPlayGamesTest, WithoutTheTestPlayer_SignInFailsCleanly_AndNothingIsSaved) {
    Register(false);
    std::vector<bool> answers;
    QKLocalUserGPGS::Instance().Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    harness.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_FALSE(QKLocalUserGPGS::Instance().authenticated());
    EXPECT_EQ(QKLocalUserGPGS::Instance().id(), "");
    EXPECT_FALSE(QKSocialGPGS::Instance().HasPermission(QKGooglePermission::DriveAppFolder));

    Saved::Initialize();
    // The frames let the sign-in attempt finish before a value is set, and the next three give a
    // save the time to happen if one were going to.
    harness.Step(3);
    Saved::SetInt("coins", 3, true);
    harness.Step(3);
    EXPECT_FALSE(Saved::IsAuthenticated());
    EXPECT_FALSE(Engine::Files::Exists(DesktopPlayGames::SavedGamesPath()));
}

TEST_F(DesktopPlayGamesTest, TheTestPlayer_IsHonouredInDevelopmentBuildsOnly) {
    // This nests inside the fixture's own debug scope and must come before the registration and
    // the sign-in, so that both see a release build although the option asks for the test player.
    TestSupport::ScopedDebugBuild release(false);
    Register(true);
    // Starting from true means that only a delivered false passes; a callback that never ran would
    // fail the check.
    bool answer = true;
    QKLocalUserGPGS::Instance().Authenticate([&](bool ok) { answer = ok; });
    harness.Step();
    EXPECT_FALSE(answer);
}

TEST_F(DesktopPlayGamesTest, TheTestPlayer_SignsInWithBothPermissions_AndSignsOut) {
    Register(true);
    bool answer = false;
    QKLocalUserGPGS::Instance().Authenticate([&](bool ok) { answer = ok; });
    harness.Step();
    EXPECT_TRUE(answer);
    EXPECT_EQ(QKLocalUserGPGS::Instance().id(), DesktopPlayGames::TEST_PLAYER_ID);
    EXPECT_EQ(QKLocalUserGPGS::Instance().userName(), "Test Player");
    EXPECT_TRUE(QKSocialGPGS::Instance().HasPermission(QKGooglePermission::DriveAppFolder));
    EXPECT_TRUE(QKSocialGPGS::Instance().HasPermission(QKGooglePermission::GamesLite));
    // Signing out takes effect within the call: the player and the permissions are gone without a
    // frame step.
    QKSocialGPGS::Instance().SignOut();
    EXPECT_FALSE(QKLocalUserGPGS::Instance().authenticated());
    EXPECT_FALSE(QKSocialGPGS::Instance().HasPermission(QKGooglePermission::GamesLite));
}

TEST_F(DesktopPlayGamesTest, TheTestPlayersScore_ComesBackFromTheLeaderboard) {
    Register(true);
    // The callback is empty, so sign-in has to work with no listener. The step completes it before
    // the scores are reported.
    QKLocalUserGPGS::Instance().Authenticate(std::function<void(bool)>());
    harness.Step();
    QKSocialGPGS::Instance().ReportScore(70, "lb", nullptr);
    // The lower score comes second, yet the board below holds one entry of 70: the best score is
    // kept, not the latest.
    QKSocialGPGS::Instance().ReportScore(50, "lb", nullptr);
    harness.Step();
    auto board = QKLeaderboardGPGS::Create(QKLeaderboardType::Top, Engine::TimeScope::AllTime);
    board->SetId("lb");
    // An empty optional means "not answered yet", which keeps a failed load apart from one still
    // under way.
    std::optional<bool> answer;
    board->LoadScores([&](bool ok) { answer = ok; });
    ASSERT_TRUE(harness.StepUntil([&] { return answer.has_value(); }, 10));
    EXPECT_TRUE(*answer);
    ASSERT_EQ(board->scores().size(), 1u);
    EXPECT_EQ(board->scores()[0]->value(), 70);
    ASSERT_TRUE(board->localUserScore());
    EXPECT_EQ(board->localUserScore()->userID(), DesktopPlayGames::TEST_PLAYER_ID);
}

TEST_F(DesktopPlayGamesTest, ASaveAndALoad_RoundTripThroughTheFileInTheDataFolder) {
    Register(true);
    std::vector<bool> loads;
    std::vector<bool> saves;
    Saved::OnProgressLoad() += [&](bool ok) { loads.push_back(ok); };
    Saved::OnProgressSaved() += [&](bool ok) { saves.push_back(ok); };
    // The handlers are attached first because initializing leads to a sign-in and a first load,
    // whose answer has to be recorded. That load answers false while the player is still signed
    // in.
    Saved::Initialize();
    ASSERT_TRUE(harness.StepUntil([&] { return !loads.empty(); }, 10));
    EXPECT_EQ(loads, (std::vector<bool>{false})) << "no cloud copy yet";
    ASSERT_TRUE(Saved::IsAuthenticated());

    Saved::SetInt("level", 12);
    Saved::SetString("name", "Ann");
    Saved::SetDateTime("since", Engine::DateTime(2024, 3, 4, 5, 6, 7));
    Saved::Save();
    ASSERT_TRUE(harness.StepUntil([&] { return !saves.empty(); }, 10));
    EXPECT_EQ(saves, (std::vector<bool>{true}));
    EXPECT_FALSE(Saved::HasUnsavedProgress());
    ASSERT_TRUE(CloudFile());
    EXPECT_EQ(std::filesystem::path(DesktopPlayGames::SavedGamesPath()).parent_path(), harness.DataFolder());

    // These two changes are never saved. The load replaces the local values instead of merging:
    // level goes from 1 back to 12, and the key missing from the cloud copy disappears.
    Saved::SetInt("level", 1);
    Saved::SetBool("stray", true);
    Saved::LoadGameProgress();
    // The count is 2 because the failed first load is still in the list; the new answer is
    // loads[1].
    ASSERT_TRUE(harness.StepUntil([&] { return loads.size() == 2; }, 10));
    EXPECT_TRUE(loads[1]);
    EXPECT_EQ(Saved::GetInt("level"), 12);
    EXPECT_EQ(Saved::GetString("name"), "Ann");
    EXPECT_EQ(Saved::GetDateTime("since"), Engine::DateTime(2024, 3, 4, 5, 6, 7));
    EXPECT_FALSE(Saved::HasKey("stray"));

    // Deleting removes the file at once but leaves the values in memory, so level still reads 12.
    Saved::DeleteGameProgress();
    EXPECT_FALSE(Engine::Files::Exists(DesktopPlayGames::SavedGamesPath()));
    EXPECT_EQ(Saved::GetInt("level"), 12);
}

} // namespace
