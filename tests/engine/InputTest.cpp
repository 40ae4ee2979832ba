// Input as gameplay reads it frame by frame: touch phases over frames, taps that begin and
// end between two frames, keys whose down and up last one frame, the mouse standing in for
// a finger, and a fresh state for every runtime.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/app/Application.h"
#include "engine/runtime/Harness.h"

namespace {

using namespace Engine;

// Feeds raw touch, key, mouse, scroll and acceleration events to Input and reads back what
// gameplay would see. Events go in through the Inject calls, harness.Step() turns them into the
// state of the next frame, and the getters report that state, so a test has to inject, step and
// then read, in that order. Input is reached through static calls, so its state is not tied to an
// object here; the fixture's Harness gives a test its fresh start, and the last test checks this
// with two harnesses in turn.
class InputTest : public ::testing::Test {
protected:

    // The phases of all touches this frame, in order.
    static std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < Input::TouchCount(); ++i) phases.push_back(Input::GetTouch(i).phase);
        return phases;
    }

    Harness harness;
};

using PhaseList = std::vector<TouchPhase>;

TEST_F(InputTest, Input_TouchGoesBeganMovedStationaryEndedThenIsGone) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 20});
    EXPECT_EQ(Input::TouchCount(), 0) << "nothing changes before the next frame";

    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 3);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(10, 20));
    EXPECT_EQ(touch.deltaPosition, Vector2(0, 0));

    Input::InjectTouch(3, TouchPhase::Moved, {15, 18});
    harness.Step();
    // `touch` holds a copy, which does not follow later frames, so it is fetched again after the
    // step.
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // The delta is measured from the position of the previous frame: (15, 18) - (10, 20) = (5,
    // -2).
    EXPECT_EQ(touch.deltaPosition, Vector2(5, -2));

    harness.Step();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.deltaPosition, Vector2(0, 0));

    Input::InjectTouch(3, TouchPhase::Ended, {16, 18});
    harness.Step();
    // An ended touch stays listed for one frame, with the position its Ended event brought, and is
    // gone after the following step.
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Ended}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(16, 18));

    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, Input_MoveThatReturnsToTheSamePlaceWithinAFrameIsStationary) {
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    harness.Step();
    Input::InjectTouch(0, TouchPhase::Moved, {30, 30});
    Input::InjectTouch(0, TouchPhase::Moved, {10, 10});
    harness.Step();
    // Both moves land in one frame and the phase follows their net effect: (10, 10) to (30, 30)
    // and back is no movement since the last frame.
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Stationary}));
}

TEST_F(InputTest, Input_TapBetweenTwoFramesShowsBeganThenEnded) {
    Input::InjectTouch(0, TouchPhase::Began, {5, 5});
    Input::InjectTouch(0, TouchPhase::Ended, {5, 5});
    harness.Step();
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Began})) << "the start is not swallowed by the end";
    // Nothing new is injected: the Ended from the same gap was held back a frame, so a tap takes
    // two frames to show and a third to vanish.
    harness.Step();
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Ended}));
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, Input_NewTouchOfAnEndingFingerWaitsForTheNextFrame) {
    Input::InjectTouch(1, TouchPhase::Began, {0, 0});
    harness.Step();
    Input::InjectTouch(1, TouchPhase::Ended, {0, 0});
    Input::InjectTouch(1, TouchPhase::Began, {40, 40});
    harness.Step();
    // Finger 1 has one entry at a time. Its old touch shows Ended first, and the queued Began at
    // (40, 40) follows a frame later.
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Ended}));
    harness.Step();
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Began}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 40));
}

TEST_F(InputTest, Input_QuickSecondTapNearTheFirstCountsTwo) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    harness.Step();
    Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
    harness.Step(2);
    Input::InjectTouch(0, TouchPhase::Began, {105, 102});
    harness.Step();
    // (105, 102) is about 5.4 units from (100, 100) and comes a few frames after the first tap,
    // close enough in place and time to count as its second.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Input::InjectTouch(0, TouchPhase::Ended, {105, 102});
    harness.Step(60); // a second later
    Input::InjectTouch(0, TouchPhase::Began, {105, 102});
    harness.Step();
    // The place is the same as before, so the 60 frames in between are what set the count back to
    // 1.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, Input_WithMultiTouchOffOnlyTheFirstFingerIsSeen) {
    Input::SetMultiTouchEnabled(false);
    Input::InjectTouch(0, TouchPhase::Began, {0, 0});
    Input::InjectTouch(1, TouchPhase::Began, {50, 50});
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    Input::SetMultiTouchEnabled(true);
    Input::InjectTouch(2, TouchPhase::Began, {60, 60});
    harness.Step();
    // Two and not three: finger 1 went down while multi-touch was off and does not appear once it
    // is switched on.
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, Input_GetTouchOutsideTheTouchesThrows) {
    // With no touches even index 0 is out of range, so callers must check TouchCount() before they
    // index.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, Input_KeyDownAndUpHoldForExactlyOneFrame) {
    Input::InjectKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::InjectKey(KeyCode::Escape, true); // auto-repeat of the held key
    harness.Step();
    // GetKeyDown marks the change from up to down, so a repeated down of a held key does not raise
    // it again.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::InjectKey(KeyCode::Escape, false);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    harness.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, Input_KeyPressedAndReleasedBetweenFramesIsStillSeenDown) {
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    harness.Step();
    // Unlike a tap, a key can show its down and its up in the same frame; GetKey tells the state
    // after both events, which is released.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, Input_MouseButtonDrivesTouchZeroOnTheDesktop) {
    ASSERT_TRUE(Input::SimulateTouchWithMouse());
    Input::InjectMousePosition({200, 300});
    Input::InjectMouseButton(0, true);
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));

    Input::InjectMousePosition({210, 300});
    harness.Step();
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Moved}));
    EXPECT_EQ(Input::MousePosition(), Vector3(210, 300, 0));

    Input::InjectMouseButton(0, false);
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Ended}));
}

