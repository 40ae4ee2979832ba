// The top bar: its gems label (clamped, rounded halves to even), the frame-by-frame count
// with its haptics, which elements show for the newest scene or dialog, the flying gems'
// callbacks (also when the app leaves while they fly), one popup message at a time, the
// settings button and the gems button's place at every aspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/GoodiesPuff.h"
#include "ui/PopupMessage.h"
#include "ui/TextLabel.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetTemplates.h"

namespace {

using ClosingType = UniversalScreen::ClosingType;

// Builds a value from raw bits, since the visibility lists combine several elements in one entry.
// The cases below show how: 6 hides both the settings button and the gems button, while 10 hides
// the settings button and only turns off touches on the gems button. 0 hides nothing.
constexpr ClosingType Flags(int value) { return static_cast<ClosingType>(value); }

class UniversalScreenTest : public ::testing::Test {
protected:
    // Sets up the cameras, input and templates and registers the bar's scene, but leaves the bar
    // closed. Tests depend on that: some store a gems count before the bar first reads it, others
    // check what the static calls do while there is no bar.
    UniversalScreenTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        game->WorldCamera = world;
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        harness.Step(2);
    }

    // Showing the bar does not make it current at once, so frames run until it is there, 30 at
    // most. The outcome of the wait is dropped and a bar that never came is returned as null,
    // which is why callers assert on the result before using it.
    UniversalScreen* OpenBar() {
        UniversalScreen::Show();
        harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30);
        return UniversalScreen::Current();
    }

    static StatisticsManager& Statistics() { return *StatisticsManager::Instance(); }
    // Writes to the shared settings instance, so the number holds for every later count in the
    // test until it is set again.
    static void SetFrames(int frames) { UIDynamicsSettings::Instance()->framesCountForGemsChange = frames; }
    static std::string Label(UniversalScreen* bar) { return bar->gemsLabel->Text(); }

    // Counts the light haptics since the recorder was last cleared, so it gives a running total
    // and not the haptics of one frame. Other types, such as the medium impact of the settings
    // button, are left out.
    size_t LightHaptics() const {
        const std::vector<VibrationType> types = vibrations.Types();
        return static_cast<size_t>(std::count(types.begin(), types.end(), VibrationType::ImpactLight));
    }

    // Declared before the other members, so it is built before the constructor body creates any
    // game objects, and destroyed after the vibration recorder.
    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
};

// ---- the gems label -------------------------------------------------------------------

// The label shows the number rounded to the nearest whole one (halves to the even one),
// clamped to 0..999, followed by " +"; also in the middle of a count.
TEST_F(UniversalScreenTest, UniversalScreen_GemsLabelRoundsHalvesToEvenAndClampsTo999) {
    // Stored before the bar opens, so this covers the label's first text and not a count.
    Statistics().SetGemsCount(1500);
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Label(bar), "999 +") << "a stored count above 999";

    struct Case {
        int from, to;
        const char* afterOneFrame;
    };
    // Over two frames the first one lands halfway, which puts the value on a half where needed: 5
    // to 0 gives 2.5 and shows 2, 7 to 0 gives 3.5 and shows 4, 1 to 0 gives 0.5 and shows 0.
    // Rounding halves up would show 3 and 1 for the first and last. From 990 to 1500 the middle is
    // 1245, shown as 999; if the target itself were clamped to 999 first, the label would read 994
    // here.
    for (const Case& c : {Case{5, 0, "2 +"}, Case{7, 0, "4 +"}, Case{990, 1500, "999 +"}, Case{1, 0, "0 +"}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // With no frames to count over the bar jumps to the start value within the call, so the
        // case begins from an exact number without a step.
        SetFrames(0);
        Statistics().SetGemsCount(c.from);
        ASSERT_FLOAT_EQ(bar->currentGemsValue, static_cast<float>(c.from));
        SetFrames(2);
        Statistics().SetGemsCount(c.to);
        harness.Step();
        EXPECT_EQ(Label(bar), c.afterOneFrame);
        // Lets the count run out, so that the next case does not start on top of a running one.
        harness.Step(3);
    }
}

