// Out-of-line 2D vector operations that need a square root or a branch.
#include "engine/math/Vector2.h"

namespace Engine {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sqr = d.SqrMagnitude();
    // The zero test comes first because the step below divides by the distance. The sign test
    // keeps a negative delta from passing as a reach once squared.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    // Towards (3, 4) from the origin, a delta of 2 gives (1.2, 1.6).
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    float d = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

} // namespace Engine
