// Point2 arithmetic: truncating division, 32-bit wrap-around, equality across types and
// its text form.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "common/helpers/Point2.h"

namespace {

// Checks integer points where C++ arithmetic rounds, overflows or is undefined: -7 / 2 must give
// -3, not -4.
TEST(Point2_Arithmetic, DivisionTruncatesTowardZero) {
    const Point2 half = Point2(7, -7) / 2;
    EXPECT_EQ(half, Point2(3, -3));
    EXPECT_EQ(half.ToString(), "(3, -3)");
}

TEST(Point2_Arithmetic, SumsProductsAndHashWrapAround) {
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    EXPECT_EQ(Point2(max, 0) + Point2(1, 0), Point2(min, 0));
    EXPECT_EQ(Point2(min, 0) - Point2(1, 0), Point2(max, 0));
    // Twice 2147483647 is 4294967294, which wraps to -2 in 32 bits.
    EXPECT_EQ(Point2(max, 2) * 2, Point2(-2, 4));
    EXPECT_EQ(Point2(max, 1).GetHashCode(), min);
    // The true quotient, 2147483648, does not fit in an int and wraps back to min.
    EXPECT_EQ(Point2(min, 4) / -1, Point2(min, -4));
}

TEST(Point2_Arithmetic, DivisionByZeroIsReported) { EXPECT_THROW(Point2(1, 1) / 0, std::domain_error); }

TEST(Point2_Equals, OnlyAPointWithTheSameCoordinates) {
    EXPECT_TRUE(Point2(1, 2).Equals(Point2(1, 2)));
    EXPECT_FALSE(Point2(1, 2).Equals(Point2(2, 1)));
    // An argument of another type is unequal, not an error.
    EXPECT_FALSE(Point2(1, 2).Equals(3));
    EXPECT_NE(Point2(1, 2), Point2(1, 3));
}

} // namespace
