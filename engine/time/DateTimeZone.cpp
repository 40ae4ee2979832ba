#include "engine/time/DateTimeZone.h"

#include <cstdlib>
#include <ctime>

#include "engine/time/DateTime.h"

namespace Engine {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86'400;

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

// Offset in seconds at a UTC instant given in Unix seconds.
std::int64_t OffsetSecondsAt(std::int64_t unixSeconds, bool* isDaylight) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    if (::localtime_r(&t, &parts) == nullptr) {
        if (isDaylight != nullptr) {
            *isDaylight = false;
        }
        return 0;
    }
    if (isDaylight != nullptr) {
        *isDaylight = parts.tm_isdst > 0;
    }
    return parts.tm_gmtoff;
}

} // namespace

std::int64_t LocalTimeZone::UtcOffsetAt(std::int64_t utcTicks, bool* isDaylight) {
    const std::int64_t seconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    return OffsetSecondsAt(seconds, isDaylight) * TimeSpan::TicksPerSecond;
}

LocalTimeZone::Reading LocalTimeZone::ResolveLocal(std::int64_t localTicks) {
    // The reading as if it were UTC; the true instant lies within a day of it. Zones
    // change their offset at most once in any two days, so the offsets a day either
    // side are the only candidates.
    const std::int64_t wall = FloorDiv(localTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    bool daylightBefore = false;
    bool daylightAfter = false;
    const std::int64_t before = OffsetSecondsAt(wall - SECONDS_PER_DAY, &daylightBefore);
    const std::int64_t after = OffsetSecondsAt(wall + SECONDS_PER_DAY, &daylightAfter);

    Reading reading;
    if (before == after) {
        reading.offsetTicks = reading.daylightOffsetTicks = before * TimeSpan::TicksPerSecond;
        return reading;
    }
    const bool beforeFits = OffsetSecondsAt(wall - before, nullptr) == before;
    const bool afterFits = OffsetSecondsAt(wall - after, nullptr) == after;
    std::int64_t chosen;
    std::int64_t other;
    if (beforeFits && afterFits) {
        // Clocks went back: standard time first; with no daylight side, the later offset.
        reading.ambiguous = true;
        const bool preferBefore = daylightAfter && !daylightBefore;
        chosen = preferBefore ? before : after;
        other = preferBefore ? after : before;
    } else if (beforeFits || afterFits) {
        chosen = other = beforeFits ? before : after;
    } else {
        // Clocks jumped over the reading: standard time, else the offset before the jump.
        reading.invalid = true;
        chosen = other = (daylightBefore && !daylightAfter) ? after : before;
    }
    reading.offsetTicks = chosen * TimeSpan::TicksPerSecond;
    reading.daylightOffsetTicks = other * TimeSpan::TicksPerSecond;
    return reading;
}

ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
    if (const char* current = std::getenv("TZ")) {
        _previous = current;
    }
    ::setenv("TZ", tz.c_str(), 1);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (_previous) {
        ::setenv("TZ", _previous->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

} // namespace Engine
