/*
 * Refits the collider after each inset change, dimension change or Reset. Refit computes size and
 * offset afresh from the rect, so repeated calls do not accumulate. Assigning Transform or
 * Collider directly does not trigger it.
 */
#include "ui/BoxCollider2dScaler.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/RectTransform.h"

void BoxCollider2dScaler::SetLeft(float value) {
    _left = value;
    Refit();
}

void BoxCollider2dScaler::SetTop(float value) {
    _top = value;
    Refit();
}

void BoxCollider2dScaler::SetRight(float value) {
    _right = value;
    Refit();
}

void BoxCollider2dScaler::SetBottom(float value) {
    _bottom = value;
    Refit();
}

void BoxCollider2dScaler::Reset() {
    if (!Transform) Transform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (!Collider) Collider = GetComponent<Engine::BoxCollider2D>();
    _left = _top = _right = _bottom = 0.0f;
    Refit();
}

void BoxCollider2dScaler::OnRectTransformDimensionsChange() {
    Behaviour::OnRectTransformDimensionsChange();
    Refit();
}

void BoxCollider2dScaler::Refit() {
    Engine::RectTransform* rect = Transform.Get();
    Engine::BoxCollider2D* collider = Collider.Get();
    if (!rect || !collider) return;
    // The insets change a local copy. A 100 by 50 rect at (-50, -25) with left 10 and bottom 5
    // becomes 90 by 45 at (-40, -20), so the offset is (5, 2.5).
    Engine::Rect r = rect->GetRect();
    r.x += _left;
    r.y += _bottom;
    r.width -= _left + _right;
    r.height -= _top + _bottom;
    collider->SetSize(Engine::Vector2(r.width, r.height));
    collider->SetOffset(r.Center());
}
