// The waiting screen over frames: the dots while it waits, taps ignored until a final message,
// the message asked for before any screen was in, one screen for two Shows, and Hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "screens/WaitingScreen.h"
#include "ui/ButtonWaiter.h"
#include "ui/TextLabel.h"

namespace {

// gtest builds a new fixture for each test, so no test here sees another's screen object or
// recorded events.
class WaitingScreenTest : public ::testing::Test {
protected:
    // The harness is a member, so it is already built when this body creates objects and steps
    // frames.
    WaitingScreenTest() {
        // Tap() presses at (540, 960), the middle of this size; change the two together.
        Engine::Screen::SetSize(1080, 1920);
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        world->SetNearClipPlane(-1000.0f);
        game = core->AddComponent<Game>();
        game->WorldCamera = world;
        Engine::GameObject* dialogCamera = Engine::GameObject::Create("DialogCamera");
        Engine::Camera* dialogs = dialogCamera->AddComponent<Engine::Camera>();
        dialogs->SetOrthographic(true);
        dialogs->SetNearClipPlane(-1000.0f);
        game->DialogCamera = dialogs;
        WaitingScreen::RegisterScene();
        // Two frames pass before the test body, so what it opens does not share a frame with the
        // setup of the cameras and Game.
        harness.Step(2);
    }

    // Active() gives at most one screen, so a wrongly opened second one would show up only in this
    // list.
    static std::vector<WaitingScreen*> Screens() { return Engine::GameObject::FindObjectsOfType<WaitingScreen>(); }
    // Reads the flag on the waiter's object, not drawn pixels, so it also answers between two
    // frames.
    static bool DotsVisible(WaitingScreen* screen) { return screen->_waiter->GetGameObject()->ActiveSelf(); }
    static std::string Text(WaitingScreen* screen) { return screen->_text->Text(); }

    // Shows the screen and steps until it is in (its in-animation has ended).
    WaitingScreen* ShowAndStepIn() {
        WaitingScreen::Show();
        // Null after 30 frames without a screen; callers have to assert on the result before using
        // it.
        if (!harness.StepUntil([] { return WaitingScreen::Active() != nullptr; }, 30)) return nullptr;
        harness.Step(60);
        // Read again after the 60 frames, so a screen that left meanwhile comes back as null and
        // not as a stale pointer.
        return WaitingScreen::Active();
    }

    // Press and release get a frame each, so they do not arrive together. A tap therefore costs
    // two frames, and both halves use touch 0 at the same point.
    void Tap() {
        const Engine::Vector2 middle(540.0f, 960.0f);
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, middle);
        harness.Step();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, middle);
        harness.Step();
    }

    // Waits for the objects to be gone, not just for Active() to turn null; false if one is left
    // after 180 frames.
    bool StepUntilClosed() {
        return harness.StepUntil([] { return Screens().empty(); }, 180);
    }

    Engine::Harness harness;
    Game* game = nullptr;
    // Holds one entry per callback run, so a second run would show in the size.
    std::vector<std::string> events;
};

// The same tap is made twice: before the message it must do nothing, after it must close the
// screen. The first proves that the close comes from the message.
TEST_F(WaitingScreenTest, WaitsWithTheDotsIgnoringTapsUntilTheFinalMessage) {
    WaitingScreen* screen = ShowAndStepIn();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(DotsVisible(screen));
    EXPECT_FALSE(screen->CanCloseByTap());
    const std::string waiting = Text(screen);
    Tap();
    harness.Step(30);
    ASSERT_EQ(Screens().size(), 1u) << "a tap before the message is ignored";

    // The callback looks at Active() as it runs, so the recorded string tells whether the screen
    // was still in.
    WaitingScreen::AlertAndHide("All done", [this] {
        events.push_back(WaitingScreen::Active() ? "callback while in" : "callback after out");
    });
    // No frame has run since AlertAndHide: the dots and the tap flag switch inside the call, while
    // the text changes over later frames.
    EXPECT_FALSE(DotsVisible(screen));
    EXPECT_TRUE(screen->CanCloseByTap());
    EXPECT_EQ(Text(screen), waiting) << "the old text fades out first";
    harness.Step(40);
    EXPECT_EQ(Text(screen), "All done");
    EXPECT_GT(screen->_text->Color().a, 0.9f);
    EXPECT_TRUE(events.empty());

    Tap();
    // Checked straight after the tap, before waiting for the close: the callback does not wait for
    // the screen to be gone.
    EXPECT_EQ(events, std::vector<std::string>{"callback while in"});
    ASSERT_TRUE(StepUntilClosed());
    EXPECT_EQ(WaitingScreen::Active(), nullptr);
    // Counted again once the screen has gone, since leaving must not run the callback a second
    // time.
    EXPECT_EQ(events.size(), 1u);
}

