// Pan and zoom of the flat picture in a running match, through the engine's touches: a pinch
// zooms it between 1 and the largest zoom, a drag pans it within a limit that grows with the
// zoom while still turning the sphere, a tap zooms in around the tapped point, the result
// switches the input off, and the zoom tutorial holds the zoom back until it lets it go.
#include <algorithm>
#include <cmath>

#include "GameplayTestSupport.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "puzzle/Puzzle.h"
#include "puzzle/TransformGestureTarget.h"
#include "puzzle/Tutorial.h"

namespace {

using namespace GameplayTesting;
using Engine::TouchPhase;
using Engine::Vector2;

class GameplayPanZoomTest : public GameplayFixture {
protected:
    GameplayPanZoomTest() { Tutorial::RegisterTemplate(); }

    // A match whose sphere has arrived and stopped spinning.
    Gameplay* OpenMatch() {
        CompleteTutorial();
        Gameplay* screen = Open(Record("Apple"));
        if (!screen || !StepUntilCollecting(screen)) return nullptr;
        harness->Step(240);
        return screen;
    }
    static Vector2 Centre() { return Vector2(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f); }

    // Two fingers about `at` on a horizontal line, spreading from `from` to `to` pixels apart.
    void Pinch(float from, float to, Vector2 at = Centre()) {
        constexpr int STEPS = 5;
        Engine::Input::InjectTouch(1, TouchPhase::Began, at - Vector2(from * 0.5f, 0));
        Engine::Input::InjectTouch(2, TouchPhase::Began, at + Vector2(from * 0.5f, 0));
        harness->Step();
        for (int i = 1; i <= STEPS; ++i) {
            const float half = (from + (to - from) * static_cast<float>(i) / STEPS) * 0.5f;
            Engine::Input::InjectTouch(1, TouchPhase::Moved, at - Vector2(half, 0));
            Engine::Input::InjectTouch(2, TouchPhase::Moved, at + Vector2(half, 0));
            harness->Step();
        }
        Engine::Input::InjectTouch(1, TouchPhase::Ended, at - Vector2(to * 0.5f, 0));
        Engine::Input::InjectTouch(2, TouchPhase::Ended, at + Vector2(to * 0.5f, 0));
        harness->Step(2);
    }
    // One finger from `start` by `by` pixels in steps of about 50.
    void Drag(Vector2 start, Vector2 by) {
        const int steps = std::max(1, static_cast<int>(std::ceil(by.Magnitude() / 50.0f)));
        Engine::Input::InjectTouch(0, TouchPhase::Began, start);
        harness->Step();
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::InjectTouch(0, TouchPhase::Moved, start + by * (static_cast<float>(i) / static_cast<float>(steps)));
            harness->Step();
        }
        Engine::Input::InjectTouch(0, TouchPhase::Ended, start + by);
        harness->Step(2);
    }
    void Tap(Vector2 at) {
        Engine::Input::InjectTouch(0, TouchPhase::Began, at);
        harness->Step();
        Engine::Input::InjectTouch(0, TouchPhase::Ended, at);
        harness->Step();
    }

    static Engine::Transform* View(Gameplay* screen) { return screen->Puzzle()->GetTransform(); }
    static float Zoom(Gameplay* screen) { return View(screen)->LocalScale().x; }
};

TEST_F(GameplayPanZoomTest, PinchAndDrag_ZoomAndPanThePictureWithinItsLimits) {
    Gameplay* screen = OpenMatch();
    ASSERT_NE(screen, nullptr);
    ::Puzzle* puzzle = screen->Puzzle();
    ASSERT_NE(puzzle->GestureTarget, nullptr);
    EXPECT_TRUE(puzzle->ActiveInput());
    EXPECT_EQ(puzzle->GestureTarget->MaxScale, 4.0f) << "the screen's largest zoom";
    // The match camera shows 1080 units across: the pan limit is 0.3 of that per unit of zoom, plus 100.
    auto limit = [](float zoom) { return 1080.0f * 0.3f * zoom + 100.0f; };

    struct Case { float from, to, zoom; };
    const Case pinches[] = {
        {100, 200, 2.0f},   // spread to twice the span
        {100, 600, 4.0f},   // past the largest zoom: held there
        {400, 100, 1.0f},   // pinched in below 1: held at 1
        {200, 300, 1.5f},
    };
    for (const Case& c : pinches) {
        Pinch(c.from, c.to);
        EXPECT_NEAR(Zoom(screen), c.zoom, 1e-3f) << c.from << " to " << c.to;
        EXPECT_EQ(View(screen)->LocalScale().z, 1.0f);
    }

    // A drag far to the right and up comes to rest on the limit of the zoom it is made at.
    for (float zoom : {1.0f, 4.0f}) {
        View(screen)->SetLocalScale(Vector3(zoom, zoom, 1));
        View(screen)->SetLocalPosition(Vector3());
        Drag(Centre(), Vector2(1500, 1500));
        harness->Step(240);
        EXPECT_NEAR(View(screen)->LocalPosition().x, limit(zoom), 0.5f) << "zoom " << zoom;
        EXPECT_NEAR(View(screen)->LocalPosition().y, limit(zoom), 0.5f) << "zoom " << zoom;
        EXPECT_EQ(View(screen)->LocalPosition().z, 0.0f);
    }
}