// One frame without change, then the ten steps; an increase plays a light haptic on the
// 1st, 4th, 7th and 10th counted frame, a decrease none; the end event follows the last.
TEST_F(UniversalScreenTest, UniversalScreen_CountTakesTheSettingsFramesWithHapticsOnEveryThirdOfAnIncrease) {
    SetFrames(10);
    Statistics().SetGemsCount(100);
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    int ended = 0;
    UniversalScreen::OnGemsIncreaseAnimationEnd().Add([&ended] { ++ended; });

    // The haptics are running totals after each frame: beats on frames 1, 4, 7 and 10 read as 1,
    // 1, 1, 2, 2, 2, 3, 3, 3, 4.
    struct Case {
        int to;
        std::vector<std::string> labels;
        std::vector<size_t> haptics;
    };
    // The order matters, as each case starts from the number the one before it reached: 100 up to
    // 150 in steps of 5, then 150 back down to 100.
    const Case cases[] = {
        {150,
         {"105 +", "110 +", "115 +", "120 +", "125 +", "130 +", "135 +", "140 +", "145 +", "150 +"},
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 4}},
        {100,
         {"145 +", "140 +", "135 +", "130 +", "125 +", "120 +", "115 +", "110 +", "105 +", "100 +"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        vibrations.Clear();
        ended = 0;
        const std::string before = Label(bar);
        Statistics().SetGemsCount(c.to);
        EXPECT_EQ(Label(bar), before) << "nothing changes in the frame of the change";
        std::vector<std::string> labels;
        std::vector<size_t> haptics;
        for (size_t frame = 0; frame < c.labels.size(); ++frame) {
            // Checked ahead of every step, so an end event raised on any frame before the tenth
            // fails here with the number of the frame that follows it.
            EXPECT_EQ(ended, 0) << "before counted frame " << frame + 1;
            harness.Step();
            labels.push_back(Label(bar));
            haptics.push_back(LightHaptics());
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(haptics, c.haptics);
        EXPECT_EQ(ended, 1);
        // The value is reached through float steps, hence the small tolerance.
        EXPECT_NEAR(bar->currentGemsValue, static_cast<float>(c.to), 0.01f);
        // Further frames must bring neither a second end event nor another haptic.
        harness.Step(5);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(LightHaptics(), c.haptics.back());
    }
}

// With no frames to count over the label takes the new number at once and the end event is
// raised within the change.
TEST_F(UniversalScreenTest, UniversalScreen_CountWithoutFramesWritesTheTargetAtOnce) {
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    int ended = 0;
    UniversalScreen::OnGemsIncreaseAnimationEnd().Add([&ended] { ++ended; });
    for (const int frames : {0, -3}) {
        SCOPED_TRACE(frames);
        SetFrames(frames);
        ended = 0;
        // Depends on the number of frames so that the two rounds have different targets, 40 and
        // 37. With the same target twice the label would already be right in the second round,
        // even if a negative number of frames did nothing.
        Statistics().SetGemsCount(40 + frames);
        EXPECT_EQ(Label(bar), std::to_string(40 + frames) + " +");
        EXPECT_EQ(ended, 1);
        harness.Step(5);
        EXPECT_EQ(ended, 1);
    }
}

// A new count stops the running one where it is, without its end event, and starts from
// the value reached.
TEST_F(UniversalScreenTest, UniversalScreen_NewCountReplacesARunningOneFromWhereItStopped) {
    SetFrames(10);
    Statistics().SetGemsCount(100);
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    int ended = 0;
    UniversalScreen::OnGemsIncreaseAnimationEnd().Add([&ended] { ++ended; });
    // 100 to 200 over ten frames moves 10 a frame, so three frames reach 130.
    Statistics().SetGemsCount(200);
    harness.Step(3);
    EXPECT_EQ(Label(bar), "130 +");
    // The new count has its own ten frames for the 30 between 130 and 100, which is 3 a frame: 127
    // after the first. Starting from the old target of 200 would show 190 instead.
    Statistics().SetGemsCount(100);
    harness.Step();
    EXPECT_EQ(Label(bar), "127 +") << "a tenth of the 30 left per frame";
    EXPECT_EQ(ended, 0);
    // Nine more frames complete the second count. The single end event belongs to it, as the
    // replaced count raised none.
    harness.Step(9);
    EXPECT_EQ(Label(bar), "100 +");
    EXPECT_EQ(ended, 1);
}

// ---- which elements show --------------------------------------------------------------

struct Shown {
    // Whether each button's object is active, and whether the gems button's collider is enabled.
    // The last two are separate because the button can stay visible while it takes no touches.
    bool settings, gems, gemsTouch;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Lets GoogleTest print the three states by name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{settings " << s.settings << ", gems " << s.gems << ", gems touch " << s.gemsTouch << "}";
}

TEST_F(UniversalScreenTest, UniversalScreen_NewestRecordedScreenDecidesWhichElementsShow) {
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // Replaces the bar's own lists, so the cases do not depend on the shipped tuning. "Shared" is
    // in both lists with different flags, so the result tells which list was used: the scene entry
    // would hide the gems button, the dialog entry the settings button.
    bar->scenesAffectingUniversalInfos = {{{Flags(0)}, "Gameplay"},
                                          {{ClosingType::Settings}, "Result"},
                                          {{Flags(6)}, "Settings"},
                                          {{ClosingType::Gems}, "Shared"}};
    bar->dialogsAffectingUniversalInfos = {{{Flags(10)}, "OfflineRewardDialog"}, {{ClosingType::Settings}, "Shared"}};

    // A show event is sent through the in transition and a hide event through the out transition,
    // the same two events the bar listens to.
    struct Event {
        bool show;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<std::string> history;
        Shown shown;
    };
    const Shown all{true, true, true};
    // Names are recorded without their number, so "Settings_01" is kept as "Settings" and hiding
    // "Result_02" removes a "Result". In the offline reward case Gameplay is the newest name, yet
    // the dialog's 10 still applies: no settings button and no touches on the gems button. Only
    // after the dialog is hidden does Gameplay's 0 bring everything back.
    const Case cases[] = {
        {"nothing recorded", {}, {}, all},
        {"a scene without flags", {{true, "Gameplay"}}, {"Gameplay"}, all},
        {"the newest scene's entry", {{true, "Gameplay"}, {true, "Result"}}, {"Gameplay", "Result"}, {false, true, true}},
        {"a numbered copy counts by its base name", {{true, "Settings_01"}}, {"Settings"}, {false, false, true}},
        {"the bar's own scene is not recorded", {{true, "Result"}, {true, "Universal"}}, {"Result"}, {false, true, true}},
        {"a match over the offline reward keeps the dialog's entry",
         {{true, "Gameplay"}, {true, "OfflineRewardDialog"}, {true, "Gameplay"}},
         {"Gameplay", "OfflineRewardDialog", "Gameplay"},
         {false, true, false}},
        {"once the dialog is hidden the match's entry holds",
         {{true, "Gameplay"}, {true, "OfflineRewardDialog"}, {true, "Gameplay"}, {false, "OfflineRewardDialog"}},
         {"Gameplay", "Gameplay"},
         all},
        {"a dialog's entry wins over a scene's of the same name", {{true, "Shared"}}, {"Shared"}, {false, true, true}},
        {"hiding removes the first occurrence", {{true, "Result"}, {true, "Gameplay"}, {true, "Result"}, {false, "Result_02"}},
         {"Gameplay", "Result"}, {false, true, true}},
        {"hiding a name never recorded changes nothing", {{true, "Result"}, {false, "Album"}}, {"Result"}, {false, true, true}},
        {"hiding the last one shows everything", {{true, "Result"}, {false, "Result"}}, {}, all},
        {"an unknown scene hides nothing", {{true, "Result"}, {true, "Album"}}, {"Result", "Album"}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->scenesHistory.clear();
        // Emptying the history directly raises no event, so hiding a name that is not recorded
        // gives the bar the occasion to work out its elements again before the case's own events.
        Cairn::SelfAnimatibleOutTransition::OnSceneHidden().Invoke("Nothing");
        for (const Event& e : c.events) {
            if (e.show) Cairn::SelfAnimatibleInTransition::OnSceneShow().Invoke(e.name);
            else Cairn::SelfAnimatibleOutTransition::OnSceneHidden().Invoke(e.name);
        }
        EXPECT_EQ(bar->scenesHistory, c.history);
        // Read from the real objects and not from the bar's lists, so this checks that the flags
        // were applied and not just looked up.
        const Shown shown{bar->settingsButton->GetGameObject()->ActiveSelf(), bar->gemsButton->GetGameObject()->ActiveSelf(),
                          bar->gemsButton->Collider->Enabled()};
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(bar->gemsLabel->GetGameObject()->ActiveSelf(), c.shown.gems) << "the label goes with the gems button";
    }
}

// The shipped tuning gives the bar its counted frames and its visibility lists.
TEST_F(UniversalScreenTest, UniversalScreen_ShippedSettingsCountOverTenFramesAndHideForTheResultAndTheOfflineReward) {
    // Reads the settings as they are loaded; this test must not call SetFrames, or it would check
    // its own number.
    EXPECT_EQ(UIDynamicsSettings::Instance()->FramesCountForGemsChange(), 10);
    EXPECT_GT(UIDynamicsSettings::Instance()->GemsParticleSize(), 0.0f);
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Cairn::SelfAnimatibleInTransition::OnSceneShow().Invoke("Result");
    EXPECT_FALSE(bar->settingsButton->GetGameObject()->ActiveSelf());
    // Result is still in the history here, so the dialog's entry has to win as the newest one.
    Cairn::SelfAnimatibleInTransition::OnSceneShow().Invoke("OfflineRewardDialog");
    EXPECT_FALSE(bar->gemsButton->Collider->Enabled()) << "gems fly in, but the button takes no touches";
    EXPECT_TRUE(bar->gemsButton->GetGameObject()->ActiveSelf());
}

// ---- flying gems ----------------------------------------------------------------------

// The first-arrival callback runs exactly once and before the finish, also when no gem ever
// arrives; without a bar both run at once.
TEST_F(UniversalScreenTest, UniversalScreen_FlyingGemsCallFirstArrivalOnceBeforeTheFinish) {
    std::vector<std::string> calls;
    UniversalScreen::SpawnGems(10, Engine::Vector3(), [&] { calls.push_back("first"); }, [&] { calls.push_back("finish"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "finish"})) << "without a bar";

    ASSERT_NE(OpenBar(), nullptr);
    // With 0 gems nothing can arrive, so the first-arrival callback has to come from the end of
    // the puff, still ahead of the finish.
    for (const int count : {10, 0}) {
        SCOPED_TRACE(count);
        calls.clear();
        int frame = 0, firstFrame = -1;
        UniversalScreen::SpawnGems(
            count, Engine::Vector3(0.0f, -2.0f, 0.0f),
            [&] {
                calls.push_back("first");
                firstFrame = frame;
            },
            [&] { calls.push_back("finish"); });
        EXPECT_EQ(UniversalScreen::ActiveFlyingGems().size(), 1u);
        // The limit on frames makes a puff that never ends fail the comparison below instead of
        // hanging the run.
        while (calls.size() < 2 && frame < 900) {
            harness.Step();
            ++frame;
        }
        // Gives a repeated callback time to show up before the calls are compared.
        harness.Step(30);
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "finish"}));
        if (count > 0) {
            EXPECT_LT(firstFrame, frame) << "a gem arrived before the puff ended";
        }
        EXPECT_TRUE(UniversalScreen::ActiveFlyingGems().empty());
    }
}

