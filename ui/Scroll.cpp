/*
 * Drives a rect's local position from a drag and then from a glide, both expressed as
 * _startedPosition plus _offsetAbsolute. Began records the start, each Transformed event
 * recomputes the whole offset, and Ended turns the latest steps into a speed that Update spends
 * frame by frame. When a border is passed, the corrections change those two values rather than the
 * final position, so the next step goes on from corrected ones. _bounceTime holds one clock per
 * axis, and zero there means that the axis isn't bouncing.
 */
#include "ui/Scroll.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/TransformTargetExtension.h"
#include "common/helpers/Help.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"

namespace {

constexpr float kBounceStart = 0.000001f;

// t / duration clamped to 0..1; a duration that is not above 0 counts as over.
float Progress(float t, float duration) { return duration > 0.0f ? Engine::Mathf::Clamp01(t / duration) : 1.0f; }

} // namespace

void Scroll::SetElasticDrag(float value) { _elasticDrag = Engine::Mathf::Clamp(value, 1.0f, 10.0f); }

Engine::Vector2 Scroll::ScreenSize() const {
    const Engine::RectTransform* rect = _transform.Get();
    if (!rect) return Engine::Vector2();
    const Engine::Rect r = rect->GetRect();
    return Engine::Vector2(r.width, r.height);
}

// The rect is centred, so the position may move half the excess size either way, shifted by the
// borders' own offset. With Borders 1000 high at y 0 and a screen 600 high, BorderTop is -200 and
// BorderBottom is 200.
float Scroll::BorderTop() const { return -(Borders.height - ScreenSize().y) / 2.0f - Borders.y; }
float Scroll::BorderBottom() const { return (Borders.height - ScreenSize().y) / 2.0f - Borders.y; }
float Scroll::BorderLeft() const { return (Borders.width - ScreenSize().x) / 2.0f - Borders.x; }
float Scroll::BorderRight() const { return -(Borders.width - ScreenSize().x) / 2.0f - Borders.x; }

Engine::Vector2 Scroll::LocalPosition() const {
    const Engine::Vector3 p = GetTransform()->LocalPosition();
    return Engine::Vector2(p.x, p.y);
}

void Scroll::SetLocalPosition(const Engine::Vector2& position) {
    GetTransform()->SetLocalPosition(Engine::Vector3(position.x, position.y, 0.0f));
}

void Scroll::JumpTo(const Engine::Vector2& position, bool animate) {
    const float x = Engine::Mathf::Clamp(position.x, BorderRight(), BorderLeft());
    const float y = Engine::Mathf::Clamp(position.y, BorderTop(), BorderBottom());
    Engine::Transform* transform = GetTransform();
    Tween::TransformTargetExtension::StopAllTweens(transform);
    if (animate) {
        auto move = std::make_shared<Tween::PositionTo>(Engine::Vector3(x, y, 0.0f), 1.0f, Engine::Space::Self, Tween::Axes::All);
        Tween::TransformTargetExtension::RunTween(transform, std::make_shared<Tween::EaseExponentialOut>(move));
    } else {
        SetLocalPosition(Engine::Vector2(x, y));
    }
}

void Scroll::Awake() {
    _gesture = GetComponent<Engine::TransformGesture>();
    if (Engine::TransformGesture* gesture = _gesture.Get()) gesture->SetType(Engine::TransformType::Translation);
    _transform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (Engine::RectTransform* rect = _transform.Get()) {
        // Anchors at the parent's corners with zero offsets make the rect fill its parent, so
        // ScreenSize is the parent's size. The centred pivot is what the symmetric border formulas
        // count on.
        rect->SetAnchorMin(Engine::Vector2(0, 0));
        rect->SetAnchorMax(Engine::Vector2(1, 1));
        rect->SetPivot(Engine::Vector2(0.5f, 0.5f));
        rect->SetOffsetMin(Engine::Vector2(0, 0));
        rect->SetOffsetMax(Engine::Vector2(0, 0));
    }
    std::fill(std::begin(_lastOffsets), std::end(_lastOffsets), Engine::Vector2());
    _lastOffsetIdx = 0;
}

// The engine's gesture raises its state change once per state, so each step of a drag
// arrives through Transformed instead.
void Scroll::Start() {
    if (Engine::TransformGesture* gesture = _gesture.Get()) {
        gesture->StateChanged.Add({this, &Scroll::OnStateChanged});
        gesture->Transformed.Add({this, &Scroll::OnTransformed});
    }
}

