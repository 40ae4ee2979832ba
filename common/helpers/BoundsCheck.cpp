// The edge test of BoundsCheck.
#include "common/helpers/BoundsCheck.h"

int BoundsCheck::Check(const Engine::Vector2& point, const Engine::Rect& bounds) {
    int flags = 0;
    if (point.x == bounds.x) flags |= LEFT;
    if (point.x == bounds.x + bounds.width) flags |= RIGHT;
    if (point.y == bounds.y) flags |= TOP;
    if (point.y == bounds.y + bounds.height) flags |= BOTTOM;
    return flags;
}
