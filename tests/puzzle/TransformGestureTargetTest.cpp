// Pan and zoom of the puzzle view: the soft clamp into a limit that grows with the zoom,
// pinch limits, inertia after a release, the end-of-gesture events, the tap zoom in and
// out, and no input while the collider is off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/gestures/PressGesture.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "puzzle/TransformGestureTarget.h"

namespace {

using Engine::Vector3;
using State = TransformGestureState;

// Drives a TransformGestureTarget in two ways and checks where its transform ends up. One fixture
// calls the gesture and tap handlers directly with chosen deltas, so clamp, pinch, inertia and tap
// zoom can be checked against worked numbers; the other injects touches, which first have to pass
// the gesture recogniser and a real 2D collider. Both set up a Game with its WorldCamera, because
// the pan limits come from the width that camera shows. Time is advanced through the harness, so
// expected positions can be counted in frames of this length.
constexpr float FRAME = 1.0f / 60.0f;

// Stands for the view's 2D collider.
class FakeCollider : public Engine::MonoBehaviour {};

// A registered game root whose world camera shows 1000 by 1000 units around the origin.
class TransformGestureTargetTest : public ::testing::Test {
protected:
    TransformGestureTargetTest() {
        Engine::GameObject* cameraObject = Engine::GameObject::Create("WorldCamera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the visible height, so 500 shows 1000 units, and the
        // aspect of 1 makes the width 1000 as well. The clamp limits worked out in the tests rest
        // on that width.
        camera->SetOrthographicSize(500.0f);
        camera->SetAspect(1.0f);
        Game* game = Engine::GameObject::Create("Core")->AddComponent<Game>();
        game->WorldCamera = camera;
        harness.Step(2);
        view = Engine::GameObject::Create("View")->AddComponent<TransformGestureTarget>();
        // The handlers are called directly in these tests, so no touch has to hit anything: a
        // component whose enabled flag can be switched is enough.
        view->Collider = view->GetGameObject()->AddComponent<FakeCollider>();
        harness.Step();
    }
    Engine::Transform* T() { return view->GetTransform(); }

    Engine::Harness harness;
    Engine::Camera* camera = nullptr;
    TransformGestureTarget* view = nullptr;
};

TEST(TransformGestureTargetClamp, ClampValueHalvesTheOvershoot) {
    struct Case { float f, expected; };
    // The part beyond a limit is halved, not cut off: 900 is 200 past 700 and becomes 800, and
    // -900 mirrors it. A value on the limit or inside it stays as it is.
    const Case cases[] = {{900, 800}, {800, 750}, {700, 700}, {-900, -800}, {0, 0}};
    for (const Case& c : cases) {
        float f = c.f;
        TransformGestureTarget::ClampValue(f, -700, 700);
        EXPECT_EQ(f, c.expected) << c.f;
    }
}

TEST_F(TransformGestureTargetTest, ClampPosition_LimitGrowsWithTheZoom) {
    // Guards the numbers below: with another width the limits of 700 and 400 would not hold, and
    // the failures would seem to come from the clamp.
    ASSERT_FLOAT_EQ(Game::Instance()->ScreenCoords().width, 1000.0f);
    T()->SetLocalScale(Vector3(2, 2, 1));  // limit 1000 * 0.3 * 2 + 100 = 700
    T()->SetLocalPosition(Vector3(900, -900, 5));
    view->ClampPosition();
    EXPECT_EQ(T()->LocalPosition(), Vector3(800, -800, 5));
    // A second call halves what is left, from 100 over to 50, so the view nears the limit step by
    // step. z takes no part in the clamp and keeps its 5.
    view->ClampPosition();
    EXPECT_EQ(T()->LocalPosition(), Vector3(750, -750, 5));

    T()->SetLocalScale(Vector3(1, 1, 1));  // limit 400
    T()->SetLocalPosition(Vector3(500, 0, 0));
    view->ClampPosition();
    EXPECT_EQ(T()->LocalPosition(), Vector3(450, 0, 0));
}

TEST_F(TransformGestureTargetTest, Pinch_StaysBetweenOneAndMaxScale) {
    view->MaxScale = 4.0f;
    view->OnTransformGesture(State::Began, Vector3(), 1.0f);
    struct Step { float deltaScale, expected; };
    // Each factor multiplies the scale as already clamped. 0.5 is held at 1, so the 3 that follows
    // gives 3; 2 would give 6 and is held at 4, so the last 0.5 gives 2 and not 3.
    const Step steps[] = {{0.5f, 1.0f}, {3.0f, 3.0f}, {2.0f, 4.0f}, {0.5f, 2.0f}};
    for (const Step& s : steps) {
        view->OnTransformGesture(State::Changed, Vector3(), s.deltaScale);
        EXPECT_EQ(T()->LocalScale(), Vector3(s.expected, s.expected, 1)) << s.deltaScale;
    }
}

TEST_F(TransformGestureTargetTest, Release_CarriesTheLastMoveOnAsDecayingInertia) {
    view->OnTransformGesture(State::Began, Vector3(), 1.0f);
    view->OnTransformGesture(State::Changed, Vector3(10, 0, 0), 1.0f);
    EXPECT_EQ(T()->LocalPosition(), Vector3(10, 0, 0));
    // The delta passed with Ended is not added as one more drag: the view goes from 10 to 18.6
    // within this call, which is the first inertia step alone.
    view->OnTransformGesture(State::Ended, Vector3(10, 0, 0), 1.0f);

    // The first inertia step runs at once: 8.6, then 7.396 a frame later, and so on.
    std::vector<float> steps;
    float last = 10.0f;
    // The position is read before the frame is stepped, so steps[0] is what the Ended call did by
    // itself and steps[1] is what the first frame added. Sixty frames are enough, as 10 * 0.86^n
    // first falls below 0.01 at n = 46.
    for (int frame = 0; frame < 60; ++frame) {
        const float x = T()->LocalPosition().x;
        steps.push_back(x - last);
        last = x;
        harness.Step(1, FRAME);
    }
    EXPECT_NEAR(steps[0], 8.6f, 1e-4f);
    EXPECT_NEAR(steps[1], 7.396f, 1e-4f);
    for (std::size_t k = 2; k < 10; ++k) EXPECT_NEAR(steps[k], steps[k - 1] * 0.86f, 1e-3f);
    // It ends once the force falls to 0.01: the view comes to rest (inside the limit of 400).
    float rest = 10.0f;
    // Repeats the decay by hand: the step that brings the force down to 0.01 or less is still
    // added, and then the loop stops. The sum comes to about 71.4.
    for (float f = 10.0f; std::fabs(f) > 0.01f;) {
        f *= 0.86f;
        rest += f;
    }
    EXPECT_NEAR(T()->LocalPosition().x, rest, 1e-2f);
    harness.Step(5, FRAME);
    EXPECT_NEAR(T()->LocalPosition().x, rest, 1e-2f);
}

TEST_F(TransformGestureTargetTest, GestureEnd_RaisesScaledAndMovedOnceThePinchOrDragHappened) {
    int scaled = 0, moved = 0;
    auto onScaled = Engine::Event<>::DelegateType([&] { ++scaled; });
    auto onMoved = Engine::Event<>::DelegateType([&] { ++moved; });
    view->OnScaled.Add(onScaled);
    view->OnMoved.Add(onMoved);

    // The expected counts are running totals, since the counters are not reset between rows: the
    // drag takes scaled from 1 to 2 and moved from 0 to 1.
    struct Gesture { Vector3 move; float scale; int scaled, moved; };
    const Gesture gestures[] = {
        {{0, 0, 0}, 1.0f, 0, 0},   // a touch that did nothing
        {{0, 0, 0}, 1.5f, 1, 0},   // a pinch
        {{5, 0, 0}, 1.0f, 2, 1},   // a pure drag still raises OnScaled
    };
    for (const Gesture& g : gestures) {
        view->OnTransformGesture(State::Began, Vector3(), 1.0f);
        view->OnTransformGesture(State::Changed, g.move, g.scale);
        view->OnTransformGesture(State::Ended, Vector3(), 1.0f);
        EXPECT_EQ(scaled, g.scaled);
        EXPECT_EQ(moved, g.moved);
    }
    // The handlers capture locals of this test by reference and the view outlives the test body,
    // so they are taken off before the counters go out of scope.
    view->OnScaled.Remove(onScaled);
    view->OnMoved.Remove(onMoved);
}

TEST_F(TransformGestureTargetTest, Tap_ZoomsInTowardsThePointOrSpringsBack) {
    view->MaxScale = 4.0f;
    // Scales 3.5 and 3.6 lie on either side of the switch between zooming in and springing back.
    // In the second row the position becomes 50 + 50 * 0.5 = 75 and 20 + 20 * 0.5 = 30; in the
    // last row the offset from the tapped point is zero, so the position stays.
    struct Case { float scale; Vector3 start; float duration; Vector3 endScale; Vector3 endPosition; };
    // The screen is 1000 world units wide; a tap at its centre is the world origin.
    const Case cases[] = {
        {3.6f, {50, 20, 0}, 0.25f, {1, 1, 1}, {0, 0, 0}},      // nearly fully zoomed: back to the centre
        {3.5f, {50, 20, 0}, 1.0f, {4, 4, 1}, {75, 30, 0}},     // zoom in: moved by the offset times 0.5
        {1.0f, {0, 0, 0}, 1.0f, {4, 4, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        T()->SetLocalScale(Vector3(c.scale, c.scale, 1));
        T()->SetLocalPosition(c.start);
        view->OnTap(Engine::Vector2(Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f));
        // Rounded, because the float quotient can land just under a whole number and a plain cast
        // would then drop a frame. 0.25 s makes 15 frames and 1 s makes 60.
        const int frames = static_cast<int>(std::lround(c.duration / FRAME));
        harness.Step(frames - 1, FRAME);
        EXPECT_NE(T()->LocalScale(), c.endScale) << c.scale << ": still under way a frame before the end";
        // Ends two frames past the nominal duration, so the animation is over before the next row
        // overwrites scale and position.
        harness.Step(3, FRAME);
        EXPECT_NEAR(T()->LocalScale().x, c.endScale.x, 1e-3f) << c.scale;
        EXPECT_NEAR(T()->LocalScale().z, c.endScale.z, 1e-3f) << c.scale;
        EXPECT_NEAR(T()->LocalPosition().x, c.endPosition.x, 1e-2f) << c.scale;
        EXPECT_NEAR(T()->LocalPosition().y, c.endPosition.y, 1e-2f) << c.scale;
        EXPECT_NEAR(T()->LocalPosition().z, 0.0f, 1e-3f) << c.scale;
    }
}

TEST_F(TransformGestureTargetTest, ColliderOff_TakesNoInput) {
    view->Collider->SetEnabled(false);
    view->OnTransformGesture(State::Began, Vector3(), 1.0f);
    view->OnTransformGesture(State::Changed, Vector3(30, 0, 0), 2.0f);
    view->OnTap(Engine::Vector2(10, 10));
    // Seventy frames outlast the one second zoom, so a tap that was taken after all would show in
    // the scale by now.
    harness.Step(70, FRAME);
    EXPECT_EQ(T()->LocalPosition(), Vector3());
    EXPECT_EQ(T()->LocalScale(), Vector3(1, 1, 1));
}

// Real touches through the gesture recogniser: the headless screen is 1080 by 1920 pixels,
// one pixel a world unit, and the view's collider covers 900 by 900 around the centre.
class TransformGestureTouchTest : public ::testing::Test {
protected:
    TransformGestureTouchTest() {
        Engine::GameObject* cameraObject = Engine::GameObject::Create("WorldCamera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(960.0f);
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        core->AddComponent<Game>()->WorldCamera = camera;
        Engine::GameObject* object = Engine::GameObject::Create("View");
        object->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(900, 900));
        view = object->AddComponent<TransformGestureTarget>();
        view->Touch = object->AddComponent<Engine::TransformGesture>();
        view->Tap = object->AddComponent<Engine::TapGesture>();
        view->Collider = object->GetComponent<Engine::BoxCollider2D>();
        harness.Step(2);
    }
    // Runs one frame per phase, so that Began, Moved and Ended arrive in separate frames. The
    // constant finger id 0 makes them one touch.
    void Touch(Engine::TouchPhase phase, Engine::Vector2 position) {
        Engine::Input::InjectTouch(0, phase, position);
        harness.Step(1, FRAME);
    }

    Engine::Harness harness;
    TransformGestureTarget* view = nullptr;
};

TEST_F(TransformGestureTouchTest, DragMovesTheViewAndATapZoomsIn) {
    const Engine::Vector2 centre(540, 960);
    Touch(Engine::TouchPhase::Began, centre);
    for (int step = 1; step <= 5; ++step) Touch(Engine::TouchPhase::Moved, centre + Engine::Vector2(20.0f * step, 0));
    Touch(Engine::TouchPhase::Ended, centre + Engine::Vector2(100, 0));
    EXPECT_TRUE(view->Moved());
    EXPECT_FALSE(view->Scaled());
    const float released = view->GetTransform()->LocalPosition().x;
    EXPECT_GT(released, 50.0f);
    harness.Step(30, FRAME);
    EXPECT_GT(view->GetTransform()->LocalPosition().x, released) << "the throw carries on";
    EXPECT_NEAR(view->GetTransform()->LocalPosition().y, 0.0f, 1e-3f);

    // The collider off (once the throw has died down): touches no longer reach the view.
    harness.Step(100, FRAME);
    view->Collider->SetEnabled(false);
    // Read only after the throw has ended, since the check below asks for exact equality and
    // leftover inertia would break it.
    const Vector3 before = view->GetTransform()->LocalPosition();
    Touch(Engine::TouchPhase::Began, centre);
    Touch(Engine::TouchPhase::Ended, centre);
    harness.Step(70, FRAME);
    // A scale still at 1 covers the drag as well: its release some 200 frames earlier did not
    // count as a tap.
    EXPECT_EQ(view->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(view->GetTransform()->LocalPosition(), before);

    // The same touch with the collider back on is the counter-check: the one above was ignored
    // because of the collider, not for its place or timing. The view has drifted right by now, but
    // its collider reaches 450 units each way and still covers the centre.
    view->Collider->SetEnabled(true);
    Touch(Engine::TouchPhase::Began, centre);
    Touch(Engine::TouchPhase::Ended, centre);
    harness.Step(70, FRAME);
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, view->MaxScale, 1e-3f);
}

} // namespace
