// Two-component float vector: screen points, UV coordinates and 2D directions (y up).
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace Engine {

struct Vector3;

// A point or direction in 2D; == compares approximately, like the original engine.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z. Defined in Vector3.h.
    constexpr explicit Vector2(const Vector3& v);

    // Components by index 0..1; throws std::out_of_range otherwise.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Invalid Vector2 index!");
    }
    constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit-length copy; vectors shorter than 1e-5 give zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = Normalized(); }
    constexpr void Set(float nx, float ny) { x = nx; y = ny; }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        return Vector2(a.x - b.x, a.y - b.y).Magnitude();
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves current towards target by at most maxDistanceDelta; lands exactly on target.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // The vector shortened to maxLength if it is longer; direction kept.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Mirror of `direction` off the line with normal `normal` (normal must be unit length).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
// Component-wise, as the original's 2D vector allows.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

} // namespace Engine
