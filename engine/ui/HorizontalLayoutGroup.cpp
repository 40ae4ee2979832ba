/*
 * Arranges a row in two passes over the children: the first counts them and sums their widths, the
 * second resizes and positions them from left to right. Between the passes the leftover width
 * becomes wider children, wider gaps or an offset of the whole row. Both passes pick children
 * through PlacedChild, so the count matches what gets placed.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

namespace {

RectTransform* PlacedChild(Transform* child) {
    if (!child->GetGameObject()->ActiveSelf()) return nullptr;
    return dynamic_cast<RectTransform*>(child);
}

} // namespace

void HorizontalLayoutGroup::Arrange() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect || _arranging) return;
    // Resizing a child can report back to this group; one pass is enough.
    _arranging = true;

    const Rect area = rect->GetRect();
    const float innerWidth = area.width - _padding.left - _padding.right;
    const float innerHeight = area.height - _padding.top - _padding.bottom;
    // The enum runs row by row in threes: LowerCenter is 7, giving column 1 and row 2.
    const int column = static_cast<int>(_childAlignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(_childAlignment) / 3;    // 0 upper, 1 middle, 2 lower

    int count = 0;
    float widths = 0.0f;
    for (Transform* child : rect->Children()) {
        if (RectTransform* placed = PlacedChild(child)) {
            ++count;
            widths += placed->GetRect().width;
        }
    }
    // Leaving here also avoids dividing by a zero count below; the flag must be cleared or later
    // calls would do nothing.
    if (count == 0) {
        _arranging = false;
        return;
    }

    // Inner width 300, three children of 60 and spacing 10 leave 100: each controlled child grows
    // by 33.3, or each of the two gaps widens by 50. Negative when the row overflows, which then
    // starts at the left padding.
    float free = innerWidth - widths - _spacing * static_cast<float>(count - 1);
    float grow = 0.0f;
    float gap = _spacing;
    if (_childForceExpandWidth && free > 0.0f) {
        if (_childControlWidth) {
            grow = free / static_cast<float>(count);
        } else if (count > 1) {
            gap += free / static_cast<float>(count - 1);
        }
        free = 0.0f;
    }
    float x = area.x + _padding.left + (free > 0.0f ? free * 0.5f * static_cast<float>(column) : 0.0f);
    if (_childForceExpandWidth && !_childControlWidth && count == 1) {
        // A single free-width child cannot spread; it sits by the alignment.
        const float single = innerWidth - widths;
        x = area.x + _padding.left + (single > 0.0f ? single * 0.5f * static_cast<float>(column) : 0.0f);
    }

    for (Transform* child : rect->Children()) {
        RectTransform* placed = PlacedChild(child);
        if (!placed) continue;
        if (_childControlWidth && grow > 0.0f) placed->SetSizeWithCurrentAnchors(0, placed->GetRect().width + grow);
        if (_childControlHeight && _childForceExpandHeight) placed->SetSizeWithCurrentAnchors(1, innerHeight);
        // Read after the resizing above, since position and advance depend on the final size.
        const Rect own = placed->GetRect();
        const float top = area.y + area.height - _padding.top;
        float y;
        if (row == 0) {
            // Local y grows upward, so with top 100, height 20 and pivot 0.5 the pivot lands at 90
            // and the child's upper edge at 100.
            y = top - own.height * (1.0f - placed->Pivot().y);
        } else if (row == 2) {
            y = area.y + _padding.bottom + own.height * placed->Pivot().y;
        } else {
            y = area.y + _padding.bottom + (innerHeight - own.height) * 0.5f + own.height * placed->Pivot().y;
        }
        const Vector3& local = placed->LocalPosition();
        placed->SetLocalPosition(Vector3(x + own.width * placed->Pivot().x, y, local.z));
        x += own.width + gap;
    }
    _arranging = false;
}

} // namespace Engine
