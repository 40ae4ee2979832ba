// Out-of-line 3D vector operations that need a square root or a branch.
#include "engine/math/Vector3.h"

namespace Engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqr = d.SqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    // The quotient is the unit direction, so a negative delta steps away from target.
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float d = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the side of the turn comes from axis; the size is still the full angle between the two
    // vectors, not the angle measured around axis.
    float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
    return Angle(from, to) * sign;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.SqrMagnitude();
    if (sqr < Mathf::Epsilon) return Zero();
    // Dividing by the squared length cancels the length of onNormal: for v = (3, 4, 0) and
    // onNormal = (2, 0, 0) the factor is 6 / 4 = 1.5, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

} // namespace Engine
