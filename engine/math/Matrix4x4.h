// 4x4 float matrix for placements and projections, stored column by column like the
// original engine (field mRC is row R, column C). Vectors are columns: M * v.
#pragma once

#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// A transform or projection matrix; defaults to the identity.
struct Matrix4x4 {
    // Column 0, then column 1, ... so the memory order is column-major.
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
          m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
          m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    // Element by column-major index 0..15; throws std::out_of_range otherwise.
    float& operator[](int index) {
        if (index < 0 || index >= 16) throw std::out_of_range("Invalid matrix index!");
        return this->*kElements[index];
    }
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    // Element at (row, col), both 0..3; throws std::out_of_range otherwise.
    float& operator()(int row, int col) {
        if (row < 0 || row >= 4 || col < 0 || col >= 4) throw std::out_of_range("Invalid matrix index!");
        return this->*kElements[row + col * 4];
    }
    float operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }
    // The 16 floats in column-major order, ready for a GL uniform upload.
    const float* Data() const { return &m00; }

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()};
    }

    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);

    // Full homogeneous transform, divided by the resulting w (for projections).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform of a point (ignores the bottom row); the fast path for placements.
    Vector3 MultiplyPoint3x4(const Vector3& point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Transforms a direction: no translation.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z,
                m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    // --- construction ---
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        *this = TRS(position, rotation, scale);
    }
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Orthographic projection to OpenGL clip space (z in [-1, 1]; the camera looks down -z).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Perspective projection to OpenGL clip space; fov is the vertical angle in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Placement of an object at `from` facing `to` (its forward is to - from, its up as close
    // to `up` as possible). This is an object-to-world matrix, not a view matrix.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // --- queries ---
    // General inverse; a singular matrix gives Zero().
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    // The rotation of the upper 3x3, scale removed. With a mirroring (negative determinant)
    // the x axis is taken as flipped, matching LossyScale(), so TRS(p, Rotation(),
    // LossyScale()) rebuilds any unskewed matrix.
    Quaternion Rotation() const;
    // Lengths of the three axis columns; x negative when the matrix mirrors. Exact only
    // without skew.
    Vector3 LossyScale() const;

private:
    // Column-major index -> field, so indexing never walks a pointer across fields.
    static constexpr float Matrix4x4::*kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
        &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
        &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "Data() hands the fields out as one array");

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
// Approximate, column by column, like Vector4 ==.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

} // namespace Engine