// Leaving the app while gems fly ends every puff at once: each caller's callbacks run once,
// the list empties, and nothing runs again afterwards. Coming back does nothing.
TEST_F(UniversalScreenTest, UniversalScreen_LeavingTheAppEndsEveryFlyingPuffWithEachCallbackOnce) {
    ASSERT_NE(OpenBar(), nullptr);
    constexpr int PUFFS = 3;
    // One counter per puff, so a callback run twice for one caller and never for another cannot
    // pass as the right total.
    std::vector<int> first(PUFFS, 0), finished(PUFFS, 0);
    for (int i = 0; i < PUFFS; ++i)
        UniversalScreen::SpawnGems(20, Engine::Vector3(0.0f, -2.0f - static_cast<float>(i), 0.0f), [&first, i] { ++first[i]; },
                                   [&finished, i] { ++finished[i]; });
    // Few enough frames to stay within the pause before any gem arrives, so the first-arrival
    // callbacks seen later can only come from leaving the app.
    harness.Step(10);
    // True stands for coming back to the app and false for leaving it.
    QKApplicationStateRegister::ApplicationChangedState(true);
    ASSERT_EQ(UniversalScreen::ActiveFlyingGems().size(), static_cast<size_t>(PUFFS)) << "coming back ends nothing";
    EXPECT_EQ(first, std::vector<int>(PUFFS, 0)) << "still in their pause, no gem arrived yet";

    // The checks follow without a step in between, so both callbacks of every puff must have run
    // within this call.
    QKApplicationStateRegister::ApplicationChangedState(false);
    EXPECT_EQ(first, std::vector<int>(PUFFS, 1));
    EXPECT_EQ(finished, std::vector<int>(PUFFS, 1));
    EXPECT_TRUE(UniversalScreen::ActiveFlyingGems().empty());
    // Long enough for late arrivals or finishes to show as a count of 2.
    harness.Step(300);
    EXPECT_EQ(first, std::vector<int>(PUFFS, 1));
    EXPECT_EQ(finished, std::vector<int>(PUFFS, 1));
}

