// The result scene as the match screen opens it: touch stays off until the close button is
// in; the level bar's steps, fills and reward over the free-gems period; the rate-us
// schedule; the close road by the button, the back key, the interstitial and "REPLAY"; the
// share frame during the tutorial; settings below 1; leaving the app on the screen; and the
// sharing buttons over a faked Java share dialog: the press throttle, one image per screen and the
// messages of each answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "progress/AdvertisingManager.h"
#include "progress/GameSettings.h"
#include "progress/StatisticsManager.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "screens/ResultScreen.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/testing/FakeJavaClass.h"
#include "screens/dialogs/PermissionDialog.h"
#include "screens/dialogs/RateUsDialog.h"
#include "storage/savedata/Player.h"
#include "support/ScopedDebugBuild.h"
#include "support/VibrationRecorder.h"
#include "tests/progress/advertising/AdWorld.h"
#include "ui/PopupMessage.h"
#include "ui/ProgressBarLinear.h"
#include "ui/SphereSettings.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

using Result = Cairn::SharingResult;
using Engine::JavaValue;
using Files = std::map<std::string, std::string>;

// The class and method names are the keys the fake Java class is asked by, so each must match the
// text the sharing code calls with. A differing name would leave the call count at 0 here.
constexpr const char* SHARE_DIALOG_CLASS = "org.cairn.foundation.dialogs.ShareDialog";
constexpr const char* SHARE = "shareTextAndImageData";
constexpr const char* SAVE = "saveImageDataToGallery";
constexpr const char* INSTAGRAM = "shareImageDataToInstagram";

// Every file under the folder with its bytes.
Files ReadFiles(const std::filesystem::path& folder) {
    // The map is keyed by path, so comparing two results with == or != notices an added file, a
    // removed file and a changed byte alike.
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The file is opened as binary and copied byte by byte through stream buffer iterators, so
        // no whitespace is skipped and no line ending is translated before the comparison.
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The width and height a PNG's header gives.
std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png) {
    // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type,
    // so the width sits at byte 16 and the height at byte 20. Both end within the first 24 bytes,
    // and anything shorter gives {0, 0} instead of reading past the end.
    if (png.size() < 24) return {0, 0};
    auto word = [&png](std::size_t at) {
        // PNG numbers are stored with the high byte first. For example, the bytes 0, 0, 4, 56 give
        // 4 * 256 + 56 = 1080.
        return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    };
    return {word(16), word(20)};
}

// Builds a small running game around the result scene and keeps what the screen does as text in
// `events` and `popups`, so a test can compare order and number in one expectation. Tests open the
// screen through ShowAndLoad, which stops before the elements are in, or ShowAndOpen, which waits
// for them. A test that opens the screen more than once closes it and steps until it is gone,
// because Find looks for any result screen in the scene.
class ResultScreenTest : public ::testing::Test {
protected:
    // The core object, the cameras and the scene registrations come first, then the two foundation
    // stages in order, then two steps. Statistics are fetched and the Java answers set only after
    // that, before any test opens the screen.
    ResultScreenTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        // The game's world camera sees from behind its own plane, where screen canvases sit.
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        world->SetNearClipPlane(-1000.0f);
        game = core->AddComponent<Game>();
        game->WorldCamera = world;
        Engine::GameObject* dialogCamera = Engine::GameObject::Create("DialogCamera");
        game->DialogCamera = dialogCamera->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        ResultScreen::RegisterScene();
        PermissionDialog::RegisterScene();
        RateUsDialog::RegisterScene();
        Cairn::CairnFoundation::Instance()->RunStage1();
        Cairn::CairnFoundation::Instance()->RunStage2();
        harness.Step(2);
        statistics = StatisticsManager::Instance();
        // Past the tutorial unless a test says otherwise.
        statistics->SetTutorialArtworksCount(0);
        // The Java side's share dialog answers every request with `answer`, inside the call.
        shareDialog->AnswerWith(SAVE, [this](const std::vector<JavaValue>& args) {
            // The fourth argument is the listener proxy the game passes to Java. `answer` is read
            // when the request arrives, not when this lambda is installed, so a test can change it
            // between presses. A save reports a code and a content address, while a share below
            // reports the code alone.
            args.at(3).AsProxy()->Invoke("onComplete", {JavaValue(static_cast<int>(answer)), JavaValue("content://1")});
            return JavaValue();
        });
        shareDialog->AnswerWith(SHARE, [this](const std::vector<JavaValue>& args) {
            args.at(3).AsProxy()->Invoke("onComplete", {JavaValue(static_cast<int>(answer))});
            return JavaValue();
        });
        // Instagram has no listener here: the call itself returns true as its result.
        shareDialog->Answer(INSTAGRAM, true);
        // Messages are recorded instead of shown, and null is returned because no popup object is
        // made. The " [image]" suffix lets one string comparison check the text and the picture
        // flag together.
        PopupMessage::SetShower([this](const PopupMessage::Data& message) -> PopupMessage* {
            popups.push_back(message.message + (message.isShowImage ? " [image]" : ""));
            return nullptr;
        });

