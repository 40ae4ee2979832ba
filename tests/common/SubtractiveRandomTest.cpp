// The subtractive generator: the platform library's sequence for a known seed, the bounds
// of each draw, and argument checks.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "common/helpers/SubtractiveRandom.h"

namespace {

// Pins the first draw for one known seed, then checks rules that hold for other seeds too: equal
// seeds give equal draws, and ranged draws include the lower bound but not the upper. The
// generators are local to each test, so no test depends on draws made by another.
TEST(SubtractiveRandom_Sequence, SeedZeroMatchesThePlatformGenerator) {
    SubtractiveRandom integers(0);
    EXPECT_EQ(integers.Next(), 1559595546);
    // A fresh generator makes this the first draw again; the value is 1559595546 / 2147483647.
    SubtractiveRandom reals(0);
    EXPECT_DOUBLE_EQ(reals.NextDouble(), 0.7262432699679598);
}

TEST(SubtractiveRandom_Sequence, SameSeedSameDrawsAndExtremeSeedsWork) {
    SubtractiveRandom a(12345), b(12345);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(50), b.Next(50));
    SubtractiveRandom minSeed(std::numeric_limits<int>::min());
    SubtractiveRandom maxSeed(std::numeric_limits<int>::max());
    // The smallest int has no positive counterpart in int, so it shares the sequence of the
    // largest.
    EXPECT_EQ(minSeed.Next(), maxSeed.Next());
}

TEST(SubtractiveRandom_Bounds, DrawsStayInsideTheirRanges) {
    SubtractiveRandom random(7);
    for (int i = 0; i < 2000; ++i) {
        const int below = random.Next(3);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 3);
        const int between = random.Next(-5, 5);
        ASSERT_GE(between, -5);
        ASSERT_LT(between, 5);
        // This span is 4294967295, more than an int can hold.
        const int wide = random.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
        const double real = random.NextDouble();
        ASSERT_GE(real, 0.0);
        ASSERT_LT(real, 1.0);
    }
    // An empty range is allowed and gives its lower bound.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(4, 4), 4);
}

TEST(SubtractiveRandom_Bounds, InvalidRangesThrow) {
    SubtractiveRandom random(1);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(5, 4), std::out_of_range);
}

} // namespace