void Scroll::OnDestroy() {
    if (Engine::TransformGesture* gesture = _gesture.Get()) {
        gesture->StateChanged.Remove({this, &Scroll::OnStateChanged});
        gesture->Transformed.Remove({this, &Scroll::OnTransformed});
    }
}

Engine::Vector2 Scroll::TouchPoint() const {
    const Engine::TransformGesture* gesture = _gesture.Get();
    if (!gesture) return Engine::Vector2();
    Engine::Camera* camera = nullptr;
    if (Game* game = Game::Registered()) camera = game->WorldCamera.Get();
    // Without the game's world camera (a scene of its own), the camera the touch came through.
    if (!camera && !gesture->ActiveTouches().empty()) camera = gesture->ActiveTouches().front().camera.Get();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return Engine::Vector2();
    const Engine::Vector2 screen = gesture->ScreenPosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, 0.0f));
    Engine::Vector2 point(world.x, world.y);
    // Zeroing the idle axis here keeps its finger movement out of the drag and of the glide speed.
    if (ActiveAxis == Axis::X) point.y = 0.0f;
    if (ActiveAxis == Axis::Y) point.x = 0.0f;
    return point;
}

void Scroll::OnStateChanged(Engine::Gesture* sender) {
    switch (sender->State()) {
    case Engine::GestureState::Began: {
        _startedPosition = LocalPosition();
        _currentPoint = _prevPoint = _startedPoint = TouchPoint();
        _underInertia = false;
        _bounceTime = Engine::Vector2();
        // Steps left from an earlier drag would otherwise count in this one's release speed.
        std::fill(std::begin(_lastOffsets), std::end(_lastOffsets), Engine::Vector2());
        _lastOffsetIdx = 0;
        break;
    }
    case Engine::GestureState::Ended:
        OnEnded();
        break;
    default:
        break;
    }
}

void Scroll::OnTransformed(Engine::Gesture*) {
    _prevPoint = _currentPoint;
    _currentPoint = TouchPoint();
    // The offset is taken from the start of the drag, not added up step by step, so the
    // corrections below work on the finger's full travel.
    const Engine::Vector2 moved = _currentPoint - _startedPoint;
    const Engine::Vector3 local = GetTransform()->InverseTransformVector(Engine::Vector3(moved.x, moved.y, 0.0f));
    _offsetAbsolute = Engine::Vector2(local.x, local.y);
    if (Has(Axis::Y)) {
        const Engine::Vector2 p = _startedPosition + _offsetAbsolute;
        if (p.y > BorderBottom()) DragCorrection(1, BorderBottom(), true);
        else if (p.y < BorderTop()) DragCorrection(1, BorderTop(), false);
    }
    if (Has(Axis::X)) {
        const Engine::Vector2 p = _startedPosition + _offsetAbsolute;
        if (p.x > BorderLeft()) DragCorrection(0, BorderLeft(), true);
        else if (p.x < BorderRight()) DragCorrection(0, BorderRight(), false);
    }
    SetLocalPosition(_startedPosition + _offsetAbsolute);
    _lastOffsets[_lastOffsetIdx] = _currentPoint - _prevPoint;
    _lastOffsetIdx = (_lastOffsetIdx + 1) % RING;
}

void Scroll::OnEnded() {
    // The last step is stored here as well, and the mean then leaves out zero entries, so unused
    // slots of a short drag don't slow the glide. Steps of 2 and 4 leave 2, 4 and 4 in the ring,
    // which gives 10/3 per update.
    _lastOffsets[_lastOffsetIdx] = _currentPoint - _prevPoint;
    _lastOffsetIdx = (_lastOffsetIdx + 1) % RING;
    Engine::Vector2 sum;
    int moving = 0;
    for (const Engine::Vector2& offset : _lastOffsets) {
        sum += offset;
        if (offset != Engine::Vector2()) ++moving;
    }
    _offsetRelative = moving > 0 ? sum / static_cast<float>(moving) : Engine::Vector2();
    _startedPoint = Engine::Vector2();
    _inertiaTime = 0.0f;
    _underInertia = true;
}