        // The three handlers and the OnClose callback in Show write to the same list, so the order
        // between the different signals can be checked and not just their number.
        ResultScreen::OnCloseButtonPressed().Add([this] { events.push_back("CloseButtonPressed"); });
        ResultScreen::OnArtworkCompleteFully().Add([this] { events.push_back("ArtworkCompleteFully"); });
        ResultScreen::OnResultHideBegin().Add(
            [this](bool restarted) { events.push_back(restarted ? "HideBegin:true" : "HideBegin:false"); });
    }
    // The shower captures this fixture, so it is taken out before the fixture's members are gone.
    ~ResultScreenTest() override { PopupMessage::SetShower({}); }

    // The close callback prefixes its result with "OnClose:" to tell it from the other entries in
    // `events`. The last argument, -300, is the value the first test expects to find again as
    // LowerArtYPosition.
    void Show(Cairn::SceneLoadedHandler onShown = {}) {
        ResultScreen::Show([this](const std::string& result) { events.push_back("OnClose:" + result); }, true, nullptr,
                           std::move(onShown), false, -300.0f);
    }

    // Opens the screen as the match screen does and steps until it is loaded.
    ResultScreen* ShowAndLoad() {
        Show();
        ResultScreen* screen = nullptr;
        // Finding the object is not enough: the scene's screen can exist before its data has been
        // handed over, so the condition also waits for Victory. The pointer is assigned inside the
        // condition and so refreshed on each check. It remains null if no screen turns up within
        // the limit.
        harness.StepUntil([&] { return (screen = Find()) && screen->ScreenData().Victory; }, 30);
        return screen;
    }

    // ... and until it is open for the player.
    ResultScreen* ShowAndOpen() {
        ResultScreen* screen = ShowAndLoad();
        if (!screen) return nullptr;
        harness.StepUntil([&] { return screen->IsOpen(); }, 600);
        // Null covers both failures, a screen that never loaded and one that loaded but did not
        // open in time, so a test needs only one null check.
        return screen->IsOpen() ? screen : nullptr;
    }

    // The scene is searched anew on every call and no pointer is cached, which is what lets
    // StepUntilClosed notice that the screen has been destroyed.
    static ResultScreen* Find() { return Engine::GameObject::FindObjectOfType<ResultScreen>(); }
    bool ResultLoaded() { return Find() != nullptr; }
    // Steps until the screen is gone.
    bool StepUntilClosed() { return harness.StepUntil([&] { return !ResultLoaded(); }, 600); }

    // The began and ended phases are injected in separate steps, so the input code sees a press in
    // one frame and its release in the next.
    void Tap(Engine::Vector2 position) {
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, position);
        harness.Step();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, position);
        harness.Step();
    }

    // Goes through the world camera, so the point is in the same screen pixels that Tap injects.
    // The depth is dropped.
    Engine::Vector2 OnScreen(const Engine::Transform* transform) {
        const Engine::Vector3 point = game->WorldCamera->WorldToScreenPoint(transform->Position());
        return Engine::Vector2(point.x, point.y);
    }

    // Steps 30 frames before looking, so a dialog that was just requested has time to load. This
    // also makes a false answer mean that it did not come, not that it was too early to tell.
    bool RateUsOpen() {
        harness.Step(30);
        return Engine::GameObject::FindObjectOfType<RateUsDialog>() != nullptr;
    }

    // `world` owns the harness that the reference below it binds to, so it must stay declared
    // first. Members are initialised in order of declaration, and the constructor body already
    // steps through `harness`.
    AdTests::AdWorld world;
    Engine::Harness& harness = world.harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    StatisticsManager* statistics = nullptr;
    // Installed by its initialiser and therefore before the constructor body, so the fake is in
    // place when the foundation stages run.
    std::shared_ptr<Engine::FakeJavaClass> shareDialog = Engine::FakeJavaClass::Install(SHARE_DIALOG_CLASS);
    Result answer = Result::Ok;
    std::vector<std::string> events;
    std::vector<std::string> popups;
};

