// Out-of-line 4D vector operations that need a square root or a branch.
#include "engine/math/Vector4.h"

namespace Engine {

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 d = target - current;
    float sqr = d.SqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    float sqr = b.SqrMagnitude();
    if (sqr < Mathf::Epsilon) return Zero();
    return b * (Dot(a, b) / sqr);
}

} // namespace Engine
