/*
 * Keeps the touches of one gesture and drives its state, telling the subclass through hooks and
 * listeners through StateChanged. UpdateTouch just records a move; MovedThisFrame then reports it,
 * so several touches moving together give one TouchesMoved call. Enabling registers the gesture
 * with the GestureSystem, and disabling removes it and cancels what is under way.
 */
#include "engine/gestures/Gesture.h"

#include <algorithm>

#include "engine/gestures/GestureSystem.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

Gesture::~Gesture() = default;

void Gesture::OnEnable() {
    if (Runtime* runtime = Runtime::Instance()) runtime->GetService<GestureSystem>().AddGesture(this);
}

void Gesture::OnDisable() {
    if (Runtime* runtime = Runtime::Instance())
        if (GestureSystem* system = runtime->FindService<GestureSystem>()) system->RemoveGesture(this);
    Cancel();
}

void Gesture::SetState(GestureState state) {
    if (state == _state) return;
    _previousState = _state;
    _state = state;
    OnStateChanged(state);
    StateChanged.Invoke(this);
}

void Gesture::Cancel() {
    const bool underWay = _state == GestureState::Possible || _state == GestureState::Began ||
                          _state == GestureState::Changed;
    // The touches go first, so handlers of the changes below see none held; TouchEnded is not
    // called for them. A gesture under way passes through Cancelled to Idle, a finished one goes
    // straight to Idle.
    _touches.clear();
    if (underWay) SetState(GestureState::Cancelled);
    if (_state != GestureState::Idle) SetState(GestureState::Idle);
}

void Gesture::AddTouch(const GestureTouch& touch) {
    // A gesture that ended with touches still held waits for them to go before a new run.
    if (IsFinished(_state) && !_touches.empty()) return;
    if (IsFinished(_state)) SetState(GestureState::Idle);
    _touches.push_back(touch);
    RefreshScreenPosition();
    // A joining touch shifts the mean, which must not look like movement: with one touch at x 0
    // and a new one at 100 the mean goes from 0 to 50, and both points become 50.
    _previousScreenPosition = _screenPosition;
    TouchBegan(_touches.back());
}

bool Gesture::UpdateTouch(int id, const Vector2& position) {
    for (GestureTouch& touch : _touches) {
        if (touch.id != id) continue;
        touch.previousPosition = touch.position;
        if (position == touch.position) return false;
        touch.position = position;
        _moved = true;
        return true;
    }
    return false;
}

void Gesture::MovedThisFrame() {
    _moved = false;
    _previousScreenPosition = _screenPosition;
    RefreshScreenPosition();
    TouchesMoved();
    // A touch that did not move this frame has no step of its own.
    for (GestureTouch& touch : _touches) touch.previousPosition = touch.position;
}

bool Gesture::RemoveTouch(int id, bool cancelled) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [id](const GestureTouch& t) { return t.id == id; });
    if (it == _touches.end()) return false;
    // Copied because erase invalidates the iterator, while TouchEnded needs the touch after it has
    // left the list.
    GestureTouch touch = *it;
    _touches.erase(it);
    // Moving the mean to the remaining touches now lets the next MovedThisFrame start from it, so
    // the lift adds no step.
    if (!_touches.empty()) RefreshScreenPosition();
    TouchEnded(touch, cancelled);
    if (_touches.empty()) {
        AllTouchesEnded();
        if (IsFinished(_state)) SetState(GestureState::Idle);
    }
    return true;
}

void Gesture::RefreshScreenPosition() {
    if (_touches.empty()) return;
    Vector2 sum;
    for (const GestureTouch& touch : _touches) sum += touch.position;
    _screenPosition = sum / static_cast<float>(_touches.size());
}

} // namespace Engine