TEST_F(ResultScreenTest, ResultScreen_TouchStaysOffUntilTheCloseButtonIsIn_ThenTheInTransitionEnds) {
    int shown = 0;
    // This test passes its own handler instead of using ShowAndLoad, to count how often the
    // handler runs. The count is read a few steps after the screen opens and must be exactly 1.
    Show(Cairn::SceneLoadedHandler([&shown](Engine::Scene) { ++shown; }));
    ResultScreen* screen = nullptr;
    ASSERT_TRUE(harness.StepUntil([&] { return (screen = Find()) && screen->ScreenData().Victory; }, 30));
    EXPECT_FALSE(game->ActiveTouch());
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(screen->nextButton.GetButton()->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(harness.StepUntil([&] { return screen->IsOpen(); }, 600));
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_TRUE(screen->nextButton.GetButton()->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(screen->ScreenData().LowerArtYPosition, -300.0f);
    harness.Step(5);
    EXPECT_EQ(shown, 1) << "Show's onShown runs once the elements are in";
}

TEST_F(ResultScreenTest, ResultScreen_LevelBar_StepsFillsAndPaysEveryFifthMatch) {
    struct Case {
        int finishedBefore;  // ArtworksCompletedGlobally: the match number is one more
        const char* label;
        float startFill;
        float endFill;
        bool rewarded;
    };
    const Case cases[] = {
        {2, "3 / 5", 0.161f, 0.254f, false},
        {4, "5 / 5", 0.347f, 1.0f, true},
        // Match 1 starts at -0.025, which the bar clamps to its minimum.
        {0, "1 / 5", 0.0f, 0.068f, false},
        {9, "5 / 5", 0.347f, 1.0f, true},
        {10, "1 / 5", 0.0f, 0.068f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finishedBefore);
        statistics->SetArtworksCompletedGlobally(c.finishedBefore);
        // Gems go back to 100 in every pass, so a reward paid in an earlier case cannot leak into
        // the sum expected below.
        statistics->SetGemsCount(100);
        // ShowAndLoad and not ShowAndOpen: the start fill and the icon's zero alpha can only be
        // read before the bar has run and the elements have faded in.
        ResultScreen* screen = ShowAndLoad();
        ASSERT_NE(screen, nullptr);
        ProgressBarLinear* bar = screen->resultProgressBar.progressBar.Get();
        EXPECT_EQ(screen->resultProgressBar.progressBarLabel->Text(), c.label);
        EXPECT_NEAR(bar->FillAmount(), c.startFill, 1e-4f);
        EXPECT_EQ(screen->IsRewardedGemsGame(), c.rewarded);
        const Engine::Color icon = screen->resultProgressBar.gemsIcon->GetColor();
        const Engine::Color expected = c.rewarded ? screen->fullColor : screen->emptyColor;
        // Only the green channel tells the two icon colours apart here. Alpha is checked
        // separately because the icon is still invisible at this point, whichever colour it has.
        EXPECT_FLOAT_EQ(icon.g, expected.g);
        EXPECT_FLOAT_EQ(icon.a, 0.0f);
        ASSERT_TRUE(harness.StepUntil([&] { return screen->IsOpen(); }, 600));
        EXPECT_NEAR(bar->FillAmount(), c.endFill, 1e-4f);
        EXPECT_EQ(statistics->GemsCount(), c.rewarded ? 100 + GameSettings::Instance()->GemsRewardForFreeGames() : 100);
        EXPECT_EQ(vibrations.Types().front(), VibrationType::ImpactLight) << "the end of the fill";
        screen->Close(ResultScreen::RES_REPLAY);
        ASSERT_TRUE(StepUntilClosed());
        // Cleared after the close, whose own haptics would otherwise stand at the front of the
        // list when the next case checks its first vibration.
        vibrations.Clear();
    }
}

// The label is one ahead of the bar's count: with 6 matches finished, the one just played is
// number 7, and the label names the match that follows, 8.
TEST_F(ResultScreenTest, ResultScreen_LevelLabel_IsTheUpperCasedWordAndTheNextMatchNumber) {
    statistics->SetArtworksCompletedGlobally(6);
    ResultScreen* screen = ShowAndLoad();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelCounterLabel->Text(), "LEVEL 8");
}

// One point of the schedule. The expected showings are at 5, 11 and 17 completed artworks, six
// apart, while 4, 6 and 10 are the near misses around them. A rated game gets no dialog even at 5.
struct RateUsCase {
    int completed;
    bool rated;
    bool opens;
};

class ResultScreenRateUsTest : public ResultScreenTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(ResultScreenRateUsTest, ResultScreen_RateUs_OpensAfterTheFadesOnItsSchedule) {
    statistics->SetArtworksCompleteCount(GetParam().completed);
    Player::Instance().GameIsRated = GetParam().rated;
    ASSERT_NE(ShowAndOpen(), nullptr);
    // The wait turns seconds into frames at 60 a second and adds 10 spare ones: a time of 1.0
    // would give 70 steps. Without it, the cases that expect no dialog could pass merely by
    // looking too early.
    harness.Step(static_cast<int>(Find()->uiElementsAvailabilityTime * 60.0f) + 10);
    EXPECT_EQ(RateUsOpen(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Schedule, ResultScreenRateUsTest,
                         ::testing::Values(RateUsCase{4, false, false}, RateUsCase{5, false, true}, RateUsCase{6, false, false},
                                           RateUsCase{10, false, false}, RateUsCase{11, false, true},
                                           RateUsCase{17, false, true}, RateUsCase{5, true, false}),
                         [](const ::testing::TestParamInfo<RateUsCase>& info) {
                             // Test names must be unique and may hold no spaces or punctuation.
                             // The suffix separates the two cases with 5 completed: Completed5 and
                             // Completed5Rated.
                             return "Completed" + std::to_string(info.param.completed) + (info.param.rated ? "Rated" : "");
                         });

TEST_F(ResultScreenTest, ResultScreen_ATapOnTheCloseButtonClosesItAndStartsTheNextMatchInOrder) {
    const int finished = statistics->ArtworksCompletedGlobally();
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(events.empty());

    // A tap beside the button does nothing.
    Tap(Engine::Vector2(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f));
    harness.Step(5);
    EXPECT_TRUE(events.empty());

    Tap(OnScreen(screen->nextButton.GetButton()->GetTransform()));
    ASSERT_TRUE(StepUntilClosed());
    // The whole list is compared, so an extra or repeated signal fails as well as a wrong order.
    // Here OnClose comes before the hide begins, the reverse of the replay case.
    EXPECT_EQ(events, (std::vector<std::string>{"CloseButtonPressed", "ArtworkCompleteFully", "OnClose:NEXT_TUTORIAL",
                                                "HideBegin:false"}));
    EXPECT_EQ(statistics->ArtworksCompletedGlobally(), finished + 1);
    EXPECT_TRUE(game->ActiveTouch());
}

TEST_F(ResultScreenTest, ResultScreen_BackKeyTakesTheCloseButtonsRoad) {
    const int finished = statistics->ArtworksCompletedGlobally();
    ASSERT_NE(ShowAndOpen(), nullptr);
    Engine::Input::InjectKey(Engine::KeyCode::Escape, true);
    harness.Step();
    Engine::Input::InjectKey(Engine::KeyCode::Escape, false);
    harness.Step();
    // The second press lands while the first one's close is under way. It must add nothing to the
    // events and must not count the match again, so the counter is expected at `finished` + 1 and
    // not + 2.
    Engine::Input::InjectKey(Engine::KeyCode::Escape, true);
    harness.Step();
    Engine::Input::InjectKey(Engine::KeyCode::Escape, false);
    ASSERT_TRUE(StepUntilClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"CloseButtonPressed", "ArtworkCompleteFully", "OnClose:NEXT_TUTORIAL",
                                                "HideBegin:false"}));
    EXPECT_EQ(statistics->ArtworksCompletedGlobally(), finished + 1) << "the play order moves on once";
}

TEST_F(ResultScreenTest, ResultScreen_TheScreenStaysForTheOutAnimationAfterTheHideBegins) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    screen->CloseButton_OnPress();
    ASSERT_TRUE(harness.StepUntil([&] { return !events.empty() && events.back() == "HideBegin:false"; }, 30));
    const float out = SphereSettings::Instance()->OutAnimationTime();
    // Stops three frames short of the full animation, so the check falls inside it and rounding
    // cannot push it past the end. An out time of 0.5 would give 30 - 3 = 27 steps.
    harness.Step(static_cast<int>(out * 60.0f) - 3);
    EXPECT_TRUE(ResultLoaded());
    EXPECT_TRUE(StepUntilClosed());
}

