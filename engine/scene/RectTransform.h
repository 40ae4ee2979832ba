// The transform of UI objects: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot, a size delta and an anchored position, as UI layout expects.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Properties of a rect transform that a component sets itself (a driven rect); a bit set.
enum class DrivenTransformProperties : std::uint32_t {
    None = 0,
    AnchoredPositionX = 1u << 1,
    AnchoredPositionY = 1u << 2,
    AnchorMinX = 1u << 3,
    AnchorMinY = 1u << 4,
    AnchorMaxX = 1u << 5,
    AnchorMaxY = 1u << 6,
    SizeDeltaX = 1u << 7,
    SizeDeltaY = 1u << 8,
    PivotX = 1u << 9,
    PivotY = 1u << 10,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    SizeDelta = SizeDeltaX | SizeDeltaY,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr DrivenTransformProperties operator&(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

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

    // --- driven properties (set through a DrivenRectTransformTracker) ---
    // The properties some component sets itself, and that component (null when none or gone).
    DrivenTransformProperties DrivenProperties() const { return _driver ? _driven : DrivenTransformProperties::None; }
    Object* DrivenBy() const { return _driver.Get(); }

    // Compares the rectangle's size with the one last reported and, when it differs, calls
    // OnRectTransformDimensionsChange on the object's active behaviours and then checks the
    // child rects, whose rectangles follow this one: each child keeps its anchored position,
    // so one anchored to a corner or an edge stays there as this rectangle grows or shrinks.
    // The setters above call it.
    void CheckDimensions();

private:
    friend class DrivenRectTransformTracker;
    void AddDriven(Object* driver, DrivenTransformProperties properties);
    void ReleaseDriven(const Object* driver);

    // Moves with the anchor reference when the parent's rectangle went from `before` to
    // `after` in size around its pivot.
    void FollowParentSize(const Vector2& before, const Vector2& after, const Vector2& parentPivot);
    // The parent's rectangle, or an empty one at the origin without a RectTransform parent.
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The size last reported through OnRectTransformDimensionsChange.
    Vector2 _reportedSize{100.0f, 100.0f};
    Ref<Object> _driver;
    DrivenTransformProperties _driven = DrivenTransformProperties::None;
};

} // namespace Engine
