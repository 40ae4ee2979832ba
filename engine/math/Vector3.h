// Three-component float vector: positions, directions, scales and Euler angles in the
// engine's left-handed space (x right, y up, z forward).
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A point or direction in 3D; == compares approximately, like the original engine.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // z = 0.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    // Components by index 0..2; throws std::out_of_range otherwise.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Invalid Vector3 index!");
    }
    constexpr float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit-length copy; vectors shorter than 1e-5 give zero.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }
    constexpr void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual cross product; in the left-handed space Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves current towards target by at most maxDistanceDelta; lands exactly on target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The vector shortened to maxLength if it is longer; direction kept.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees, positive when from -> to turns the same way as a positive rotation
    // about `axis` (clockwise seen from the axis tip, in this left-handed space).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // The part of v along onNormal (any length); zero when onNormal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // v minus its part along planeNormal (any length).
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // Mirror of `direction` off the plane with normal `normal` (normal must be unit length).
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

} // namespace Engine