TEST_F(ResultScreenTest, ResultScreen_SecondPressesCompleteTheArtworkOnce) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    // Opening the screen vibrates too, when the bar's fill ends, so the list is emptied to leave
    // just what the presses cause.
    vibrations.Clear();
    screen->CloseButton_OnPress();
    screen->CloseButton_OnPress();
    StepUntilClosed();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ArtworkCompleteFully"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "CloseButtonPressed"), 1);
    EXPECT_EQ(vibrations.Types(), (std::vector<VibrationType>{VibrationType::ImpactMedium, VibrationType::ImpactMedium}))
        << "the press and the close";
}

TEST_F(ResultScreenTest, ResultScreen_OnCloseHearsNextTutorialOnlyAfterTheInterstitial) {
    // Six completed artworks pass the minimum of 5 set below, and the gaps of one match and zero
    // seconds are meant to hold nothing back, so an interstitial is due at this close.
    statistics->SetArtworksCompleteCount(6);
    AdvertisingManager* ads = AdvertisingManager::Instance();
    ads->Initialize();
    AdvertisingManager::Settings pacing;
    pacing.minArtworksBeforeInterstitialShowing = 5;
    pacing.matchesBetweenInterstitials = 1;
    pacing.secondsBetweenIntersitials = 0.0f;
    ads->SetSettings(pacing);
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    // Calling Close directly skips the button's road, which is why CloseButtonPressed and
    // ArtworkCompleteFully are absent from the events expected at the end.
    screen->Close(ResultScreen::RES_EXIT);
    harness.Step(10);
    EXPECT_EQ(world.Count("interstitial_time"), 1u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnClose:NEXT_TUTORIAL"), 0);
    EXPECT_TRUE(ResultLoaded());
    // These two calls stand in for the ad SDK's callbacks. Until they arrive the screen must stay
    // loaded and OnClose must stay silent, as the checks above them show.
    QKIronSourceManager::InterstitialDidPresent(true);
    QKIronSourceManager::InterstitialDidDismiss();
    ASSERT_TRUE(StepUntilClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"OnClose:NEXT_TUTORIAL", "HideBegin:false"}));
}

