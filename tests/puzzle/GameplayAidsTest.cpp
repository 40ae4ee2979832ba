// The match screen's aids: the hint timer, taking a hint from each source, the skip with
// every answer of its rewarded video, the unwinding after a skip, the help bar and the 360
// sprite.
#include <gmock/gmock.h>

#include <algorithm>

#include "GameplayTestSupport.h"
#include "engine/java/JavaBridge.h"
#include "framework/dialogs/DialogManager.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/HintDialog.h"
#include "support/DesktopVideoAnswer.h"
#include "ui/ProgressBarLinear.h"

namespace {

// The counter of an achievement in the achievements file.
int AchievementValue(AchievementType type) {
    // The status is dereferenced unchecked, so the type asked for must be one the manager holds a
    // status for. Callers compare the counter before and after a hint instead of expecting a fixed
    // value.
    return AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(type)->currentValue;
}

using namespace GameplayTesting;
using ::testing::Contains;
using ::testing::ElementsAre;

// Frames within which the desktop's stand-in video has opened and closed.
constexpr int VIDEO_FRAMES = 12;

// Stands in for the player by raising SphereObject's static events and calling the screen's button
// handlers directly, with no touches involved. Time passes in stepped frames, and seconds are
// turned into frames at 60 a second.
class GameplayAidsTest : public GameplayFixture {
protected:
    // The app quits with the desktop's ad network still registered.
    ~GameplayAidsTest() override {
        // The harness is an inherited member, so left alone it would be destroyed after this body,
        // with the bridge already reset. Resetting it here makes the app shut down first.
        harness.reset();
        Engine::JavaBridge::Reset();
    }
    // An ordinary match whose sphere has arrived.
    Gameplay* OpenArrived() {
        CompleteTutorial();
        Gameplay* screen = Open(Record("Apple"));
        // Null stands for both failures, a screen that did not open and a sphere that did not
        // arrive in time, so callers assert on the result before they use it.
        if (screen && !StepUntilCollecting(screen)) return nullptr;
        return screen;
    }
    // Runs the hint timer out: a drag starts it, its time passes.
    void OfferHint(Gameplay* screen) {
        SphereObject::OnTransformStarted().Invoke();
        const float time = screen->timeForHintAvailability;
        // The cast drops the fraction of a frame and the three extra frames make up for it: a time
        // of 0.51 s gives 30.6, cut to 30, and 33 frames are stepped. Nothing is checked here, so
        // a caller that relies on the offer asserts IsHelp itself.
        harness->Step(static_cast<int>(time * 60.0f) + 3);
    }
    // An event without the field gives an empty string, which then fails the comparison with the
    // expected type. A field that is present must hold a string, because std::get throws on any
    // other alternative.
    static std::string ConfirmationType(const AnalyticsEvent& event) {
        const AnalyticsValue* value = event.Find("confirmation_type");
        return value ? std::get<std::string>(*value) : std::string();
    }
    // Reads the object's own active flag, not the button's opacity. A test that expects the button
    // gone after a fade has to step the frames of the fade first.
    bool HintButtonActive(Gameplay* screen) { return screen->hintButton.GetButton()->GetGameObject()->ActiveSelf(); }
};

// ---------------------------------------------------------------------------------------
// The hint timer
// ---------------------------------------------------------------------------------------

TEST_F(GameplayAidsTest, HintTimer_StartsAtTheFirstDragAndOffersTheHintWhenItRunsOut) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->TimerForHint()->IsStarted());
    EXPECT_FALSE(HintButtonActive(screen));
    SphereObject::OnTransformStarted().Invoke();
    EXPECT_TRUE(screen->IsTouched());
    EXPECT_TRUE(screen->TimerForHint()->IsStarted());
    // Ten frames before the end nothing may be offered yet. The 60 frames stepped next pass the
    // end by about 50, which leaves time for the button to appear.
    harness->Step(static_cast<int>(screen->timeForHintAvailability * 60.0f) - 10);
    EXPECT_FALSE(screen->IsHelp());
    harness->Step(60);
    EXPECT_TRUE(screen->IsHelp());
    EXPECT_TRUE(HintButtonActive(screen));
    // Once offered, drags do not start the timer again.
    SphereObject::OnTransformStarted().Invoke();
    EXPECT_FALSE(screen->TimerForHint()->IsStarted());
}

