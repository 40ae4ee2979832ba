// Rotations: Euler construction and read-back (folding and poles), composition order,
// axis/angle, interpolation and direction-based construction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/EulerAnglesZ.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using namespace Engine;

namespace {

// The angle between two rotations, from chord lengths in double: acos of a float dot
// product cannot resolve less than about 0.04 degrees.
double RotationGap(const Quaternion& a, const Quaternion& b) {
    Quaternion na = a.Normalized(), nb = b.Normalized();
    double sign = Quaternion::Dot(na, nb) < 0.0f ? -1.0 : 1.0;
    double diff = 0.0, sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        double p = na[i], q = nb[i] * sign;
        diff += (p - q) * (p - q);
        sum += (p + q) * (p + q);
    }
    return 4.0 * std::atan2(std::sqrt(diff), std::sqrt(sum)) * 57.29577951308232;
}

// Rotations are equal when they turn vectors alike (q and -q count as the same).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, double degrees = 1e-3) {
    EXPECT_LT(RotationGap(a, b), degrees) << "a = (" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") b = (" << b.x
                              << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles as read back must sit in [0, 360) and match the expectation modulo 360.
void ExpectEulerNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(actual[i], 0.0f) << "axis " << i;
        EXPECT_LT(actual[i], 360.0f) << "axis " << i;
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, tolerance)
            << "axis " << i << ": read " << actual[i] << ", expected " << expected[i];
    }
}

} // namespace

TEST(MathQuaternion, Quaternion_EulerReadBackTable) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{100, 0, 0}, {80, 180, 180}},        // x beyond 90 folds back over the pole
        {{170, 20, 10}, {10, 200, 190}},
        {{-30, 0, 0}, {330, 0, 0}},           // negatives fold into [0, 360)
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},            // above 360 wraps
        {{0, 0, 725}, {0, 0, 5}},
        {{45, 400, -400}, {45, 40, 320}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},   // near the pole but outside it: all three survive
        {{-89.9f, 10, 20}, {270.1f, 10, 20}},
        {{90, 30, 20}, {90, 10, 0}},          // pole: only y - z is defined, z reads 0
        {{90, 0, 0}, {90, 0, 0}},
        {{-90, 30, 20}, {270, 50, 0}},        // pole: only y + z is defined
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        ExpectEulerNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 2e-3f);
    }
}

TEST(MathQuaternion, Quaternion_EulerReadBackRebuildsTheSameRotationEverywhere) {
    auto check = [](float x, float y, float z) {
        Quaternion q = Quaternion::Euler(x, y, z);
        Vector3 e = q.EulerAngles();
        ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << "x must stay within [-90, 90]: " << e.x;
        ASSERT_LT(RotationGap(Quaternion::Euler(e), q), 2e-3) << "Euler(" << x << ", " << y << ", " << z << ")";
    };
    for (float x = -180.0f; x <= 180.0f; x += 0.37f) check(x, x * 3.1f + 17.0f, -x * 2.3f + 5.0f);
    // Around the poles, where the y/z split is fragile and float rounding used to cost a
    // tenth of a degree.
    for (float pole : {90.0f, -90.0f})
        for (float offset : {0.0f, 1e-5f, -1e-5f, 1e-4f, -1e-4f, 6e-3f, -6e-3f, 0.05f, -0.05f})
            for (float y = -400.0f; y < 400.0f; y += 13.7f) check(pole + offset, y, 250.0f - y * 1.7f);
}

TEST(MathQuaternion, Quaternion_EulerAnglesZIsTheReadBacksZToTheBit) {
    auto check = [](const Quaternion& q) {
        const float whole = q.EulerAngles().z, alone = EulerAnglesZ(q);
        ASSERT_EQ(std::memcmp(&whole, &alone, sizeof whole), 0)
            << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << "): " << whole << " against " << alone;
    };
    // Everywhere, at the poles and either side of them, unnormalised, zero and negative zero.
    for (float x = -180.0f; x <= 180.0f; x += 0.37f) check(Quaternion::Euler(x, x * 3.1f + 17.0f, -x * 2.3f + 5.0f));
    for (float pole : {90.0f, -90.0f})
        for (float offset : {0.0f, 1e-5f, -1e-5f, 6e-3f, -6e-3f})
            for (float y = -400.0f; y < 400.0f; y += 13.7f) check(Quaternion::Euler(pole + offset, y, 250.0f - y * 1.7f));
    const Quaternion odd[] = {{0, 0, 0, 0}, {0, 0, -0.0f, 1}, {0, 0, 0, -1}, {0.3f, -0.2f, 0.9f, 2.5f}, {1e-20f, 0, 1e-20f, 1e-20f},
                              {0, 0, 1, 0}, {0, 0, -1, 1e-7f}, {0.7071068f, 0, 0, 0.7071068f}};
    for (const Quaternion& q : odd) check(q);
}

TEST(MathQuaternion, Quaternion_EulerAppliesZThenXThenY) {
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(25, Vector3::Right()) *
                          Quaternion::AngleAxis(70, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(25, 40, 70), composed, 1e-4f);
}

