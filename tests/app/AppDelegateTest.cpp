// The app delegate's road, read from what it leaves behind: its log lines in order, the
// preferences and files around the version check and the clear-all step, the consent answer
// (once, or never), the loading picture's removal by whichever path comes first, and the
// personal-data deletion (silence, touch off, every file of the player gone, the files that
// resisted removed at the next start, no attribution event after it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/CoreObject.h"
#include "app/PersonalDataEraser.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "framework/host/CairnFoundation.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "progress/StatisticsManager.h"
#include "progress/firebase/FirebaseKeys.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "puzzle/Gameplay.h"
#include "screens/LoadingSplash.h"
#include "screens/UniversalScreen.h"
#include "storage/savedata/Player.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

using Velmora::AppDelegate;
using Velmora::PersonalDataEraser;

// The order is part of the contract: FirstRun compares the whole list with the log, and two tests
// pick entries by index. Entry 1 marks the moment consent was answered, and entry 4 marks the
// services as started with the game still to come. A line inserted in the middle moves both. Entry
// 0 alone is written without consent.
constexpr const char* STARTUP_LINES[] = {
    ">>>>> CairnFoundation_Launch",
    ">>>>>>>>>>QKAppsflyerManager.Initialize",
    ">>>>>>>>AdvertisingManager.Instance.Initialize",
    ">>>>>>>>QKVibrationManager.Initialize",
    ">>>>>>>>QKFirebaseManager.Initialize",
    ">>>>>>>>StartApplication",
};

// One app on a data folder that may outlive it, so a test can start the game a second time.
class AppDelegateTest : public ::testing::Test {
protected:
    // A folder left under the same name by an earlier process is removed here, before the first
    // Open. Restart skips this step, and that is how files reach the second run.
    AppDelegateTest() : folder(FolderOfThisTest()) {
        std::filesystem::remove_all(folder);
        Open();
    }
    ~AppDelegateTest() override {
        // The app is closed before its folder goes, so the harness is not shutting down on a
        // folder that has already been removed.
        Close();
        std::filesystem::remove_all(folder);
    }

    static std::filesystem::path FolderOfThisTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name holds a slash, as in "VersionCheck_.../Older", which would
        // make a nested path. The process id in the folder name keeps test processes running side
        // by side apart.
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::temp_directory_path() / ("velmora-delegate-" + std::to_string(::getpid()) + "-" + name);
    }

    // Builds the runtime first, then the listeners and registrations, and the core last. No frame
    // is stepped here, so a test can still set preferences, flags and listeners before launch.
    void Open() {
        Engine::HarnessOptions options;
        options.dataFolder = folder;
        harness = std::make_unique<Engine::Harness>(options);
        // A new list for each start: after Restart, Sent sees the second run's events alone. The
        // listener holds its own share of the list, so an event raised while the old harness shuts
        // down still has somewhere to go.
        sent = std::make_shared<std::vector<AnalyticsEvent>>();
        StatisticsManager::OnAnalyticsSent().Add([events = sent](const AnalyticsEvent& event) { events->push_back(event); });
        QKDesktop::RegisterDesktopJavaSide(QKDesktop::DesktopJavaOptions{});
        Velmora::RegisterFrameworkLayer();
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Velmora::InstantiateCore();
    }
    void Close() {
        Engine::JavaBridge::Reset();
        harness.reset();
    }
    // Objects of the first run are gone afterwards, so tests look them up again and add their
    // listeners anew. Data meant for the second run has to be stored first, hence the Pause and
    // Step before most calls.
    void Restart() {
        Close();
        Open();
    }

    // The core's root before it has registered (it registers one frame after it wakes).
    static Game* CoreRoot() {
        // Returns the first one found, or null when there is none.
        for (Game* game : Engine::GameObject::FindObjectsOfType<Game>()) return game;
        return nullptr;
    }
    static AppDelegate* Delegate() {
        for (AppDelegate* delegate : Engine::GameObject::FindObjectsOfType<AppDelegate>()) return delegate;
        return nullptr;
    }
    static bool LoadingSplashThere() {
        Game* game = Game::Registered();
        // False means either that no game has registered yet or that the picture is gone. Tests
        // therefore wait for false only once the picture or the screen has been seen.
        return game && game->LoadingSplash.Get();
    }
    bool Sent(const std::string& name) const {
        return std::any_of(sent->begin(), sent->end(), [&](const AnalyticsEvent& event) { return event.name == name; });
    }
    // The delegate's own lines, in the order they were written.
    static std::vector<std::string> StartupLines(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        // Walking the log on the outside keeps its order, and a line written twice is kept twice,
        // so comparisons and counts also catch a repeated step. The match is on the whole message.
        for (const Engine::LogCapture::Entry& entry : log.Entries())
            for (const char* line : STARTUP_LINES)
                if (entry.message == line) lines.push_back(entry.message);
        return lines;
    }
    bool StartMatch() {
        // The limit of 600 frames is ten seconds of game time at 60 frames a second. The result is
        // false if no match has appeared by then.
        return harness->StepUntil([] { return Gameplay::Current() != nullptr; }, 600);
    }
    std::vector<std::string> FilesWith(const std::string& extension) const {
        std::vector<std::string> files;
        // The walk goes into subfolders, so it also finds the photo meshes. The extension is
        // compared with its dot, and the iterator throws if the data folder does not exist.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path().string());
        return files;
    }

    std::filesystem::path folder;
    // Held by pointer so that Close can end the runtime and Open can build another within the same
    // test.
    std::unique_ptr<Engine::Harness> harness;
    std::shared_ptr<std::vector<AnalyticsEvent>> sent;
};