// The event that removes the help buttons is raised by hand while the timer has barely begun, so
// the whole waiting time passes with skipping already ended. The timer running out must then leave
// both the help flag and the button alone.
TEST_F(GameplayAidsTest, HintTimer_EndingAfterTheAutocompleteBeganOffersNothing) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    SphereObject::OnTransformStarted().Invoke();
    SphereObject::OnDestroyHelpButton().Invoke();
    EXPECT_FALSE(screen->IsCanSkip());
    harness->Step(static_cast<int>(screen->timeForHintAvailability * 60.0f) + 3);
    EXPECT_FALSE(screen->IsHelp());
    EXPECT_FALSE(HintButtonActive(screen));
}

// The picture is reached while the hint timer runs, and the timer would end during the
// autocomplete, before the sphere removes the help buttons.
TEST_F(GameplayAidsTest, HintTimer_StopsWhenTheAutocompleteStartsSoNoHintOrSkipComesBack) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    // Turns false once the screen is destroyed. The long waits below could outlast the match, and
    // the raw pointer would then dangle, so this is asserted before the skip button is read.
    const Engine::Ref<Gameplay> alive(screen);
    SphereObject::OnTransformStarted().Invoke();
    Timer* timer = screen->TimerForHint();
    harness->Step(60);
    // The sphere turns to its autocomplete state just before it starts the autocomplete: the
    // timer is then given a quarter of a second left.
    bool autocomplete = false;
    // A quarter of a second is 15 frames, well inside the 90 stepped after the autocomplete
    // begins, so a timer left running would certainly end within the test. A timer that has
    // already stopped is left as it is.
    SphereObject::OnSphereStateChange() += [&](SphereState state) {
        if (state != SphereState::AutoComplete) return;
        autocomplete = true;
        if (timer->IsStarted()) timer->SetMaxTime(timer->CurrentTime() + 0.25f);
    };
    screen->DebugComplete();
    ASSERT_TRUE(harness->StepUntil([&] { return autocomplete; }, 600));
    EXPECT_FALSE(screen->IsCanSkip());
    EXPECT_FALSE(timer->IsStarted());
    harness->Step(90);  // past the timer's end and a hint's delayed fade-in
    EXPECT_FALSE(screen->IsHelp());
    EXPECT_FALSE(HintButtonActive(screen));

    // A tap on the fading hint button spends nothing, and no skip button follows.
    Statistics()->SetHintsCount(2);
    // With two hints in stock a press has something to spend, so unchanged counters show that the
    // press was refused. An empty stock could not tell the two apart.
    const int usedBefore = Statistics()->HintsUsed();
    screen->HintButton_OnPressed();
    EXPECT_EQ(Statistics()->HintsCount(), 2);
    EXPECT_EQ(Statistics()->HintsUsed(), usedBefore);
    // Waits a full second longer than a skip button takes to be offered, so one that had been
    // scheduled would be active by now.
    harness->Step(static_cast<int>((screen->timeForSkipAvailability + 1.0f) * 60.0f));
    ASSERT_TRUE(alive);
    EXPECT_FALSE(screen->skipButton.GetButton()->GetGameObject()->ActiveSelf());

    // Skipping has ended: a successful video keeps the player's own completion.
    const int skipsBefore = Statistics()->SkipCount();
    // The answer is chosen before the press that opens the video, and the frames stepped
    // afterwards let the video close and report back.
    TestSupport::SetDesktopVideoAnswer(ShowVideoStatus::Success);
    screen->SkipButton_OnPressed();
    harness->Step(VIDEO_FRAMES);
    EXPECT_FALSE(screen->IsSkipUsed());
    EXPECT_EQ(Statistics()->SkipCount(), skipsBefore);
    ArtworkStateData& saved = library->GetArtworkByName("Apple")->CachedStateData();
    EXPECT_TRUE(saved.IsComplete());
    EXPECT_TRUE(saved.IsSelfComplete());
}

