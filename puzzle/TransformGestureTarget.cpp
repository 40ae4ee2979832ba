/*
 * Turns drag-and-pinch and tap gestures into changes of the view's local scale and position. Start
 * subscribes the handlers, which pass each gesture phase on to OnTransformGesture and each tap's
 * screen position to OnTap. Drags and inertia move the view first and then call ClampPosition,
 * which softens any overshoot, while taps run tweens that bypass that limit. A drag's last
 * movement is kept in `_prevDetlaPos` until the release, where it feeds the inertia coroutine.
 */
#include "puzzle/TransformGestureTarget.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Union.h"
#include "engine/gestures/PressGesture.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/core/Game.h"
#include "ui/Background.h"

namespace {

// The decay counts per frame, not per second: a movement of 10 falls below the stop value after 46
// frames, whatever the frame rate.
constexpr float kInertiaDecay = 0.86f;
constexpr float kInertiaStop = 0.01f;
constexpr float kZoomInTime = 1.0f;
constexpr float kZoomOutTime = 0.25f;
// A tap zooms in while the view is at least this far below its largest zoom.
constexpr float kZoomInMargin = 0.5f;

// The registered game root, without making one.
Game* RegisteredGame() {
    // Null during shutdown, so callers must check the result before they use it.
    return Game::IsShuttingDown() ? nullptr : Game::Instance();
}

} // namespace

void TransformGestureTarget::Start() {
    (void)Background::Instance();
    _scaled = false;
    _moved = false;
    // Dropping earlier subscriptions first keeps a repeated Start from registering the same
    // handler twice, which would apply each movement twice.
    Unsubscribe();
    if (Engine::TransformGesture* touch = Touch.Get()) {
        touch->TransformStarted.Add({this, &TransformGestureTarget::OnTouchStarted});
        touch->Transformed.Add({this, &TransformGestureTarget::OnTouchTransformed});
        touch->TransformCompleted.Add({this, &TransformGestureTarget::OnTouchCompleted});
        _subscribedTouch = touch;
    }
    if (Engine::TapGesture* tap = Tap.Get()) {
        tap->Tapped.Add({this, &TransformGestureTarget::OnTapped});
        _subscribedTap = tap;
    }
}

void TransformGestureTarget::OnDestroy() { Unsubscribe(); }

void TransformGestureTarget::Unsubscribe() {
    // Works from the remembered gestures, not from Touch and Tap, because those public fields may
    // have been reassigned since Start. Clearing the references afterwards makes a second call do
    // nothing.
    if (Engine::TransformGesture* touch = _subscribedTouch.Get()) {
        touch->TransformStarted.Remove({this, &TransformGestureTarget::OnTouchStarted});
        touch->Transformed.Remove({this, &TransformGestureTarget::OnTouchTransformed});
        touch->TransformCompleted.Remove({this, &TransformGestureTarget::OnTouchCompleted});
    }
    if (Engine::TapGesture* tap = _subscribedTap.Get()) tap->Tapped.Remove({this, &TransformGestureTarget::OnTapped});
    _subscribedTouch = nullptr;
    _subscribedTap = nullptr;
}

void TransformGestureTarget::OnTouchStarted(Engine::Gesture*) {
    OnTransformGesture(TransformGestureState::Began, Engine::Vector3(), 1.0f);
}

void TransformGestureTarget::OnTouchTransformed(Engine::Gesture*) {
    if (Engine::TransformGesture* touch = Touch.Get())
        OnTransformGesture(TransformGestureState::Changed, touch->DeltaPosition(), touch->DeltaScale());
}

void TransformGestureTarget::OnTouchCompleted(Engine::Gesture*) {
    if (Engine::TransformGesture* touch = Touch.Get())
        OnTransformGesture(TransformGestureState::Ended, touch->DeltaPosition(), touch->DeltaScale());
}

void TransformGestureTarget::OnTapped(Engine::Gesture* gesture) {
    if (gesture) OnTap(gesture->ScreenPosition());
}

// A view with no collider set accepts input. The check runs for every phase, so a collider
// disabled in mid-drag also suppresses the release, with its inertia and events.
bool TransformGestureTarget::AcceptsInput() const {
    const Engine::Behaviour* collider = Collider.Get();
    return !collider || collider->Enabled();
}

void TransformGestureTarget::ClampValue(float& f, float min, float max) {
    // Halving the excess instead of cutting it off gives the soft edge: with max 106, a value of
    // 126 becomes 116, then 111 on the next call. It approaches the limit over repeated calls, and
    // a value within the range is untouched.
    if (f > max) f = (max + f) * 0.5f;
    else if (f < min) f = (f + min) * 0.5f;
}

float TransformGestureTarget::ScreenWidth() const {
    if (const Engine::Camera* camera = ViewCamera.Get()) {
        const Engine::Vector3 min = camera->ViewportToWorldPoint(Engine::Vector3(0.0f, 0.0f, 0.0f));
        const Engine::Vector3 max = camera->ViewportToWorldPoint(Engine::Vector3(1.0f, 1.0f, 0.0f));
        return std::fabs(max.x - min.x);
    }
    const Game* game = RegisteredGame();
    // With neither a camera nor a game the width is 0, which leaves ClampPosition a flat limit of
    // 100.
    return game ? game->ScreenCoords().width : 0.0f;
}

