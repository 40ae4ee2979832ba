// Local time and the packed binary form under fixed time zones: conversions around the
// Central European daylight-saving switches, the repeated and the skipped hour, and
// binary values checked against .NET's documented bit layout.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::ScopedTimeZone;
using Engine::TimeSpan;

namespace {

// A POSIX rule, spelled out so that no zone database is needed: one hour ahead of UTC, daylight
// time from the last Sunday in March at 02:00, the default hour, to the last Sunday in October at
// 03:00.
const char* const CENTRAL_EUROPE = "CET-1CEST,M3.5.0,M10.5.0/3";

DateTime Utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

// Runs each test in Central European time; 2024 switches on 31 March and 27 October.
class DateTimeCentralEurope : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the zone is in place before the body runs
    // and is put back when the fixture is destroyed.
    ScopedTimeZone zone{CENTRAL_EUROPE};
};

// A UTC instant and the local reading it gives.
struct ToLocalCase {
    DateTime utc;
    DateTime local;
};

} // namespace

TEST_F(DateTimeCentralEurope, UtcToLocalAcrossBothSwitches) {
    // Both switches happen at 01:00 UTC. In March the local clock jumps from 01:59:59 to 03:00, in
    // October it falls from 02:59:59 back to 02:00. The last row also carries the date into the
    // next year.
    const ToLocalCase cases[] = {
        {Utc(2024, 1, 15, 12), Local(2024, 1, 15, 13)},
        {Utc(2024, 3, 31, 0, 59, 59), Local(2024, 3, 31, 1, 59, 59)},
        {Utc(2024, 3, 31, 1), Local(2024, 3, 31, 3)},
        {Utc(2024, 7, 1, 10), Local(2024, 7, 1, 12)},
        {Utc(2024, 10, 27, 0, 59, 59), Local(2024, 10, 27, 2, 59, 59)},
        {Utc(2024, 10, 27, 1), Local(2024, 10, 27, 2)},
        {Utc(2024, 12, 31, 23, 30), Local(2025, 1, 1, 0, 30)},
    };
    for (const ToLocalCase& c : cases) {
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local) << c.utc.ToString("o");
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // The October readings lie in the hour that occurs twice, so the way back works only
        // because the converted value remembers which of the two it was.
        EXPECT_EQ(local.ToUniversalTime(), c.utc) << c.utc.ToString("o");
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    }
}

TEST_F(DateTimeCentralEurope, RepeatedHourRemembersWhichInstantItCameFrom) {
    // Two instants an hour apart that both read 02:30 local time: the first at +2, the second at
    // +1.
    const DateTime summer = Utc(2024, 10, 27, 0, 30).ToLocalTime();
    const DateTime winter = Utc(2024, 10, 27, 1, 30).ToLocalTime();
    EXPECT_EQ(summer, Local(2024, 10, 27, 2, 30));
    // Both values compare equal to the same plain reading, so equality cannot tell the two
    // instants apart; only the conversion back can.
    EXPECT_EQ(winter, Local(2024, 10, 27, 2, 30));

    EXPECT_EQ(summer.ToUniversalTime(), Utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(winter.ToUniversalTime(), Utc(2024, 10, 27, 1, 30));
    // Adding time must carry the marker along. Without it, 02:40 would count as standard time and
    // come out as 01:40 UTC.
    EXPECT_EQ(summer.AddMinutes(10).ToUniversalTime(), Utc(2024, 10, 27, 0, 40));
    EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()).ToUniversalTime(), Utc(2024, 10, 27, 0, 30));
}

TEST_F(DateTimeCentralEurope, RepeatedHourTypedByHandCountsAsStandardTime) {
    // A value built from its parts has no instant to remember, so the ambiguous 02:30 is read at
    // the winter offset of +1 and gives 01:30 UTC.
    EXPECT_EQ(Local(2024, 10, 27, 2, 30).ToUniversalTime(), Utc(2024, 10, 27, 1, 30));
}

TEST_F(DateTimeCentralEurope, SkippedHourUsesTheOffsetBeforeTheJump) {
    // No clock shows 02:30 on this day. Read at the winter offset it becomes 01:30 UTC, which is
    // 03:30 in summer time, so converting there and back does not return the same reading.
    EXPECT_EQ(Local(2024, 3, 31, 2, 30).ToUniversalTime(), Utc(2024, 3, 31, 1, 30));
    EXPECT_EQ(Local(2024, 3, 31, 3, 0).ToUniversalTime(), Utc(2024, 3, 31, 1, 0));
    EXPECT_EQ(Local(2024, 3, 31, 1, 59).ToUniversalTime(), Utc(2024, 3, 31, 0, 59));
}