TEST_F(GameplayAidsTest, HintTimer_DoesNotRunDuringTheTutorialWhereADragStopsTheFinger) {
    Gameplay* screen = Open(TutorialRecord());
    ASSERT_NE(screen, nullptr);
    // A little over a second for the tutorial to bring up its finger, which is asserted to exist
    // before the drag is raised.
    harness->Step(70);
    TutorialFinger* finger = screen->CurrentTutorialFinger();
    ASSERT_NE(finger, nullptr);
    SphereObject::OnTransformStarted().Invoke();
    EXPECT_FALSE(screen->TimerForHint()->IsStarted());
    EXPECT_TRUE(screen->IsTouched());
    // The finger fades out and no swipe starts again; it stays for the autocomplete's resume.
    harness->Step(400);
    EXPECT_NE(screen->CurrentTutorialFinger(), nullptr);
    for (const auto& sprite : finger->fingerSprites) EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
}

// ---------------------------------------------------------------------------------------
// Taking a hint
// ---------------------------------------------------------------------------------------

TEST_F(GameplayAidsTest, HintButton_TakesTheFreeFirstHintThenTheStockThenOffersTheDialog) {
    struct Case {
        const char* name;
        bool freeFirst;
        int stock;
        // Empty: the dialog opens and no hint is taken.
        std::string confirmation;
        int stockAfter;
        bool freeFirstAfter;
    };
    const Case cases[] = {
        // The free first hint is a gift: it takes nothing from the stock.
        {"free first hint, empty stock", true, 0, "free_daily_help", 0, false},
        {"free first hint, stock of 2", true, 2, "free_daily_help", 2, false},
        {"stock of 2", false, 2, "free_gems_help", 1, false},
        {"no hint", false, 0, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays in a match of its own, entered from the scene of the one before, or from
        // an empty Scene when no match is open yet. The old screen is also passed to the wait,
        // which has to tell the new screen from it.
        Gameplay* previous = Gameplay::Current();
        CompleteTutorial();
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), Record("Apple"));
        Gameplay* screen = StepUntilNewScreen(previous);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(StepUntilCollecting(screen));
        // Set after the match has opened and just before the press, so a case depends neither on
        // what loading does nor on what the previous case left behind. The counters read next
        // serve as the base for the differences checked below.
        Statistics()->SetIsFreeFirstHintAvailable(c.freeFirst);
        Statistics()->SetHintsCount(c.stock);
        const int usedBefore = Statistics()->HintsUsed();
        const int helpBefore = AchievementValue(AchievementType::HelpUsage);
        // Cleared so that the events and vibrations found below come from this press and not from
        // loading or an earlier case.
        analytics.clear();
        vibrations.Clear();

        screen->HintButton_OnPressed();
        harness->Step(3);

        EXPECT_THAT(vibrations.Types(), Contains(VibrationType::ImpactMedium));
        ASSERT_NE(Last("help_click"), nullptr);
        // ElementsAre fixes the order as well as the set of keys, so an added, missing or moved
        // key fails the test.
        EXPECT_THAT(Keys(*Last("help_click")), ElementsAre("match_type", "match_number", "sec_in_game", "sec_in_match", "session_number"));
        EXPECT_EQ(Statistics()->HintsCount(), c.stockAfter);
        EXPECT_EQ(Statistics()->IsFreeFirstHintAvailable(), c.freeFirstAfter);
        if (c.confirmation.empty()) {
            EXPECT_EQ(Last("help_confirm"), nullptr);
            EXPECT_FALSE(screen->IsHelpUsed());
            EXPECT_THAT(Cairn::SceneManager::Instance()->CurrentOpenedScenes(), Contains(HintDialog::SCENE_NAME));
            // The dialog is closed and given half a second to leave, so it does not stay open over
            // whatever runs next.
            Cairn::DialogManager::Instance()->CloseAll(HintDialog::SCENE_NAME);
            harness->Step(30);
        } else {
            ASSERT_NE(Last("help_confirm"), nullptr);
            EXPECT_EQ(ConfirmationType(*Last("help_confirm")), c.confirmation);
            EXPECT_THAT(Keys(*Last("help_confirm")), ElementsAre("confirmation_type", "match_type", "match_number"));
            EXPECT_EQ(Statistics()->HintsUsed(), usedBefore + 1);
            EXPECT_EQ(AchievementValue(AchievementType::HelpUsage), helpBefore + 1);
            EXPECT_TRUE(screen->IsHelpUsed());
            EXPECT_TRUE(screen->completeProgressBar->GetGameObject()->ActiveSelf());
        }
    }
}

