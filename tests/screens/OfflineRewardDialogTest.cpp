// The offline-reward dialog as the daily check opens it: it waits, rolls its counter on the
// first press, offers the doubled reward while its countdown runs, then the plain one; the
// claim flies the gems, pays them at the first arrival, counts the achievement and closes
// once the top bar has counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "progress/AdvertisingManager.h"
#include "progress/GameSettings.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementsManager.h"
#include "screens/OfflineRewardDialog.h"
#include "screens/UniversalScreen.h"
#include "support/DesktopVideoAnswer.h"
#include "support/VibrationRecorder.h"
#include "ui/EventArgs.h"
#include "ui/GoodiesPuff.h"
#include "ui/ScaleButton.h"
#include "ui/TextLabel.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetTemplates.h"

namespace {

using State = OfflineRewardDialog::OfflineRewardState;

// Drives the dialog through its states by setting the clock, stepping frames and invoking the
// button's event directly, then checks the gems, the claim date and the achievement. The fixture's
// constructor builds the scene and the reward limits; Open() stages a claim on one day and a check
// on the next, and OpenAtDoubling() goes on to the doubled offer. From there the tests branch into
// a paid video, a refused one and the plain claim. The clock has to be set before each call that
// reads the date.
Engine::DateTime Utc(int year, int month, int day, int hour, int minute) {
    return Engine::DateTime(year, month, day, hour, minute, 0, 0, Engine::DateTimeKind::Utc);
}

// Reads the counter of the achievement that is current now. The tests compare it with a value
// taken beforehand, so they don't depend on where it starts.
int DailyRewards() {
    return AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(AchievementType::DailyRewardCollected)->currentValue;
}

class OfflineRewardDialogTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the bridge is reset while the harness
    // still stands.
    ~OfflineRewardDialogTest() override { Engine::JavaBridge::Reset(); }
    // Works in the constructor because the members, the harness among them, are already built when
    // its body runs. The scenes are registered before the universal screen is loaded at the end.
    OfflineRewardDialogTest() {
        // The achievement reaches the achievements file, which needs the native part.
        Cairn::CairnFoundation::Instance()->RunStage1();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        game->WorldCamera = world;
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        OfflineRewardDialog::RegisterScene();
        harness.Step(2);
        statistics = StatisticsManager::Instance();
        GameSettings* settings = GameSettings::Instance();
        // Ten gems for one hour and 100 for ten hours are the same rate, so the two hours that
        // Open() stages come to 20.
        settings->minOfflineRewardValue = 10;
        settings->maxOfflineRewardValue = 100;
        settings->minSecondsForOfflineReward = 3600;
        settings->maxSecondsForOfflineReward = 36000;
        UIDynamicsSettings::Instance()->offlineRewardTimeForGetX2 = COUNTDOWN;
        Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(UniversalScreen::SCENE_NAME));
        harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30);
    }

    // Last claim 23:00, start-up 01:00 the next day: two hours, 20 gems.
    OfflineRewardDialog* Open() {
        // The order matters: the claim date is read from Now(), so the clock stands at 23:00 for
        // it and moves to 01:00 only then. Crossing midnight makes it another day.
        clock.SetUtcNow(Utc(2021, 5, 10, 23, 0));
        statistics->SetLastOfflineRewardClaimDate(Engine::DateTime::Now());
        clock.SetUtcNow(Utc(2021, 5, 11, 1, 0));
        statistics->CheckOfflineReward([this] { ++closes; });
        OfflineRewardDialog* dialog = nullptr;
        // Finding the dialog is not enough, as its data may not be in yet; the claim callback
        // shows that it is. On a timeout the last lookup is returned, which is null when no dialog
        // came.
        harness.StepUntil([&] {
            dialog = Engine::GameObject::FindObjectOfType<OfflineRewardDialog>();
            return dialog && dialog->DialogData().onClaimCallback;
        }, 60);
        return dialog;
    }

    // Calls the button's handlers without a touch, so it gets through even while touches are
    // locked. That lets a test check the dialog's own guard against a press in the wrong state.
    void Press(OfflineRewardDialog* dialog) {
        ScaleButton* button = dialog->nextButton.Get();
        button->OnPressed.Invoke(button, EventArgs{});
    }

    // Steps until the dialog reaches `state`.
    bool Reach(OfflineRewardDialog* dialog, State state, int frames = 600) {
        // The state is compared between frames, and false means the frames ran out first.
        return harness.StepUntil([&] { return dialog->CurrentState() == state; }, frames);
    }

    // Gives null when any stage on the way isn't reached, so one check in the test covers the
    // opening, the wait and the roll.
    OfflineRewardDialog* OpenAtDoubling() {
        OfflineRewardDialog* dialog = Open();
        if (!dialog || !Reach(dialog, State::StartScrollWaiting)) return nullptr;
        Press(dialog);
        return Reach(dialog, State::X2RewardWaiting) ? dialog : nullptr;
    }

    // Searches the scene rather than asking the dialog, whose pointer must not be used once this
    // returns true.
    bool DialogGone() {
        return harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<OfflineRewardDialog>() == nullptr; }, 600);
    }

    // The share of the countdown still left, as the bar's material holds it: 1 when it starts,
    // falling as time runs.
    static float Cutoff(OfflineRewardDialog* dialog) {
        return dialog->waitingX2RewardRender->Material()->GetFloat(OfflineRewardDialog::CUTOFF_PROPERTY_NAME);
    }
    static bool CountdownShows(OfflineRewardDialog* dialog) {
        return dialog->waitingX2RewardRender->GetGameObject()->ActiveSelf();
    }

    // One second is about 60 frames here, short enough to run out within the tests' step limits.
    static constexpr float COUNTDOWN = 1.0f;
    // Declared first, so it is built before the clock, the zone and the recorder and destroyed
    // after them.
    Engine::Harness harness;
    Engine::ScopedTimeZone zone{"UTC0"};
    Engine::ManualClock clock;
    Engine::ScopedClock scopedClock{clock};
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    StatisticsManager* statistics = nullptr;
    int closes = 0;
};