TEST_F(DateTimeCentralEurope, UnspecifiedIsLocalGoingToUtcAndUtcGoingToLocal) {
    // With no kind, each conversion assumes the value is in the other form: noon goes to 10:00 as
    // a local time and to 14:00 as a UTC time.
    const DateTime noon(2024, 7, 1, 12, 0, 0);
    EXPECT_EQ(noon.ToUniversalTime(), Utc(2024, 7, 1, 10));
    EXPECT_EQ(noon.ToLocalTime(), Local(2024, 7, 1, 14));
    EXPECT_EQ(noon.ToLocalTime().Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeCentralEurope, ConversionsClampAtTheEndsOfTheCalendar) {
    // Read as local time one hour ahead of UTC, the first tick would fall before the calendar
    // begins. The result stops at the limit instead of throwing, and still takes the target kind.
    const DateTime minUtc = DateTime::MinValue().ToUniversalTime();
    EXPECT_EQ(minUtc.Ticks(), DateTime::MinTicks);
    EXPECT_EQ(minUtc.Kind(), DateTimeKind::Utc);
    const DateTime maxLocal = DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(maxLocal.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(maxLocal.Kind(), DateTimeKind::Local);
}

TEST(DateTimeZones, OffsetsOfOtherKindsOfZone) {
    {
        // Southern hemisphere: daylight time spans the new year.
        ScopedTimeZone sydney("AEST-10AEDT,M10.1.0,M4.1.0/3");
        // January is summer there, so the offset is +11; in July it is +10. A rule that expects
        // daylight time to begin and end within one calendar year would swap them.
        EXPECT_EQ(Utc(2024, 1, 15, 1).ToLocalTime(), Local(2024, 1, 15, 12));
        EXPECT_EQ(Utc(2024, 7, 15, 2).ToLocalTime(), Local(2024, 7, 15, 12));
        EXPECT_EQ(Local(2024, 1, 15, 12).ToUniversalTime(), Utc(2024, 1, 15, 1));
    }
    {
        // An offset that is not a whole number of hours: midnight UTC reads 05:30.
        ScopedTimeZone india("IST-5:30");
        EXPECT_EQ(Utc(2024, 1, 1, 0).ToLocalTime(), DateTime(2024, 1, 1, 5, 30, 0, 0, DateTimeKind::Local));
    }
    {
        // POSIX signs run west-positive: this zone is three hours behind UTC.
        ScopedTimeZone west("UTC+3");
        EXPECT_EQ(Utc(2024, 1, 1, 2).ToLocalTime(), Local(2023, 12, 31, 23));
    }
}

TEST(DateTimeZones, ScopedTimeZoneRestoresThePreviousZone) {
    ScopedTimeZone outer("UTC-2");
    {
        ScopedTimeZone inner(CENTRAL_EUROPE);
        EXPECT_EQ(Utc(2024, 7, 1, 0).ToLocalTime().Hour(), 2);
        // Destroyed before the zone declared above it, so at the end of the block the zones are
        // undone one by one in reverse order.
        ScopedTimeZone innermost("UTC0");
        EXPECT_EQ(Utc(2024, 7, 1, 0).ToLocalTime().Hour(), 0);
    }
    // January is used because Central Europe would read 1 here. In July it would read 2, the same
    // as the outer zone, and a failed restore would go unnoticed.
    EXPECT_EQ(Utc(2024, 1, 1, 0).ToLocalTime().Hour(), 2);
}

// ---------------------------------------------------------------------------------------
// Binary form
// ---------------------------------------------------------------------------------------

TEST(DateTimeBinary, UtcAndUnspecifiedPackTheKindIntoTheTopBits) {
    const DateTime utc(2024, 3, 5, 14, 7, 9, 125, DateTimeKind::Utc);
    // 638452444291250000 | 2^62
    EXPECT_EQ(utc.ToBinary(), 5'250'138'462'718'637'904);
    // Unspecified sets no kind bits, so the packed number is the plain tick count.
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 125).ToBinary(), 638'452'444'291'250'000);

    const DateTime back = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(back, utc);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(638'452'444'291'250'000).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::MinValue().ToBinary(), 0);
}

TEST(DateTimeBinary, LocalIsStoredAsItsUtcInstantAndReadInTheReadersZone) {
    // Kept outside the block because it is written in one zone and read in another.
    std::int64_t binary = 0;
    {
        ScopedTimeZone zone(CENTRAL_EUROPE);
        // 12:00 CEST is 10:00 UTC: 638554248000000000 | 2^63.
        binary = Local(2024, 7, 1, 12).ToBinary();
        // The local flag is the sign bit, so a stored local time in the modern range is a negative
        // number.
        EXPECT_EQ(binary, -8'584'817'788'854'775'808);
        EXPECT_EQ(DateTime::FromBinary(binary), Local(2024, 7, 1, 12));
    }
    ScopedTimeZone moscow("MSK-3");
    const DateTime read = DateTime::FromBinary(binary);
    // The instant is preserved, not the reading: 12:00 in Central Europe is 10:00 UTC, which is
    // 13:00 at three hours ahead.
    EXPECT_EQ(read, Local(2024, 7, 1, 13));
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
}

TEST(DateTimeBinary, LocalBeforeTheFirstUtcInstantWrapsIntoTheHighRange) {
    ScopedTimeZone zone(CENTRAL_EUROPE);
    const DateTime early = Local(1, 1, 1, 0, 30);
    // 00:30 at +1 is half an hour before tick 0: 2^62 - 18e9, with the local bit.
    EXPECT_EQ(early.ToBinary(), -4'611'686'036'427'387'904);
    // Reading has to recognise a tick value near the top of the 62 bits as a negative one that
    // wrapped, and add the zone's hour to reach 00:30 again.
    EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);
}

TEST(DateTimeBinary, DataOutsideTheCalendarIsRefused) {
    // One tick past the end still fits in the 62 tick bits, so only a check against the calendar
    // can catch it.
    const std::int64_t tooLate = DateTime::MaxTicks + 1;
    EXPECT_THROW(DateTime::FromBinary(tooLate), std::invalid_argument);
    // Same data, two ways to refuse it: FromBinary throws, TryFromBinary returns an empty
    // optional.
    EXPECT_FALSE(DateTime::TryFromBinary(tooLate).has_value());
    EXPECT_FALSE(DateTime::TryFromBinary(tooLate | 0x4000'0000'0000'0000).has_value());
    // The last valid tick with the same UTC bit is accepted, which shows that the line above fails
    // because of the ticks and not the flag.
    EXPECT_TRUE(DateTime::TryFromBinary(DateTime::MaxTicks | 0x4000'0000'0000'0000).has_value());
}
