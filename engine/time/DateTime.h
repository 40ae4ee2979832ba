// Calendar dates and durations with the semantics of .NET's System.DateTime and
// System.TimeSpan, which the game's saved data and timing rules were written against:
// 100-ns ticks since 0001-01-01, a kind (unspecified, UTC, local), the packed 64-bit
// binary form, and conversion between UTC and local time by the C library's zone rules.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// ---------------------------------------------------------------------------------------
// TimeSpan
// ---------------------------------------------------------------------------------------

// A signed duration in ticks of 100 ns. Arithmetic that leaves the 64-bit range throws
// std::overflow_error, as .NET throws OverflowException.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Throws std::out_of_range when the total does not fit (as .NET's constructors).
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // As .NET Framework: the value is rounded to whole milliseconds first. NaN throws
    // std::invalid_argument; a result beyond the range throws std::overflow_error.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return _ticks; }

    // Components, each truncated toward zero and carrying the sign of the whole span.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    // Clamped to the whole-millisecond range of the type, as .NET.
    double TotalMilliseconds() const;

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    // Throws std::overflow_error for MinValue, whose magnitude has no positive twin.
    TimeSpan Negate() const;
    TimeSpan Duration() const;

    // The constant ("c") form: [-][d.]hh:mm:ss[.fffffff], e.g. "1.02:03:04.5000000".
    std::string ToString() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+() const { return *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

private:
    std::int64_t _ticks = 0;
};

// ---------------------------------------------------------------------------------------
// DateTime
// ---------------------------------------------------------------------------------------

// Which clock a date is read on.
enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// Day of the week, Sunday first, as .NET numbers them.
enum class DayOfWeek : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How ParseExact treats a parsed zone: None converts a time marked UTC ('Z') or with an
// offset to local time (kind Local), as .NET does by default; AdjustToUniversal leaves it
// in UTC (kind Utc). A text without a zone is Unspecified either way.
enum class DateTimeStyles : int { None = 0, AdjustToUniversal = 1 };

// An instant or a wall-clock reading between 0001-01-01 and 9999-12-31 23:59:59.9999999.
// Comparison and subtraction look at the ticks only, never at the kind (as .NET).
// Out-of-range construction and arithmetic throw std::out_of_range; formats the class
// does not support throw std::invalid_argument; parsing bad text answers none.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // The current time through Clock (local, UTC, and local midnight of today).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return static_cast<std::int64_t>(_data & TICKS_MASK); }
    DateTimeKind Kind() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    enum DayOfWeek DayOfWeek() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // The Add family keeps the kind. Fractional values are rounded to whole milliseconds
    // first, as .NET Framework does.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;

    // A Local value is converted with the zone's offset at that local reading: a reading
    // in the hour repeated when clocks go back counts as standard time (unless it was made
    // from a UTC instant in the daylight half), a reading skipped when clocks go forward
    // uses the offset before the jump. Unspecified counts as Local here and as Utc in
    // ToLocalTime. Results beyond the range are clamped to MinValue or MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The packed form: Utc: ticks | 2^62; Unspecified: ticks; Local: the UTC instant's
    // ticks (plus 2^62 when negative) | 2^63. FromBinary turns a local form back into
    // local time by the zone rules in force when it runs, and throws std::invalid_argument
    // for data out of range (as .NET); TryFromBinary answers none instead.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);
    static std::optional<DateTime> TryFromBinary(std::int64_t data);

    // Custom patterns: y..yyyy, M, MM, d, dd, H, HH, h, hh, m, mm, s, ss, f..fffffff, K,
    // quoted literals ('..' or ".."), \x, %x, and any other character as itself
    // ("yyyy-MM-ddTHH:mm:ss.fffZ" prints a literal T and Z). The one-letter standard
    // forms "o", "s" and "u" are known; an empty format gives ToString().
    std::string ToString(std::string_view format) const;
    // "MM/dd/yyyy HH:mm:ss", the invariant culture's general form.
    std::string ToString() const;

    // Reads `text` laid out exactly as `format` (the patterns above except h and hh, which
    // would need an AM/PM designator; "MM" wants two digits, "M" one or two). A 'Z' in the format matches a 'Z' in the text and
    // marks the time as UTC; 'K' accepts "Z", "+hh:mm", "-hh:mm" or nothing. None for
    // text that does not match or names an impossible date.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeStyles styles = DateTimeStyles::None);

    friend bool operator==(DateTime a, DateTime b) { return a.Ticks() == b.Ticks(); }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.Ticks() <=> b.Ticks(); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.Ticks() - b.Ticks()); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b);
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    static constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
    static constexpr std::uint64_t FLAGS_MASK = 0xC000'0000'0000'0000ull;
    static constexpr std::uint64_t KIND_UTC = 0x4000'0000'0000'0000ull;
    static constexpr std::uint64_t KIND_LOCAL = 0x8000'0000'0000'0000ull;
    // A local reading in the repeated hour that came from the daylight-time instant.
    static constexpr std::uint64_t KIND_LOCAL_AMBIGUOUS_DST = 0xC000'0000'0000'0000ull;

    struct Raw {};
    DateTime(Raw, std::uint64_t data) : _data(data) {}
    static DateTime Local(std::int64_t ticks, bool ambiguousDst);
    static DateTime FromUtcToLocal(std::int64_t utcTicks);
    std::uint64_t Flags() const { return _data & FLAGS_MASK; }
    std::int64_t LocalOffsetTicks() const;
    int DatePart(int part) const;

    std::uint64_t _data = 0;
};

} // namespace Engine
