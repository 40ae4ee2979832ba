// 4x4 matrices: storage layout, placement builders against quaternion rotation, inverse,
// projections to GL clip space, and decomposition back into rotation and scale.
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using namespace Engine;

namespace {

// Builds matrices from known translations, rotations, scales and projections, then compares what
// they do to points, vectors and other matrices with hand-worked values or with the same work done
// by a quaternion. Each test makes its own matrices and shares no state, so the tests can run in
// any order. The two helpers compare element by element and use EXPECT checks, so one failing test
// reports every element that is off instead of stopping at the first.
void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    // All sixteen checks sit on one source line, so the row and column in the message are what
    // tells failures apart.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "(" << r << ", " << c << ")";
}

} // namespace

TEST(MathMatrix, Matrix_StorageIsColumnMajorAndIndexesByRowThenColumn) {
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m(0, 3), 7.0f);
    // Field names read row first: m13 is row 1, column 3, the y of the translation.
    EXPECT_EQ(m.m13, 8.0f);
    EXPECT_EQ(m[12], 7.0f);  // column 3 starts at element 12
    EXPECT_EQ(m.Data()[14], 9.0f);
    // A write through the call operator must reach the storage behind the named field and the row
    // and column getters.
    m(2, 1) = 5.0f;
    EXPECT_EQ(m.m21, 5.0f);
    EXPECT_EQ(m.GetColumn(1), Vector4(0, 1, 5, 0));
    EXPECT_EQ(m.GetRow(2), Vector4(0, 5, 1, 9));
    // Row 4 of column 0 would be flat element 0 * 4 + 4 = 4, which exists, so the row needs its
    // own range check.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
}

TEST(MathMatrix, Matrix_TRSMovesPointsLikeScaleThenQuaternionThenTranslation) {
    struct Case {
        Vector3 t;
        Vector3 euler;
        Vector3 s;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
        {{1, 2, 3}, {30, 45, 60}, {2, 0.5f, 3}},
        {{-5, 0, 10}, {100, 200, 300}, {-1, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 2}, {-3, 4, 0.5f}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.t, q, c.s);
        for (const Vector3& p : points) {
            // Scale acts first, along the object's own axes. In the first case (0, 1, 2) keeps its
            // size and the 90 degree yaw carries it to (2, 1, 0).
            Vector3 expected = q * Vector3::Scale(p, c.s) + c.t;
            ExpectVectorNear(m.MultiplyPoint3x4(p), expected);
            // The bottom row of a TRS matrix leaves w at 1, so the full multiply with its divide
            // must agree with the 3x4 shortcut.
            ExpectVectorNear(m.MultiplyPoint(p), expected);
            // Vectors are directions: rotation and scale apply, translation does not.
            ExpectVectorNear(m.MultiplyVector(p), q * Vector3::Scale(p, c.s));
        }
        ExpectMatrixNear(m, Matrix4x4::Translate(c.t) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.s));
    }
}

TEST(MathMatrix, Matrix_InverseTimesMatrixIsIdentity) {
    // Covers a mirrored, uneven scale and both projections, so an inverse that assumes a plain
    // rigid placement would not pass.
    const Matrix4x4 matrices[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4}),
        Matrix4x4::TRS({-4, 0, 9}, Quaternion::Euler(95, -40, 170), {-1, 0.25f, 5}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-5, 5, -3, 3, 0.1f, 100),
    };
    for (const Matrix4x4& m : matrices) {
        ExpectMatrixNear(m.Inverse() * m, Matrix4x4::Identity(), 1e-4f);
        ExpectMatrixNear(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f);
    }
}

TEST(MathMatrix, Matrix_SingularInverseIsZero) {
    // Flattening y loses information that no inverse can restore: the determinant is 1 * 0 * 1 =
    // 0. The result is the zero matrix, not NaN or an exception.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(MathMatrix, Matrix_DeterminantAndTranspose) {
    // Rotation contributes a factor of 1 and translation nothing, which leaves 2 * 3 * 4 = 24.
    EXPECT_NEAR(Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(1, 2, 3), {2, 3, 4}).Determinant(), 24.0f, 1e-4f);
    // A negative determinant marks a mirroring matrix.
    EXPECT_NEAR(Matrix4x4::Scale({-1, 1, 1}).Determinant(), -1.0f, 1e-6f);
    // Transposing moves the translation from the last column to the bottom row.
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3}).Transpose();
    EXPECT_EQ(t.GetRow(3), Vector4(1, 2, 3, 1));
}