TEST_F(InputTest, Input_MouseMakesNoTouchesOnSimulatedAndroid) {
    Application::SetPlatformForTests(RuntimePlatform::Android);
    EXPECT_FALSE(Input::SimulateTouchWithMouse());
    EXPECT_TRUE(Input::TouchSupported());
    Input::InjectMouseButton(0, true);
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, Input_SwitchingSimulationOffWhileHeldCancelsTheMouseTouch) {
    Input::InjectMouseButton(0, true);
    harness.Step();
    Input::SetSimulateTouchWithMouse(false);
    harness.Step();
    // The button is still down, so the touch it drove ends as Canceled instead of Ended, and the
    // later release brings no further touch.
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Canceled}));
    Input::InjectMouseButton(0, false);
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, Input_ScrollAndAccelerationAreInjectedValues) {
    Input::InjectMouseScroll({0, 1});
    Input::InjectMouseScroll({0, 2});
    Input::InjectAcceleration({0, -1, 0});
    harness.Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
    harness.Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0)) << "the wheel moved only in the last frame";
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0)) << "the accelerometer keeps its last value";
}

TEST_F(InputTest, Input_InvalidButtonsAndKeysReadFalse) {
    // Out-of-range buttons and key codes read as not pressed, where GetTouch throws for a bad
    // index.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));
}

TEST_F(InputTest, Input_WhatStartsWhileCapturedIsTheCapturesForItsWholeLife) {
    Input::InjectTouch(1, TouchPhase::Began, {10, 10}); // down before the capture: the game's
    Input::InjectKey(KeyCode::A, true);
    harness.Step();
    // From here on, new presses and touches belong to the capture, while finger 1 and key A, which
    // began earlier, keep reporting to the game.
    Input::SetCaptured(true);

    Input::InjectTouch(2, TouchPhase::Began, {50, 50});
    Input::InjectMousePosition({70, 70});
    Input::InjectMouseButton(0, true); // drives touch 0
    Input::InjectKey(KeyCode::B, true);
    Input::InjectKey(KeyCode::A, false);
    Input::InjectMouseScroll({0, 2});
    harness.Step();
    EXPECT_EQ(Phases(), (PhaseList{TouchPhase::Stationary}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A)) << "a key held before the capture is released to the game";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::B));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
    ASSERT_EQ(Input::CapturedTouchCount(), 2);
    // Captured touches have their own list and indices, here in the order they began: finger 2,
    // then the mouse's finger 0.
    EXPECT_EQ(Input::GetCapturedTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetCapturedTouch(1).fingerId, 0);
    EXPECT_TRUE(Input::GetCapturedKeyDown(KeyCode::B));
    EXPECT_FALSE(Input::GetCapturedKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetCapturedMouseButtonDown(0));

    // Released after the capture ends, the captured ones stay hidden from the game.
    Input::SetCaptured(false);
    Input::InjectTouch(2, TouchPhase::Ended, {50, 50});
    Input::InjectMouseButton(0, false);
    Input::InjectKey(KeyCode::B, false);
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::B));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Both captured touches are in their Ended frame and still listed, although the capture is
    // already off; the game's list holds just finger 1.
    EXPECT_EQ(Input::CapturedTouchCount(), 2);
    EXPECT_TRUE(Input::GetCapturedMouseButtonUp(0));

    // Pressed again, they are the game's.
    Input::InjectKey(KeyCode::B, true);
    Input::InjectMouseButton(0, true);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::CapturedTouchCount(), 0);
}

TEST(InputRuntimes, Input_EachRuntimeStartsWithNothingHeld) {
    {
        Harness first;
        // Key A and finger 0 are not released; the end of this scope destroys the first Harness
        // before the second is made.
        Input::InjectKey(KeyCode::A, true);
        Input::InjectTouch(0, TouchPhase::Began, {1, 1});
        first.Step();
        ASSERT_TRUE(Input::GetKey(KeyCode::A));
    }
    Harness second;
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::InjectKey(KeyCode::B, true);
    second.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B)) << "the new runtime's frames apply input";
}

} // namespace
