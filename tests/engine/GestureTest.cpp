// Touch gestures on 2D colliders, fed with injected touches: which collider a touch hits
// (layers, depth, parents), the drag's world deltas through an orthographic camera, the
// pinch scale, taps against drags, and the input lock that cancels what is under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/gestures/GestureSystem.h"
#include "engine/gestures/PressGesture.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/StandardInput.h"

namespace {

using namespace Engine;

// The headless screen is 1080 by 1920; an orthographic size of 5 makes 192 pixels a world unit.
constexpr float kPixelsPerUnit = 1920.0f / 10.0f;
// Half of 1080 and half of 1920. The cameras here stand at x = 0 and y = 0, so this pixel shows
// the world origin, and a box made at (0, 0) lies under it.
const Vector2 kCentre(540.0f, 960.0f);

// Each test runs on a new fixture, and with it a new harness. The harness is a member, so it is
// already built when SetUp creates the first objects, and it outlives the local variables of the
// test body.
class GestureTest : public ::testing::Test {
protected:
    // Builds the least a touch needs: a camera to turn pixels into world positions and an input
    // component. The camera is placed at z = -10, so among the boxes a lower z means nearer. Both
    // pointers are kept because tests change the camera's culling mask and switch the input
    // component off.
    void SetUp() override {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        GameObject* inputObject = GameObject::Create("Input");
        input = inputObject->AddComponent<StandardInput>();
    }

    // A 2 by 2 world-unit box at (x, y, z) on the given layer.
    GameObject* Box(const std::string& name, float x, float y, float z = 0.0f, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(Vector3(x, y, z));
        object->SetLayer(layer);
        // The size is set explicitly since a collider without a renderer starts at 1 by 1. The box
        // reaches 1 unit, or 192 pixels, from its centre to each side, which bounds where a touch
        // must land to hit it.
        object->AddComponent<BoxCollider2D>()->SetSize(Vector2(2, 2));
        return object;
    }

    // Holds only for a camera at x = 0, y = 0 with orthographic size 5. ScreenOf(2, 0) is (540 + 2
    // * 192, 960) = (924, 960). Screen y grows upwards like world y, so no sign is flipped.
    static Vector2 ScreenOf(float worldX, float worldY) {
        return kCentre + Vector2(worldX, worldY) * kPixelsPerUnit;
    }

    // Injects one touch event and runs the frame that applies it.
    void Touch(int id, TouchPhase phase, Vector2 position) {
        // One event per frame is enough for a single finger. Tests that need two fingers to move
        // within the same frame call InjectTouch for each and step once themselves.
        Input::InjectTouch(id, phase, position);
        harness.Step();
    }

    // Records the states a gesture goes through.
    static void RecordStates(Gesture* gesture, std::vector<GestureState>& states) {
        // The state is read inside the handler because one frame can pass through several states,
        // and a read after the step would see just the last. The handler holds a reference, so the
        // vector must live as long as the gesture can still change state.
        gesture->StateChanged.Add([&states](Gesture* g) { states.push_back(g->State()); });
    }