TEST(MathMatrix, Matrix_PerspectiveMapsNearAndFarToGlClipRange) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    // The camera looks down -z in view space.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    // This holds only after the divide by w: at depth 100 both clip z and w come to 100.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // 90 degrees vertical: at depth 1 the top edge is y = 1; aspect 2 puts the side at x = 2.
    EXPECT_NEAR(p.MultiplyPoint({0, 1, -1}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({2, 0, -1}).x, 1.0f, 1e-5f);
    // These two elements make w equal to -z, the depth in front of the camera, which is what
    // shrinks distant points.
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
}

TEST(MathMatrix, Matrix_OrthoMapsBoxCornersToClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 10);
    // Near and far are distances along the view direction, so near 0.5 is the plane z = -0.5. In x
    // the box has centre 1 and half width 5, giving (-4 - 1) / 5 = -1.
    ExpectVectorNear(o.MultiplyPoint({-4, -1, -0.5f}), {-1, -1, -1}, 1e-5f);
    ExpectVectorNear(o.MultiplyPoint({6, 3, -10}), {1, 1, 1}, 1e-5f);
}

TEST(MathMatrix, Matrix_LookAtPlacesObjectFacingTarget) {
    Vector3 from(1, 2, 3), to(4, 2, 3);
    // The result places an object in the world and is not a view matrix: the local origin lands on
    // from, and local forward turns toward to, here along +x.
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::Up());
    ExpectVectorNear(m.MultiplyPoint3x4(Vector3::Zero()), from);
    ExpectVectorNear(m.MultiplyVector(Vector3::Forward()), Vector3::Right());
    ExpectVectorNear(m.MultiplyVector(Vector3::Up()), Vector3::Up());
}

TEST(MathMatrix, Matrix_RotationAndLossyScaleRebuildTheMatrix) {
    struct Case {
        Vector3 euler;
        Vector3 s;
    };
    const Case cases[] = {
        {{10, 20, 30}, {1, 1, 1}},
        {{-60, 135, 5}, {2, 0.5f, 7}},
        {{90, 10, 0}, {3, 3, 3}},
        {{20, 0, 40}, {-2, 1, 1}},   // mirrored: the flip is booked on x
        {{20, 0, 40}, {1, -2, 1}},   // a flip on y reads back as a flip on x plus a half turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale (" << c.s.x << ", " << c.s.y << ", " << c.s.z << ")");
        Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(c.euler), c.s);
        Vector3 s = m.LossyScale();
        // Only x may come back negative. The y and z checks below take no absolute value of the
        // result, so those two must read back as positive.
        EXPECT_NEAR(std::fabs(s.x), std::fabs(c.s.x), 1e-4f);
        EXPECT_NEAR(s.y, std::fabs(c.s.y), 1e-4f);
        EXPECT_NEAR(s.z, std::fabs(c.s.z), 1e-4f);
        // Splitting a mirrored matrix has several valid answers, so the rebuilt matrix is the real
        // test, not the original angles. Scale (1, -2, 1) reads back as (-1, 2, 1), with a half
        // turn about local z absorbed into the rotation.
        ExpectMatrixNear(Matrix4x4::TRS({1, 2, 3}, m.Rotation(), s), m);
    }
}

TEST(MathMatrix, Matrix_MatrixTimesVector4UsesW) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {2, 2, 2});
    EXPECT_EQ(m * Vector4(1, 1, 1, 1), Vector4(3, 4, 5, 1));
    // With w at 0 the translation drops out, leaving only the doubling.
    EXPECT_EQ(m * Vector4(1, 1, 1, 0), Vector4(2, 2, 2, 0));
}
