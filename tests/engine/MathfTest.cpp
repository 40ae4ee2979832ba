// Scalar helpers whose edge behaviour gameplay leans on: rounding ties, the sign of zero,
// approximate comparison, angle wrapping, the damped spring and powers of two.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

using namespace Engine;

// Feeds scalar functions tables and single inputs with hand-worked answers, mostly at borders such
// as ties, zero, NaN and values beyond the int range. The calls depend only on their arguments.
// SmoothDamp also writes to one: it carries its velocity from call to call through a reference, so
// the same variable must be passed on every frame of one motion.
TEST(Mathf, Mathf_RoundingTiesGoToEven) {
    struct Case {
        float in;
        int out;
    };
    // 0.49999997f is the float just below one half. Adding 0.5 and flooring would round the sum up
    // to 1 and give the wrong answer.
    const Case cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2}, {-0.5f, 0},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {1e9f, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out);
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out));
    }
}

TEST(Mathf, Mathf_ToIntConversionsSaturateAndMapNaNToZero) {
    // Converting a float outside the int range is undefined in C++, so the limits must be applied
    // before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    // Floor goes toward negative infinity, where a plain cast would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.0001f), 1);
}

TEST(Mathf, Mathf_SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so its sign bit must not make the result -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, Mathf_ApproximatelyIsRelativeWithTinyFloor) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The permitted gap grows with the operands: 0.5 passes at a million, though a gap of 0.00001
    // already fails at 1.
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true},
        {1.0f, 1.00001f, false},
        {1000000.0f, 1000000.5f, true},   // relative: half a unit at a million is close
        {1000000.0f, 1000002.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, 5e-38f, true},             // below Epsilon * 8
        {0.0f, 1e-30f, false},
        {0.1f, -0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
        // Swapping the operands must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal);
    }
}

TEST(Mathf, Mathf_ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    // Without the clamp the line continues: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // (9 - 2) / (4 - 2) is 3.5, clamped to 1.
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);  // no division by zero
}

TEST(Mathf, Mathf_AngleWrapping) {
    struct Case {
        float current, target, delta;
    };
    // Deltas take the short way round. An exact half turn reads +180, not -180: 540 - 360 = 180.
    // From 720 to -90 is -810, and two full turns added leave -90.
    const Case cases[] = {
        {0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {720, -90, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    // The result is not wrapped: 350 + 20 * 0.5 gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The step exceeds the 20 degree gap, so the target comes back as passed in, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
    // A plain fmod would keep the sign and give -30.
    EXPECT_NEAR(Mathf::Repeat(-30, 360), 330.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10.0f, 1e-4f);
    // The value rises to 2 and then falls again: 2 - (3.5 - 2) = 0.5.
    EXPECT_NEAR(Mathf::PingPong(3.5f, 2), 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(1.5f, 2), 1.5f, 1e-5f);
}

TEST(Mathf, Mathf_MoveTowardsAndSmoothStep) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    // The step is a positive size; its direction comes from the target.
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
    // The curve is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
}

TEST(Mathf, Mathf_SmoothDampApproachesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    // 240 frames of 1/60 second make 4 seconds, over 13 times the smoothing time, enough to settle
    // within 0.001.
    for (int frame = 0; frame < 240; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        // No frame may step back, so the approach cannot oscillate.
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Mathf, Mathf_SmoothDampRespectsMaxSpeedAndPausedFrames) {
    float velocity = 0.0f;
    float value = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(value, 0.5f + 1e-4f);  // never aims beyond maxSpeed * smoothTime ahead
    // A frame time of 0 must leave the value alone. Deriving velocity from a zero move over zero
    // time would give NaN and spoil all later frames.
    float paused = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.0f);
    EXPECT_EQ(paused, value);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(Mathf, Mathf_PowersOfTwo) {
    struct Case {
        int in, next, closest;
        bool isPower;
    };
    // Ties go up: 3 lies midway between 2 and 4 and gives 4, and 6 gives 8, while 5 is nearer to
    // 4. Zero and negatives give 1. For INT_MAX the next power, 2^31, does not fit an int, so the
    // result stays at 2^30.
    const Case cases[] = {
        {-5, 1, 1, false}, {0, 1, 1, false}, {1, 1, 1, true}, {2, 2, 2, true}, {3, 4, 4, false},
        {5, 8, 4, false},  {6, 8, 8, false}, {7, 8, 8, false}, {1024, 1024, 1024, true},
        {1025, 2048, 1024, false}, {INT_MAX, 1 << 30, 1 << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next);
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest);
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower);
    }
}

TEST(Mathf, Mathf_MinMaxOfLists) {
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f}), 7.5f);
    EXPECT_EQ(Mathf::Min({3, -1, 7}), -1);
    // An empty list gives 0. The type is written out because bare braces would not say which
    // element type is meant.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}
