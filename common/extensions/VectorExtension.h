// VectorExtension: conversions between 2-D and 3-D vectors, mixed-dimension sums and
// differences, a planar closeness test and component-wise clamping.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Mixed 2-D / 3-D vector helpers; arguments are never changed.
namespace VectorExtension {

// Drops z.
Engine::Vector2 ToVector2(const Engine::Vector3& vec3);
// z = 0.
Engine::Vector3 ToVector3(const Engine::Vector2& vec2);

// x and y change, z stays.
Engine::Vector3 Add(const Engine::Vector3& thisVector, const Engine::Vector2& vec2);
// The 3-D vector's z is ignored.
Engine::Vector2 Add(const Engine::Vector2& thisVector, const Engine::Vector3& vec3);
Engine::Vector3 Sub(const Engine::Vector3& thisVector, const Engine::Vector2& vec2);
Engine::Vector2 Sub(const Engine::Vector2& thisVector, const Engine::Vector3& vec3);

// True when (x, y) of the 3-D vector lies strictly closer than `precision` to vec2.
bool Same(const Engine::Vector3& thisVector, const Engine::Vector2& vec2, float precision);

// Each component: below a gives a, otherwise above b gives b.
Engine::Vector2 Clamp(const Engine::Vector2& v, float a, float b);
Engine::Vector3 Clamp(const Engine::Vector3& v, float a, float b);

} // namespace VectorExtension
