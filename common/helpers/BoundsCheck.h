// BoundsCheck: which edges of a rectangle a point lies on, as bit flags (y grows from
// the top edge down).
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// Edge flags of a rectangle and the test that yields them.
class BoundsCheck {
public:
    BoundsCheck() = delete;

    static constexpr int TOP = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 4;
    static constexpr int RIGHT = 8;

    // The flags of every edge the point lies on exactly (no tolerance): LEFT for x == x,
    // RIGHT for x == x + width, TOP for y == y, BOTTOM for y == y + height. 0 off the edges;
    // two flags at a corner.
    static int Check(const Engine::Vector2& point, const Engine::Rect& bounds);
};
