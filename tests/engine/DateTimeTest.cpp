// Calendar arithmetic of DateTime: parts read from ticks, construction checks, the Add
// family's millisecond rounding, and comparisons that ignore the kind.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/time/DateTime.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DayOfWeek;
using Engine::TimeSpan;

TEST(DateTime, DocumentedTickCountsOfKnownDates) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // The constructor stops at milliseconds, which leaves 9,999 ticks between 23:59:59.999 and the
    // last tick of the calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 125).Ticks(), 638'452'444'291'250'000);
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, EveryDayOfTheCalendarReadsBackItsYearMonthDay) {
    // These counters follow the calendar by plain counting and take only month lengths from
    // DateTime, so they check its conversion from ticks to dates independently.
    int year = 1, month = 1, day = 1, dayOfYear = 1;
    // The quotient is the number of the last day, 3,652,058 counted from 0, so 31 December 9999 is
    // included.
    for (std::int64_t n = 0; n <= DateTime::MaxTicks / TimeSpan::TicksPerDay; ++n) {
        const DateTime date(n * TimeSpan::TicksPerDay);
        // FAIL leaves the test at the first mismatch. An error in the conversion would otherwise
        // report itself for millions of days.
        if (date.Year() != year || date.Month() != month || date.Day() != day || date.DayOfYear() != dayOfYear) {
            FAIL() << "day " << n << " reads " << date.Year() << "-" << date.Month() << "-" << date.Day()
                   << " (" << date.DayOfYear() << "), expected " << year << "-" << month << "-" << day;
        }
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
                // Set to 0 and not 1, because the increment at the end of the loop body still runs
                // and brings 1 January to day 1.
                dayOfYear = 0;
            }
        }
        ++dayOfYear;
    }
    // The step after 31 December 9999 has moved the counters on to year 10000, which proves that
    // the loop covered the whole calendar.
    EXPECT_EQ(year, 10000);
}

namespace {

// A date with its day of the year and day of the week.
struct CalendarCase {
    int year, month, day;
    int dayOfYear;
    DayOfWeek dayOfWeek;
};

// 1 March tells the century rule apart: it is day 60 in 1900, which has no leap day, and day 61 in
// 2000, which has one.
const CalendarCase CALENDAR_CASES[] = {
    {1, 1, 1, 1, DayOfWeek::Monday},         {1900, 3, 1, 60, DayOfWeek::Thursday},
    {2000, 3, 1, 61, DayOfWeek::Wednesday},  {2023, 12, 31, 365, DayOfWeek::Sunday},
    {2024, 2, 29, 60, DayOfWeek::Thursday},  {2024, 3, 5, 65, DayOfWeek::Tuesday},
    {2024, 12, 31, 366, DayOfWeek::Tuesday}, {9999, 12, 31, 365, DayOfWeek::Friday},
};

} // namespace

TEST(DateTime, DayOfYearAndDayOfWeekOfKnownDates) {
    for (const CalendarCase& c : CALENDAR_CASES) {
        // One second before midnight, so a conversion that rounds the ticks to the nearest day
        // would give the next date.
        const DateTime date(c.year, c.month, c.day, 23, 59, 59);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // Years divisible by 100 are leap years only when 400 divides them too, hence 2000 but not
    // 1900, nor 2100 below.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST(DateTime, TimeOfDayPartsAndDate) {
    const DateTime value(2024, 3, 5, 14, 7, 9, 125, DateTimeKind::Utc);
    EXPECT_EQ(value.Hour(), 14);
    EXPECT_EQ(value.Minute(), 7);
    EXPECT_EQ(value.Second(), 9);
    EXPECT_EQ(value.Millisecond(), 125);
    EXPECT_EQ(value.Date(), DateTime(2024, 3, 5));
    // Cutting off the time must not lose the kind; the comparison above ignores it and would not
    // notice.
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 14, 7, 9, 125));
}

TEST(DateTime, ImpossibleDatesAndTimesThrow) {
    // The members stand in the order of the constructor's arguments: year, month, day, hour,
    // minute, second, millisecond.
    struct Bad {
        int y, mo, d, h, mi, s, ms;
    };
    // Every row has one part outside its range, mostly by a single step, such as hour 24 or
    // millisecond 1000. Time parts are refused here and do not carry over as they do in TimeSpan.
    const Bad cases[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},  {10000, 1, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const Bad& c : cases) {
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::out_of_range)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    }
    // Raw tick counts are checked as well; valid ones run from 0 to MaxTicks.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, AddFamilyRoundsToWholeMillisecondsAndKeepsKind) {
    const DateTime start(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc);
    // 1.5 days is 36 hours, which takes noon on the 5th to midnight on the 7th.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 3, 7));
    EXPECT_EQ(start.AddHours(-13), DateTime(2024, 3, 4, 23, 0, 0));
    EXPECT_EQ(start.AddMinutes(90), DateTime(2024, 3, 5, 13, 30, 0));
    // 0.0004 s is 0.4 ms and rounds to nothing, while half a millisecond below rounds away from
    // zero to a whole one in either direction. AddTicks does no rounding.
    EXPECT_EQ(start.AddSeconds(0.0004), start);
    EXPECT_EQ(start.AddMilliseconds(0.5), start.AddTicks(TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(start.AddMilliseconds(-0.5), start.AddTicks(-TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(start.AddTicks(1).Ticks(), start.Ticks() + 1);
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((start + TimeSpan::FromDays(1)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start + TimeSpan::FromHours(1) - TimeSpan::FromHours(1), start);
}

TEST(DateTime, ArithmeticPastTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::FromTicks(1), std::out_of_range);
    // Subtracting the smallest span means adding 2^63 ticks, a number that 64 signed bits cannot
    // hold. It must end in the calendar's own error and not wrap round to a valid date.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(4e6), std::out_of_range);
    // NaN counts as out of range here, while TimeSpan's From functions report it as an invalid
    // argument.
    EXPECT_THROW(DateTime::MinValue().AddDays(NAN), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(INFINITY), std::out_of_range);
    // The largest whole number of days that fits: it lands on 31 December 9999.
    EXPECT_NO_THROW(DateTime::MinValue().AddDays(3652058));
}

TEST(DateTime, ComparisonAndSubtractionIgnoreTheKind) {
    const DateTime utc(2024, 3, 5, 0, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 3, 5, 0, 0, 0, 0, DateTimeKind::Local);
    const DateTime later(2024, 3, 6, 1, 0, 0, 0, DateTimeKind::Unspecified);
    // The ticks alone are compared and no zone conversion takes place, so equal readings are equal
    // even when they stand for different instants.
    EXPECT_EQ(utc, local);
    EXPECT_LT(local, later);
    EXPECT_GT(later, utc);
    EXPECT_EQ(later - utc, TimeSpan(1, 1, 0, 0));
    // The difference in the other direction is negative in every part: -1 day and -1 hour.
    EXPECT_EQ(utc - later, TimeSpan(-1, -1, 0, 0));
}
