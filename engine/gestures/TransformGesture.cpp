/*
 * Turns finger movement into world-space translation and a scale ratio. A touch makes the gesture
 * Possible, and TouchesMoved gathers movement until it passes the threshold, then publishes a
 * fresh delta on each step. Lifting the last finger settles the outcome in AllTouchesEnded, and
 * OnStateChanged turns the start and the normal end into events.
 */
#include "engine/gestures/TransformGesture.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Engine {

Vector3 TransformGesture::ToWorld(const Vector2& screen) const {
    Camera* camera = ActiveTouches().empty() ? nullptr : ActiveTouches().front().camera.Get();
    // Without a camera, screen pixels serve directly as world units.
    if (!camera) return Vector3(screen.x, screen.y, 0.0f);
    const Transform* view = camera->GetTransform();
    // Depth is measured along the camera's forward axis, not as straight distance: a camera at z
    // -10 looking along +z sees an object at z 0 at depth 10, however far it is to the side.
    float depth = Vector3::Dot(GetTransform()->Position() - view->Position(), view->Forward());
    // A perspective view has no usable point at or behind the eye, so the depth is held at the
    // near plane.
    if (!camera->Orthographic() && depth <= camera->NearClipPlane()) depth = camera->NearClipPlane();
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
}

float TransformGesture::Span(bool previous) const {
    const auto& touches = ActiveTouches();
    // Zero stands for "no pinch"; TouchesMoved tests for it before dividing.
    if (touches.size() < 2) return 0.0f;
    Vector2 a = previous ? touches[0].previousPosition : touches[0].position;
    Vector2 b = previous ? touches[1].previousPosition : touches[1].position;
    return Vector2::Distance(a, b);
}

void TransformGesture::TouchBegan(const GestureTouch&) {
    if (State() == GestureState::Idle) {
        _pendingMove = Vector2();
        _pendingSpan = 0.0f;
        _cancelledEnd = false;
        SetState(GestureState::Possible);
    }
}

void TransformGesture::TouchesMoved() {
    if (State() != GestureState::Possible && State() != GestureState::Began && State() != GestureState::Changed) return;
    const bool scaling = (static_cast<int>(_type) & static_cast<int>(TransformType::Scaling)) != 0;
    const bool translating = (static_cast<int>(_type) & static_cast<int>(TransformType::Translation)) != 0;
    Vector2 screenMove = ScreenPosition() - PreviousScreenPosition();
    float previousSpan = Span(true), span = Span(false);

    if (State() == GestureState::Possible) {
        // Steps add up as vectors, so going back undoes progress: 4 pixels right and 3 left leave
        // 1. With the default threshold of 5, two steps of 3 the same way make 6 and begin the
        // gesture.
        _pendingMove += screenMove;
        if (scaling && previousSpan > 0.0f) _pendingSpan += span - previousSpan;
        bool moved = translating && _pendingMove.Magnitude() > _threshold;
        bool pinched = scaling && std::fabs(_pendingSpan) > _threshold;
        if (!moved && !pinched) return;
        SetState(GestureState::Began);
    }

    // Covers this step only; movement gathered before the gesture began is not added.
    _deltaPosition = translating ? ToWorld(ScreenPosition()) - ToWorld(PreviousScreenPosition()) : Vector3();
    // A ratio, so steps combine by multiplying: a span going from 100 to 104 pixels gives 1.04.
    _deltaScale = (scaling && previousSpan > 0.0f && span > 0.0f) ? span / previousSpan : 1.0f;
    SetState(GestureState::Changed);
    Transformed.Invoke(this);
}

void TransformGesture::TouchEnded(const GestureTouch&, bool cancelled) {
    if (cancelled) _cancelledEnd = true;
}

// A gesture still Possible never passed the threshold, so it fails without having raised a start
// event.
void TransformGesture::AllTouchesEnded() {
    if (State() == GestureState::Began || State() == GestureState::Changed)
        SetState(_cancelledEnd ? GestureState::Cancelled : GestureState::Ended);
    else if (State() == GestureState::Possible)
        SetState(GestureState::Failed);
}

void TransformGesture::OnStateChanged(GestureState state) {
    if (state == GestureState::Began) {
        TransformStarted.Invoke(this);
    } else if (state == GestureState::Ended) {
        // A cancelled drag (input locked, gesture switched off) ends without this event.
        TransformCompleted.Invoke(this);
    }
}

} // namespace Engine
