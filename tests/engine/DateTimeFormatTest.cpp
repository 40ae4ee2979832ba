// Date text: the custom patterns the game formats with, and exact parsing of the server
// clock's "yyyy-MM-ddTHH:mm:ss.fffZ", whose trailing Z marks UTC.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DateTimeStyles;
using Engine::ScopedTimeZone;

namespace {

// Shared by the formatting and the parsing tests, so both directions are held to one pattern.
const char* const SERVER_FORMAT = "yyyy-MM-ddTHH:mm:ss.fffZ";

// A value, a format and the text it gives.
struct FormatCase {
    DateTime value;
    const char* format;
    const char* text;
};

} // namespace

TEST(DateTimeFormat, CustomPatternsAndLiterals) {
    // The UTC kind is what makes "o" end in Z for this value. The one below has no kind, so its
    // "%K" prints nothing.
    const DateTime afternoon(2024, 3, 5, 14, 7, 9, 125, DateTimeKind::Utc);
    // Hour 0 prints as 12 with "h", and year 5 shows the zero padding of "yyyy" against the bare
    // "%y".
    const DateTime midnight(5, 11, 20, 0, 4, 0, 0);
    // A format of one letter, such as "o" or "s", names a whole standard pattern; a leading %
    // makes it a custom specifier instead, so "%d" is just the day. Fraction digits are cut, not
    // rounded: 125 ms gives "1" for f and "12" for ff. An empty format gives the same text as
    // ToString without arguments.
    const FormatCase cases[] = {
        {afternoon, SERVER_FORMAT, "2024-03-05T14:07:09.125Z"},
        {afternoon, "yy/M/d H:m:s", "24/3/5 14:7:9"},
        {afternoon, "dd.MM.yyyy", "05.03.2024"},
        {afternoon, "hh:mm", "02:07"},
        {afternoon, "f ff fffffff", "1 12 1250000"},
        {afternoon, "'Year' yyyy, \"day\" d", "Year 2024, day 5"},
        {afternoon, "\\y\\M yyyy", "yM 2024"},
        {afternoon, "%d", "5"},
        {afternoon, "o", "2024-03-05T14:07:09.1250000Z"},
        {afternoon, "s", "2024-03-05T14:07:09"},
        {afternoon, "u", "2024-03-05 14:07:09Z"},
        {afternoon, "", "03/05/2024 14:07:09"},
        {midnight, "yyyy-MM-dd h:mm", "0005-11-20 12:04"},
        {midnight, "%y", "5"},
        {midnight, "%K", ""},
    };
    for (const FormatCase& c : cases) {
        // Streaming the format into the assertion tells which row failed.
        EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    }
    EXPECT_EQ(afternoon.ToString(), "03/05/2024 14:07:09");
}

TEST(DateTimeFormat, LocalKindPrintsItsOffset) {
    // The zone is one hour ahead of UTC in winter and two in summer. The printed offset must
    // follow the date being formatted, not the season in which the test runs.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).ToString("o"), "2024-07-01T12:00:00.0000000+02:00");
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local).ToString("%K"), "+01:00");
}

TEST(DateTimeFormat, UnsupportedPatternsThrowRatherThanPrintWrongText) {
    const DateTime value(2024, 3, 5);
    // Besides names of months and days, this covers the limits of the syntax: eight f's ask for
    // more than the seven digits a tick can give, "d" and "G" alone are standard patterns that are
    // not supported, and a quote left open or a backslash with nothing after it has no meaning.
    for (const char* format : {"MMM", "dddd", "tt", "zzz", "F", "ffffffff", "d", "G", "'open", "\\"}) {
        EXPECT_THROW(value.ToString(format), std::invalid_argument) << format;
    }
}

TEST(DateTimeParse, ServerTimeIsUtcAndBecomesLocalUnlessAskedToStayUtc) {
    // Three hours ahead of UTC, so the local reading of 14:07 is 17:07 and cannot be mistaken for
    // the UTC one.
    ScopedTimeZone zone("UTC-3");
    const std::optional<DateTime> utc =
        DateTime::ParseExact("2024-03-05T14:07:09.125Z", SERVER_FORMAT, DateTimeStyles::AdjustToUniversal);
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(*utc, DateTime(2024, 3, 5, 14, 7, 9, 125));
    // Equality ignores the kind, so a result with the right digits but the wrong kind would pass
    // without this line.
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);

    // With no style given, the Z still fixes the instant, but the result is converted into the
    // local zone.
    const std::optional<DateTime> local = DateTime::ParseExact("2024-03-05T14:07:09.125Z", SERVER_FORMAT);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(*local, DateTime(2024, 3, 5, 17, 7, 9, 125));
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
}

