// Quaternion construction, Euler read-back and interpolation.
#include "engine/math/Quaternion.h"

#include "engine/math/EulerAnglesZ.h"

namespace Engine {

namespace {

// Below this cosine of x the x axis is taken as pointing straight up or down (x = +-90) and
// the y/z split is no longer recoverable. The read-back works in double, where the matrix
// terms are exact to ~1e-16, so the pole band can be this narrow (about 6e-5 degrees) and
// the angles read either side of it still rebuild the rotation to ~1e-4 degrees.
constexpr double kGimbalCosine = 1e-6;

// An angle in degrees folded into [0, 360); -0 becomes 0.
float FoldDegrees(float degrees) {
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative plus 360 can round up to 360 itself.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees + 0.0f;
}

// The rotation whose matrix columns are right, up and forward (orthonormal, determinant
// +1); Shepperd's method picks the best-conditioned pivot.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float half = Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(x * half), cx = std::cos(x * half);
    float sy = std::sin(y * half), cy = std::cos(y * half);
    float sz = std::sin(z * half), cz = std::cos(z * half);
    // qy * qx * qz multiplied out.
    return {cy * sx * cz + sy * cx * sz,
            sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
    // Only the matrix terms the y-x-z decomposition reads. s = 2 / |q|^2 keeps a slightly
    // denormalised quaternion reading correctly. Double precision: in float the rounding of
    // these terms alone costs up to 0.1 degree of read-back error next to the poles.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (!(n > 0.0)) return Vector3::Zero();
    double s = 2.0 / n;
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m01 = s * (qx * qy - qw * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m22 = 1.0 - s * (qx * qx + qy * qy);

    // M = Ry * Rx * Rz gives m12 = -sin(x) and (m10, m11) = cos(x) (sin z, cos z). atan2
    // against the cosine stays accurate next to the poles, where asin would not.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > kGimbalCosine) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Pole: only y - z (x = +90) or y + z (x = -90) is defined; give it all to y.
        ez = 0.0;
        ey = std::atan2(m12 < 0.0 ? m01 : -m01, m00);
    }
    constexpr double kToDegrees = 57.295779513082320876798;
    return {FoldDegrees(static_cast<float>(ex * kToDegrees)), FoldDegrees(static_cast<float>(ey * kToDegrees)),
            FoldDegrees(static_cast<float>(ez * kToDegrees))};
}

float EulerAnglesZ(const Quaternion& rotation) {
    // The same terms and operations as EulerAngles, so the value is the same.
    double qx = rotation.x, qy = rotation.y, qz = rotation.z, qw = rotation.w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (!(n > 0.0)) return 0.0f;
    double s = 2.0 / n;
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    if (!(cosX > kGimbalCosine)) return 0.0f;
    constexpr double kToDegrees = 57.295779513082320876798;
    return FoldDegrees(static_cast<float>(std::atan2(m10, m11) * kToDegrees));
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    float m = axis.Magnitude();
    if (m < 1e-20f) return Identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half) / m;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // atan2 keeps small angles accurate where acos(w) would not.
    angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    if (s < 1e-7f) {
        axis = Vector3::Right();
        if (q.w > 0.0f) angle = 0.0f;
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    float inv = 1.0f / n;
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion e = b;
    if (Dot(a, b) < 0.0f) e = {-b.x, -b.y, -b.z, -b.w};
    // The angle from the chord lengths is accurate for tiny and near-opposite arcs alike.
    Quaternion diff{a.x - e.x, a.y - e.y, a.z - e.z, a.w - e.w};
    Quaternion sum{a.x + e.x, a.y + e.y, a.z + e.z, a.w + e.w};
    float theta = 2.0f * std::atan2(std::sqrt(Dot(diff, diff)), std::sqrt(Dot(sum, sum)));
    float sinTheta = std::sin(theta);
    float wa, wb;
    if (sinTheta < 1e-6f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    if (maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(upwards, f);
    float rm = r.Magnitude();
    if (rm < 1e-6f) return FromToRotation(Vector3::Forward(), f);
    r /= rm;
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Half turn: any axis perpendicular to `from` will do; prefer one that keeps a
        // horizontal direction horizontal.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

} // namespace Engine