// On a replay the hide begins first and the result is handed over last, after one more step. The
// flag with HideBegin is still false.
TEST_F(ResultScreenTest, ResultScreen_ReplayHandsReplayOverOnceTheScreenIsGone) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    screen->Close(ResultScreen::RES_REPLAY);
    StepUntilClosed();
    harness.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"HideBegin:false", "OnClose:REPLAY"}));
}

TEST_F(ResultScreenTest, ResultScreen_ShareFrameStaysOffDuringTheTutorial) {
    statistics->SetTutorialArtworksCount(3);
    // The two values lie on either side of the limit of 3, which is itself past the tutorial: 1
    // completed hides the frame, 3 shows it.
    for (const int completed : {1, 3}) {
        SCOPED_TRACE(completed);
        statistics->SetArtworksCompleteCount(completed);
        ResultScreen* screen = ShowAndOpen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->shareFrame->ActiveSelf(), completed >= 3);
        screen->Close(ResultScreen::RES_REPLAY);
        ASSERT_TRUE(StepUntilClosed());
    }
}

TEST_F(ResultScreenTest, ResultScreen_SettingsBelowOneCountAsOneWithAWarning) {
    // The debug build and the log capture are set up before the settings change and the screen
    // opens, so the warnings raised on the way are caught.
    TestSupport::ScopedDebugBuild debug;
    Engine::LogCapture log;
    GameSettings* settings = GameSettings::Instance();
    settings->matchesForGetFreeGems = 0;
    settings->rateUsDefaultAppearenceDelay = 0;
    // Seven is not on the six-apart schedule of 5, 11 and 17, so a dialog here shows that the
    // delay of 0 was taken as 1. In the same way a gem period of 1 makes every match the last of
    // its period, hence "1 / 1" and a reward.
    statistics->SetArtworksCompleteCount(7);
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->resultProgressBar.progressBarLabel->Text(), "1 / 1");
    EXPECT_TRUE(screen->IsRewardedGemsGame());
    EXPECT_TRUE(log.Contains("MatchesForGetFreeGems 0 counts as 1"));
    harness.Step(static_cast<int>(screen->uiElementsAvailabilityTime * 60.0f) + 10);
    EXPECT_TRUE(RateUsOpen()) << "every completed artwork past the first showing";
    EXPECT_TRUE(log.Contains("RateUsDefaultAppearenceDelay 0 counts as 1"));
}