TEST(DateTimeParse, FormattedTextReadsBackToTheSameInstant) {
    // The first and last milliseconds of the calendar and a leap day. None has a part finer than a
    // millisecond, because the server format has only three fraction digits and would drop it.
    const DateTime values[] = {
        DateTime(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
        DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc),
        DateTime(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc),
    };
    for (const DateTime& value : values) {
        const std::string text = value.ToString(SERVER_FORMAT);
        // Staying in UTC keeps the machine's own zone out of the comparison; a conversion to local
        // time could shift the digits or run off the ends of the calendar.
        const std::optional<DateTime> back = DateTime::ParseExact(text, SERVER_FORMAT, DateTimeStyles::AdjustToUniversal);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
    }
    // This value has 1,234 ticks below the millisecond, which only the seven fraction digits of
    // "o" can carry through text and back.
    const DateTime precise(638'452'444'291'251'234, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseExact(precise.ToString("o"), "o", DateTimeStyles::AdjustToUniversal), precise);
}

TEST(DateTimeParse, OffsetsAndTheirAbsence) {
    // The K specifier reads the offset, and the offset is subtracted to reach UTC: 14:07 at +02:00
    // is 12:07.
    const auto withOffset = DateTime::ParseExact("2024-03-05 14:07+02:00", "yyyy-MM-dd HH:mmK", DateTimeStyles::AdjustToUniversal);
    ASSERT_TRUE(withOffset.has_value());
    EXPECT_EQ(*withOffset, DateTime(2024, 3, 5, 12, 7, 0));
    EXPECT_EQ(withOffset->Kind(), DateTimeKind::Utc);

    // Text without an offset says nothing about a zone, so the value is not shifted and its kind
    // stays Unspecified. Single "d" and "M" accept one digit.
    const auto plain = DateTime::ParseExact("5.3.2024", "d.M.yyyy");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, DateTime(2024, 3, 5));
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);

    // Two-digit years are placed in a century by their size: 24 becomes 2024, while 95 falls back
    // to 1995.
    EXPECT_EQ(DateTime::ParseExact("24-03-05", "yy-MM-dd"), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::ParseExact("95-03-05", "yy-MM-dd"), DateTime(1995, 3, 5));
}

TEST(DateTimeParse, TextNotExactlyInTheFormatIsRefused) {
    // Each non-empty row departs from the server format, or from the calendar, in one way, so a
    // refusal can be traced to the rule beside it.
    const char* const texts[] = {
        "2024-03-05T14:07:09Z",       // no milliseconds
        "2024-03-05T14:07:09.125",    // no Z
        "2024-03-05T14:07:09.12Z",    // two digits of milliseconds
        "2024-3-05T14:07:09.125Z",    // one-digit month
        "2024-02-30T14:07:09.125Z",   // no such day
        "2023-02-29T00:00:00.000Z",   // not a leap year
        "2024-03-05T24:00:00.000Z",   // hour 24
        "2024-03-05T14:60:09.125Z",   // minute 60
        " 2024-03-05T14:07:09.125Z",  // leading space
        "2024-03-05T14:07:09.125Z ",  // trailing space
        "2024-03-05T14:07:09.125Zx",  // trailing text
        "+024-03-05T14:07:09.125Z",   // sign
        "0000-03-05T14:07:09.125Z",   // year 0
        "2024-03-05 14:07:09.125Z",   // space for T
        "",
    };
    for (const char* text : texts) {
        // Bad text is an expected outcome and comes back as an empty optional; it must not throw.
        EXPECT_FALSE(DateTime::ParseExact(text, SERVER_FORMAT).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeParse, UnsupportedFormatsThrow) {
    // A format that cannot be used throws, unlike text that does not match. Returning empty here
    // would make a mistake in the program look like bad input.
    EXPECT_THROW(DateTime::ParseExact("2024", ""), std::invalid_argument);
    EXPECT_THROW(DateTime::ParseExact("03 PM", "hh tt"), std::invalid_argument);
    EXPECT_THROW(DateTime::ParseExact("Mar", "MMM"), std::invalid_argument);
}
