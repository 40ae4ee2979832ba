// Matrix products, builders for placements and projections, and the general inverse.
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

// Returns the column as a separate Vector4, so changing the result leaves the matrix alone;
// SetColumn writes it back. The check here runs before the element access, so a bad index is
// reported as a column error rather than as operator()'s matrix index error.
Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid column index!");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    // Throws before the first write, so a bad index leaves the matrix unchanged.
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid column index!");
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid row index!");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (index < 0 || index >= 4) throw std::out_of_range("Invalid row index!");
    for (int col = 0; col < 4; ++col) (*this)(index, col) = row[col];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    // With a bottom row of (0, 0, 0, 1), as TRS builds, w is 1 and the result matches
    // MultiplyPoint3x4. A Perspective matrix makes w equal to -p.z, which is what shrinks distant
    // points.
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // w == 0 (a point on the projection's eye plane) yields infinities, as in the original.
    float inv = 1.0f / w;
    return {x * inv, y * inv, z * inv};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 m = Rotate(q);
    // Scaling whole columns is the same as multiplying by a scale matrix on the right, so scale
    // acts along the object's own axes before rotation. A zero component zeroes its column, and
    // Inverse() then returns Zero().
    m.m00 *= s.x; m.m10 *= s.x; m.m20 *= s.x;
    m.m01 *= s.y; m.m11 *= s.y; m.m21 *= s.y;
    m.m02 *= s.z; m.m12 *= s.z; m.m22 *= s.z;
    m.m03 = t.x; m.m13 = t.y; m.m23 = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m;
    m.m03 = v.x; m.m13 = v.y; m.m23 = v.z;
    return m;
}

// Expands q * v * conjugate(q) into matrix terms. For q = (0, 0, 0.7071, 0.7071), zz and wz are
// both about 1, so m00 = 0, m10 = 1 and +x turns to +y. The length of q is not divided out: a
// non-unit q gives a matrix that is no pure rotation, though an all-zero q gives the identity.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // Unit quaternion assumed, as every rotation in the engine is.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz); m.m01 = xy - wz;          m.m02 = xz + wy;
    m.m10 = xy + wz;          m.m11 = 1.0f - (xx + zz); m.m12 = yz - wx;
    m.m20 = xz - wy;          m.m21 = yz + wx;          m.m22 = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x; m.m11 = v.y; m.m22 = v.z;
    return m;
}

// Each axis is scaled and shifted separately: left = 0, right = 10 gives m00 = 0.2 and m03 = -1,
// so x = 0 lands on -1 and x = 10 on 1. Opposite bounds must differ, or the divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    // Starts from zero, not the default identity, because a leftover m33 = 1 would be added to w.
    Matrix4x4 m = Zero();
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // With zNear = 1 and zFar = 3, m22 = -2 and m23 = -3. A point at z = -1 gets z = -1, w = 1, so
    // depth -1; one at z = -3 gets z = 3, w = 3, so depth 1.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // If `up` is parallel to the viewing direction, LookRotation falls back to the direct turn
    // from the forward axis, so the roll no longer follows `up`.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

float Matrix4x4::Determinant() const {
    // Laplace expansion by 2x2 minors of the top two and bottom two rows.
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Same minors as Determinant(), reused for the adjugate.
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The zero test is exact, with no tolerance: a nearly singular matrix is still inverted, with
    // very large entries. A tiny scale can also end here, since 1e-16 on three axes underflows the
    // float determinant to 0.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    float inv = 1.0f / det;

    Matrix4x4 r;
    // Each entry is a signed cofactor of the transposed position, over the determinant. The first
    // two columns of the result leave out a top row, so they use the bottom minors c0..c5; the
    // last two use s0..s5.
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * inv;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * inv;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * inv;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * inv;

    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * inv;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * inv;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * inv;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * inv;

    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * inv;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * inv;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * inv;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * inv;

    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * inv;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * inv;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * inv;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * inv;
    return r;
}

Vector3 Matrix4x4::LossyScale() const {
    Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    float sx = c0.Magnitude();
    // A mirrored basis cannot be a rotation; book the flip on x.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) sx = -sx;
    // Only the sign of the product of the scales survives in a matrix. A TRS scale of (2, -3, 4)
    // reads back as (-2, 3, 4), and two negative factors read back as all positive, with
    // Rotation() absorbing the difference.
    return {sx, c1.Magnitude(), c2.Magnitude()};
}

Quaternion Matrix4x4::Rotation() const {
    // Forward and up are enough: LookRotation rebuilds right from them, which also drops a
    // mirroring on x (see LossyScale) and squares up a slightly skewed basis.
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

// The product applies b first, then a. It is built in a separate matrix, so m = m * n is fine.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        float a0 = a(row, 0), a1 = a(row, 1), a2 = a(row, 2), a3 = a(row, 3);
        for (int col = 0; col < 4; ++col)
            r(row, col) = a0 * b(0, col) + a1 * b(1, col) + a2 * b(2, col) + a3 * b(3, col);
    }
    return r;
}

// No divide by w here, unlike MultiplyPoint: v.w = 1 picks up the translation and v.w = 0 ignores
// it.
Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    return true;
}

} // namespace Engine