// Raises the dialog's event without opening the dialog, so what is tested is the screen's
// response: it lowers the stock by one but stops at zero (3 becomes 2, 0 stays 0) and reports the
// event's type unchanged as the confirmation type.
TEST_F(GameplayAidsTest, DialogHint_TakesOneFromTheStockButNeverBelowEmpty) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* type;
        int stock;
        int stockAfter;
    };
    // The dialog's gems payment adds the hint to the stock before it is used; a video adds none.
    const Case cases[] = {{HintDialog::USE_GEMS, 1, 0}, {HintDialog::USE_VIDEO, 0, 0}, {HintDialog::USE_VIDEO, 3, 2}};
    // All the cases run in the same match, with the stock set anew before each, so taking one hint
    // does not prevent taking another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Statistics()->SetHintsCount(c.stock);
        HintDialog::OnHintUse().Invoke(c.type);
        EXPECT_EQ(Statistics()->HintsCount(), c.stockAfter);
        ASSERT_NE(Last("help_confirm"), nullptr);
        EXPECT_EQ(ConfirmationType(*Last("help_confirm")), c.type);
    }
}

TEST_F(GameplayAidsTest, HelpBar_FollowsTheSphereAfterAHintAndLeavesAtTheAutocomplete) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    // Called directly, so the test needs neither the hint timer nor a button press to bring up the
    // bar.
    screen->UseHint("free_gems_help");
    ProgressBarLinear* bar = screen->completeProgressBar.Get();
    SphereObject* sphere = screen->SphereObject();
    // Turns the sphere by hand, past the swipe handling, and the two frames let the new rotation
    // reach the sphere's progress and then the bar.
    sphere->SphereTransform()->SetRotation(Engine::Quaternion::Euler(Vector3(45, 0, 0)));
    harness->Step(2);
    const Vector3 progress = sphere->CurrentProgress();
    // The bar shows the mean of the two progress components: 0.5 and 0.9 would fill it to 0.7.
    EXPECT_NEAR(bar->FillAmount(), (progress.x + progress.y) * 0.5f, 1e-4f);
    // Forgets earlier vibrations, so the success one found below must come from the autocomplete
    // event.
    vibrations.Clear();
    SphereObject::OnAutoCompleteStarted().Invoke();
    harness->Step(10);
    EXPECT_THAT(vibrations.Types(), Contains(VibrationType::NotificationSuccess));
    // Together with the ten frames above this gives the button two thirds of a second to fade and
    // be switched off.
    harness->Step(30);
    EXPECT_FALSE(HintButtonActive(screen));
}

// ---------------------------------------------------------------------------------------
// The skip
// ---------------------------------------------------------------------------------------