TEST_F(AppDelegateTest, FirstRun_GoesThroughTheRoadInOrderAndCountsAsANewVersion) {
    Engine::LogCapture log;
    // Planted before the first frame so that the version check has something to remove; without it
    // the HasKey check below would pass for nothing.
    CustomPlayerPrefs::SetInt(AppDelegate::INITIALIZED_KEY, 1);
    int updates = 0;
    AppDelegate::OnApplicationUpdated().Add([&updates] { ++updates; });
    harness->Step(2);
    // The version check runs at launch, before any consent.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(StatisticsManager::Instance()->LastApplicationVersion(), Engine::Application::Version());
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(AppDelegate::INITIALIZED_KEY));
    // A value no setting would plausibly give: if it is still there once the match has started,
    // the start-up read did not happen.
    Player::Instance().RateUsCounter = -123;
    ASSERT_TRUE(StartMatch());
    // The player file's start-up read takes the remote setting.
    EXPECT_EQ(Player::Instance().RateUsCounter, QKFirebaseManager::GetRemoteSettingsInt(FirebaseKeys::RATE_US_MATCH_COUNT));
    // Comparing whole lists proves the order, that nothing is missing and that nothing ran twice.
    EXPECT_EQ(StartupLines(log), std::vector<std::string>(std::begin(STARTUP_LINES), std::end(STARTUP_LINES)));
    EXPECT_EQ(StatisticsManager::Instance()->SessionsCount(), 1);
    EXPECT_NE(UniversalScreen::Current(), nullptr);
    EXPECT_TRUE(SoundManager::Instance()->IsMusicPlaying());
    EXPECT_EQ(SoundManager::Instance()->PlaylistPlayingOrder, SoundManager::PlayingOrder::Random);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->SfxVolume(), AppDelegate::SFX_VOLUME);
    ASSERT_EQ(Game::DefaultButtonSfxs().size(), 1u);
    ASSERT_EQ(Game::DefaultDialogOpenSfxs().size(), 1u);
}

