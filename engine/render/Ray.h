// A half-line from an origin along a direction: what a camera casts through a screen point
// for picking and gesture hit tests.
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An origin and a unit direction; a zero direction stays zero.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}

    // The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
