/*
 * Computes a rectangle from the parent's rectangle, the anchors, the pivot and the size delta each
 * time it is asked for; nothing but the last reported size is cached. The stored position is the
 * transform's local position, and the anchored position is derived from it by subtracting the
 * anchor reference. Setters that move that reference therefore read the anchored position first,
 * change their field and write the position back. Those that can alter the size finish with
 * CheckDimensions, which carries the change down to the child rects.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// GetRect of the parent asks its own parent in turn, so the cost grows with the depth of nested
// rects. Under no rect parent the empty result cancels the anchors and leaves the size delta as
// the full size.
Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return Rect(0, 0, 0, 0);
}

// The point between the two anchors that the pivot picks, in the parent's local space. With a
// parent from -200 to 200, anchors 0 and 1 and pivot 0.25, it lies at -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    Vector2 anchor(_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                   _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y);
    return Vector2(parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y);
}

Rect RectTransform::GetRect() const {
    Rect parent = ParentRect();
    // The anchors' share of the parent plus the size delta: a parent 400 wide, anchors 0 and 1 and
    // a delta of -20 give 380.
    float width = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    float height = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return Rect(-_pivot.x * width, -_pivot.y * height, width, height);
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector2 reference = AnchorReference();
    return Vector2(LocalPosition().x - reference.x, LocalPosition().y - reference.y);
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    Vector2 reference = AnchorReference();
    SetLocalPosition(Vector3(position.x + reference.x, position.y + reference.y, LocalPosition().z));
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    // Has to be read before the anchor changes, since it is measured from a reference the anchor
    // helps to place. Writing it back moves the rectangle along with its anchors.
    Vector2 anchored = AnchoredPosition();
    _anchorMin = anchor;
    SetAnchoredPosition(anchored);
    CheckDimensions();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    Vector2 anchored = AnchoredPosition();
    _anchorMax = anchor;
    SetAnchoredPosition(anchored);
    CheckDimensions();
}

// With the anchors apart the reference shifts with the pivot, so the local position is recomputed.
// Width and height don't depend on the pivot, hence no CheckDimensions.
void RectTransform::SetPivot(const Vector2& pivot) {
    Vector2 anchored = AnchoredPosition();
    _pivot = pivot;
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    Vector2 anchored = AnchoredPosition();
    _sizeDelta = size;
    SetAnchoredPosition(anchored);
    CheckDimensions();
}

Vector2 RectTransform::OffsetMin() const {
    Vector2 anchored = AnchoredPosition();
    return Vector2(anchored.x - _sizeDelta.x * _pivot.x, anchored.y - _sizeDelta.y * _pivot.y);
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 anchored = AnchoredPosition();
    return Vector2(anchored.x + _sizeDelta.x * (1 - _pivot.x), anchored.y + _sizeDelta.y * (1 - _pivot.y));
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    Vector2 change(offset.x - OffsetMin().x, offset.y - OffsetMin().y);
    Vector2 anchored = AnchoredPosition();
    _sizeDelta = Vector2(_sizeDelta.x - change.x, _sizeDelta.y - change.y);
    SetAnchoredPosition(Vector2(anchored.x + change.x * (1 - _pivot.x), anchored.y + change.y * (1 - _pivot.y)));
    CheckDimensions();
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    Vector2 change(offset.x - OffsetMax().x, offset.y - OffsetMax().y);
    Vector2 anchored = AnchoredPosition();
    _sizeDelta = Vector2(_sizeDelta.x + change.x, _sizeDelta.y + change.y);
    // The pivot takes only its share of the growth, which keeps the lower-left corner where it
    // was.
    SetAnchoredPosition(Vector2(anchored.x + change.x * _pivot.x, anchored.y + change.y * _pivot.y));
    CheckDimensions();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRect();
    Vector2 delta = _sizeDelta;
    // Solves GetRect for the size delta: 300 wide in a parent of 400 with anchors 0.25 and 0.75
    // needs 300 - 200 = 100. An axis other than 0 counts as vertical.
    if (axis == 0)
        delta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = TransformPoint(Vector3(r.x, r.y, 0));
    corners[1] = TransformPoint(Vector3(r.x, r.y + r.height, 0));
    corners[2] = TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0));
    corners[3] = TransformPoint(Vector3(r.x + r.width, r.y, 0));
}

void RectTransform::CheckDimensions() {
    const Rect rect = GetRect();
    if (rect.width == _reportedSize.x && rect.height == _reportedSize.y) return;
    const Vector2 previous = _reportedSize;
    // Stored before the handlers run, so one that leads back here with the size unchanged returns
    // at once instead of recursing.
    _reportedSize = Vector2(rect.width, rect.height);
    if (GameObject* owner = GetGameObject()) {
        // A copy: a handler may add or remove components.
        for (Behaviour* behaviour : owner->GetComponents<Behaviour>())
            if (behaviour->IsActiveAndEnabled()) behaviour->OnRectTransformDimensionsChange();
    }
    // Copied because the handlers called below may change the list of children.
    const std::vector<Transform*> children = Children();
    for (Transform* child : children)
        if (auto* rectChild = dynamic_cast<RectTransform*>(child)) {
            // The shift comes first, so the child's own handlers already see its new place. The
            // check then stops at a child whose size stayed the same, as with anchors that
            // coincide.
            rectChild->FollowParentSize(previous, _reportedSize, _pivot);
            rectChild->CheckDimensions();
        }
}

void RectTransform::FollowParentSize(const Vector2& before, const Vector2& after, const Vector2& parentPivot) {
    // The anchor reference moves by the growth times the reference's place relative to the
    // parent's pivot; the child moves with it and keeps its anchored position.
    const Vector2 anchor(_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                         _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y);
    // A parent growing from 200 to 300 with pivot 0.5 moves a child anchored at 1 by 100 * 0.5 =
    // 50; one anchored at the parent's pivot stays put.
    const float dx = (after.x - before.x) * (anchor.x - parentPivot.x);
    const float dy = (after.y - before.y) * (anchor.y - parentPivot.y);
    if (dx == 0.0f && dy == 0.0f) return;
    const Vector3 position = LocalPosition();
    SetLocalPosition(Vector3(position.x + dx, position.y + dy, position.z));
}

void RectTransform::AddDriven(Object* driver, DrivenTransformProperties properties) {
    // One driver at a time: a new one drops the flags of the one before, while repeated calls by
    // the same driver add up.
    if (_driver.Get() != driver) {
        _driver = driver;
        _driven = DrivenTransformProperties::None;
    }
    _driven = _driven | properties;
}

void RectTransform::ReleaseDriven(const Object* driver) {
    // A driver that has since been replaced can't clear the flags of its successor.
    if (_driver.Get() != driver) return;
    _driver = nullptr;
    _driven = DrivenTransformProperties::None;
}

} // namespace Engine