TEST_F(AppDelegateTest, AttributionId_SentThreeSecondsAfterConsentOnTheFirstSessionOnly) {
    Engine::LogCapture log;
    float consentAt = -1.0f;
    harness->StepUntil([&] {
        // The predicate runs again each frame; the negative start value makes it keep the first
        // frame on which the line is in the log.
        if (consentAt < 0 && log.Contains(STARTUP_LINES[1])) consentAt = Engine::Time::CurrentTime();
        return Sent("appsflyer_id_did_detch");
    }, 600);
    ASSERT_GE(consentAt, 0.0f);
    ASSERT_TRUE(Sent("appsflyer_id_did_detch"));
    // The tolerance is 0.05 seconds, three frames, since both moments are only seen at frame ends.
    EXPECT_NEAR(Engine::Time::CurrentTime() - consentAt, AppDelegate::ATTRIBUTION_ID_DELAY, 3.0f / 60.0f);
    const auto event = std::find_if(sent->begin(), sent->end(), [](const AnalyticsEvent& e) { return e.name == "appsflyer_id_did_detch"; });
    EXPECT_NE(event->Find("appsflyer_id"), nullptr);
    harness->Step(10);

    // The second start has a session counted: no event.
    Restart();
    // Five seconds of frames, longer than the three-second delay. The match check that follows
    // shows the game did start, so the missing event is not just a start that stalled.
    harness->Step(300);
    ASSERT_NE(Gameplay::Current(), nullptr);
    EXPECT_FALSE(Sent("appsflyer_id_did_detch"));
}

struct VersionCase {
    const char* name;
    const char* stored;  // null: the running version
    bool update;
};

// Takes over the fixture's folder and restart, and adds the stored version as the parameter.
class AppDelegateVersionTest : public AppDelegateTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AppDelegateVersionTest, VersionCheck_ResetsTheStartingStatesAndTheRatedFlagOnlyOnAChange) {
    const VersionCase& c = GetParam();
    // An earlier run of a rated game, stored at its pause.
    ASSERT_TRUE(StartMatch());
    // Written after the match has started, because the launch itself stores the running version
    // and would overwrite an earlier value. "99.0" expects an update as "0.0.1" does: a difference
    // counts, not a higher number.
    StatisticsManager::Instance()->SetLastApplicationVersion(c.stored ? c.stored : Engine::Application::Version());
    // The key must be there before the restart, or its absence afterwards would say nothing about
    // the reset.
    ASSERT_TRUE(CustomPlayerPrefs::HasKey(AppDelegate::INITIALIZED_KEY));
    Player::Instance().GameIsRated = true;
    harness->Pause();
    harness->Step();
    Restart();

    int updates = 0;
    AppDelegate::OnApplicationUpdated().Add([&updates] { ++updates; });
    // Two frames reach the version check but stop short of the catalogue setting the key again;
    // stepping on would hide the difference between the cases.
    harness->Step(2);
    EXPECT_EQ(updates, c.update ? 1 : 0);
    EXPECT_EQ(Player::Instance().GameIsRated, !c.update);
    EXPECT_EQ(StatisticsManager::Instance()->LastApplicationVersion(), Engine::Application::Version());
    // The catalogue sets initialized_key again once it has reset the states, after consent.
    EXPECT_EQ(CustomPlayerPrefs::HasKey(AppDelegate::INITIALIZED_KEY), !c.update);
}