    Harness harness;
    Camera* camera = nullptr;
    StandardInput* input = nullptr;
};

using States = std::vector<GestureState>;

// Follows one finger from landing to lifting and checks three views of it that must agree: the
// order of the events, the world delta of each step and the sequence of states.
TEST_F(GestureTest, Gesture_DragReportsWorldDeltasAndGoesThroughItsStates) {
    TransformGesture* gesture = Box("Target", 0, 0)->AddComponent<TransformGesture>();
    States states;
    RecordStates(gesture, states);
    std::vector<std::string> events;
    std::vector<Vector3> deltas;
    gesture->TransformStarted.Add([&](Gesture*) { events.push_back("started"); });
    gesture->Transformed.Add([&](Gesture*) {
        events.push_back("changed");
        deltas.push_back(gesture->DeltaPosition());
    });
    gesture->TransformCompleted.Add([&](Gesture*) { events.push_back("completed"); });

    Touch(0, TouchPhase::Began, kCentre);
    EXPECT_EQ(gesture->State(), GestureState::Possible);
    Touch(0, TouchPhase::Moved, kCentre + Vector2(3, 0));
    EXPECT_TRUE(events.empty()) << "3 pixels stay below the 5-pixel threshold";
    // This move crosses the threshold and starts the drag, so "started" and the first "changed"
    // come in the same frame. Its delta is measured from the previous position, 96 - 3 = 93
    // pixels; the 3 pixels moved below the threshold are not added.
    Touch(0, TouchPhase::Moved, kCentre + Vector2(96, 0));
    Touch(0, TouchPhase::Moved, kCentre + Vector2(96, -192));
    EXPECT_EQ(gesture->ScreenPosition(), kCentre + Vector2(96, -192));
    // The finger lifts where it already was, so the end adds no further step and the events stop
    // at two changes.
    Touch(0, TouchPhase::Ended, kCentre + Vector2(96, -192));

    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed", "changed", "completed"}));
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_NEAR(deltas[0].x, 93.0f / kPixelsPerUnit, 1e-4f) << "the step that began the drag";
    EXPECT_NEAR(deltas[0].y, 0.0f, 1e-4f);
    EXPECT_NEAR(deltas[1].x, 0.0f, 1e-4f);
    EXPECT_NEAR(deltas[1].y, -1.0f, 1e-4f) << "192 pixels down is one world unit";
    EXPECT_NEAR(gesture->DeltaPosition().y, -1.0f, 1e-4f) << "the last step stays readable after the end";
    // Transformed was raised twice, yet Changed is listed once: StateChanged is not raised again
    // while the state stays the same. After Ended the gesture returns to Idle on its own, ready
    // for the next touch.
    EXPECT_EQ(states, (States{GestureState::Possible, GestureState::Began, GestureState::Changed, GestureState::Ended,
                              GestureState::Idle}));
}

TEST_F(GestureTest, Gesture_TouchHitsTheNearestColliderOnALayerTheCameraSees) {
    // Two boxes overlap at the centre; the nearer one (lower z, the camera sits at -10) wins.
    PressGesture* back = Box("Back", 0, 0, 5)->AddComponent<PressGesture>();
    // The front box is created after the back one, and both are hit by a touch at the centre. Only
    // their z tells them apart: 1 is 11 units from the camera, 5 is 15.
    PressGesture* front = Box("Front", 0, 0, 1)->AddComponent<PressGesture>();
    // A box on layer 8, which the camera does not see at first.
    GameObject* hidden = Box("Hidden", 2, 0, 0, 8);
    PressGesture* hiddenPress = hidden->AddComponent<PressGesture>();
    int backCount = 0, frontCount = 0, hiddenCount = 0;
    back->Pressed.Add([&](Gesture*) { ++backCount; });
    front->Pressed.Add([&](Gesture*) { ++frontCount; });
    hiddenPress->Pressed.Add([&](Gesture*) { ++hiddenCount; });
    // Sets each bit but the one for layer 8, so the camera sees all other layers and the hidden
    // box cannot be hit through it.
    camera->SetCullingMask(~(1 << 8));

    // The three numbers are running totals since the start of the test, not counts per row. The
    // second and third rows therefore repeat 1, 0, 0 to say that their touches pressed nothing.
    struct Case {
        const char* what;
        Vector2 point;
        int front, back, hidden;
    };
    const Case cases[] = {
        {"the nearer of two boxes", kCentre, 1, 0, 0},
        {"outside every box", ScreenOf(0, 3), 1, 0, 0},
        {"a box on a culled layer", ScreenOf(2, 0), 1, 0, 0},
    };
    // Each touch gets an id of its own, so no row continues the finger of an earlier one. The
    // count goes on after the loop for the touches further down.
    int id = 0;
    for (const Case& c : cases) {
        Touch(id, TouchPhase::Began, c.point);
        Touch(id, TouchPhase::Ended, c.point);
        ++id;
        EXPECT_EQ(frontCount, c.front) << c.what;
        EXPECT_EQ(backCount, c.back) << c.what;
        EXPECT_EQ(hiddenCount, c.hidden) << c.what;
    }

    // A second camera that sees only layer 8, drawn above the first, takes the touch there.
    GameObject* topObject = GameObject::Create("TopCamera");
    topObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
    Camera* top = topObject->AddComponent<Camera>();
    top->SetOrthographic(true);
    top->SetOrthographicSize(5.0f);
    top->SetCullingMask(1 << 8);
    // The first camera keeps its default depth, and this higher value puts the new one above it.
    // The culling mask of layer 8 alone lets it hit the hidden box that the first camera passes
    // over.
    top->SetDepth(1.0f);
    Touch(id, TouchPhase::Began, ScreenOf(2, 0));
    Touch(id, TouchPhase::Ended, ScreenOf(2, 0));
    EXPECT_EQ(hiddenCount, 1);

    // A disabled collider is not hit: the touch falls through to the one behind.
    front->GetGameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The top camera finds nothing here, since the hidden box spans x from 1 to 3, so the touch
    // goes on to the first camera. With the front collider off, the back box is the nearest left.
    // A press is heard on landing, so the finger need not lift.
    Touch(++id, TouchPhase::Began, kCentre);
    EXPECT_EQ(backCount, 1);
    EXPECT_EQ(frontCount, 1);
}

// The parent has no collider at first, so a touch on the child's box can reach it only by being
// passed up. One of its gestures accepts that and the other is told to ignore children, which
// separates the two behaviours on the same object.
TEST_F(GestureTest, Gesture_ParentsHearTheirChildrenUnlessTheyIgnoreThem) {
    // The parent stands nearer the camera than its child.
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(0, 0, -1));
    GameObject* child = Box("Child", 0, 0);
    child->GetTransform()->SetParent(parent->GetTransform());
    PressGesture* all = parent->AddComponent<PressGesture>();
    ReleaseGesture* ownOnly = parent->AddComponent<ReleaseGesture>();
    ownOnly->SetIgnoreChildren(true);
    int pressed = 0, released = 0;
    all->Pressed.Add([&](Gesture*) { ++pressed; });
    ownOnly->Released.Add([&](Gesture*) { ++released; });

