// The start-up of the executable through the app delegate: it counts
// the session and checks retention, opens the top bar and the first match, which is the
// tutorial match of the player's stage while the tutorial is not complete and the first
// artwork of the stored play order after it, and completes an artwork the app was left on at
// the result. The first scene holds the persistent background, which brings the player's
// theme to the shaders, gives the layout its screen size and stays one object across scene
// loads, and the core object carries the sound manager and the internet reachability watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreObject.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "engine/app/Application.h"
#include "engine/analytics/Analytics.h"
#include "engine/app/Screen.h"
#include "engine/java/JavaBridge.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Shader.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/location/QKInternetReachabilityManager.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "progress/StatisticsManager.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/Tutorial.h"
#include "screens/UniversalScreen.h"
#include "storage/savedata/Player.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/Background.h"
#include "ui/PopupManager.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    // The storage files live with the test's runtime and its fresh data folder: each test
    // starts as a fresh install would.
    StartupTest() {
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
    }
    ~StartupTest() override {
        Engine::JavaBridge::SetCallLog(false);
        Engine::JavaBridge::Reset();
    }

    // Starts the game as the executable does, up to the running foundation (the storage files
    // are there; the game itself opens a second after the consent flow answers, which the
    // desktop's Java side does for a fresh install by accepting both popups).
    void Launch() {
        QKDesktop::RegisterDesktopJavaSide(QKDesktop::DesktopJavaOptions{});
        Velmora::RegisterFrameworkLayer();
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Velmora::InstantiateCore();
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

// A player back on the day after the first launch.
class StartupRetentionTest : public StartupTest {
protected:
    ~StartupRetentionTest() override { Engine::JavaBridge::Reset(); }

    Engine::ManualClock clock{Engine::DateTime(2021, 1, 15, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::ScopedClock useClock{clock};
    // In place of the desktop's attribution class once the launch has registered it, to hear
    // the attribution events.
    std::shared_ptr<Engine::FakeJavaClass> appsflyer;
};

TEST_F(StartupRetentionTest, Startup_ChecksRetentionAfterCountingTheSession) {
    const Engine::DateTime firstLaunch = Engine::DateTime::Now().AddDays(-1);
    CustomPlayerPrefs::SetDateTime(StatisticsManager::FIRST_LAUNCH_TIME_KEY, firstLaunch.Date());
    CustomPlayerPrefs::SetDateTime(StatisticsManager::FIRST_LAUNCH_EXACT_TIME_KEY, firstLaunch);
    Launch();
    launched = true;
    appsflyer = Engine::FakeJavaClass::Install("com.trandle.QKAppsflyerManager.QKAppsflyerManager");
    ASSERT_TRUE(Start());
    std::vector<std::string> retention;
    for (const Engine::FakeJavaCall& call : appsflyer->CallsOf(QKAppsflyerManager::METHOD_LOG_RICH_EVENT))
        if (call.args.at(0).AsString().rfind("retention_", 0) == 0) retention.push_back(call.args.at(0).AsString());
    EXPECT_EQ(retention, std::vector<std::string>{"retention_1"});
    EXPECT_EQ(StatisticsManager::Instance()->LastSendedRetentionDay(), 1);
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

TEST_F(StartupTest, Startup_TheFirstMatchIsHeardThroughTheCoreSoundManager) {
    auto* output = new Engine::NullAudioOutput();
    Engine::AudioSystem::Instance()->SetOutput(std::unique_ptr<Engine::AudioOutput>(output));
    output->SetRecording(true);
    ASSERT_TRUE(Start());
    harness.Step(30);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::Instance()->GetGameObject()->GetTransform()->Parent(), Game::Instance()->GetTransform());
    // The match opens with its whoosh.
    const std::vector<float>& mix = output->Recorded();
    EXPECT_TRUE(std::any_of(mix.begin(), mix.end(), [](float sample) { return std::fabs(sample) > 0.01f; }));
}

TEST_F(StartupTest, Startup_TheCoreObjectCarriesTheReachabilityWatch) {
    Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    std::vector<Engine::NetworkReachability> raised;
    QKInternetReachabilityManager::OnInternetReachabilityChanged().Add(
        [&raised](Engine::NetworkReachability value) { raised.push_back(value); });
    Launch();
    QKInternetReachabilityManager* watch = QKInternetReachabilityManager::InstanceIfExist();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->GetGameObject(), Game::Instance()->GetGameObject());
    EXPECT_EQ(raised, (std::vector<Engine::NetworkReachability>{Engine::NetworkReachability::ReachableViaCarrierDataNetwork}));
}

TEST_F(StartupTest, Startup_BackgroundBringsTheThemeAndTheScreenSizeAndOutlivesSceneLoads) {
    // A tall phone: the layout keeps the reference width and grows in height.
    Engine::Screen::SetSize(1080, 2340);
    Launch();
    launched = true;
    Background* background = Background::Instance();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(Start());

    // The light theme reaches the shaders once the first switch has run (about a second).
    ASSERT_TRUE(harness.StepUntil([] { return Background::Instance() && Background::Instance()->ThemeIsStable(); }, 120));
    EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat(Background::LIGHT_MODE), 1.0f);

    // The zoom tutorial and the popups lay out against the screen, not against nothing.
    Engine::GameObject* tutorialObject = Engine::GameObject::Instantiate(Engine::Template::Find(Tutorial::TEMPLATE));
    ASSERT_NE(tutorialObject, nullptr);
    EXPECT_FLOAT_EQ(tutorialObject->GetComponent<Tutorial>()->ScreenWidht(), 1080.0f);
    auto* frame = static_cast<Engine::RectTransform*>(Engine::GameObject::CreateUI("Popup")->GetTransform());
    bool hidden = false;
    PopupManager::Instance()->HideVertically(frame, [&] { hidden = true; });
    ASSERT_TRUE(harness.StepUntil([&] { return hidden; }, 120));
    EXPECT_NEAR(frame->LocalPosition().y, 2340.0f, 0.5f);

    // Scene loads keep the one background, drawn by the world camera alone.
    Engine::SceneManager::RegisterScene("StartupTestEmpty", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("StartupTestEmpty");
    harness.Step(2);
    EXPECT_EQ(Background::Instance(), background);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Background>().size(), 1u);
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(background->canvas->WorldCamera(), Game::Instance()->WorldCamera.Get());
    EXPECT_EQ(Game::Instance()->DialogCamera->CullingMask() & (1 << Background::LAYER), 0);
}

TEST_F(StartupTest, Startup_AFreshInstallMeetsBothConsentPopups_AndTheServicesStartWithTheAnswerBeforeTheGame) {
    Engine::JavaBridge::SetCallLog(true);
    Engine::LogCapture log;
    Launch();
    launched = true;
    // The engine's analytics wait for the answer.
    EXPECT_FALSE(Engine::Analytics::Enabled());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(QKPrivacyManager::WasPrivacyPopupsShown());
    EXPECT_TRUE(QKPrivacyManager::IsUserConsentAvailable());
    EXPECT_TRUE(Engine::Analytics::Enabled());
    EXPECT_TRUE(QKFirebaseManager::IsInitialized());
    EXPECT_FALSE(log.Contains("You should call SetUserConsent method before Initialize!"));
    const std::vector<std::string> calls = Engine::JavaBridge::CallLog();
    const auto popups = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find("QKActivityShowPopup") != std::string::npos;
    });
    EXPECT_EQ(popups, 2);
    // Each wrapper has its answer before it starts.
    const auto firstOf = [&](const char* method) {
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.find(method) != std::string::npos; });
    };
    EXPECT_LT(firstOf("QKAppsflyerSetUserConsent"), firstOf("QKAppsflyerInit"));
    EXPECT_LT(firstOf("QKFirebaseSetUserConsent"), firstOf("QKFirebaseInit"));
    EXPECT_NE(firstOf("QKFirebaseInit"), calls.end());
}