TEST_F(GameplayPanZoomTest, Drag_TurnsTheSphereOverThePictureAndBesideIt_OnlyThePictureItselfPans) {
    Gameplay* screen = OpenMatch();
    ASSERT_NE(screen, nullptr);
    SphereObject* sphere = screen->SphereObject();
    struct Case { Vector2 start; bool pans; };
    const Case cases[] = {
        {Centre(), true},                       // on the picture
        {Centre() + Vector2(0, 700), false},    // above it, still on the sphere
    };
    int swipes = sphere->SwipeCount();
    for (const Case& c : cases) {
        View(screen)->SetLocalPosition(Vector3());
        const Engine::Quaternion before = sphere->SphereTransform()->Rotation();
        Drag(c.start, Vector2(150, 0));
        harness->Step(120);  // both throws have died down
        EXPECT_EQ(sphere->SwipeCount(), ++swipes) << c.start.y;
        EXPECT_LT(std::fabs(Engine::Quaternion::Dot(before, sphere->SphereTransform()->Rotation())), 0.9999f) << "the sphere turned";
        EXPECT_EQ(View(screen)->LocalPosition().x > 100.0f, c.pans) << c.start.y;
        EXPECT_NEAR(View(screen)->LocalPosition().y, 0.0f, 1e-3f);
    }
    // A pinch on the picture does not move the two fingers' centre: the sphere stays put.
    const Engine::Quaternion before = sphere->SphereTransform()->Rotation();
    Pinch(100, 200);
    EXPECT_EQ(sphere->SwipeCount(), swipes);
    EXPECT_GT(std::fabs(Engine::Quaternion::Dot(before, sphere->SphereTransform()->Rotation())), 0.99999f);
    EXPECT_NEAR(Zoom(screen), 2.0f, 1e-3f);
}

TEST_F(GameplayPanZoomTest, Tap_ZoomsInAroundTheTappedPointThenBackToTheCentre) {
    Gameplay* screen = OpenMatch();
    ASSERT_NE(screen, nullptr);
    // A tap 100 pixels (match units) right of the centre, at zoom 1: the picture grows to 4
    // and moves 3 times that offset the other way, so the tapped point stays under the finger.
    Tap(Centre() + Vector2(100, 0));
    harness->Step(75);
    EXPECT_NEAR(Zoom(screen), 4.0f, 1e-3f);
    EXPECT_NEAR(View(screen)->LocalPosition().x, -300.0f, 0.5f);
    EXPECT_NEAR(View(screen)->LocalPosition().y, 0.0f, 0.5f);
    // Fully zoomed, a tap springs back to the unzoomed centre.
    Tap(Centre());
    harness->Step(20);
    EXPECT_NEAR(Zoom(screen), 1.0f, 1e-3f);
    EXPECT_NEAR(View(screen)->LocalPosition().x, 0.0f, 1e-2f);
}

TEST_F(GameplayPanZoomTest, Result_SwitchesThePicturesInputOff) {
    Gameplay* screen = OpenMatch();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Puzzle()->ActiveInput());
    screen->DebugComplete();
    EXPECT_TRUE(harness->StepUntil([&] { return !screen->Puzzle()->ActiveInput(); }, 900));
}

TEST_F(GameplayPanZoomTest, ZoomTutorial_HoldsTheZoomBackUntilItLetsThePlayerZoomThenCloses) {
    Gameplay* screen = OpenMatch();
    ASSERT_NE(screen, nullptr);
    int closed = 0;
    Tutorial* tutorial = Tutorial::Show(screen, [&closed] { ++closed; });
    ASSERT_NE(tutorial, nullptr);
    tutorial->scaleActionDelay = -1.0f;
    const Engine::Ref<Tutorial> alive(tutorial);
    harness->Step();
    EXPECT_FALSE(screen->Puzzle()->ActiveInput());

    Pinch(100, 200);
    EXPECT_EQ(Zoom(screen), 1.0f) << "blocked while the overlay shows";
    EXPECT_EQ(closed, 0);

    tutorial->ScaleAction();
    EXPECT_TRUE(screen->Puzzle()->ActiveInput());
    Drag(Centre(), Vector2(60, 0));
    EXPECT_EQ(closed, 0) << "a drag is no zoom";
    Pinch(100, 200);
    EXPECT_NEAR(Zoom(screen), 2.0f, 1e-3f);
    EXPECT_EQ(closed, 1);
    harness->Step(30);
    EXPECT_FALSE(alive) << "the overlay goes 0.3 s after it closed";
    Pinch(100, 150);
    EXPECT_NEAR(Zoom(screen), 3.0f, 1e-3f) << "the zoom stays free";
    EXPECT_EQ(closed, 1);
}

} // namespace
