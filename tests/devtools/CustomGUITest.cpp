// The development overlay: a right click toggles it (once per click, however long held),
// only development builds raise its GUI pass, and an immediate button drawn in the pass
// answers a tap on it once.
#include <gtest/gtest.h>

#include "devtools/CustomGUI.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

class CustomGUITest : public ::testing::Test {
protected:
    // Builds the smallest scene used here: a core object with input, the game and the world
    // camera, and a second object with the dialog camera.
    CustomGUITest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        // Both cameras stand back at z = -10, so that things placed at z = 0 are in front of them.
        core->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        game->WorldCamera = world;
        Engine::GameObject* dialogObject = Engine::GameObject::Create("DialogCamera");
        dialogObject->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
        Engine::Camera* dialog = dialogObject->AddComponent<Engine::Camera>();
        dialog->SetOrthographic(true);
        // The greater depth makes the dialog camera draw after the world camera, on top of it.
        dialog->SetDepth(10);
        game->DialogCamera = dialog;
        // Runs two frames so that the new components have started before a test sends any input.
        harness.Step(2);
    }

    // The press and the release each get a frame of their own. Without the frame after the
    // release, a second click could look like one long hold.
    void RightClick() {
        Engine::Input::InjectMouseButton(1, true);
        harness.Step();
        Engine::Input::InjectMouseButton(1, false);
        harness.Step();
    }

    // Declared first, and so built before the constructor body creates its objects and destroyed
    // after the other members.
    Engine::Harness harness;
    Game* game = nullptr;
    int passes = 0;
};

// InstanceIfExist only looks and creates nothing, so the null before and the object after show
// that asking for the event is what makes the overlay.
TEST_F(CustomGUITest, CustomGUI_SubscribingCreatesTheOverlay) {
    EXPECT_EQ(CustomGUI::InstanceIfExist(), nullptr);
    CustomGUI::OnDebugGUI().Add([this] { ++passes; });
    EXPECT_NE(CustomGUI::InstanceIfExist(), nullptr);
}

TEST_F(CustomGUITest, CustomGUI_ARightClickTogglesTheOverlayOnce) {
    TestSupport::ScopedDebugBuild development(true);
    CustomGUI::OnDebugGUI().Add([this] { ++passes; });
    harness.Step(3);
    EXPECT_EQ(passes, 0) << "the overlay starts hidden";

    Engine::Input::InjectMouseButton(1, true);
    // Ten frames with the button down would flip the overlay ten times, and so leave it hidden, if
    // the state of the button were read instead of the press.
    harness.Step(10);
    EXPECT_TRUE(CustomGUI::NeedShowDebugGUI()) << "a held button flips it once";
    Engine::Input::InjectMouseButton(1, false);
    harness.Step();
    // Cleared only after the release, so the passes drawn during the hold do not count towards the
    // five.
    passes = 0;
    harness.Step(5);
    EXPECT_EQ(passes, 5) << "one pass per frame while shown";

    RightClick();
    passes = 0;
    harness.Step(5);
    EXPECT_FALSE(CustomGUI::NeedShowDebugGUI());
    EXPECT_EQ(passes, 0);
}

TEST_F(CustomGUITest, CustomGUI_ReleaseBuildsNeverShowTheOverlay) {
    TestSupport::ScopedDebugBuild release(false);
    CustomGUI::OnDebugGUI().Add([this] { ++passes; });
    // The flag is set directly, so only the build kind can keep the pass from running.
    CustomGUI::SetNeedShowDebugGUI(true);
    RightClick();
    harness.Step(5);
    EXPECT_EQ(passes, 0);
    // A click that was read would have flipped the flag back to false, so its staying true shows
    // that input is ignored too.
    EXPECT_TRUE(CustomGUI::NeedShowDebugGUI()) << "the click is not read either";
}