TEST_F(OfflineRewardDialogTest, OfflineRewardDialog_StatesFromTheWaitToTheClaim) {
    // A start other than zero shows that the reward is added to the balance: 3 + 20 = 23 at the
    // end.
    statistics->SetGemsCount(3);
    const int dailyBefore = DailyRewards();
    OfflineRewardDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DialogData().rewardValue, 20);
    EXPECT_EQ(dialog->CurrentState(), State::None);
    EXPECT_FALSE(CountdownShows(dialog));
    ASSERT_TRUE(Reach(dialog, State::StartScrollWaiting, 60)) << "half a second after it has shown";
    // The text fades out and the state's text fades in.
    harness.Step(45);
    EXPECT_FALSE(dialog->nextButtonText->Text().empty());
    EXPECT_FLOAT_EQ(dialog->nextButtonText->Color().a, 1.0f);

    // The first press rolls the counter with the touches locked.
    vibrations.Clear();
    Press(dialog);
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    EXPECT_EQ(dialog->CurrentState(), State::Scrolling);
    EXPECT_FALSE(game->ActiveTouch());
    Press(dialog);
    EXPECT_EQ(dialog->CurrentState(), State::Scrolling) << "a press while rolling does nothing";
    ASSERT_TRUE(Reach(dialog, State::X2RewardWaiting));
    EXPECT_TRUE(game->ActiveTouch());

    // The countdown appears after the button's show animation and runs down from 1.
    EXPECT_FALSE(CountdownShows(dialog));
    // Stops on the first frame that shows the bar, which is why the cutoff can be compared with
    // exactly 1 next.
    ASSERT_TRUE(harness.StepUntil([&] { return CountdownShows(dialog); }, 60));
    EXPECT_FLOAT_EQ(Cutoff(dialog), 1.0f);
    // Thirty frames are half of the one-second countdown, so about 0.5 is left; the tolerance of
    // 0.05 is three frames' worth.
    harness.Step(30);
    EXPECT_NEAR(Cutoff(dialog), 0.5f, 0.05f);
    ASSERT_TRUE(Reach(dialog, State::ClaimWaiting, 60));
    EXPECT_FALSE(CountdownShows(dialog));
    EXPECT_EQ(statistics->GemsCount(), 3) << "nothing paid before the claim";

    // Two minutes past the opening, so the date stored by the claim can be told from the 01:00 of
    // the check.
    clock.SetUtcNow(Utc(2021, 5, 11, 1, 2));
    Press(dialog);
    EXPECT_EQ(dialog->CurrentState(), State::GetReward);
    EXPECT_FALSE(game->ActiveTouch());
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(statistics->GemsCount(), 23);
    // The stored date is local time, hence the conversion; with the zone fixed at UTC0 the hour
    // stays the same.
    EXPECT_EQ(statistics->LastOfflineRewardClaimDate(), Utc(2021, 5, 11, 1, 2).ToLocalTime());
    EXPECT_EQ(DailyRewards(), dailyBefore + 1);
    // The close callback is counted after some more frames, and the count of exactly 1 also rules
    // out a second call.
    harness.Step(30);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(game->ActiveTouch()) << "the fade back unlocks the touches";
}

