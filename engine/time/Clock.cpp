/*
 * Answers "now" from whichever ClockSource g_source points at, with the device's own clocks
 * standing in while it is null. Reads go from the Clock facade through Source() to the two virtual
 * methods, and local time is worked out from the UTC reading afterwards, so a source deals in UTC
 * alone. g_source is a borrowed pointer: an installed source has to stay alive until it is
 * replaced.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace Engine {

namespace {

std::atomic<ClockSource*> g_source{nullptr};

// Taken during static initialisation, so the tick count starts near process start.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

} // namespace

SystemClock& SystemClock::Shared() {
    static SystemClock clock;
    return clock;
}

std::int64_t SystemClock::UtcNowTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ticks = DateTime::UnixEpochTicks + std::chrono::duration_cast<Ticks100ns>(sinceEpoch).count();
    // Held within DateTime's range so that the DateTime constructor in Clock::UtcNow does not
    // throw when the device clock is set absurdly far off.
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

std::int64_t SystemClock::TickCountMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
}

ClockSource& Clock::Source() {
    ClockSource* source = g_source.load(std::memory_order_acquire);
    return source != nullptr ? *source : SystemClock::Shared();
}

ClockSource* Clock::SetSource(ClockSource* source) { return g_source.exchange(source, std::memory_order_acq_rel); }

void Clock::ResetSource() { SetSource(nullptr); }

DateTime Clock::UtcNow() { return DateTime(Source().UtcNowTicks(), DateTimeKind::Utc); }

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

std::int64_t Clock::TickCount() { return Source().TickCountMilliseconds(); }

std::int32_t Clock::TickCount32() {
    // Going through unsigned types keeps the low 32 bits: 2147483648 ms comes out as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(TickCount())));
}

ManualClock::ManualClock(DateTime utcNow, std::int64_t tickCountMilliseconds)
    : _utcTicks(UtcTicksOf(utcNow)), _tickCountTicks(tickCountMilliseconds * TimeSpan::TicksPerMillisecond) {}

std::int64_t ManualClock::UtcTicksOf(DateTime value) {
    return value.Kind() == DateTimeKind::Local ? value.ToUniversalTime().Ticks() : value.Ticks();
}

void ManualClock::Advance(TimeSpan span) {
    // Through DateTime so that running past the calendar throws like any other date sum.
    const DateTime moved = DateTime(_utcTicks.load()).Add(span);
    // Reached only if Add did not throw, so a failed advance leaves both counters as they were.
    _utcTicks.store(moved.Ticks());
    if (span.Ticks() > 0) {
        _tickCountTicks.fetch_add(span.Ticks());
    }
}

void ManualClock::SetUtcNow(DateTime utcNow) { _utcTicks.store(UtcTicksOf(utcNow)); }

void ManualClock::SetTickCount(std::int64_t milliseconds) {
    _tickCountTicks.store(milliseconds * TimeSpan::TicksPerMillisecond);
}

std::int64_t ManualClock::UtcNowTicks() { return _utcTicks.load(); }

std::int64_t ManualClock::TickCountMilliseconds() { return _tickCountTicks.load() / TimeSpan::TicksPerMillisecond; }

ScopedClock::ScopedClock(ClockSource& source) : _previous(Clock::SetSource(&source)) {}

// Nested scopes have to end in reverse order, since each one restores the source it found.
ScopedClock::~ScopedClock() { Clock::SetSource(_previous); }

} // namespace Engine
