// TimeSpan: components and totals, .NET Framework's millisecond rounding of From*,
// overflow that throws instead of wrapping, and the constant text form.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/time/DateTime.h"

using Engine::TimeSpan;

TEST(TimeSpan, ComponentsCarryTheSignOfTheWhole) {
    // With five arguments the order is days, hours, minutes, seconds, milliseconds; the
    // three-argument form starts at hours.
    const TimeSpan positive(1, 2, 3, 4, 5);
    EXPECT_EQ(positive.Days(), 1);
    EXPECT_EQ(positive.Hours(), 2);
    EXPECT_EQ(positive.Minutes(), 3);
    EXPECT_EQ(positive.Seconds(), 4);
    EXPECT_EQ(positive.Milliseconds(), 5);

    const TimeSpan negative = -positive;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -5);
    // Parts beyond their usual range carry upwards: 25 hours is one day and one hour, and 25:61:61
    // adds up to 26:02:01, which leaves 2 in the hours.
    EXPECT_EQ(TimeSpan(0, 25, 0, 0).Days(), 1);
    EXPECT_EQ(TimeSpan(25, 61, 61).Hours(), 2);
}

TEST(TimeSpan, TotalsAreFractional) {
    EXPECT_DOUBLE_EQ(TimeSpan(1, 12, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 1, 500).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(-36, 0, 0).TotalHours(), -36.0);
    // A millisecond is 10,000 ticks, so 15,000 ticks make 1.5.
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15'000).TotalMilliseconds(), 1.5);
    // The largest span is 922337203685477.5807 ms, but the total is held to the whole millisecond
    // count. Doubles of this size lie 0.125 apart, so the four steps EXPECT_DOUBLE_EQ allows would
    // not hide the missing fraction.
    EXPECT_DOUBLE_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);
    EXPECT_DOUBLE_EQ(TimeSpan::MinValue().TotalMilliseconds(), -922337203685477.0);
}

TEST(TimeSpan, FromFractionsRoundToWholeMilliseconds) {
    // 1.0005 s is 1000.5 ms and goes up to 1001. Halves round away from zero, so -0.5 ms below
    // becomes -1 and not 0.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005), TimeSpan(0, 0, 0, 1, 1));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.4), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5), TimeSpan::FromMilliseconds(-1));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(-2), TimeSpan(0, -2, 0));
}

TEST(TimeSpan, OverflowThrowsInsteadOfWrapping) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan::FromTicks(1), std::overflow_error);
    // The negative range reaches one tick further than the positive one, so the smallest span has
    // no positive counterpart, and both negation and Duration have to refuse it.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(INFINITY), std::overflow_error);
    // NaN is reported as a bad argument, separately from infinity, which counts as too large.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::invalid_argument);
    // Operands at the limit are fine as long as the result fits; only the result decides.
    EXPECT_EQ((TimeSpan::MaxValue() - TimeSpan::MaxValue()), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
}

TEST(TimeSpan, ArithmeticAndOrder) {
    TimeSpan span = TimeSpan::FromMinutes(1);
    span += TimeSpan::FromSeconds(30);
    EXPECT_EQ(span, TimeSpan(0, 1, 30));
    // 90 s less 120 s crosses zero, so the span must become -30 s.
    span -= TimeSpan::FromMinutes(2);
    EXPECT_EQ(span, TimeSpan(0, 0, -30));
    EXPECT_LT(span, TimeSpan::Zero());
    EXPECT_GT(TimeSpan::FromMinutes(5), TimeSpan::FromSeconds(299));
    EXPECT_LT(TimeSpan::MinValue(), TimeSpan::MaxValue());
}

TEST(TimeSpan, ConstantTextForm) {
    // Days and the seven-digit fraction appear only when they are not zero, and one minus sign
    // covers the whole text. The smallest span ends in 808 where the largest ends in 807, so its
    // digits cannot come from negating the 64-bit tick count.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan(2, 3, 4), "02:03:04"},
        {-TimeSpan(1, 2, 3, 4, 500), "-1.02:03:04.5000000"},
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromTicks(-1), "-00:00:00.0000001"},
        {TimeSpan(123, 0, 0, 0), "123.00:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
    }
}