TEST_F(ResultScreenTest, ResultScreen_LeavingTheAppOnTheScreenIsStoredAtOnce) {
    ASSERT_NE(ShowAndOpen(), nullptr);
    ArtworksLibraryWorkspace& workspace = ArtworksLibraryWorkspace::Instance();
    for (const bool entered : {true, false}) {
        SCOPED_TRACE(entered);
        // Read again in each pass, so going to the background and coming back are each compared
        // with the state just before them. One snapshot taken before the loop could match the
        // second pass, where the flag returns to false.
        const Files before = ReadFiles(harness.DataFolder());
        QKApplicationStateRegister::OnApplicationEnteredBackground().Invoke(entered);
        EXPECT_EQ(workspace.IsAppClosedOnResult(), entered);
        EXPECT_NE(ReadFiles(harness.DataFolder()), before) << "the workspace file is written at once";
    }
}

// ---- sharing ----------------------------------------------------------------------------

TEST_F(ResultScreenTest, Sharing_PressesWithinASecondAreDropped_AndTheImageIsFilmedOnce) {
    // The clock runs in three stages. The save goes out first, the two presses half a second later
    // are dropped, and the share passes once another second has gone by, about 1.5 after the save.
    // The Instagram press then waits a second of its own after the share.
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    harness.AdvanceRealtime(5.0);
    screen->LocalShareButton_OnPress();
    harness.Step(2);
    ASSERT_EQ(shareDialog->CallCount(SAVE), 1u);
    // The arguments are copied out, so they can still be compared after later calls. The picture's
    // place differs by method: argument 0 for the save and Instagram, argument 2 for the share.
    const std::vector<JavaValue> save = *shareDialog->LastArgs(SAVE);
    const std::vector<std::uint8_t> png = save.at(0).AsByteArray();
    EXPECT_EQ(PngSize(png), std::make_pair(1080, 1080)) << "the square whatever the screen's size";
    EXPECT_EQ(save.at(1).AsString(), "Velmora");

    harness.AdvanceRealtime(0.5);
    screen->ShareButton_OnPress();
    screen->InstagramButton_OnPress();
    harness.Step(2);
    EXPECT_EQ(shareDialog->CallCount(SHARE), 0u) << "within a second of the save";
    EXPECT_EQ(shareDialog->CallCount(INSTAGRAM), 0u);

    harness.AdvanceRealtime(1.0);
    screen->ShareButton_OnPress();
    harness.Step(2);
    harness.AdvanceRealtime(1.0);
    screen->InstagramButton_OnPress();
    harness.Step(2);
    ASSERT_EQ(shareDialog->CallCount(SHARE), 1u);
    ASSERT_EQ(shareDialog->CallCount(INSTAGRAM), 1u);
    const std::vector<JavaValue> share = *shareDialog->LastArgs(SHARE);
    EXPECT_EQ(share.at(2).AsByteArray(), png) << "the share sends the picture the save filmed";
    EXPECT_EQ(shareDialog->LastArgs(INSTAGRAM)->at(0).AsByteArray(), png);
    EXPECT_NE(share.at(1).AsString().find("org.velmora.game"), std::string::npos) << "the store page goes with the picture";
    ASSERT_NE(screen->Texture(), nullptr);
    EXPECT_EQ(screen->Texture()->Width(), 1080);
    // One event each for the save, the share and Instagram. The two dropped presses send none.
    EXPECT_EQ(world.Count("share_result"), 3u);
}

