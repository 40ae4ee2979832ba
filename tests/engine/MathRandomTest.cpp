// The shared generator: reproducible sequences, range ends and the shapes it samples.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/math/Random.h"

using namespace Engine;

// Draws numbers, points, rotations and colours from one generator reached through static calls,
// and checks their repeatability and limits. Because that state is shared, each test seeds it
// before drawing; this makes its draws the same on every run, whichever tests ran earlier.
TEST(MathRandom, Random_SameSeedRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Value());
        // An integer draw closes the list so that it too must repeat; values this small convert to
        // float exactly.
        v.push_back(static_cast<float>(Random::Range(0, 1000)));
        return v;
    };
    Random::InitState(42);
    std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(MathRandom, Random_IntRangeExcludesMaxAndCoversTheRest) {
    Random::InitState(7);
    struct Case {
        // Unlike max, hi is inclusive: Range(-2, 2) has lo -2 and hi 1.
        int min, max, lo, hi;  // draws must land in [lo, hi]
    };
    const Case cases[] = {
        {0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 2, 3, 5},  // flipped: (max, min]
        {4, 4, 4, 4}, {0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        // One flag per allowed value: -2 to 1 needs 1 - (-2) + 1 = 4 slots, with -2 at index 0.
        std::vector<bool> seen(static_cast<size_t>(c.hi - c.lo + 1), false);
        for (int i = 0; i < 2000; ++i) {
            int r = Random::Range(c.min, c.max);
            // These must be ASSERTs: a draw outside [lo, hi] has to end the test before it indexes
            // past the flags.
            ASSERT_GE(r, c.lo);
            ASSERT_LE(r, c.hi);
            seen[static_cast<size_t>(r - c.lo)] = true;
        }
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "never drew " << c.lo + static_cast<int>(i);
    }
    // The widest span must not overflow.
    int r = Random::Range(INT_MIN, INT_MAX);
    // The span INT_MAX - INT_MIN is 2^32 - 1, too large for int, and max must still be excluded.
    EXPECT_LT(r, INT_MAX);
}

TEST(MathRandom, Random_FloatDrawsStayInsideTheirRange) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        // Float ranges may return either end, unlike integer ranges.
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(80.0f, 300.0f);
        ASSERT_GE(r, 80.0f);
        ASSERT_LE(r, 300.0f);
        // Ends given in reverse order still bound the draw.
        float flipped = Random::Range(1.0f, -1.0f);
        ASSERT_GE(flipped, -1.0f);
        ASSERT_LE(flipped, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(MathRandom, Random_ShapesHaveTheirLengths) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        // The small allowance covers rounding for points right at the rim.
        ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
        Quaternion q = Random::Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        Color c = Random::ColorHSV(0, 1, 0.5f, 1, 0.5f, 1);
        ASSERT_EQ(c.a, 1.0f);
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(c[k], 0.0f);
            ASSERT_LE(c[k], 1.0f);
        }
    }
}