TEST_F(OfflineRewardDialogTest, OfflineRewardDialog_ADoubledRewardFliesAndPaysTwice) {
    statistics->SetGemsCount(0);
    const int dailyBefore = DailyRewards();
    OfflineRewardDialog* dialog = OpenAtDoubling();
    ASSERT_NE(dialog, nullptr);
    // Set before the press, because the press is what asks for the video.
    TestSupport::SetDesktopVideoAnswer(ShowVideoStatus::Success);
    Press(dialog);
    ASSERT_TRUE(Reach(dialog, State::GetReward, 60));
    EXPECT_EQ(AdvertisingManager::Instance()->LastVideoType(), AdvertisingManager::VideoRewardType::DailyOffline);
    ASSERT_EQ(UniversalScreen::ActiveFlyingGems().size(), 1u);
    // The flight is there right after the press, but its particles are counted one frame later: 2
    // * 20 = 40.
    harness.Step(1);
    ASSERT_EQ(UniversalScreen::ActiveFlyingGems().size(), 1u);
    EXPECT_EQ(UniversalScreen::ActiveFlyingGems()[0]->ParticleSystem->ParticleCount(), 40) << "one gem per gem paid";
    // Stops at the first change of the balance. Gems paid one by one would show a smaller number
    // than 40 here.
    ASSERT_TRUE(harness.StepUntil([&] { return statistics->GemsCount() != 0; }, 600));
    EXPECT_EQ(statistics->GemsCount(), 40) << "all of it at the first arrival";
    EXPECT_EQ(DailyRewards(), dailyBefore + 1);
    ASSERT_TRUE(DialogGone());
    // The same numbers again after the dialog has gone show that closing it neither pays nor
    // counts a second time.
    EXPECT_EQ(statistics->GemsCount(), 40);
    EXPECT_EQ(DailyRewards(), dailyBefore + 1);
}

// Answers of the video that pay nothing: the offer stays until the countdown ends.
class OfflineRewardRefusedVideoTest : public OfflineRewardDialogTest, public ::testing::WithParamInterface<ShowVideoStatus> {};

TEST_P(OfflineRewardRefusedVideoTest, OfflineRewardDialog_ARefusedVideoKeepsTheOffer) {
    statistics->SetGemsCount(0);
    OfflineRewardDialog* dialog = OpenAtDoubling();
    ASSERT_NE(dialog, nullptr);
    TestSupport::SetDesktopVideoAnswer(GetParam());
    Press(dialog);
    // Twelve frames leave room for the answer to come back and are still well inside the
    // one-second countdown.
    harness.Step(12);
    EXPECT_EQ(dialog->CurrentState(), State::X2RewardWaiting);
    EXPECT_TRUE(game->ActiveTouch());
    ASSERT_TRUE(Reach(dialog, State::ClaimWaiting, 120)) << "the countdown still runs";
    EXPECT_EQ(statistics->GemsCount(), 0);
    Press(dialog);
    ASSERT_TRUE(DialogGone());
    // After the refused video the claim pays the plain 20, not the doubled 40.
    EXPECT_EQ(statistics->GemsCount(), 20);
}

// Without a name function the runs are numbered 0 to 2 in this order.
INSTANTIATE_TEST_SUITE_P(Answers, OfflineRewardRefusedVideoTest,
                         ::testing::Values(ShowVideoStatus::VideoCancelled, ShowVideoStatus::NoVideoAvailable,
                                           ShowVideoStatus::NoInternetAvailable));

// The 14 hours between claim and check are far above the 3600 seconds required, so it is the
// unchanged date alone that keeps the dialog away.
TEST_F(OfflineRewardDialogTest, OfflineRewardDialog_SameDayOpensNothing) {
    clock.SetUtcNow(Utc(2021, 5, 11, 8, 0));
    statistics->SetLastOfflineRewardClaimDate(Engine::DateTime::Now());
    clock.SetUtcNow(Utc(2021, 5, 11, 22, 0));
    statistics->CheckOfflineReward([this] { ++closes; });
    // Checked before any frame is stepped: with nothing to show, the callback is run within the
    // call itself.
    EXPECT_EQ(closes, 1);
    // Gives a dialog time to load, so that finding none means something.
    harness.Step(20);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<OfflineRewardDialog>(), nullptr);
}

} // namespace