INSTANTIATE_TEST_SUITE_P(Versions, AppDelegateVersionTest,
                         ::testing::Values(VersionCase{"Older", "0.0.1", true}, VersionCase{"Same", nullptr, false},
                                           VersionCase{"Newer", "99.0", true}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(AppDelegateTest, ClearPrefs_WipesPreferencesStorageAndStateFilesBeforeTheConsentRequest) {
    // A player's earlier run: a match played, its files written at the pause.
    ASSERT_TRUE(StartMatch());
    harness->Step(30);
    CustomPlayerPrefs::SetInt("some_progress", 7);
    Player::Instance().PhotoIdx = 5;
    harness->Pause();
    harness->Step();
    // Both kinds of file have to exist now for their absence after the wipe to mean anything.
    ASSERT_FALSE(FilesWith(".sav").empty());
    ASSERT_FALSE(FilesWith(".bson").empty());
    Restart();

    // Set between Open and the first frame, since the clearing takes place during the launch
    // frames.
    CoreRoot()->clearPrefs = true;
    Engine::LogCapture log;
    harness->Step(2);
    EXPECT_TRUE(log.Contains(">>>>> CairnFoundation_Launch"));
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("some_progress"));
    EXPECT_EQ(FilesWith(".sav"), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(folder / "Player_FileId.bson"));
    EXPECT_EQ(Player::Instance().PhotoIdx, 0);
    // The play order starts again from the tutorial.
    const std::vector<std::string>& order = ArtworksLibrary::Instance()->CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "tutorial_apple");
    // The consent flow ran on the wiped preferences: a fresh install's two popups, answered.
    ASSERT_TRUE(StartMatch());
    EXPECT_TRUE(QKPrivacyManager::WasPrivacyPopupsShown());
    // The earlier run had counted a session of its own, so a count that survived the wipe would
    // read 2 here.
    EXPECT_EQ(StatisticsManager::Instance()->SessionsCount(), 1);
    // Saving works again after the wipe.
    harness->Pause();
    harness->Step();
    EXPECT_FALSE(FilesWith(".bson").empty());
}

TEST_F(AppDelegateTest, ConsentNone_StartsNothingAndTheLoadingPictureStays) {
    // An activity that never answers its popups: the flow waits on the first one.
    Engine::LogCapture log;
    // Installed before the first frame, so the popup request lands on this class, which records
    // the call and gives no answer.
    auto activity = Engine::FakeJavaClass::Install("com.trandle.QKActivity.QKActivity");
    harness->Step(120);
    // Proves the flow got as far as asking; otherwise the quiet that follows could come from a
    // launch that never reached consent.
    ASSERT_GT(activity->CallCount("QKActivityShowPopup"), 0u);
    ASSERT_NE(Delegate(), nullptr);
    Delegate()->OnConsentAnswer(PrivacyPluginResponse::None);
    harness->Step(300);
    EXPECT_EQ(StartupLines(log), std::vector<std::string>{">>>>> CairnFoundation_Launch"});
    EXPECT_EQ(Gameplay::Current(), nullptr);
    EXPECT_EQ(UniversalScreen::Current(), nullptr);
    EXPECT_TRUE(LoadingSplashThere());
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(StatisticsManager::SESSIONS_COUNT_KEY));
}

TEST_F(AppDelegateTest, ConsentTwice_StartsTheServicesAndTheGameOnce) {
    Engine::LogCapture log;
    Engine::JavaBridge::SetCallLog(true);
    ASSERT_TRUE(StartMatch());
    // The desktop's Java side has already answered during StartMatch, so this is the second
    // answer.
    Delegate()->OnConsentAnswer(PrivacyPluginResponse::AppInitializationAvailable);
    harness->Step(120);
    const std::vector<std::string> lines = StartupLines(log);
    for (const char* line : STARTUP_LINES) EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    const std::vector<std::string> calls = Engine::JavaBridge::CallLog();
    // The Java calls are counted as well as the log lines, so a second start of the service shows
    // even if it logs nothing.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.find("QKFirebaseInit") != std::string::npos; }), 1);
    EXPECT_EQ(StatisticsManager::Instance()->SessionsCount(), 1);
    Engine::JavaBridge::SetCallLog(false);
}

