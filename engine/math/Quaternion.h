// Unit quaternion rotations with the original engine's conventions: Euler angles in degrees,
// applied z first, then x, then y; products compose right to left (a * b applies b first).
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A rotation stored as {x, y, z, w}; defaults to the identity rotation.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Components by index 0..3 (x, y, z, w); throws std::out_of_range otherwise.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Invalid Quaternion index!");
    }
    constexpr float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // --- Euler angles (degrees) ---
    // The rotation that turns z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Reads the rotation back as Euler angles, each in [0, 360). x stays within [-90, 90]
    // (shown as [0, 90] or [270, 360)), so Euler(100, 0, 0) reads (80, 180, 180). Within a
    // hair of x = +-90 the split between y and z is not defined; there z reads 0.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // --- axis and angle ---
    // Rotation of `angle` degrees about `axis` (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // angle in degrees in [0, 360], axis unit length; the identity gives 0 and (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // --- algebra ---
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The inverse rotation (conjugate over squared norm); zero stays zero.
    static Quaternion Inverse(const Quaternion& q);
    // Unit-length copy; a (nearly) zero quaternion gives the identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // The angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // --- interpolation ---
    // Spherical interpolation along the short arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation along the short arc; t outside [0, 1] extrapolates.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalized linear interpolation along the short arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta; lands exactly on `to`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // --- construction from directions ---
    // The rotation whose forward (z) is `forward` and whose up is as close to `upwards` as
    // possible. Identity for a zero forward; when forward is parallel to upwards the up
    // follows the shortest turn from Forward() instead.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    // The shortest rotation taking direction `from` onto direction `to` (any lengths).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

// Hamilton product: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + w t + u x t with t = 2 (u x v), u the vector part.
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Approximate: the same rotation when the dot product exceeds 1 - 1e-6. q and -q (the same
// rotation, opposite sign) compare unequal, as in the original engine.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

} // namespace Engine