// Just one message is kept: "Saved" replaces "first" together with its callback, so events ends as
// {"second"}.
TEST_F(WaitingScreenTest, AMessageAskedForBeforeAnyScreenLandsOnTheNextOne) {
    WaitingScreen::AlertAndHide("first", [this] { events.push_back("first"); });
    WaitingScreen::AlertAndHide("Saved", [this] { events.push_back("second"); });
    WaitingScreen::Show();
    ASSERT_TRUE(harness.StepUntil([] { return WaitingScreen::Active() != nullptr; }, 30));
    WaitingScreen* screen = WaitingScreen::Active();
    // No frame runs after Active() is first seen, so the kept message must already be applied by
    // then.
    EXPECT_TRUE(screen->CanCloseByTap());
    // The dots never show, not even when the frame has come in.
    for (int frame = 0; frame < 90; ++frame) {
        // Stepping one frame at a time catches dots that flash for a single frame, which a single
        // check after 90 frames would miss.
        harness.Step();
        ASSERT_FALSE(DotsVisible(screen)) << "frame " << frame;
    }
    EXPECT_EQ(Text(screen), "Saved");
    Tap();
    EXPECT_EQ(events, std::vector<std::string>{"second"});
    ASSERT_TRUE(StepUntilClosed());

    // The kept message was used up: the next screen waits again.
    WaitingScreen* next = ShowAndStepIn();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->CanCloseByTap());
    EXPECT_TRUE(DotsVisible(next));
    EXPECT_NE(Text(next), "Saved");
}

TEST_F(WaitingScreenTest, ShowTwiceGivesOneScreenAndHideClosesItWithoutATap) {
    // No frame runs between the two calls, so the second must be held back while the first screen
    // is still on its way.
    WaitingScreen::Show();
    WaitingScreen::Show();
    harness.Step(90);
    EXPECT_EQ(Screens().size(), 1u);
    ASSERT_NE(WaitingScreen::Active(), nullptr);
    WaitingScreen::Hide();
    ASSERT_TRUE(StepUntilClosed());
    EXPECT_EQ(WaitingScreen::Active(), nullptr);
    // With none in, a message waits for the next screen.
    WaitingScreen::AlertAndHide("later", {});
    EXPECT_EQ(WaitingScreen::Active(), nullptr);
}

// Compares the icon with its own resting place, measured after the in motion, so the test does not
// depend on where the layout puts it.
TEST_F(WaitingScreenTest, TheLogoFliesInToItsPlaceAndOutUpwards) {
    WaitingScreen::Show();
    ASSERT_TRUE(harness.StepUntil([] { return WaitingScreen::Active() != nullptr; }, 30));
    WaitingScreen* screen = WaitingScreen::Active();
    Engine::SpriteRenderer* icon = screen->_logoIcon.Get();
    // In the canvas's units, from 150 above its place.
    const float startY = icon->GetTransform()->LocalPosition().y;
    harness.Step(60);
    const float homeY = icon->GetTransform()->LocalPosition().y;
    // If the icon rests at y = 400, it must have started between 549 and 551.
    EXPECT_NEAR(startY - homeY, 150.0f, 1.0f);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(icon->GetColor().a, 1.0f, 1e-3f);
    WaitingScreen::Hide();
    // After 40 frames the icon is read while the screen is still leaving, hence the loose bounds:
    // well above its place and over half faded.
    harness.Step(40);
    EXPECT_GT(icon->GetTransform()->LocalPosition().y, homeY + 300.0f);
    EXPECT_LT(icon->GetColor().a, 0.5f);
}

} // namespace
