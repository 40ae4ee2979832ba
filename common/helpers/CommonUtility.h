// CommonUtility: plane geometry (contact averages, rotation about an anchor, clamping,
// direction angles), a quadratic solver, float comparison and rounding to multiples, and
// the index test over lists. A namespace, so its scene-object members can live elsewhere.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace CommonUtility {

// The tolerance of IsEqualRealNumbers.
inline constexpr float EPSILON = 1e-9f;

// True when 0 <= index < list.size().
template <class T>
bool IsIndexExist(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The mean of the contact points of a 2-D collision: any range of records with a Vector2
// `point`. No contacts gives NaN components (zero times infinity), not an error.
template <class Contacts>
Engine::Vector2 GetAverageContactPoint(const Contacts& contacts) {
    Engine::Vector2 sum;
    std::size_t count = 0;
    for (const auto& contact : contacts) {
        sum += contact.point;
        ++count;
    }
    return sum * (1.0f / static_cast<float>(count));
}

// The mean of the contact normals (a Vector2 `normal` per record), not normalised; NaN
// components for no contacts.
template <class Contacts>
Engine::Vector2 GetAverageNormal(const Contacts& contacts) {
    Engine::Vector2 sum;
    std::size_t count = 0;
    for (const auto& contact : contacts) {
        sum += contact.normal;
        ++count;
    }
    return sum * (1.0f / static_cast<float>(count));
}

// `point` turned counter-clockwise about the origin by `angle` degrees, then moved by
// `anchor`.
Engine::Vector2 Rotate(const Engine::Vector2& anchor, const Engine::Vector2& point, float angle);
// The same over x and y; the result's z is anchor.z.
Engine::Vector3 Rotate(const Engine::Vector3& anchor, const Engine::Vector3& point, float angle);

// x clamped between min.x and max.x, y between min.y and max.y.
Engine::Vector2 Clamp(const Engine::Vector2& point, const Engine::Vector2& min, const Engine::Vector2& max);

// Real roots of a x^2 + b x + c = 0. Both results start at -1. False (results -1) when the
// discriminant is negative or NaN, or when a and b are both 0. With a == 0 both results are
// the root of the linear equation; otherwise minRoot <= maxRoot.
bool SolveQuadraticEquation(float a, float b, float c, float& minRoot, float& maxRoot);

// |leftOperand - rightOperand| <= EPSILON.
bool IsEqualRealNumbers(float leftOperand, float rightOperand);

// Rounds up to the next multiple of roundedValue: ceil(source / rounded) * rounded.
float RoundToValue(float sourceValue, float roundedValue);
// The same, the quotient taken in floats. A roundedValue of 0 gives 0; the product wraps
// around at 32 bits.
int RoundToValue(int sourceValue, int roundedValue);

// The direction's angle from the x axis in degrees, in (-180, 180].
float DirectionToAngleInDegrees(const Engine::Vector2& direction);

} // namespace CommonUtility
