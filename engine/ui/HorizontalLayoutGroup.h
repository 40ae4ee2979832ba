// Lays a rect's children out in a row, left to right, inside the rect less its padding:
// spacing between them, the row placed by the child alignment, and optionally the children's
// sizes set by the group.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

// Where a block sits inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Insets of a layout group, in the rect's local units.
struct RectPadding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// The row layout of a rect's active children (children without a rect transform are not
// placed). It arranges them when it is enabled, when its rect changes size and every late
// update, so children that resize themselves (labels that fit their text) stay in line.
// A child is placed by its pivot, so its anchors do not matter; its z stays.
class HorizontalLayoutGroup : public Behaviour {
public:
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor anchor) { _childAlignment = anchor; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    const RectPadding& Padding() const { return _padding; }
    void SetPadding(const RectPadding& padding) { _padding = padding; }
    // Whether the group sets its children's widths (heights); a controlled width is the
    // child's share of the free width when expanding, and left as it is otherwise.
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool value) { _childControlWidth = value; }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool value) { _childControlHeight = value; }
    // Whether the children take up the free space of the row: the free width is shared out
    // equally (grown widths when controlled, wider gaps otherwise); a controlled height
    // becomes the row's inner height.
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { _childForceExpandWidth = value; }
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { _childForceExpandHeight = value; }

    // Places the children now. Nothing happens when the group's object has no rect transform.
    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void OnRectTransformDimensionsChange() override { Arrange(); }

private:
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    float _spacing = 0.0f;
    RectPadding _padding;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _arranging = false;
};

} // namespace Engine
