// Four-component float vector: homogeneous points for matrix work and packed parameters.
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A homogeneous point or a packed four-float value; == compares approximately.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // In homogeneous use w = 0 means a direction, which translation leaves alone; a point needs w
    // = 1 passed explicitly.
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // w = 0 by default, as the original's conversion from a 3D vector.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // z and w are not listed, so they take their member defaults of 0.
    constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // Drop w (and z).
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    // No perspective divide happens here: (2, 4, 6, 2) becomes (2, 4), not (1, 2).
    constexpr explicit operator Vector2() const { return {x, y}; }

    // Components by index 0..3; throws std::out_of_range otherwise.
    constexpr float& operator[](int i) {
        // Each branch returns a reference to the named member, so writing through the index
        // changes the vector, and nothing relies on how the fields lie in memory.
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Invalid Vector4 index!");
    }
    // Borrows the range check of the overload above; the cast is only read through and a copy is
    // returned, so a const object is never changed.
    constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // w weighs as much as the other components, so the homogeneous origin (0, 0, 0, 1) has length
    // 1, not 0.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit-length copy; vectors shorter than 1e-5 give zero.
    Vector4 Normalized() const {
        float m = Magnitude();
        // Testing m before dividing keeps a zero vector from turning into NaN; a NaN length also
        // fails the test and gives zero.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = Normalized(); }
    constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        // Subtracts by hand because the free operator- is declared only after the struct and is
        // not visible here.
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // t is used as given: from 2 to 6, t = 1.5 yields 8, while Lerp stops at 6.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves current towards target by at most maxDistanceDelta; lands exactly on target.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // Each component is chosen on its own, so the result may equal neither input: (1, 5, 0, 0)
        // and (3, 2, 0, 0) give (1, 2, 0, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // The part of a along b; zero when b is zero.
    static Vector4 Project(const Vector4& a, const Vector4& b);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
// w is subtracted too, so the difference of two points with w = 1 has w = 0, a direction.
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Approximate: equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
// Being the negation of ==, this is true whenever a component is NaN, even for a vector compared
// with itself.
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

} // namespace Engine
