// Geometry, the quadratic solver and rounding of CommonUtility.
#include "common/helpers/CommonUtility.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace CommonUtility {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Rotate(const Vector2& anchor, const Vector2& point, float angle) {
    const float radians = angle * 0.017453292f;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {point.x * cos - point.y * sin + anchor.x, point.x * sin + point.y * cos + anchor.y};
}

Vector3 Rotate(const Vector3& anchor, const Vector3& point, float angle) {
    const Vector2 turned = Rotate(Vector2(anchor.x, anchor.y), Vector2(point.x, point.y), angle);
    return {turned.x, turned.y, anchor.z};
}

Vector2 Clamp(const Vector2& point, const Vector2& min, const Vector2& max) {
    return {Engine::Mathf::Clamp(point.x, min.x, max.x), Engine::Mathf::Clamp(point.y, min.y, max.y)};
}

bool SolveQuadraticEquation(float a, float b, float c, float& minRoot, float& maxRoot) {
    minRoot = -1.0f;
    maxRoot = -1.0f;
    const float discriminant = b * b - 4.0f * a * c;
    if (!(discriminant >= 0.0f)) return false;
    const float root = std::sqrt(discriminant);
    if (a == 0.0f) {
        if (b == 0.0f) return false;
        minRoot = maxRoot = -c / b;
        return true;
    }
    const float r1 = (-b - root) * 0.5f / a;
    const float r2 = (root - b) * 0.5f / a;
    maxRoot = r1 > r2 ? r1 : r2;
    minRoot = r1 > r2 ? r2 : r1;
    return true;
}

bool IsEqualRealNumbers(float leftOperand, float rightOperand) {
    return std::fabs(leftOperand - rightOperand) <= EPSILON;
}

float RoundToValue(float sourceValue, float roundedValue) {
    return std::ceil(sourceValue / roundedValue) * roundedValue;
}

int RoundToValue(int sourceValue, int roundedValue) {
    // CeilToInt saturates and maps NaN to 0, so a zero step cannot reach an undefined cast.
    const int steps = Engine::Mathf::CeilToInt(static_cast<float>(sourceValue) / static_cast<float>(roundedValue));
    return static_cast<int>(static_cast<std::uint32_t>(roundedValue) * static_cast<std::uint32_t>(steps));
}

float DirectionToAngleInDegrees(const Vector2& direction) {
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

} // namespace CommonUtility
