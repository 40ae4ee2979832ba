/*
 * Implements spans and dates as counts of 100 ns ticks, a date also carrying its kind as flag bits
 * in the same 64-bit word. Calendar parts are worked out from the day number on demand, and
 * arithmetic checks the range before it builds a result with the old flags. Conversions between
 * UTC and local time ask LocalTimeZone for the offset and mark readings from the daylight pass of
 * a repeated hour, so they can be turned back. Text output and ParseExact share the pattern
 * helpers; a bad pattern throws, while text that does not fit yields an empty optional.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/time/Clock.h"
#include "engine/time/DateTimeZone.h"

namespace Engine {

namespace {

// 2^62, a bound above every valid tick count. ToBinary adds it to negative UTC instants, which
// parks them just below it, and TryFromBinary takes it off again.
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000ll;
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ull;

constexpr int DAYS_PER_YEAR = 365;
constexpr int DAYS_PER_4_YEARS = DAYS_PER_YEAR * 4 + 1;
// A century has 25 four-year groups but its last year is normally not a leap year, hence the minus
// one; one century in four keeps that day, hence the plus one below. The lengths come to 1461,
// 36524 and 146097 days.
constexpr int DAYS_PER_100_YEARS = DAYS_PER_4_YEARS * 25 - 1;
constexpr int DAYS_PER_400_YEARS = DAYS_PER_100_YEARS * 4 + 1;
constexpr std::int64_t DAYS_TO_10000 = 3'652'059;
constexpr std::int64_t MILLIS_PER_DAY = 86'400'000;
constexpr std::int64_t MAX_MILLIS = DAYS_TO_10000 * MILLIS_PER_DAY;

// Days before each month: month m starts at entry m - 1, and entry m minus entry m - 1 is its
// length. Entry 12 is the length of the year, so December needs no special case.
constexpr int DAYS_TO_MONTH_365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DAYS_TO_MONTH_366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr int DATE_PART_YEAR = 0;
constexpr int DATE_PART_DAY_OF_YEAR = 1;
constexpr int DATE_PART_MONTH = 2;
constexpr int DATE_PART_DAY = 3;

const char* const OVERFLOW_TOO_LONG = "TimeSpan overflowed because the duration is too long.";
const char* const UNREPRESENTABLE = "The added or subtracted value results in an un-representable DateTime.";

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw std::overflow_error(OVERFLOW_TOO_LONG);
    }
    return sum;
}

// .NET Framework's rounding of a fractional amount to whole milliseconds.
TimeSpan Interval(double value, double scale) {
    // NaN compares false with both limits below, so without this test it would slip through to the
    // integer cast.
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // The cast below cuts toward zero, so adding half with the sign of the value rounds halves
    // away from zero: 2.5 ms becomes 3.0 and then 3, and -2.5 becomes -3.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (millis > limit || millis < -limit) {
        throw std::overflow_error(OVERFLOW_TOO_LONG);
    }
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

std::int64_t DateToTicks(int year, int month, int day) {
    if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
        const int* days = DateTime::IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
        if (day >= 1 && day <= days[month] - days[month - 1]) {
            const std::int64_t y = year - 1;
            // Days before the date: 365 for each finished year, one more for each leap year among
            // them, then the days before the month. For 2000-03-01, y is 1999, giving 729635 + 499
            // - 19 + 4 + 60 + 1 - 1 = 730179; 0001-01-01 gives 0.
            const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
            return n * TimeSpan::TicksPerDay;
        }
    }
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
}

std::int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60) {
        return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
    }
    throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*lld", minDigits, static_cast<long long>(value));
    out += buffer;
}

// "+hh:mm" / "-hh:mm" for an offset in ticks.
void AppendOffset(std::string& out, std::int64_t offsetTicks) {
    // The sign comes from the whole offset, since the hours alone can be zero: -30 minutes gives
    // -00:30. Seconds of an offset are dropped.
    out += offsetTicks < 0 ? '-' : '+';
    const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    AppendDigits(out, minutes / 60, 2);
    out += ':';
    AppendDigits(out, minutes % 60, 2);
}

[[noreturn]] void UnsupportedFormat(std::string_view format) {
    throw std::invalid_argument("Unsupported date format '" + std::string(format) + "'");
}

// Expands the one-letter standard forms the class knows into custom patterns.
std::string_view ExpandStandard(std::string_view format) {
    // Any one-character pattern is taken as a standard form, so a lone d throws; longer patterns
    // pass through as the caller's own view. The expansions are string literals, so those views
    // stay valid.
    if (format.size() != 1) {
        return format;
    }
    switch (format[0]) {
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    default: UnsupportedFormat(format);
    }
}

// Length of the run of `c` starting at `pos`.
int RunLength(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) {
        ++end;
    }
    return static_cast<int>(end - pos);
}

// Reads a quoted literal starting at the quote at `pos`; moves `pos` past the closing one.
std::string QuotedLiteral(std::string_view format, std::size_t& pos) {
    // On return pos is one past the closing quote, so callers continue without stepping again. A
    // backslash takes the next character as it is, which lets a literal hold its own quote; a
    // missing closing quote throws.
    const char quote = format[pos++];
    std::string literal;
    while (pos < format.size() && format[pos] != quote) {
        if (format[pos] == '\\' && pos + 1 < format.size()) {
            ++pos;
        }
        literal += format[pos++];
    }
    if (pos >= format.size()) {
        UnsupportedFormat(format);
    }
    ++pos;
    return literal;
}

// Also lists letters the pattern loops do not handle: F, g, t and z in both, and h in parsing.
// They reach the default branch there and throw, where otherwise they would be printed or matched
// as plain text.
bool IsSpecifier(char c) {
    switch (c) {
    case 'd': case 'f': case 'F': case 'g': case 'h': case 'H': case 'K': case 'm':
    case 'M': case 's': case 't': case 'y': case 'z':
        return true;
    default:
        return false;
    }
}

// A cursor over text being parsed.
struct Cursor {
    // A view into the caller's text, which has to outlive the cursor. A failed Digits may already
    // have moved pos, so callers give up the whole parse.
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Match(char c) {
        if (!AtEnd() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Between `minDigits` and `maxDigits` ASCII digits.
    bool Digits(int minDigits, int maxDigits, int& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        return count >= minDigits;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// TimeSpan
// ---------------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Parts may exceed clock range and differ in sign: 1 hour and -30 minutes makes 1800 seconds.
    // Widening to 64 bits first keeps the sum exact, and the limit is tested before the
    // multiplication that could overflow.
    const std::int64_t total = static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond) {
        throw std::out_of_range(OVERFLOW_TOO_LONG);
    }
    _ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t total = (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
                                static_cast<std::int64_t>(minutes) * 60 + seconds) * 1000 + milliseconds;
    if (total > INT64_MAX / TicksPerMillisecond || total < INT64_MIN / TicksPerMillisecond) {
        throw std::out_of_range(OVERFLOW_TOO_LONG);
    }
    _ticks = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1'000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

double TimeSpan::TotalDays() const { return static_cast<double>(_ticks) * (1.0 / TicksPerDay); }
double TimeSpan::TotalHours() const { return static_cast<double>(_ticks) * (1.0 / TicksPerHour); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(_ticks) * (1.0 / TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(_ticks) * (1.0 / TicksPerSecond); }

double TimeSpan::TotalMilliseconds() const {
    constexpr double maxMillis = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    constexpr double minMillis = static_cast<double>(INT64_MIN / TicksPerMillisecond);
    const double millis = static_cast<double>(_ticks) * (1.0 / TicksPerMillisecond);
    return millis > maxMillis ? maxMillis : (millis < minMillis ? minMillis : millis);
}

TimeSpan TimeSpan::Add(TimeSpan other) const { return TimeSpan(CheckedAdd(_ticks, other._ticks)); }

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t difference;
    // Not written as adding the negated span, because INT64_MIN has no negation although the
    // difference may fit: -1 tick minus INT64_MIN is exactly INT64_MAX.
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
        throw std::overflow_error(OVERFLOW_TOO_LONG);
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::Negate() const {
    if (_ticks == INT64_MIN) {
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::Duration() const {
    if (_ticks == INT64_MIN) {
        throw std::overflow_error("The duration cannot be returned for TimeSpan.MinValue because the absolute "
                                  "value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

std::string TimeSpan::ToString() const {
    // Days and the time of day are negated separately so that MinValue needs no 65th bit.
    std::int64_t days = _ticks / TicksPerDay;
    // Division cuts toward zero and the remainder takes the sign of the dividend, so for a
    // negative span both parts are zero or below and both are flipped. Minus 90 minutes gives 0
    // days and prints -01:30:00.
    std::int64_t time = _ticks % TicksPerDay;
    std::string out;
    if (_ticks < 0) {
        out += '-';
        days = -days;
        time = -time;
    }
    if (days != 0) {
        AppendDigits(out, days, 1);
        out += '.';
    }
    AppendDigits(out, time / TicksPerHour, 2);
    out += ':';
    AppendDigits(out, time / TicksPerMinute % 60, 2);
    out += ':';
    AppendDigits(out, time / TicksPerSecond % 60, 2);
    const std::int64_t fraction = time % TicksPerSecond;
    if (fraction != 0) {
        out += '.';
        AppendDigits(out, fraction, 7);
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// DateTime: construction and parts
// ---------------------------------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) {
    // Besides keeping the calendar limits, this protects the flags: a negative count would fill
    // the high bits of the word that also holds the kind.
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
    std::uint64_t flags = 0;
    switch (kind) {
    case DateTimeKind::Unspecified: flags = 0; break;
    case DateTimeKind::Utc: flags = KIND_UTC; break;
    case DateTimeKind::Local: flags = KIND_LOCAL; break;
    default: throw std::invalid_argument("Invalid DateTimeKind value.");
    }
    _data = static_cast<std::uint64_t>(ticks) | flags;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    if (millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("Valid values are between 0 and 999, inclusive.");
    }
    const std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
                               millisecond * TimeSpan::TicksPerMillisecond;
    *this = DateTime(ticks, kind);
}

DateTime DateTime::Local(std::int64_t ticks, bool ambiguousDst) {
    // Raw skips the range check, so callers pass ticks already in range: FromUtcToLocal clamps
    // them and TryFromBinary tests them.
    return DateTime(Raw{}, static_cast<std::uint64_t>(ticks) | (ambiguousDst ? KIND_LOCAL_AMBIGUOUS_DST : KIND_LOCAL));
}

DateTime DateTime::Now() { return Clock::Now(); }
DateTime DateTime::UtcNow() { return Clock::UtcNow(); }
DateTime DateTime::Today() { return Clock::Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw std::out_of_range("Year must be between 1 and 9999.");
    }
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range("Month must be between one and twelve.");
    }
    const int* days = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return days[month] - days[month - 1];
}

DateTimeKind DateTime::Kind() const {
    switch (Flags()) {
    case 0: return DateTimeKind::Unspecified;
    case KIND_UTC: return DateTimeKind::Utc;
    // Two flag patterns mean Local, with and without the daylight mark, and both land here. Code
    // that cares about the mark compares Flags() instead.
    default: return DateTimeKind::Local;
    }
}

int DateTime::DatePart(int part) const {
    // Whole 400-, 100-, 4- and 1-year cycles since 0001-01-01, then the month table.
    int n = static_cast<int>(Ticks() / TimeSpan::TicksPerDay);
    // For 2000-12-31 the day number is 730484: y400 is 4 and 146096 days remain, the last day of a
    // 400-year cycle. That day divides out to a fifth century, and later to a fifth year, so y100
    // and y1 are held at 3; the year is 1600 + 300 + 96 + 3 + 1 = 2000.
    const int y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int y100 = n / DAYS_PER_100_YEARS;
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * DAYS_PER_100_YEARS;
    const int y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int y1 = n / DAYS_PER_YEAR;
    if (y1 == 4) {
        y1 = 3;
    }
    if (part == DATE_PART_YEAR) {
        return y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    }
    n -= y1 * DAYS_PER_YEAR;
    if (part == DATE_PART_DAY_OF_YEAR) {
        return n + 1;
    }
    // y1 is 3 in the fourth year of a group, which is leap unless it closes a century (y4 of 24)
    // other than the fourth: 1900 gives y1 3, y4 24 and y100 2, a common year.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    // Dividing by 32 can guess low but not high, as no month is longer than 31 days. In a common
    // year n = 59 guesses month 2, and since days[2] is 59 the loop moves on to March.
    int month = (n >> 5) + 1;
    while (n >= days[month]) {
        ++month;
    }
    if (part == DATE_PART_MONTH) {
        return month;
    }
    return n - days[month - 1] + 1;
}

int DateTime::Year() const { return DatePart(DATE_PART_YEAR); }
int DateTime::Month() const { return DatePart(DATE_PART_MONTH); }
int DateTime::Day() const { return DatePart(DATE_PART_DAY); }
int DateTime::DayOfYear() const { return DatePart(DATE_PART_DAY_OF_YEAR); }

enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday and gives 1, so the cast needs Sunday to be 0 in the enum.
    // 2000-01-01 is day 730119, and 730120 % 7 is 6, a Saturday.
    return static_cast<enum DayOfWeek>((Ticks() / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000); }

DateTime DateTime::Date() const {
    const std::int64_t ticks = Ticks();
    return DateTime(Raw{}, static_cast<std::uint64_t>(ticks - ticks % TimeSpan::TicksPerDay) | Flags());
}

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }

// ---------------------------------------------------------------------------------------
// DateTime: arithmetic
// ---------------------------------------------------------------------------------------

DateTime DateTime::AddTicks(std::int64_t value) const {
    const std::int64_t ticks = Ticks();
    // Compared with the room left on either side instead of adding first, because ticks + value
    // could overflow for a huge value.
    if (value > MaxTicks - ticks || value < MinTicks - ticks) {
        throw std::out_of_range(UNREPRESENTABLE);
    }
    // The flags are carried over unchanged, so a Local date moves along the clock face: adding 24
    // hours gives the same time next day even across an offset change.
    return DateTime(Raw{}, static_cast<std::uint64_t>(ticks + value) | Flags());
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime operator-(DateTime a, TimeSpan b) {
    const std::int64_t ticks = a.Ticks();
    const std::int64_t value = b.Ticks();
    // Tested without negating b, whose ticks may be INT64_MIN. The first half catches results
    // before MinTicks, the second those past MaxTicks.
    if (ticks - DateTime::MinTicks < value || ticks - DateTime::MaxTicks > value) {
        throw std::out_of_range(UNREPRESENTABLE);
    }
    return DateTime(DateTime::Raw{}, static_cast<std::uint64_t>(ticks - value) | a.Flags());
}

namespace {

// .NET Framework's Add(double, scale): round to milliseconds, refuse what cannot fit.
std::int64_t ScaledMillis(double value, double scale) {
    // Halves round away from zero, so AddMilliseconds(0.4) adds nothing and 0.5 adds one
    // millisecond; finer steps need AddTicks.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // Written so that NaN fails too.
    if (!(millis > -static_cast<double>(MAX_MILLIS) && millis < static_cast<double>(MAX_MILLIS))) {
        throw std::out_of_range("Value to add was out of range.");
    }
    return static_cast<std::int64_t>(millis);
}

} // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledMillis(value, 1.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledMillis(value, 1'000.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledMillis(value, 60'000.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledMillis(value, 3'600'000.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(ScaledMillis(value, 86'400'000.0) * TimeSpan::TicksPerMillisecond);
}

// ---------------------------------------------------------------------------------------
// DateTime: zones and the binary form
// ---------------------------------------------------------------------------------------

std::int64_t DateTime::LocalOffsetTicks() const {
    // The ticks are taken as a local reading whatever the kind, so callers keep Utc values away.
    // In a repeated hour one reading has two offsets: the mark picks daylight, its absence the one
    // in offsetTicks.
    const LocalTimeZone::Reading reading = LocalTimeZone::ResolveLocal(Ticks());
    if (reading.ambiguous && Flags() == KIND_LOCAL_AMBIGUOUS_DST) {
        return reading.daylightOffsetTicks;
    }
    return reading.offsetTicks;
}

DateTime DateTime::FromUtcToLocal(std::int64_t utcTicks) {
    const std::int64_t offset = LocalTimeZone::UtcOffsetAt(utcTicks);
    const std::int64_t local = utcTicks + offset;
    // An instant near either end of the calendar is pinned to the limit rather than refused, so
    // converting it back need not give the same instant.
    if (local > MaxTicks) {
        return Local(MaxTicks, false);
    }
    if (local < MinTicks) {
        return Local(MinTicks, false);
    }
    const LocalTimeZone::Reading reading = LocalTimeZone::ResolveLocal(local);
    // Compares the offset in force at the instant with the one ResolveLocal picks for the bare
    // reading. If the instant is at -4 h but an ambiguous 01:30 resolves to -5 h, the mark is set,
    // and LocalOffsetTicks will later choose the daylight offset.
    return Local(local, reading.ambiguous && offset != reading.offsetTicks);
}

DateTime DateTime::ToUniversalTime() const {
    if (Flags() == KIND_UTC) {
        return *this;
    }
    // Unspecified values are treated as local here. The result is clamped because the offset can
    // carry a date near the limits out of range.
    return DateTime(Raw{}, static_cast<std::uint64_t>(Clamp(Ticks() - LocalOffsetTicks())) | KIND_UTC);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) {
        return *this;
    }
    // Utc and Unspecified both arrive here, so an Unspecified value is read as UTC by this method
    // but as local time by ToUniversalTime.
    return FromUtcToLocal(Ticks());
}

std::int64_t DateTime::ToBinary() const {
    if (Kind() != DateTimeKind::Local) {
        return static_cast<std::int64_t>(_data);
    }
    // A local reading is stored as its UTC instant so that it means the same moment when
    // read back in another zone.
    std::int64_t stored = Ticks() - LocalOffsetTicks();
    // With an offset ahead of UTC, the first hours of year 1 are negative instants. Adding 2^62
    // keeps the top bit free for the mask: 0001-01-01 00:00 at +2 h is -72000000000 and is stored
    // as 4611685946427387904.
    if (stored < 0) {
        stored += TICKS_CEILING;
    }
    // The daylight mark is not written; TryFromBinary works it out again from the UTC instant.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LOCAL_MASK);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t data) {
    const std::uint64_t raw = static_cast<std::uint64_t>(data);
    if ((raw & LOCAL_MASK) == 0) {
        const std::int64_t ticks = static_cast<std::int64_t>(raw & TICKS_MASK);
        if (ticks < MinTicks || ticks > MaxTicks) {
            return std::nullopt;
        }
        return DateTime(Raw{}, raw);
    }
    std::int64_t ticks = static_cast<std::int64_t>(raw & TICKS_MASK);
    // Instants before 0001-01-01 UTC were stored at the top of the tick range.
    if (ticks > TICKS_CEILING - TimeSpan::TicksPerDay) {
        // The day-wide window below 2^62 lies far above MaxTicks, so an ordinary date cannot be
        // mistaken for one of these.
        ticks -= TICKS_CEILING;
    }
    std::int64_t offset;
    bool ambiguousDst = false;
    // UtcOffsetAt is asked only about instants inside the calendar; outside it the offset at the
    // nearest limit is used.
    if (ticks < MinTicks) {
        offset = MinValue().LocalOffsetTicks();
    } else if (ticks > MaxTicks) {
        offset = MaxValue().LocalOffsetTicks();
    } else {
        offset = LocalTimeZone::UtcOffsetAt(ticks);
        const std::int64_t local = ticks + offset;
        if (local >= MinTicks && local <= MaxTicks) {
            const LocalTimeZone::Reading reading = LocalTimeZone::ResolveLocal(local);
            ambiguousDst = reading.ambiguous && offset != reading.offsetTicks;
        }
    }
    ticks += offset;
    // Early readings wrap around by a day so that times of day still compare.
    if (ticks < 0) {
        // An instant of -72000000000 read back at +1 h is -36000000000, which becomes 23:00 on
        // 0001-01-01.
        ticks += TimeSpan::TicksPerDay;
    }
    if (ticks < MinTicks || ticks > MaxTicks) {
        return std::nullopt;
    }
    return Local(ticks, ambiguousDst);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    std::optional<DateTime> value = TryFromBinary(data);
    if (!value) {
        throw std::invalid_argument("The binary data must result in a DateTime value between "
                                    "DateTime.MinValue and DateTime.MaxValue.");
    }
    return *value;
}

// ---------------------------------------------------------------------------------------
// DateTime: text
// ---------------------------------------------------------------------------------------

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

// Walks the pattern once: quoted text, escapes and plain characters are copied, and a run of one
// specifier letter is replaced by the matching part. An empty pattern goes to the default form,
// which passes a non-empty one back here, so the two overloads do not call each other endlessly.
std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) {
        return ToString();
    }
    format = ExpandStandard(format);
    std::string out;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '\'' || c == '"') {
            out += QuotedLiteral(format, pos);
            continue;
        }
        if (c == '\\') {
            if (pos + 1 >= format.size()) {
                UnsupportedFormat(format);
            }
            out += format[pos + 1];
            pos += 2;
            continue;
        }
        bool single = false;
        if (c == '%') {
            // "%d" is the one-letter pattern d rather than the standard short-date form.
            if (pos + 1 >= format.size() || !IsSpecifier(format[pos + 1])) {
                UnsupportedFormat(format);
            }
            ++pos;
            // The count is then 1 whatever follows, so %dd prints the day twice, once for %d and
            // once for the d left over.
            single = true;
        }
        const char letter = format[pos];
        if (!IsSpecifier(letter)) {
            out += letter;
            ++pos;
            continue;
        }
        const int count = single ? 1 : RunLength(format, pos);
        pos += count;
        switch (letter) {
        case 'y': {
            const int year = Year();
            if (count <= 2) {
                AppendDigits(out, year % 100, count);
            } else {
                AppendDigits(out, year, count);
            }
            break;
        }
        case 'M':
            if (count > 2) {
                UnsupportedFormat(format);
            }
            AppendDigits(out, Month(), count);
            break;
        case 'd':
            if (count > 2) {
                UnsupportedFormat(format);
            }
            AppendDigits(out, Day(), count);
            break;
        case 'H': AppendDigits(out, Hour(), count > 2 ? 2 : count); break;
        case 'h': {
            const int hour = Hour() % 12;
            AppendDigits(out, hour == 0 ? 12 : hour, count > 2 ? 2 : count);
            break;
        }
        case 'm': AppendDigits(out, Minute(), count > 2 ? 2 : count); break;
        case 's': AppendDigits(out, Second(), count > 2 ? 2 : count); break;
        case 'f': {
            if (count > 7) {
                UnsupportedFormat(format);
            }
            // Digits are cut, not rounded: 1234567 ticks past the second under fff is divided by
            // ten four times and prints 123.
            std::int64_t fraction = Ticks() % TimeSpan::TicksPerSecond;
            for (int i = count; i < 7; ++i) {
                fraction /= 10;
            }
            AppendDigits(out, fraction, count);
            break;
        }
        case 'K':
            if (Kind() == DateTimeKind::Utc) {
                out += 'Z';
            } else if (Kind() == DateTimeKind::Local) {
                AppendOffset(out, LocalOffsetTicks());
            }
            break;
        default: UnsupportedFormat(format);
        }
    }
    return out;
}

// Steps through pattern and text together, with pos in the former and cursor in the latter. Text
// that does not match returns nullopt at once, so a bad pattern throws only if the scan gets that
// far. Parts the pattern leaves out keep their defaults, so HH:mm alone lands on 0001-01-01; a
// part given twice keeps the later value.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    if (format.empty()) {
        UnsupportedFormat(format);
    }
    format = ExpandStandard(format);
    Cursor cursor{text};
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    bool utc = false;
    std::optional<std::int64_t> offsetTicks;

    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '\'' || c == '"') {
            for (char literal : QuotedLiteral(format, pos)) {
                if (!cursor.Match(literal)) {
                    return std::nullopt;
                }
            }
            continue;
        }
        if (c == '\\') {
            if (pos + 1 >= format.size()) {
                UnsupportedFormat(format);
            }
            if (!cursor.Match(format[pos + 1])) {
                return std::nullopt;
            }
            pos += 2;
            continue;
        }
        if (c == 'Z') {
            // A letter in formatting, but in parsing it marks the time as UTC (as .NET).
            if (!cursor.Match('Z')) {
                return std::nullopt;
            }
            // A quoted Z does not come here: it is matched as plain text and leaves the kind
            // alone.
            utc = true;
            ++pos;
            continue;
        }
        bool single = false;
        if (c == '%') {
            if (pos + 1 >= format.size() || !IsSpecifier(format[pos + 1])) {
                UnsupportedFormat(format);
            }
            ++pos;
            single = true;
        }
        const char letter = format[pos];
        if (!IsSpecifier(letter)) {
            if (!cursor.Match(letter)) {
                return std::nullopt;
            }
            ++pos;
            continue;
        }
        const int count = single ? 1 : RunLength(format, pos);
        pos += count;
        bool ok = true;
        switch (letter) {
        case 'y':
            if (count <= 2) {
                int twoDigits = 0;
                ok = cursor.Digits(count, 2, twoDigits);
                // The invariant calendar's window: 00-29 are 2000s, 30-99 are 1900s.
                year = twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
            } else {
                ok = cursor.Digits(count, count, year);
            }
            break;
        case 'M':
            if (count > 2) {
                UnsupportedFormat(format);
            }
            // One letter takes one or two digits, two letters need both. The range is left to the
            // check after the loop, so 13 passes here.
            ok = cursor.Digits(count, 2, month);
            break;
        case 'd':
            if (count > 2) {
                UnsupportedFormat(format);
            }
            ok = cursor.Digits(count, 2, day);
            break;
        case 'H': ok = cursor.Digits(count > 1 ? 2 : 1, 2, hour); break;
        case 'm': ok = cursor.Digits(count > 1 ? 2 : 1, 2, minute); break;
        case 's': ok = cursor.Digits(count > 1 ? 2 : 1, 2, second); break;
        case 'f': {
            if (count > 7) {
                UnsupportedFormat(format);
            }
            int digits = 0;
            ok = cursor.Digits(count, count, digits);
            std::int64_t fraction = digits;
            // Scales the digits to ticks: 25 under ff becomes 2500000, a quarter of a second.
            for (int i = count; i < 7; ++i) {
                fraction *= 10;
            }
            fractionTicks = fraction;
            break;
        }
        case 'K':
            // Z, a signed offset or nothing at all is accepted; nothing leaves the result
            // Unspecified unless another part of the pattern marks UTC.
            if (cursor.Match('Z')) {
                utc = true;
            } else if (!cursor.AtEnd() && (cursor.text[cursor.pos] == '+' || cursor.text[cursor.pos] == '-')) {
                const bool negative = cursor.text[cursor.pos++] == '-';
                int hours = 0, minutes = 0;
                // An offset has to be exactly hh:mm, from -14:59 to +14:59. On failure offsetTicks
                // is still assigned, but the check after the switch returns before it is used.
                ok = cursor.Digits(2, 2, hours) && cursor.Match(':') && cursor.Digits(2, 2, minutes) &&
                     hours <= 14 && minutes < 60;
                const std::int64_t ticks = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
                offsetTicks = negative ? -ticks : ticks;
            }
            break;
        default: UnsupportedFormat(format);
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    // The order matters: year and month are tested before DaysInMonth, which throws for values
    // outside its range. With every part in range, DateToTicks and TimeToTicks below do not throw
    // either.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + fractionTicks;
    if (!utc && !offsetTicks) {
        return DateTime(ticks, DateTimeKind::Unspecified);
    }
    // Local time minus its offset is UTC: 10:00+02:00 is 08:00. A UTC marker wins if an offset was
    // read as well.
    const std::int64_t utcTicks = ticks - (utc ? 0 : *offsetTicks);
    if (utcTicks < MinTicks || utcTicks > MaxTicks) {
        return std::nullopt;
    }
    // In any other style even text marked with Z comes back as Local, converted to the device's
    // zone.
    if (styles == DateTimeStyles::AdjustToUniversal) {
        return DateTime(utcTicks, DateTimeKind::Utc);
    }
    return FromUtcToLocal(utcTicks);
}

} // namespace Engine