// ---- popup messages -------------------------------------------------------------------

TEST_F(UniversalScreenTest, UniversalScreen_PopupMessagesShowOneAtATimeOnceTheBarIsThere) {
    EXPECT_EQ(UniversalScreen::ShowPopupMessage({"No internet connection", true}), nullptr) << "no bar yet";
    ASSERT_NE(OpenBar(), nullptr);
    PopupMessage* first = UniversalScreen::ShowPopupMessage({"No internet connection", true});
    ASSERT_NE(first, nullptr);
    // While one message shows, a request for another gets null. The same call is accepted again
    // once the first message has gone.
    EXPECT_EQ(UniversalScreen::ShowPopupMessage({"Video is not available right now", true}), nullptr);
    ASSERT_TRUE(harness.StepUntil([] { return !PopupMessage::IsMessageShowing(); }, 600));
    EXPECT_NE(UniversalScreen::ShowPopupMessage({"Video is not available right now", false}), nullptr);
}

// ---- the settings button --------------------------------------------------------------

// A settings page that is there at once.
class SettingsStub : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    // Reports completion within the call, so a transition that waits for the page has no animation
    // to sit through. The check is needed because calling an empty std::function throws.
    void AnimateIn(std::function<void()> onCompleted) override {
        if (onCompleted) onCompleted();
    }
    void AnimateOut(std::function<void()> onCompleted) override {
        if (onCompleted) onCompleted();
    }
};