TEST(MathQuaternion, Quaternion_RotatesAxesLeftHanded) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right: forward turns right
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch down
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectVectorNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(MathQuaternion, Quaternion_ProductAppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    Vector3 v = Vector3::Forward();
    ExpectVectorNear((yaw * pitch) * v, yaw * (pitch * v));
    // Pitch first sends forward down, which yaw leaves alone; yaw first gives right, which
    // pitch leaves alone. The two orders must differ.
    ExpectVectorNear((yaw * pitch) * v, Vector3::Down());
    ExpectVectorNear((pitch * yaw) * v, Vector3::Right());
}

TEST(MathQuaternion, Quaternion_AngleAxisRoundTripsThroughToAngleAxis) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    const Case cases[] = {
        {90, {0, 1, 0}}, {30, {1, 1, 0}}, {179, {0, 0, 5}}, {0.01f, {1, 0, 0}}, {270, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees");
        Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        ExpectVectorNear(axis, c.axis.Normalized(), 1e-4f);
    }
}

TEST(MathQuaternion, Quaternion_DegenerateAxisAndIdentityAreSafe) {
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    float angle = -1;
    Vector3 axis;
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::Right());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).EulerAngles(), Vector3::Zero());
}

TEST(MathQuaternion, Quaternion_DefaultIsIdentity) {
    Quaternion q;
    EXPECT_EQ(q, Quaternion::Identity());
    ExpectVectorNear(q * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(MathQuaternion, Quaternion_EqualityIsByDotAndSignSensitive) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion nearly = Quaternion::Euler(10, 20, 30.01f);
    Quaternion apart = Quaternion::Euler(10, 20, 31);
    EXPECT_TRUE(q == nearly);
    EXPECT_TRUE(q != apart);
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(MathQuaternion, Quaternion_InverseUndoes) {
    Quaternion q = Quaternion::Euler(33, -71, 12);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity(), 1e-4f);
    ExpectVectorNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f);
}

TEST(MathQuaternion, Quaternion_AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(1, 2, 3), Quaternion::Euler(1, 2, 3)), 0.0f);
}

TEST(MathQuaternion, Quaternion_SlerpHalfwayAndClamped) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b, 1e-3f);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-2f);
    // The short way round: 350 -> 10 passes through 0, not 180.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                       Quaternion::Identity(), 1e-3f);
    // Nearly equal rotations still interpolate to a unit quaternion.
    Quaternion c = Quaternion::Euler(0, 1e-4f, 0);
    Quaternion mid = Quaternion::Slerp(a, c, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
}

TEST(MathQuaternion, Quaternion_LerpTakesShortArcAndNormalizes) {
    Quaternion a = Quaternion::Euler(0, 350, 0);
    Quaternion b = Quaternion::Euler(0, 10, 0);
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    ExpectSameRotation(mid, Quaternion::Identity(), 1e-3f);
}

TEST(MathQuaternion, Quaternion_RotateTowardsStepsByAtMostMaxAndLands) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-2f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200), to);
}

TEST(MathQuaternion, Quaternion_LookRotationFacesForwardKeepsUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectVectorNear(q * Vector3::Forward(), c.forward.Normalized(), 1e-5f);
        // Up lies in the plane of forward and the requested up, on the requested side.
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0), 1e-3f);
}

TEST(MathQuaternion, Quaternion_LookRotationDegenerateInputsStayFinite) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward along up: the up hint is useless, but forward must still be honoured.
    Quaternion q = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    ExpectVectorNear(q * Vector3::Forward(), Vector3::Up(), 1e-5f);
}

TEST(MathQuaternion, Quaternion_FromToRotationTable) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, 1}},
        {{0, 0, 1}, {0, 0, -1}},  // half turn: any perpendicular axis
        {{0, 1, 0}, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectVectorNear(q * c.from.Normalized(), c.to.Normalized(), 1e-5f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

// A piece parented to the turning sphere takes the world identity, reads its local Euler
// angles, swaps in its own z and writes them back. Whatever the sphere's turn, the piece
// must end up turned about the world z axis only, which needs the read-back to describe the
// parent's inverse exactly, poles included.
TEST(MathQuaternion, Quaternion_EulerZRewriteUnderAParentTurnsOnlyAboutWorldZ) {
    const Vector3 sphereTurns[] = {{0, 0, 0}, {30, 60, 10}, {100, 200, 300}, {90, 45, 0},
                                   {-90, 10, 80}, {179, 1, 30}, {1, 179, 30}, {89.99f, 300, 12}};
    for (const Vector3& turn : sphereTurns) {
        SCOPED_TRACE(testing::Message() << "sphere at (" << turn.x << ", " << turn.y << ", " << turn.z << ")");
        Quaternion parent = Quaternion::Euler(turn);
        Quaternion local = Quaternion::Inverse(parent);  // world identity
        Vector3 e = local.EulerAngles();
        e.z = 17.0f;
        Quaternion world = parent * Quaternion::Euler(e);
        Vector3 forward = world * Vector3::Forward();
        ExpectVectorNear(forward, Vector3::Forward(), 1e-4f);
    }
}
