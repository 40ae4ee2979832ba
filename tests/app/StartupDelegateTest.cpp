// The start-up of the executable as far as it goes before the app delegate exists: it counts
// the session, opens the top bar and the first match, which is the tutorial match of the
// player's stage while the tutorial is not complete and the first artwork of the stored play
// order after it, and completes an artwork the app was left on at the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CoreObject.h"
#include "artworks/ArtworkData.h"
#include "artworks/ArtworksLibrary.h"
#include "artworks/ArtworksLibraryWorkspace.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "screens/UniversalScreen.h"
#include "storage/CustomPlayerPrefs.h"
#include "storage/Player.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    // The storage files live once per process, as on a device: each test starts as a fresh
    // install would.
    StartupTest() {
        ArtworksLibraryWorkspace::ResetForTests();
        Player::ResetForTests();
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
    }
    ~StartupTest() override {
        ArtworksLibraryWorkspace::ResetForTests();
        Player::ResetForTests();
    }

    // Starts the game as the executable does, up to the running foundation (the storage files
    // are there; the game itself opens a second later).
    void Launch() {
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Engine::GameObject::Instantiate(Engine::Template::Find(Velmora::CORE_TEMPLATE_PATH));
        harness.Step(5);
    }
    // Steps until the first match has its record.
    bool Start() {
        if (!launched) Launch();
        launched = true;
        return harness.StepUntil([] { return !PlayedArtwork().empty(); }, 300);
    }

    static std::string PlayedArtwork() {
        Gameplay* match = Gameplay::Current();
        if (!match || !match->DataProperty() || !match->DataProperty()->ArtworkData) return {};
        return match->DataProperty()->ArtworkData->Name();
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<AnalyticsEvent> sent;
    Engine::Harness harness;
    bool launched = false;
};

struct FirstMatchCase {
    const char* name;
    int completedArtworks;
    // Empty: the first artwork of the stored play order.
    const char* artwork;
};

class StartupFirstMatchTest : public StartupTest, public ::testing::WithParamInterface<FirstMatchCase> {};

TEST_P(StartupFirstMatchTest, Startup_OpensTheMatchOfThePlayersStage) {
    CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, GetParam().completedArtworks);
    ASSERT_TRUE(Start());
    std::string expected = GetParam().artwork;
    if (expected.empty()) {
        const auto& order = ArtworksLibrary::Instance()->CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
        ASSERT_FALSE(order.empty());
        expected = order.front();
    }
    EXPECT_EQ(PlayedArtwork(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, StartupFirstMatchTest,
                         ::testing::Values(FirstMatchCase{"FirstTutorial", 0, "tutorial_apple"},
                                           FirstMatchCase{"SecondTutorial", 1, "tutorial_strawberry"},
                                           FirstMatchCase{"ThirdTutorial", 2, "tutorial_cherries"},
                                           FirstMatchCase{"AfterTheTutorial", 3, ""}),
                         [](const ::testing::TestParamInfo<FirstMatchCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, Startup_CountsTheSessionAndOpensTheTopBarBeforeTheMatch) {
    CustomPlayerPrefs::SetInt(StatisticsManager::SESSIONS_COUNT_KEY, 4);
    ASSERT_TRUE(Start());
    EXPECT_NE(UniversalScreen::Current(), nullptr);
    EXPECT_EQ(StatisticsManager::Instance()->SessionsCount(), 5);
    const auto session = std::find_if(sent.begin(), sent.end(), [](const AnalyticsEvent& event) {
        return event.name == "session_start_with_internet" || event.name == "session_start_without_internet";
    });
    ASSERT_NE(session, sent.end());
    EXPECT_EQ(std::get<int>(*session->Find("session_number")), 5);
    const auto start = std::find_if(sent.begin(), sent.end(), [](const AnalyticsEvent& event) { return event.name == "match_start"; });
    EXPECT_LT(session - sent.begin(), start - sent.begin());
}

TEST_F(StartupTest, Startup_CompletesTheArtworkTheAppWasLeftOnAtTheResult) {
    Launch();
    launched = true;
    ArtworksLibraryWorkspace& workspace = ArtworksLibrary::Instance()->CachedArtworksLibraryWorkspace();
    workspace.SetIsAppClosedOnResult(true);
    ASSERT_EQ(StatisticsManager::Instance()->ArtworksCompletedGlobally(), 0);
    ASSERT_TRUE(Start());
    EXPECT_FALSE(workspace.IsAppClosedOnResult());
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompletedGlobally(), 1);
}

} // namespace