TEST_F(GameplayAidsTest, SkipButton_EachVideoAnswer) {
    struct Case {
        ShowVideoStatus answer;
        bool skipped;
    };
    // None and InitializeFailed first: they are the answers of a manager not started yet
    // (None is handed to the screen itself: no manager gives it).
    const Case cases[] = {
        {ShowVideoStatus::None, false},           {ShowVideoStatus::InitializeFailed, false},
        {ShowVideoStatus::Success, true},         {ShowVideoStatus::NoInternetAvailable, false},
        {ShowVideoStatus::NoVideoAvailable, false}, {ShowVideoStatus::VideoCancelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Gameplay* previous = Gameplay::Current();
        CompleteTutorial();
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), Record("Plum"));
        Gameplay* screen = StepUntilNewScreen(previous);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(StepUntilCollecting(screen));
        ArtworkStateData& saved = library->GetArtworkByName("Plum")->CachedStateData();
        // Every case opens the same artwork, so the completion stored by the Success case has to
        // be undone, or the refused answers after it would find the artwork complete.
        saved.SetIsComplete(false);
        const int skipsBefore = Statistics()->SkipCount();
        // Two counters that a skip treats differently: on Success the global one goes up by one,
        // while the count of the player's own completions stays put.
        const int globallyBefore = Statistics()->ArtworksCompletedGlobally();
        const int completeBefore = Statistics()->ArtworksCompleteCount();
        if (c.answer != ShowVideoStatus::None) TestSupport::SetDesktopVideoAnswer(c.answer);
        analytics.clear();

        screen->SkipButton_OnPressed();
        EXPECT_TRUE(screen->IsSkipButtonPressed()) << "pressed before the video answers";
        EXPECT_EQ(AdvertisingManager::Instance()->LastVideoType(), AdvertisingManager::VideoRewardType::Skip);
        if (c.answer == ShowVideoStatus::None) screen->OnSkipVideoAnswer(static_cast<int>(c.answer));
        harness->Step(VIDEO_FRAMES);

        ASSERT_NE(Last("skip_click"), nullptr);
        EXPECT_EQ(screen->IsSkipUsed(), c.skipped);
        EXPECT_EQ(Last("skip_confirm") != nullptr, c.skipped);
        EXPECT_EQ(Statistics()->SkipCount(), skipsBefore + (c.skipped ? 1 : 0));
        EXPECT_EQ(Statistics()->ArtworksCompletedGlobally(), globallyBefore + (c.skipped ? 1 : 0));
        EXPECT_EQ(Statistics()->ArtworksCompleteCount(), completeBefore) << "a skip is not a completion of the player's own";
        EXPECT_EQ(saved.IsComplete(), c.skipped);
        if (c.skipped) {
            EXPECT_FALSE(saved.IsSelfComplete());
            EXPECT_TRUE(screen->IsHardMode()) << "the depth offset unwinds";
            EXPECT_EQ(CountOf("match_finish"), 0);
            EXPECT_NE(StepUntilNewScreen(screen), nullptr) << "the next match follows without a result";
        }
        // Asked again because a successful skip has moved on to the next match by now, and leaving
        // the old one must not send the event either. Only the events are read here, as the old
        // screen has been replaced.
        EXPECT_EQ(CountOf("match_finish"), 0);
    }
}

// The press alone is enough: the video is cancelled, so no skip takes place, yet the completion
// that follows is stored as not the player's own.
TEST_F(GameplayAidsTest, SkipPressed_ThenSelfMadeCompletion_IsStoredNotSelfCompleteAndSendsNoFinish) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    TestSupport::SetDesktopVideoAnswer(ShowVideoStatus::VideoCancelled);
    screen->SkipButton_OnPressed();
    harness->Step(VIDEO_FRAMES);
    bool achieved = false;
    SphereObject::OnTargetAchieved() += [&achieved](float, int) { achieved = true; };
    screen->DebugComplete();
    ASSERT_TRUE(harness->StepUntil([&] { return achieved; }, 600));
    ArtworkStateData& saved = library->GetArtworkByName("Apple")->CachedStateData();
    EXPECT_TRUE(saved.IsComplete());
    EXPECT_FALSE(saved.IsSelfComplete());
    // Leaving the match and quitting the app are both tried before the count, so a finish event
    // held back until either of them would be caught.
    screen->BackButtonPressed();
    harness->Quit();
    EXPECT_EQ(CountOf("match_finish"), 0);
}