TEST_F(AppDelegateTest, LoadingPicture_GoesWhenTheMatchHasLoaded_AndTheLaterTimerDoesNothing) {
    Engine::LogCapture log;
    ASSERT_TRUE(harness->StepUntil([] { return UniversalScreen::Current() != nullptr; }, 600));
    EXPECT_TRUE(LoadingSplashThere());
    ASSERT_TRUE(harness->StepUntil([] { return !LoadingSplashThere(); }, 120));
    const float goneAt = Engine::Time::CurrentTime();
    EXPECT_NE(Gameplay::Current(), nullptr) << "the match's load took it away";
    // The top bar's timer comes later and finds nothing to remove.
    harness->Step(60);
    // The timer began with the top bar, before the picture went. Once its full delay has passed
    // since the removal, it must have run out, and the error count below covers what it did then.
    EXPECT_GT(Engine::Time::CurrentTime() - goneAt, AppDelegate::LOADING_SPLASH_REMOVE_DELAY);
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(AppDelegateTest, LoadingPicture_GoesSevenTenthsAfterTheTopBarWhileTheOfflineRewardHoldsTheMatch) {
    // The second start on a later day: the offline reward is due and holds the first match.
    ASSERT_TRUE(StartMatch());
    harness->Step(10);
    // Two days back makes the reward due. It is set before the pause so that it is stored and the
    // second run reads it.
    CustomPlayerPrefs::SetDateTime(StatisticsManager::LAST_OFFLINE_REWARD_CLAIM_DATE_KEY,
                                   Engine::DateTime::Now().AddDays(-2));
    harness->Pause();
    harness->Step();
    Restart();
    float shownAt = -1.0f;
    // The picture's own delay after it is told to go.
    float ownDelay = 0.0f;
    ASSERT_TRUE(harness->StepUntil([&] {
        // The delay is copied on each frame while the picture exists, because it can no longer be
        // read once the picture is gone.
        if (Game* game = Game::Registered())
            if (auto* splash = dynamic_cast<LoadingSplash*>(game->LoadingSplash.Get())) ownDelay = splash->DestroyingDelay;
        if (shownAt < 0 && UniversalScreen::Current()) shownAt = Engine::Time::CurrentTime();
        return shownAt >= 0 && !LoadingSplashThere();
    }, 600));
    // With no match loaded, the load cannot have removed the picture, which leaves the timer.
    EXPECT_EQ(Gameplay::Current(), nullptr);
    EXPECT_NEAR(Engine::Time::CurrentTime() - shownAt, AppDelegate::LOADING_SPLASH_REMOVE_DELAY + ownDelay, 0.1f);
}

// ---- the personal-data deletion ----

class AppDelegateDeletionTest : public AppDelegateTest {
protected:
    // A played first match, its files written, a photo puzzle file beside them.
    void PlayAndSave() {
        ASSERT_TRUE(StartMatch());
        harness->Step(180);
        CustomPlayerPrefs::SetInt("some_progress", 7);
        harness->Pause();
        harness->Step();
        // Written by hand, as no photo puzzle is played here: one file in a subfolder and one
        // beside the ordinary saves, so the deletion has to reach both places.
        std::filesystem::create_directories(folder / PersonalDataEraser::PHOTOS_FOLDER);
        std::ofstream(folder / PersonalDataEraser::PHOTOS_FOLDER / "Photo_0.poly") << "mesh";
        std::ofstream(folder / "Photo_0.sav") << "{}";
        harness->Resume();
        harness->Step();
        ASSERT_FALSE(FilesWith(".sav").empty());
        ASSERT_FALSE(FilesWith(".bson").empty());
    }
    void Delete() {
        // Raises the event directly, without going through the privacy manager's own flow; a test
        // that needs the deleted flag sets it beforehand.
        QKPrivacyManager::OnPersonalDataDeletingDetect().Invoke();
        harness->Step();
    }
};

TEST_F(AppDelegateDeletionTest, Deletion_ErasesEverythingButTheConsentRecordAndLeavesTheGameSilentAndDeaf) {
    PlayAndSave();
    ASSERT_TRUE(CustomPlayerPrefs::HasKey(StatisticsManager::SESSIONS_COUNT_KEY));
    // Read before the deletion, to compare with what is left afterwards.
    const std::string user = CustomPlayerPrefs::GetString(QKPrivacyManager::USER_ID_KEY);
    QKPrivacyManager::SetWasPersonalDataDeleted(true);
    Delete();
    EXPECT_EQ(FilesWith(".sav"), std::vector<std::string>{});
    EXPECT_EQ(FilesWith(".bson"), std::vector<std::string>{});
    EXPECT_EQ(FilesWith(".poly"), std::vector<std::string>{});
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("some_progress"));
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(StatisticsManager::SESSIONS_COUNT_KEY));
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(StatisticsManager::LAST_APPLICATION_VERSION_KEY));
    EXPECT_TRUE(QKPrivacyManager::WasPersonalDataDeleted());
    EXPECT_TRUE(QKPrivacyManager::WasPrivacyPopupsShown());
    EXPECT_EQ(CustomPlayerPrefs::GetString(QKPrivacyManager::USER_ID_KEY), user);

    // Nothing brings sound or touch back, and nothing of the player is written again.
    Game::Registered()->SetActiveTouch(true);
    // Tries to undo the silence, as other code might; the checks after 120 frames show that the
    // request did not take hold.
    SoundManager::Instance()->SetMuteMusic(false);
    harness->Step(120);
    EXPECT_FALSE(Game::Registered()->ActiveTouch());
    EXPECT_TRUE(SoundManager::Instance()->MuteMusic());
    EXPECT_TRUE(SoundManager::Instance()->MuteSfx());
    // A pause is when the player's file is normally written, so no .bson after it shows that
    // saving stays off.
    harness->Pause();
    harness->Step();
    EXPECT_EQ(FilesWith(".bson"), std::vector<std::string>{});

    // The stored preferences hold only the consent record.
    const std::optional<std::string> stored = Engine::Files::ReadAllText((folder / "prefs.json").string());
    // The file is read straight from disk, past CustomPlayerPrefs, so values dropped from memory
    // but still stored would be found.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("some_progress"), std::string::npos);
    EXPECT_EQ(stored->find("sessions_count_key"), std::string::npos);
}