void TransformGestureTarget::ClampPosition() {
    Engine::Transform* view = GetTransform();
    // For a width of 10 at scale 2 the limit is 10 * 0.3 * 2 + 100 = 106 on either side of the
    // centre. The width serves for y as well as x.
    const float limit = ScreenWidth() * 0.3f * view->LocalScale().x + 100.0f;
    Engine::Vector3 position = view->LocalPosition();
    ClampValue(position.x, -limit, limit);
    ClampValue(position.y, -limit, limit);
    view->SetLocalPosition(position);
}

void TransformGestureTarget::OnTransformGesture(TransformGestureState state, const Engine::Vector3& deltaPosition, float deltaScale) {
    if (!AcceptsInput()) return;
    Engine::Transform* view = GetTransform();
    switch (state) {
    case TransformGestureState::Began:
        // A running tap zoom would otherwise keep writing scale and position against the finger.
        Tween::TransformTargetExtension::StopAllTweens(view);
        break;
    case TransformGestureState::Changed: {
        _prevDetlaPos = deltaPosition;
        // The inner max keeps the upper bound from falling below 1, since std::clamp is undefined
        // when its bounds are reversed. From scale 3 a factor of 1.5 gives 4.5, held to 4 with the
        // default MaxScale.
        const float scale = std::clamp(view->LocalScale().x * deltaScale, 1.0f, std::max(1.0f, MaxScale));
        view->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
        view->SetLocalPosition(view->LocalPosition() + deltaPosition);
        // Must follow the scale change, because the pan limit is computed from the new scale.
        ClampPosition();
        // Both flags stay set until Start runs again, so after one pinch every later accepted
        // release raises OnScaled too, even for a pure drag.
        if (deltaScale != 1.0f) _scaled = true;
        if (deltaPosition != Engine::Vector3()) _moved = true;
        break;
    }
    case TransformGestureState::Ended: {
        // Two inertia coroutines at once would both add their movement to the view, so the earlier
        // one ends first.
        if (_inertion) {
            StopCoroutine(_inertion);
            _inertion = {};
        }
        // The result weighs the last drag movement at 0.95 and the release's own at 0.05, so a
        // release that reports no movement still glides: a previous 10 and a final 0 give 9, then
        // a force of 9.5.
        const Engine::Vector3 blended = deltaPosition * 0.1f + _prevDetlaPos * 0.9f;
        const Engine::Vector3 force = (blended + _prevDetlaPos) * 0.5f;
        _inertion = StartCoroutine(Inertion(force));
        if (_scaled) OnScaled.Invoke();
        if (_moved) OnMoved.Invoke();
        break;
    }
    }
}

Engine::Routine TransformGestureTarget::Inertion(Engine::Vector3 force) {
    while (std::fabs(force.x) > kInertiaStop || std::fabs(force.y) > kInertiaStop) {
        // Decay comes before the move, so a force of 9.5 first shifts the view by 8.17. The pull
        // back towards the limit runs only as long as this loop does.
        force *= kInertiaDecay;
        Engine::Transform* view = GetTransform();
        view->SetLocalPosition(view->LocalPosition() + force);
        ClampPosition();
        co_await Engine::NextFrame();
    }
    _inertion = {};
}

void TransformGestureTarget::OnTap(const Engine::Vector2& screenPosition) {
    if (!AcceptsInput()) return;
    Engine::Transform* view = GetTransform();
    Tween::TransformTargetExtension::StopAllTweens(view);

    Engine::Camera* camera = ViewCamera.Get();
    if (!camera)
        if (Game* game = RegisteredGame()) camera = game->WorldCamera.Get();
    const Engine::Vector3 tapped = camera ? camera->ScreenToWorldPoint(Engine::Vector3(screenPosition.x, screenPosition.y, 0.0f))
                                          : Engine::Vector3(screenPosition.x, screenPosition.y, 0.0f);
    // Only x and y follow the finger: the depth between camera and view is no offset.
    Engine::Vector3 offset = view->Position() - tapped;
    // With the default MaxScale of 4, a tap at scale 3.5 still zooms in, while one at 3.6 leaves
    // only 0.4 and zooms out.
    offset.z = 0.0f;
    const float d = MaxScale - view->LocalScale().x;

    std::shared_ptr<Tween::TweenInterval> zoom;
    if (d >= kZoomInMargin) {
        // The shift keeps the tapped point under the finger when zooming from scale 1 under an
        // unscaled parent: a point 2 right of the centre lands at 8 at scale 4, and the offset of
        // -2 times 3 brings it back to 2. X | Y leaves the depth scale alone.
        zoom = std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::Union>(
            std::make_shared<Tween::ScaleTo>(Engine::Vector3(MaxScale, MaxScale, MaxScale), kZoomInTime, Tween::Axes::X | Tween::Axes::Y),
            std::make_shared<Tween::PositionBy>(offset * d, kZoomInTime, Engine::Space::Self)));
    } else {
        zoom = std::make_shared<Tween::Union>(std::make_shared<Tween::ScaleTo>(1.0f, kZoomOutTime, Tween::Axes::All),
                                              std::make_shared<Tween::PositionTo>(Engine::Vector3(), kZoomOutTime, Engine::Space::Self));
    }
    Tween::TransformTargetExtension::RunTween(view, zoom);
}
