// Axis-aligned 2D rectangle by position and size: screen areas, UI layout and hit tests.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A rectangle {x, y, width, height}; (x, y) is its minimum corner while width and height are
// not negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    // The min/max setters move one edge and keep the opposite one where it was.
    constexpr void SetXMin(float v) { float old = x + width; x = v; width = old - x; }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMin(float v) { float old = y + height; y = v; height = old - y; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr void SetSize(const Vector2& s) { width = s.x; height = s.y; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Moves the rectangle so its centre is c; the size stays.
    constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }

    // Half-open: the min edges are inside, the max edges are not, so rectangles that tile an
    // area never both claim a point. A negative size counts as its mirrored rectangle.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    // True when the interiors overlap; rectangles that only touch do not.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
};

// Exact, field by field.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

} // namespace Engine
