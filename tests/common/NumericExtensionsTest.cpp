// Clamp's comparison order (NaN below every number) and the smoothing step's two
// outputs: the returned midpoint and the stored state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/extensions/NumericExtensions.h"
#include "common/helpers/NormalizeHelper.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NumericExtensions_Clamp, IntegersStayInRangeAndReversedBoundsPreferMin) {
    struct Case {
        int val, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 3, 3}, {-1, 0, 3, 0}, {2, 0, 3, 2}, {0, 0, 3, 0}, {3, 0, 3, 3},
        // min > max: below min gives min, anything else max.
        {0, 5, 1, 5}, {3, 5, 1, 5}, {5, 5, 1, 1}, {9, 5, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumericExtensions::Clamp(c.val, c.min, c.max), c.expected)
            << c.val << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST(NumericExtensions_Clamp, FloatNaNSortsBelowEveryNumber) {
    EXPECT_EQ(NumericExtensions::Clamp(kNaN, 0.0f, 1.0f), 0.0f);
    // A NaN lower bound lets numbers through at the bottom.
    EXPECT_EQ(NumericExtensions::Clamp(-50.0f, kNaN, 1.0f), -50.0f);
    EXPECT_EQ(NumericExtensions::Clamp(7.0f, kNaN, 1.0f), 1.0f);
    // A NaN upper bound is given for every value at or above min.
    EXPECT_TRUE(std::isnan(NumericExtensions::Clamp(0.5f, 0.0f, kNaN)));
    EXPECT_EQ(NumericExtensions::Clamp(-0.5f, 0.0f, kNaN), 0.0f);
    EXPECT_FLOAT_EQ(NumericExtensions::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
}

TEST(NumericExtensions_Normalize, ReturnsMidpointAndCarriesSmoothedState) {
    float prev = 0.0f;
    EXPECT_FLOAT_EQ(NumericExtensions::Normalize(10.0f, prev), 0.5f);
    EXPECT_FLOAT_EQ(prev, 1.0f);
    EXPECT_FLOAT_EQ(NumericExtensions::Normalize(10.0f, prev), 1.45f);
    EXPECT_FLOAT_EQ(prev, 1.9f);
}

TEST(NormalizeHelper_Bounds, EachWidthBoundsTheSameWay) {
    using Cairn::Helpers::NormalizeHelper;
    EXPECT_EQ(NormalizeHelper::Min(-3, 0), 0);
    EXPECT_EQ(NormalizeHelper::Max(7, 5), 5);
    EXPECT_EQ(NormalizeHelper::MinMax(std::int64_t{1} << 40, std::int64_t{0}, std::int64_t{1} << 35),
              std::int64_t{1} << 35);
    EXPECT_EQ(NormalizeHelper::MinMax(-2.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(NormalizeHelper::MinMax(0.5f, -1.0f, 1.0f), 0.5f);
    EXPECT_TRUE(std::isnan(NormalizeHelper::MinMax(kNaN, -1.0f, 1.0f)));
}

} // namespace