TEST_F(StartupTest, Startup_AfterTheServerReportedTheDataDeleted_TheGameNeverOpens) {
    QKPrivacyManager::SetUserId("user-1");
    QKPrivacyManager::SetWasPrivacyPopupsShown(true);
    QKPrivacyManager::SetWasPersonalDataDeleted(true);
    Launch();
    launched = true;
    harness.Step(120);
    EXPECT_EQ(Gameplay::Current(), nullptr);
    EXPECT_FALSE(QKFirebaseManager::IsInitialized());
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(StatisticsManager::SESSIONS_COUNT_KEY));
    // The removal popup is up, without sound or touch.
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(SoundManager::Instance()->MuteMusic());
    EXPECT_TRUE(SoundManager::Instance()->MuteSfx());
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_FALSE(Game::Instance()->ActiveTouch());
}

TEST_F(StartupTest, Startup_ADeletionFoundAtResume_DeletesTheStorageFilesAndLocksTheGame) {
    ASSERT_TRUE(Start());
    // The match's opening (which switches touch on when it ends) is over.
    harness.Step(180);
    const auto storageFiles = [this] {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(harness.DataFolder()))
            count += entry.is_regular_file() && entry.path().extension() == ".bson";
        return count;
    };
    harness.Pause();
    ASSERT_GT(storageFiles(), 0);
    QKPrivacyManager::SetWasPersonalDataDeleted(true);
    harness.Resume();
    harness.Step(2);
    EXPECT_EQ(storageFiles(), 0);
    EXPECT_TRUE(SoundManager::Instance()->MuteMusic());
    EXPECT_FALSE(Game::Instance()->ActiveTouch());
    // Nothing of the old files comes back at the next pause.
    harness.Pause();
    EXPECT_EQ(storageFiles(), 0);
}

} // namespace