TEST_F(CustomGUITest, CustomGUI_AButtonAnswersATapOnItOnce) {
    TestSupport::ScopedDebugBuild development(true);
    // A button in the middle of the overlay and one at its top left.
    const Engine::Rect middle(440.0f, 910.0f, 200.0f, 100.0f);
    // The middle button spans 440 to 640 and 910 to 1010, so its centre is (540, 960), the middle
    // of a 1080 by 1920 area. The corner button lies well away from it.
    const Engine::Rect corner(0.0f, 0.0f, 200.0f, 100.0f);
    int middleTaps = 0, cornerTaps = 0;
    CustomGUI::OnDebugGUI().Add([&] {
        // Button draws and answers in one call: it returns true in the pass that takes the tap, so
        // the counter shows how many passes did.
        if (CustomGUI::Button(middle, "Complete")) ++middleTaps;
        if (CustomGUI::Button(corner, "Add 20 gems")) ++cornerTaps;
    });
    CustomGUI::SetNeedShowDebugGUI(true);
    harness.Step(3);
    EXPECT_EQ(CustomGUI::Instance()->ShownButtons(), 2);
    // Outside a pass the call returns false, and there is nothing for it to draw on.
    EXPECT_FALSE(CustomGUI::Button(middle, "outside a pass"));

    // The touch is given in screen pixels and taken from the real screen size, so it hits the
    // middle button at whatever resolution the harness has.
    const Engine::Vector2 centre(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f);
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, centre);
    harness.Step();
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, centre);
    // The extra frames give a tap that was answered again in later passes the chance to show up in
    // the count.
    harness.Step(5);
    EXPECT_EQ(middleTaps, 1);
    EXPECT_EQ(cornerTaps, 0);

    CustomGUI::SetNeedShowDebugGUI(false);
    // The count of shown buttons drops with the next frame, not at the moment the flag is cleared.
    harness.Step();
    EXPECT_EQ(CustomGUI::Instance()->ShownButtons(), 0);
}

} // namespace

namespace {

// Four fingers on a phone: held for many frames they flip the overlay once; lifting one and
// putting it back flips it again; other counts never flip it (five with one lifted are four);
// release builds ignore them.
class CustomGUITouchTest : public CustomGUITest {
protected:
    // The base constructor has run by now, so the scene is built first and the platform changes
    // afterwards.
    CustomGUITouchTest() { Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::Android); }
    // The platform is set for the whole process, so it has to be put back or later tests would run
    // as Android.
    ~CustomGUITouchTest() override { Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::LinuxPlayer); }

    // The fingers are placed 150 apart, the first at x = 100 and the fourth at x = 550, so no two
    // share a point.
    static void Put(int finger, Engine::TouchPhase phase) {
        Engine::Input::InjectTouch(finger, phase, Engine::Vector2(100.0f + 150.0f * static_cast<float>(finger), 100.0f));
    }
};

TEST_F(CustomGUITouchTest, CustomGUI_FourTouchesFlipTheOverlayOncePerGesture) {
    struct Case {
        const char* name;
        bool development;
        int fingers;
        bool shownAfterHold;
        bool shownAfterRetouch;
    };
    // Four fingers show the overlay; lifting one leaves three, and the fourth coming back hides
    // it. With five, the lift leaves four, which shows it, and going back to five changes nothing.
    const Case cases[] = {
        {"four fingers", true, 4, true, false},
        {"three fingers", true, 3, false, false},
        {"five fingers, one lifted", true, 5, false, true},
        {"release build", false, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedDebugBuild build(c.development);
        // The flag outlives a row, so each row starts again from hidden.
        CustomGUI::SetNeedShowDebugGUI(false);
        // Nothing subscribes in this test, so the overlay has to be created by hand before it can
        // watch the touches.
        CustomGUI::Instance();
        for (int finger = 0; finger < c.fingers; ++finger) Put(finger, Engine::TouchPhase::Began);
        // A hold this long would flip the overlay many times if each frame with four touches
        // counted.
        harness.Step(60);
        EXPECT_EQ(CustomGUI::NeedShowDebugGUI(), c.shownAfterHold);
        // One finger up for a frame, then down again: a new gesture.
        Put(c.fingers - 1, Engine::TouchPhase::Ended);
        harness.Step(2);
        Put(c.fingers - 1, Engine::TouchPhase::Began);
        harness.Step(30);
        EXPECT_EQ(CustomGUI::NeedShowDebugGUI(), c.shownAfterRetouch);
        // Touches also outlive a row. All of them end in the same frame, so the count falls
        // straight to zero and does not stop at four on the way.
        for (int finger = 0; finger < c.fingers; ++finger) Put(finger, Engine::TouchPhase::Ended);
        harness.Step(2);
    }
}

} // namespace