    Touch(0, TouchPhase::Began, kCentre);
    Touch(0, TouchPhase::Ended, kCentre);
    EXPECT_EQ(pressed, 1);
    // The touch landed on the child, so the gesture that ignores children must stay silent for its
    // whole life, even at the lift.
    EXPECT_EQ(released, 0);

    // With its own collider the release hears touches on it, once the last one lifts.
    parent->AddComponent<BoxCollider2D>()->SetSize(Vector2(4, 4));
    // The second finger lands 10 pixels away, well inside the parent's own 4 by 4 box, so both
    // belong to the same run of touches.
    Touch(1, TouchPhase::Began, kCentre);
    Touch(2, TouchPhase::Began, kCentre + Vector2(10, 0));
    Touch(1, TouchPhase::Ended, kCentre);
    EXPECT_EQ(released, 0) << "one finger is still down";
    Touch(2, TouchPhase::Ended, kCentre + Vector2(10, 0));
    EXPECT_EQ(released, 1);
    // One press comes from the first touch and one from the two-finger run; the second finger of
    // that run adds none.
    EXPECT_EQ(pressed, 2) << "a press is heard once per run of touches";
}

TEST_F(GestureTest, Gesture_PinchReportsScaleUnlessTranslationOnly) {
    GameObject* target = Box("Target", 0, 0);
    target->GetComponent<BoxCollider2D>()->SetSize(Vector2(5, 5));
    TransformGesture* gesture = target->AddComponent<TransformGesture>();
    std::vector<float> scales;
    // The event hands over the base type. The cast holds because this handler is added to a
    // TransformGesture only.
    gesture->Transformed.Add([&](Gesture* g) { scales.push_back(static_cast<TransformGesture*>(g)->DeltaScale()); });

    // Two fingers 100 pixels apart spread symmetrically to 200, then 300: the centre stays.
    Touch(0, TouchPhase::Began, kCentre - Vector2(50, 0));
    Touch(1, TouchPhase::Began, kCentre + Vector2(50, 0));
    // Both moves are injected before a single step so that the gesture sees the fingers spread
    // together. With a step in between, the distance would go from 100 to 150 and the centre would
    // shift by 25 pixels, giving a different scale and a false translation.
    Input::InjectTouch(0, TouchPhase::Moved, kCentre - Vector2(100, 0));
    Input::InjectTouch(1, TouchPhase::Moved, kCentre + Vector2(100, 0));
    harness.Step();
    Input::InjectTouch(0, TouchPhase::Moved, kCentre - Vector2(150, 0));
    Input::InjectTouch(1, TouchPhase::Moved, kCentre + Vector2(150, 0));
    harness.Step();
    ASSERT_EQ(scales.size(), 2u);
    // The scale is relative to the previous step, not to the start of the pinch: 200 / 100 = 2,
    // then 300 / 200 = 1.5. A caller multiplies the steps to get the total of 3.
    EXPECT_NEAR(scales[0], 2.0f, 1e-5f);
    EXPECT_NEAR(scales[1], 1.5f, 1e-5f);
    EXPECT_NEAR(gesture->DeltaPosition().Magnitude(), 0.0f, 1e-5f);
    Touch(0, TouchPhase::Ended, kCentre - Vector2(150, 0));
    Touch(1, TouchPhase::Ended, kCentre + Vector2(150, 0));
    EXPECT_EQ(gesture->State(), GestureState::Idle);

    // Translation only: the same pinch never begins and reports no scale.
    gesture->SetType(TransformType::Translation);
    scales.clear();
    States states;
    RecordStates(gesture, states);
    Touch(2, TouchPhase::Began, kCentre - Vector2(50, 0));
    Touch(3, TouchPhase::Began, kCentre + Vector2(50, 0));
    Input::InjectTouch(2, TouchPhase::Moved, kCentre - Vector2(150, 0));
    Input::InjectTouch(3, TouchPhase::Moved, kCentre + Vector2(150, 0));
    harness.Step();
    EXPECT_TRUE(scales.empty());
    Touch(2, TouchPhase::Ended, kCentre - Vector2(150, 0));
    Touch(3, TouchPhase::Ended, kCentre + Vector2(150, 0));
    // The centre of the fingers never moves, so with scaling left out there is nothing to begin
    // on. The gesture goes from Possible to Failed without Began, and still returns to Idle.
    EXPECT_EQ(states, (States{GestureState::Possible, GestureState::Failed, GestureState::Idle}));
}