TEST_F(UniversalScreenTest, UniversalScreen_SettingsButtonOpensTheSettingsOnceWithTouchOffMeanwhile) {
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    harness.Step(2);
    ASSERT_TRUE(game->ActiveTouch());
    Cairn::SceneManager& scenes = *Cairn::SceneManager::Instance();
    // Counts the entries instead of looking for one, so that opening the page twice would show as
    // 2.
    auto settingsOpened = [&scenes] {
        return std::count(scenes.CurrentOpenedScenes().begin(), scenes.CurrentOpenedScenes().end(), "Settings");
    };

    // The Settings scene is not registered at this point, so the press must have no effect at all,
    // not even a vibration.
    bar->settingsButton->Press(false);
    EXPECT_TRUE(vibrations.Types().empty()) << "no settings page to open yet";
    EXPECT_EQ(settingsOpened(), 0);

    // Registered only now, so that the same button can be pressed both without and with a page to
    // open.
    Engine::SceneManager::RegisterScene("Settings", [](Engine::Scene) {
        Engine::GameObject::CreateUI("Settings")->AddComponent<SettingsStub>();
    });
    bar->settingsButton->Press(false);
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    EXPECT_FALSE(game->ActiveTouch()) << "touch input is off while the screen is covered";
    // The scene is listed as opened straight after the press, while its object appears only some
    // frames later; the wait below is for the object.
    EXPECT_EQ(settingsOpened(), 1);
    ASSERT_TRUE(harness.StepUntil([&] { return !Engine::GameObject::FindObjectsOfType<SettingsStub>().empty(); }, 60));
    ASSERT_TRUE(harness.StepUntil([&] { return game->ActiveTouch(); }, 60)) << "back on once the page has loaded";

    bar->settingsButton->Press(false);
    // The recorder is not cleared, so the one entry is still the vibration of the earlier press.
    EXPECT_EQ(vibrations.Types().size(), 1u) << "the page is open already";
    EXPECT_EQ(settingsOpened(), 1);
}

// ---- layout ---------------------------------------------------------------------------

// At every aspect, and after the window changes from one to another, the gems button's centre
// lies (160, 80) reference units from the window's top right corner, scaled as the canvas is.
TEST_F(UniversalScreenTest, UniversalScreen_GemsButtonKeepsToTheTopRightCornerAtEveryAspect) {
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->gemsButton.Get(), nullptr);
    struct Case {
        int width, height;
    };
    // The same bar goes through all sizes, from portrait to narrower, to landscape and back, so a
    // place worked out only once on opening would fail from the second size on.
    for (const Case& c : {Case{1080, 1920}, Case{400, 900}, Case{1200, 700}, Case{720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSize(c.width, c.height);
        // The layout gets one frame to follow the new window size before it is measured.
        harness.Step();
        // The canvas fits its 1080 by 1920 reference into the window by the tighter side. At
        // 400x900 that is the width, 400 / 1080 = 0.37, which puts the centre about 59 pixels from
        // the right and 30 from the top. At 1200x700 it is the height, 700 / 1920 = 0.36.
        const float scale = std::min(static_cast<float>(c.width) / 1080.0f, static_cast<float>(c.height) / 1920.0f);
        const Engine::Vector3 centre = game->WorldCamera->WorldToScreenPoint(bar->gemsButton->GetTransform()->Position());
        EXPECT_NEAR(centre.x, static_cast<float>(c.width) - 160.0f * scale, 1.0f);
        // Screen y grows upwards from the bottom, so the distance from the top is taken off the
        // height.
        EXPECT_NEAR(centre.y, static_cast<float>(c.height) - 80.0f * scale, 1.0f);
    }
}

} // namespace
