// The device's local time zone as DateTime needs it: the UTC offset at an instant, and how
// a local wall-clock reading maps back to UTC around daylight-saving switches. Rules come
// from the C library (TZ, /etc/localtime); ScopedTimeZone pins them for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// Static queries on the current local zone, in ticks of 100 ns.
class LocalTimeZone {
public:
    // How a local reading maps onto UTC.
    struct Reading {
        // The offset .NET would use: the only one, standard time for a repeated reading,
        // the offset before the jump for a skipped one.
        std::int64_t offsetTicks = 0;
        // For a repeated reading, the other (daylight-time) offset; else offsetTicks.
        std::int64_t daylightOffsetTicks = 0;
        bool ambiguous = false; // the reading happens twice (clocks went back)
        bool invalid = false;   // the reading never happens (clocks jumped over it)
    };

    // Local time minus UTC at the UTC instant `utcTicks` (ticks since 0001-01-01).
    // `isDaylight`, when given, tells whether daylight-saving time is in force then.
    static std::int64_t UtcOffsetAt(std::int64_t utcTicks, bool* isDaylight = nullptr);
    // The offsets that apply to the local reading `localTicks`.
    static Reading ResolveLocal(std::int64_t localTicks);
};

// Sets TZ for the life of the scope (and re-reads the zone rules) and then restores the
// previous value. Takes a POSIX TZ string, whose sign is west-positive: "UTC-2" is two
// hours ahead of UTC, "CET-1CEST,M3.5.0,M10.5.0/3" is Central Europe. Not thread-safe:
// other threads must not read the zone while one is made or destroyed.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};

} // namespace Engine