// Both gestures sit on one object and get the same touches, so each row tests which of them
// accepts the touch and that the other keeps quiet.
TEST_F(GestureTest, Gesture_TapIsShortAndStillADragFailsIt) {
    GameObject* target = Box("Target", 0, 0);
    TapGesture* tap = target->AddComponent<TapGesture>();
    TransformGesture* drag = target->AddComponent<TransformGesture>();
    int taps = 0, drags = 0;
    tap->Tapped.Add([&](Gesture*) { ++taps; });
    drag->TransformStarted.Add([&](Gesture*) { ++drags; });

    struct Case {
        const char* what;
        Vector2 move;  // where the finger lifts, from where it landed
        int frames;    // frames held (1/60 s each) before lifting
        int taps, drags;
    };
    // The first move is about 3.6 pixels long, under the 5 that start a drag, so it counts as a
    // tap. 60 pixels is a drag and no tap. Forty frames are about 0.67 s without movement, too
    // long for a tap and too still for a drag, so neither is heard.
    const Case cases[] = {
        {"a short touch that stays put", {3, 2}, 2, 1, 0},
        {"a touch that moves past the distance limit", {60, 0}, 2, 0, 1},
        {"a touch held past the time limit", {0, 0}, 40, 0, 0},
    };
    int id = 0;
    for (const Case& c : cases) {
        // Counts start again for each row, so unlike in the collider test the expected numbers are
        // those of one touch.
        taps = drags = 0;
        Touch(id, TouchPhase::Began, kCentre);
        harness.Step(c.frames);
        Touch(id, TouchPhase::Moved, kCentre + c.move);
        Touch(id, TouchPhase::Ended, kCentre + c.move);
        ++id;
        EXPECT_EQ(taps, c.taps) << c.what;
        EXPECT_EQ(drags, c.drags) << c.what;
        // Success and failure must both end in Idle; otherwise one row would spoil the next.
        EXPECT_EQ(tap->State(), GestureState::Idle) << c.what;
    }
}

TEST_F(GestureTest, Gesture_InputLockCancelsTheDragWithoutCompletingIt) {
    TransformGesture* gesture = Box("Target", 0, 0)->AddComponent<TransformGesture>();
    States states;
    RecordStates(gesture, states);
    int completed = 0, changed = 0;
    gesture->TransformCompleted.Add([&](Gesture*) { ++completed; });
    gesture->Transformed.Add([&](Gesture*) { ++changed; });

    Touch(0, TouchPhase::Began, kCentre);
    // 40 pixels is past the threshold, so the drag is truly under way, with one step heard, before
    // the lock comes.
    Touch(0, TouchPhase::Moved, kCentre + Vector2(40, 0));
    // Disabling the input component is the lock. The drag has to end as Cancelled, so that code
    // waiting for TransformCompleted does not take a broken-off drag for a finished one.
    input->SetEnabled(false);
    Touch(0, TouchPhase::Moved, kCentre + Vector2(80, 0));
    Touch(0, TouchPhase::Ended, kCentre + Vector2(80, 0));
    EXPECT_EQ(changed, 1) << "no step is heard while input is locked";
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(states, (States{GestureState::Possible, GestureState::Began, GestureState::Changed,
                              GestureState::Cancelled, GestureState::Idle}));

    // Unlocked, a new drag works; a disabled gesture hears nothing.
    input->SetEnabled(true);
    Touch(1, TouchPhase::Began, kCentre);
    Touch(1, TouchPhase::Moved, kCentre + Vector2(40, 0));
    EXPECT_EQ(changed, 2);
    // Disabling the gesture in the middle of a drag puts it back to Idle at once, without waiting
    // for a frame. The finger is still down, and its later move and lift must raise neither a step
    // nor a completion.
    gesture->SetEnabled(false);
    EXPECT_EQ(gesture->State(), GestureState::Idle);
    Touch(1, TouchPhase::Moved, kCentre + Vector2(80, 0));
    Touch(1, TouchPhase::Ended, kCentre + Vector2(80, 0));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(completed, 0);
}

