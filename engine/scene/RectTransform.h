// The transform of UI objects: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot, a size delta and an anchored position, as UI layout expects.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Engine {

// A transform with a layout rectangle relative to its parent's rectangle.
class RectTransform : public Transform {
public:
    const Vector2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size);

    // The pivot's position relative to the anchor reference point (x and y of the local position).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in local space, with the pivot at the origin.
    Rect GetRect() const;
    // Sets the size along one axis (0 horizontal, 1 vertical) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The four world-space corners, clockwise from the lower left.
    void GetWorldCorners(Vector3 corners[4]) const;

private:
    // The parent's rectangle, or an empty one at the origin without a RectTransform parent.
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

} // namespace Engine
