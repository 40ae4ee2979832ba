/*
 * Recognises three one-shot gestures from touch callbacks: contact, lift and quick tap. Each
 * starts only from Idle, so further fingers landing during a gesture do not restart it. Release
 * and tap wait in Possible, note in a flag what spoils them as single touches end, and decide once
 * in AllTouchesEnded. The state is set before the event is raised, so handlers already read Ended.
 */
#include "engine/gestures/PressGesture.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

// ---------------------------------------------------------------------------------------
// Press
// ---------------------------------------------------------------------------------------

bool PressGesture::AcceptsTouch(const Transform& target) const { return !_ignoreChildren || &target == GetTransform(); }

void PressGesture::TouchBegan(const GestureTouch&) {
    if (State() != GestureState::Idle) return;
    SetState(GestureState::Ended);
    Pressed.Invoke(this);
}

// ---------------------------------------------------------------------------------------
// Release
// ---------------------------------------------------------------------------------------

bool ReleaseGesture::AcceptsTouch(const Transform& target) const { return !_ignoreChildren || &target == GetTransform(); }

void ReleaseGesture::TouchBegan(const GestureTouch&) {
    if (State() != GestureState::Idle) return;
    _cancelled = false;
    SetState(GestureState::Possible);
}

// One cancelled finger marks the whole gesture, even if the others lift normally; the mark stays
// until a new gesture starts from Idle.
void ReleaseGesture::TouchEnded(const GestureTouch&, bool cancelled) {
    if (cancelled) _cancelled = true;
}

void ReleaseGesture::AllTouchesEnded() {
    if (State() != GestureState::Possible) return;
    if (_cancelled) {
        SetState(GestureState::Cancelled);
        return;
    }
    SetState(GestureState::Ended);
    Released.Invoke(this);
}

// ---------------------------------------------------------------------------------------
// Tap
// ---------------------------------------------------------------------------------------

bool TapGesture::TooLate(const GestureTouch& touch) const { return Time::UnscaledTime() - touch.startTime > _timeLimit; }

// Clears the failure left by the previous attempt, which would otherwise spoil this one.
void TapGesture::TouchBegan(const GestureTouch&) {
    if (State() != GestureState::Idle) return;
    _failed = false;
    SetState(GestureState::Possible);
}

// Fails at once when any held finger strays or stays too long. A finger resting still brings no
// call here, so its time is checked when it lifts.
void TapGesture::TouchesMoved() {
    if (State() != GestureState::Possible) return;
    for (const GestureTouch& touch : ActiveTouches())
        if (Vector2::Distance(touch.position, touch.startPosition) > _distanceLimit || TooLate(touch)) {
            SetState(GestureState::Failed);
            return;
        }
}

void TapGesture::TouchEnded(const GestureTouch& touch, bool cancelled) {
    if (State() != GestureState::Possible) return;
    // Both limits are inclusive. With the default 20 pixels, a touch that lands at (100, 100) and
    // lifts at (112, 116) is exactly 20 away and passes; lifting at (113, 116) gives about 20.6
    // and fails.
    if (cancelled || Vector2::Distance(touch.position, touch.startPosition) > _distanceLimit || TooLate(touch))
        _failed = true;
}

// However many fingers took part, one Tapped is raised, and only if none of them failed.
void TapGesture::AllTouchesEnded() {
    if (State() != GestureState::Possible) return;
    if (_failed) {
        SetState(GestureState::Failed);
        return;
    }
    SetState(GestureState::Ended);
    Tapped.Invoke(this);
}

} // namespace Engine