TEST_F(AppDelegateDeletionTest, Deletion_BeforeTheAttributionEvent_SilencesIt) {
    Engine::LogCapture log;
    // Consent has started the services; the game and the event are still to come.
    ASSERT_TRUE(harness->StepUntil([&log] { return log.Contains(STARTUP_LINES[4]); }, 600));
    Delete();
    // More than six seconds, past the point where both the game's start and the three-second event
    // would have come.
    harness->Step(400);
    EXPECT_FALSE(Sent("appsflyer_id_did_detch"));
    EXPECT_EQ(Gameplay::Current(), nullptr);
}

TEST_F(AppDelegateDeletionTest, Deletion_AFileThatResistsIsLoggedAndRemovedAtTheNextStart) {
    PlayAndSave();
    {
        Engine::FaultInjectingBackend failing;
        // Unlinking fails from the first attempt on, so the deletion has to remember the files for
        // later.
        failing.FailFrom(Engine::FileStep::Unlink, 1);
        Engine::FileBackend* before = Engine::Files::SetBackend(&failing);
        Engine::LogCapture log;
        Delete();
        // The former backend goes back before the block ends, because the failing one is destroyed
        // there and must not stay installed.
        Engine::Files::SetBackend(before);
        EXPECT_TRUE(log.Contains("it is removed at the next start"));
    }
    // Copied before the restart, since the start empties the list; the paths are needed at the end
    // to check each file, whatever its extension.
    const std::vector<std::string> pending = PersonalDataEraser::PendingFiles();
    ASSERT_FALSE(pending.empty());
    EXPECT_FALSE(FilesWith(".sav").empty());
    Restart();
    harness->Step(2);
    EXPECT_EQ(FilesWith(".sav"), std::vector<std::string>{});
    EXPECT_EQ(FilesWith(".poly"), std::vector<std::string>{});
    EXPECT_TRUE(PersonalDataEraser::PendingFiles().empty());
    for (const std::string& file : pending) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

} // namespace