void Scroll::DragCorrection(int axis, float limit, bool positive) {
    const float b = limit - _startedPosition[axis];
    const float c = _offsetAbsolute[axis];
    const float z = ElasticZone;
    // Finger travel beyond the border at which the whole elastic zone is shown.
    const float f = z * _elasticDrag;
    if (z == 0.0f) {
        // Without a zone the start shifts so that start plus offset lands on the limit, and a
        // finger turning back moves the content at once.
        _startedPosition[axis] += b - c;
        return;
    }
    const float hold = _elasticDrag > 1.0f ? (_elasticDrag - 1.0f) * z : 0.0f;
    if (positive) {
        if (c > b + f) {
            // Past that travel the start is shifted to take up the excess, and hold trims the
            // offset so that the position is the limit plus the zone. With limit 200, start 150,
            // zone 20, drag 3 and offset 130, b is 50 and f is 60; the start becomes 130, the
            // offset 90 and the position 220.
            _startedPosition[axis] += b - c + f;
            _offsetAbsolute[axis] -= hold;
        } else {
            _offsetAbsolute[axis] = b + Help::LerpOut(0.0f, z, (c - b) / f);
        }
    } else {
        if (c < b - f) {
            _startedPosition[axis] += b - c - f;
            _offsetAbsolute[axis] += hold;
        } else {
            _offsetAbsolute[axis] = b - Help::LerpOut(0.0f, z, (b - c) / f);
        }
    }
}

void Scroll::GlideCorrection(int axis, float limit, bool positive, Border border) {
    const float b = limit - _startedPosition[axis];
    float c = _offsetAbsolute[axis];
    if (c - b > ElasticZone) c = b + ElasticZone;
    const float diff = c - b;
    if (positive ? diff > 0.0f : diff < 0.0f) {
        _startedPosition[axis] = b + LocalPosition()[axis] - c;
        // From here on _offsetRelative holds the overshoot to be undone, no longer a speed per
        // update.
        _offsetRelative[axis] = diff;
        // A clock off zero keeps GlideAxis from testing the borders again, so one glide raises the
        // event once per axis at most.
        _bounceTime[axis] += kBounceStart;
        OnBorderReached.Invoke(this, border);
    } else {
        _offsetAbsolute[axis] = c;
    }
}

void Scroll::GlideAxis(int axis, float positiveLimit, float negativeLimit, Border positiveBorder, Border negativeBorder) {
    if (_bounceTime[axis] == 0.0f) {
        _offsetAbsolute[axis] += _offsetRelative[axis];
        const float p = _startedPosition[axis] + _offsetAbsolute[axis];
        if (p > positiveLimit) GlideCorrection(axis, positiveLimit, true, positiveBorder);
        else if (p < negativeLimit) GlideCorrection(axis, negativeLimit, false, negativeBorder);
        _offsetRelative[axis] *= 1.0f - Progress(_inertiaTime, InertiaTime);
    }
    // A separate test rather than an else, because the glide step above can start the bounce and
    // its first step belongs to the same update.
    if (_bounceTime[axis] != 0.0f) {
        // The return is linear: an overshoot of 10 with BounceTime 0.5 stands at 5 when the clock
        // reads 0.25.
        _offsetAbsolute[axis] = _offsetRelative[axis] * (1.0f - Progress(_bounceTime[axis], BounceTime));
        _bounceTime[axis] += Engine::Time::SmoothDeltaTime();
    }
}

void Scroll::Update() {
    if (!_underInertia) return;
    auto bouncing = [this](float clock) { return clock != 0.0f && !(clock > BounceTime); };
    // Both the glide time and any started bounce must have run out; a border hit late in the glide
    // still gets its full bounce.
    if (_inertiaTime > InertiaTime && !bouncing(_bounceTime.x) && !bouncing(_bounceTime.y)) {
        _underInertia = false;
        _inertiaTime = 0.0f;
        _bounceTime = Engine::Vector2();
        return;
    }
    if (Has(Axis::Y)) GlideAxis(1, BorderBottom(), BorderTop(), Border::Bottom, Border::Top);
    if (Has(Axis::X)) GlideAxis(0, BorderLeft(), BorderRight(), Border::Left, Border::Right);
    SetLocalPosition(_startedPosition + _offsetAbsolute);
    _inertiaTime += Engine::Time::SmoothDeltaTime();
}
