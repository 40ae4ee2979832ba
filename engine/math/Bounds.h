// Axis-aligned 3D box by centre and half size: culling volumes, picking and layout extents.
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box {center, extents}; extents are half the size and not negative.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From a centre and the full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, Max()); }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMax(const Vector3& v) { SetMinMax(Min(), v); }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box to include the point.
    constexpr void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    // Grows the box to include the other box.
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by `amount` on every axis (half on each side).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Inclusive of the faces.
    constexpr bool Contains(const Vector3& p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    // The point of the box nearest to p; p itself when inside.
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        Vector3 lo = Min(), hi = Max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
};

// Approximate, like Vector3 ==.
constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

} // namespace Engine
