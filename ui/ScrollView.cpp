/*
 * Scrolls a content rect by drag, with a glide after release and an elastic margin that closes
 * afterwards. Gesture events go to this view and to its parent view: both are started and
 * completed, but each move reaches at most one of them, chosen by the first direction of the drag.
 * Completion fixes where the glide ends, and Update then plays it and closes the margin. ScrollTo
 * and ResetContentPosition move the content through a coroutine instead. _inertiaProgress at 1 or
 * above means no glide, and _elasticityValue scales the margin from full at 1 to none at 0.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "animation/eases/EaseEquations.h"
#include "engine/core/Log.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"

// ------------------------------------------------------------------------------------
// Building
// ------------------------------------------------------------------------------------

namespace {
// The side of the view's drag area: larger than any screen, so a drag starts anywhere.
constexpr float FILLING_DRAG_AREA = 8000.0f;
} // namespace

ScrollView* ScrollView::CreateFilling(Engine::Transform* parent, const char* name) {
    Engine::GameObject* view = Engine::GameObject::CreateUI(name);
    view->GetTransform()->SetParent(parent, false);
    auto* area = dynamic_cast<Engine::RectTransform*>(view->GetTransform());
    area->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    area->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    area->SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
    auto* dragArea = view->AddComponent<Engine::BoxCollider2D>();
    dragArea->SetSize(Engine::Vector2(FILLING_DRAG_AREA, FILLING_DRAG_AREA));
    dragArea->SetIsTrigger(true);
    auto* gesture = view->AddComponent<Engine::TransformGesture>();
    gesture->SetType(Engine::TransformType::Translation);
    Engine::GameObject* content = Engine::GameObject::CreateUI("Content");
    content->GetTransform()->SetParent(view->GetTransform(), false);
    // The view is switched off before the ScrollView is added and stays off, so the fields are set
    // first and the caller has to activate it.
    view->SetActive(false);
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->_transformGesture = gesture;
    scroll->_content = dynamic_cast<Engine::RectTransform*>(content->GetTransform());
    scroll->_workingArea = area;
    scroll->_axis = Engine::Vector3(0.0f, 1.0f, 0.0f);
    scroll->_inertia = 1.0f;
    return scroll;
}

// ------------------------------------------------------------------------------------
// Gesture routing
// ------------------------------------------------------------------------------------

void ScrollView::Awake() {
    if (!_transformGesture) _transformGesture = GetComponent<Engine::TransformGesture>();
    if (Engine::TransformGesture* gesture = _transformGesture.Get()) {
        gesture->TransformStarted.Add({this, &ScrollView::GestureStarted});
        gesture->Transformed.Add({this, &ScrollView::GestureTransformed});
        gesture->TransformCompleted.Add({this, &ScrollView::GestureCompleted});
        _subscribed = true;
    }
}

void ScrollView::OnDestroy() {
    Engine::TransformGesture* gesture = _transformGesture.Get();
    if (!_subscribed || !gesture) return;
    gesture->TransformStarted.Remove({this, &ScrollView::GestureStarted});
    gesture->Transformed.Remove({this, &ScrollView::GestureTransformed});
    gesture->TransformCompleted.Remove({this, &ScrollView::GestureCompleted});
}

void ScrollView::GestureStarted(Engine::Gesture*) {
    // Both views are reset, since the first move that decides between them hasn't come yet.
    OnTransformStarted(this);
    OnTransformStarted(parent.Get());
}

void ScrollView::GestureTransformed(Engine::Gesture*) {
    Engine::TransformGesture* gesture = _transformGesture.Get();
    if (!gesture) return;
    // The first non-zero step decides for the whole drag, until completion clears it. A step of
    // (5, 2) is horizontal, so a view whose Horizontal() is false passes the drag to its parent;
    // equal parts count as vertical.
    if (_firstMove.x == 0.0f && _firstMove.y == 0.0f) {
        _firstMove = Engine::Vector2(gesture->DeltaPosition().x, gesture->DeltaPosition().y);
    }
    const bool mostlyHorizontal = std::fabs(_firstMove.x) > std::fabs(_firstMove.y);
    const bool mine = mostlyHorizontal ? Horizontal() : Vertical();
    OnTransformed(mine ? this : parent.Get(), gesture);
}

void ScrollView::GestureCompleted(Engine::Gesture*) {
    // A view that got no moves has only zero steps stored, so without Snapping its glide covers no
    // distance.
    OnTransformCompleted(this);
    OnTransformCompleted(parent.Get());
    _firstMove = Engine::Vector2();
}

// ------------------------------------------------------------------------------------
// Gesture steps
// ------------------------------------------------------------------------------------

void ScrollView::OnTransformStarted(ScrollView* view) {
    if (!view) return;
    // A touch takes over at once: a coroutine move and a running glide both end here.
    view->StopAllCoroutines();
    view->_inertiaProgress = 1.0f;
    view->_lastIdx = 0;
    std::fill(std::begin(view->_lastMoves), std::end(view->_lastMoves), Engine::Vector2());
    view->_transformCompleted = false;
    view->_elasticityValue = 1.0f;
}

void ScrollView::OnTransformed(ScrollView* view, Engine::TransformGesture* gesture) {
    if (!view || !gesture) return;
    const Engine::Vector3& delta = gesture->DeltaPosition();
    view->_transformValue = Engine::Vector3(delta.x * view->_axis.x, delta.y * view->_axis.y, delta.z * view->_axis.z);
    // Only the first five slots are written; the average still divides by all seven.
    view->_lastMoves[view->_lastIdx] = Engine::Vector2(view->_transformValue.x, view->_transformValue.y);
    if (++view->_lastIdx == 5) view->_lastIdx = 0;
    if (Engine::RectTransform* content = view->_content.Get()) {
        content->SetPosition(content->Position() + view->_transformValue);
    }
    view->ClampPosition();
}

void ScrollView::OnTransformCompleted(ScrollView* view) {
    if (!view) return;
    view->_transformCompleted = true;
    Engine::Vector2 sum;
    for (const Engine::Vector2& move : view->_lastMoves) sum = sum + move;
    const Engine::Vector2 average = sum / static_cast<float>(MOVES);
    Engine::RectTransform* content = view->_content.Get();
    view->_inertiaStartPos = content ? content->LocalPosition() : Engine::Vector3();
    // _inertiaDelta is the whole distance of the glide, not a speed. Five steps of 7 sum to 35,
    // average 5 over the seven slots, and with _inertia 1 the content glides 5 further.
    view->_inertiaDelta = Engine::Vector3(average.x * view->_inertia, average.y * view->_inertia, 0.0f);
    if (view->Snapping) {
        // Snapping is given the point where the glide would end and returns the one where it is to
        // end; the start is subtracted again to get a distance.
        view->_inertiaDelta = view->Snapping(view->_inertiaStartPos + view->_inertiaDelta) - view->_inertiaStartPos;
    }
    view->_inertiaProgress = 0.0f;
}

// ------------------------------------------------------------------------------------
// Frame, bounds and glides
// ------------------------------------------------------------------------------------

void ScrollView::Update() {
    Engine::RectTransform* content = _content.Get();
    if (_inertiaProgress < 1.0f && content) {
        // The factor 0.5 makes the glide last 2 seconds.
        _inertiaProgress += Engine::Time::DeltaTime() * 0.5f;
        const float p = _inertiaProgress;
        content->SetLocalPosition(Engine::Vector3(Ease::Expo::EaseOut(p, _inertiaStartPos.x, _inertiaDelta.x, 1.0f),
                                                  Ease::Expo::EaseOut(p, _inertiaStartPos.y, _inertiaDelta.y, 1.0f),
                                                  0.0f));
    }
    if (_transformCompleted) {
        if (Snapping) {
            _elasticityValue = 0.0f;
            return;
        }
        if (_elasticityValue > 0.0f) {
            const float v = _elasticityValue;
            // The margin shrinks by a share of itself each frame: with a factor of 10 and frames
            // of 0.02 s it goes 1, 0.8, 0.64. That would only approach zero, hence the cut-off
            // below, after which the clamp is applied one last time with no margin.
            _elasticityValue = v - v * _elasticityFactor * Engine::Time::DeltaTime();
            if (_elasticityValue < 0.000001f) _elasticityValue = 0.0f;
            ClampPosition();
        }
        return;
    }
    if (!Snapping) ClampPosition();
}

Engine::Vector2 ScrollView::MaxOffset() const {
    Engine::RectTransform* content = _content.Get();
    Engine::RectTransform* area = _workingArea.Get();
    if (!content || !area) return Engine::Vector2();
    const Engine::Rect c = content->GetRect();
    const Engine::Rect a = area->GetRect();
    // Content centred in the area can move half of its excess either way: 1000 against 600 gives
    // 200. The height difference may come out negative for short content; ClampPosition raises
    // that to zero, while ResetContentPosition uses it as it is.
    const float x = std::max(c.width - a.width, 0.0f);
    const float y = c.height - a.height;
    return Engine::Vector2(x * 0.5f * _axis.x, y * 0.5f * _axis.y);
}

void ScrollView::ClampPosition() {
    Engine::RectTransform* content = _content.Get();
    if (!content) return;
    const Engine::Vector2 offset = MaxOffset();
    const float allowance = _elasticity * Engine::Mathf::Clamp01(_elasticityValue);
    auto clamp = [allowance](float value, float maxOffset) {
        // With a maximum of 200, _elasticity 50 and _elasticityValue 0.5 the position is held
        // within -225 to 225.
        const float limit = std::max(maxOffset, 0.0f) + allowance;
        return value > limit ? limit : (value < -limit ? -limit : value);
    };
    const Engine::Vector3& local = content->LocalPosition();
    content->SetLocalPosition(Engine::Vector3(clamp(local.x, offset.x), clamp(local.y, offset.y), 0.0f));
}

void ScrollView::ScrollTo(float position) {
    const float range = MaxOffset().x;
    const float c = std::clamp(position, -std::fabs(range), std::fabs(range));
    Engine::RectTransform* content = _content.Get();
    if (!content) return;
    const Engine::Vector3& local = content->LocalPosition();
    // The content moves against the requested position: with a range of 200, ScrollTo(300) is cut
    // to 200 and moves the content to x -200.
    StartCoroutine(GoToPosition(Engine::Vector3(-c, local.y, local.z)));
}

void ScrollView::ResetContentPosition() {
    const Engine::Vector2 offset = MaxOffset();
    StartCoroutine(GoToPosition(Engine::Vector3(offset.x, offset.y, 0.0f)));
}

// The position is taken by value because the coroutine outlives the call that started it.
Engine::Routine ScrollView::GoToPosition(Engine::Vector3 position) {
    constexpr float duration = 1.0f;
    Engine::RectTransform* start = _content.Get();
    if (!start) co_return;
    const Engine::Vector3 from = start->LocalPosition();
    const Engine::Vector3 delta = position - from;
    float t = 0.0f;
    while (t < 1.0f) {
        t += Engine::Time::DeltaTime() / duration;
        // Fetched again after each wait, as the content may have been destroyed in the meantime.
        Engine::RectTransform* content = _content.Get();
        if (!content) co_return;
        content->SetLocalPosition(Engine::Vector3(Ease::Sine::EaseInOut(t, from.x, delta.x, 1.0f),
                                                  Ease::Sine::EaseInOut(t, from.y, delta.y, 1.0f),
                                                  content->LocalPosition().z));
        co_await Engine::NextFrame{};
    }
}

void ScrollView::Stop() {
    StopAllCoroutines();
    _inertiaProgress = 1.0f;
}

// Puts the view in the state after a release but starts no glide, so without Snapping Update
// closes the margin again and brings the content within its limits.
void ScrollView::Correct() {
    _lastIdx = 0;
    std::fill(std::begin(_lastMoves), std::end(_lastMoves), Engine::Vector2());
    _elasticityValue = 1.0f;
    _transformCompleted = true;
}

// ------------------------------------------------------------------------------------
// ScrollViewContent
// ------------------------------------------------------------------------------------

void ScrollViewContent::OnRectTransformDimensionsChange() {
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    Engine::Transform* parentTransform = GetTransform()->Parent();
    const std::string parentName = parentTransform ? parentTransform->GetGameObject()->Name() : std::string();
    const Engine::Rect r = rect->GetRect();
    // Logs for example "View: (300.00, 50.00)", with an empty name when there is no parent.
    Engine::Debug::LogFormat("{0}: {1}", parentName, "(" + Engine::Format("{0:F2}, {1:F2}", r.width, r.height) + ")");
}