// Failed and EmptyRequest end in the same message, a refused permission opens the dialog without a
// message whether saving or sharing, and a cancelled share shows nothing.
TEST_F(ResultScreenTest, Sharing_EachAnswerEndsInItsMessage) {
    struct Case {
        Result answer;
        bool save;
        std::vector<std::string> popups;
        bool permissionDialog;
    };
    const std::vector<Case> cases = {
        {Result::Ok, true, {"The picture is in your gallery"}, false},
        {Result::Failed, true, {"The picture could not be saved [image]"}, false},
        {Result::EmptyRequest, true, {"The picture could not be saved [image]"}, false},
        {Result::PermissionDenied, true, {}, true},
        {Result::Cancelled, false, {}, false},
        {Result::PermissionDenied, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.answer) << (c.save ? " save" : " share"));
        popups.clear();
        // The event count runs on through all the cases, so each one is measured from its own
        // start. One event is expected for every answer, the cancelled one included.
        const std::size_t sent = world.Count("share_result");
        answer = c.answer;
        ResultScreen* screen = ShowAndOpen();
        ASSERT_NE(screen, nullptr);
        // Moves well past the one-second throttle, so a press in the previous case cannot swallow
        // this one.
        harness.AdvanceRealtime(5.0);
        if (c.save) screen->LocalShareButton_OnPress();
        else screen->ShareButton_OnPress();
        harness.Step(30);
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(Engine::GameObject::FindObjectOfType<PermissionDialog>() != nullptr, c.permissionDialog);
        EXPECT_EQ(world.Count("share_result"), sent + 1);
        // A dialog left open would still be found in the next case and spoil its check, so it is
        // destroyed before the screen closes.
        if (PermissionDialog* dialog = Engine::GameObject::FindObjectOfType<PermissionDialog>())
            Engine::Object::Destroy(dialog->GetGameObject());
        screen->Close(ResultScreen::RES_REPLAY);
        ASSERT_TRUE(StepUntilClosed());
    }
}

} // namespace