TEST_F(GestureTest, Gesture_MouseDrivesTouchZero) {
    Input::SetSimulateTouchWithMouse(true);
    TransformGesture* gesture = Box("Target", 0, 0)->AddComponent<TransformGesture>();
    float dragged = 0.0f;
    gesture->Transformed.Add([&](Gesture* g) { dragged += static_cast<TransformGesture*>(g)->DeltaPosition().x; });
    int completed = 0;
    gesture->TransformCompleted.Add([&](Gesture*) { ++completed; });

    // The position is set before the button goes down so that the simulated touch begins at the
    // centre, on the box.
    Input::InjectMousePosition(kCentre);
    Input::InjectMouseButton(0, true);
    harness.Step();
    // 20 pixels is more than the threshold, so this first move already starts the drag and counts
    // in full. The next one adds 172, and 20 + 172 = 192 pixels make the one world unit expected
    // below.
    Input::InjectMousePosition(kCentre + Vector2(20, 0));
    harness.Step();
    Input::InjectMousePosition(kCentre + Vector2(192, 0));
    harness.Step();
    // Letting go of the button is the simulated finger lifting, which completes the drag.
    Input::InjectMouseButton(0, false);
    harness.Step();
    EXPECT_NEAR(dragged, 1.0f, 1e-4f) << "192 pixels in two steps";
    EXPECT_EQ(completed, 1);
}

// A new collider sizes itself from the renderer on its object, or falls back to 1 by 1. The drawn
// object therefore gets its mesh and renderer before the collider is added.
TEST_F(GestureTest, Gesture_ColliderTakesItsRendererBoundsOrOneByOne) {
    GameObject* plain = GameObject::Create("Plain");
    BoxCollider2D* unit = plain->AddComponent<BoxCollider2D>();
    EXPECT_EQ(unit->Size(), Vector2(1, 1));
    EXPECT_EQ(unit->Offset(), Vector2(0, 0));

    // A mesh from (1, 2) to (5, 4) on an object scaled by 2 at (10, 0).
    GameObject* drawn = GameObject::Create("Drawn");
    drawn->GetTransform()->SetPosition(Vector3(10, 0, 0));
    drawn->GetTransform()->SetLocalScale(Vector3(2, 2, 1));
    Mesh* mesh = Mesh::Create();
    mesh->SetVertices(std::vector<Vector3>{Vector3(1, 2, 0), Vector3(5, 2, 0), Vector3(1, 4, 0), Vector3(5, 4, 0)});
    mesh->SetTriangles(std::vector<int>{0, 2, 1, 2, 3, 1});
    drawn->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    drawn->AddComponent<MeshRenderer>();
    BoxCollider2D* box = drawn->AddComponent<BoxCollider2D>();
    // Size and offset are in the object's local space, so the scale of 2 does not show in them:
    // the size is (5 - 1, 4 - 2) and the offset is the middle of the mesh, (3, 3).
    EXPECT_NEAR(box->Size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(box->Size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(box->Offset().x, 3.0f, 1e-5f);
    EXPECT_NEAR(box->Offset().y, 3.0f, 1e-5f);
    // World (10 + 2 * 3, 2 * 3) is its centre; the box spans 8 by 4 world units there.
    EXPECT_TRUE(box->OverlapPoint(Vector2(16, 6)));
    // With the scale applied the box covers x from 12 to 20 and y from 4 to 8. This point lies
    // just inside the corner, and x = 20.5 in the next check just outside.
    EXPECT_TRUE(box->OverlapPoint(Vector2(19.9f, 7.9f)));
    EXPECT_FALSE(box->OverlapPoint(Vector2(20.5f, 6)));
    // A trigger is hit like any collider; turning the object turns the box.
    box->SetIsTrigger(true);
    drawn->GetTransform()->SetEulerAngles(Vector3(0, 0, 90));
    // The quarter turn takes the scaled offset (6, 6) to (-6, 6), so the centre is now at (4, 6)
    // and the old centre is outside. No frame is stepped in between: the test reads the transform
    // as it stands at the call.
    EXPECT_TRUE(box->OverlapPoint(Vector2(10 - 6, 6)));
    EXPECT_FALSE(box->OverlapPoint(Vector2(16, 6)));
}

} // namespace