TEST_F(GameplayAidsTest, Unwinding_StopsOnTheFirstFrameTheOffsetReadsZero) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    SphereObject* sphere = screen->SphereObject();
    // 150 a second at 60 frames: 2.5 per frame, so 7.5 is used up within three frames from
    // the one on which the video answers.
    sphere->SetOffsetDeltaZ(7.5f);
    TestSupport::SetDesktopVideoAnswer(ShowVideoStatus::Success);
    screen->SkipButton_OnPressed();
    ASSERT_TRUE(harness->StepUntil([&] { return screen->IsHardMode(); }, VIDEO_FRAMES));
    int frames = 0;
    // The offset runs down in steps, as 7.5, 5, 2.5, 0, and hard mode must hold as long as some is
    // left. The limit of three frames ends the loop even if the offset does not fall, and the
    // checks after it then fail.
    while (sphere->OffsetDeltaZ() > 0.0f && frames < 3) {
        EXPECT_TRUE(screen->IsHardMode()) << "offset left: " << sphere->OffsetDeltaZ();
        const float before = sphere->OffsetDeltaZ();
        harness->Step();
        ++frames;
        // The last step is cut off at zero, so an offset smaller than 2.5 does not turn negative.
        EXPECT_NEAR(sphere->OffsetDeltaZ(), std::max(0.0f, before - 2.5f), 1e-3f);
    }
    // No frame is stepped between the loop and this check, so hard mode must end on the very frame
    // that brings the offset to zero, not on the next one.
    EXPECT_FALSE(screen->IsHardMode());
    EXPECT_EQ(sphere->OffsetDeltaZ(), 0.0f);
}

// ---------------------------------------------------------------------------------------
// The 360 sprite
// ---------------------------------------------------------------------------------------

TEST_F(GameplayAidsTest, Sprite360_ShowsForAnIdlePlayerButFadesOutWhileAHintIsOffered) {
    Gameplay* screen = OpenArrived();
    ASSERT_NE(screen, nullptr);
    Engine::SpriteRenderer* sprite = screen->sprite360.Get();
    ASSERT_NE(sprite, nullptr);
    // This call has the sprite at full opacity within two frames, so the zero read later can only
    // come from a fade that started at 1.
    screen->Show360Sprite(true);
    harness->Step(2);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    OfferHint(screen);
    ASSERT_TRUE(screen->IsHelp());
    harness->Step(40);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f) << "the offered hint hides it";
    // Asked to show while the hint is offered, it stays hidden.
    screen->Show360Sprite(false);
    // Samples every 10 frames for 200 frames, over three seconds, so a sprite that appears late or
    // for a short while is noticed where a single check at the end could miss it.
    for (int i = 0; i < 20; ++i) {
        harness->Step(10);
        EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
    }
}

TEST_F(GameplayAidsTest, Sprite360_IsShownAfterLoadingOnlyToAPlayerWhoHasNotTouched) {
    CompleteTutorial();
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        Gameplay* previous = Gameplay::Current();
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), Record("Fig"));
        Gameplay* screen = StepUntilNewScreen(previous);
        ASSERT_NE(screen, nullptr);
        // Without this frame the touch would be raised before the screen listens for it, and the
        // touched case would look like the idle one.
        harness->Step();  // the screen starts and listens
        if (touch) SphereObject::OnTransformStarted().Invoke();
        harness->Step(130);
        // One comparison covers both passes: untouched, the sprite must be more than half visible,
        // and touched, it must not be. The threshold of 0.5 keeps the test from depending on the
        // exact end of the fade.
        EXPECT_EQ(screen->sprite360->GetColor().a > 0.5f, !touch);
    }
}

} // namespace
