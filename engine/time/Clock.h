// The engine's one source of "now": wall-clock time in UTC and local time, and a
// monotonic millisecond count since start-up. Everything that asks for the current time
// (DateTime::Now and UtcNow included) goes through Clock, so tests can stop or move time.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/time/DateTime.h"

namespace Engine {

// Where Clock reads the time from.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Ticks (100 ns since 0001-01-01) of the current UTC time.
    virtual std::int64_t UtcNowTicks() = 0;
    // Milliseconds since start-up on a clock that never goes back.
    virtual std::int64_t TickCountMilliseconds() = 0;
};

// The device's clocks: the system wall clock and the steady clock since the process began.
class SystemClock final : public ClockSource {
public:
    static SystemClock& Shared();
    std::int64_t UtcNowTicks() override;
    std::int64_t TickCountMilliseconds() override;
};

// Static facade over the current clock source.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();
    static std::int64_t TickCount();
    // TickCount cut to 32 bits as Environment.TickCount is: it turns negative after
    // about 24.9 days and wraps after about 49.7.
    static std::int32_t TickCount32();

    static ClockSource& Source();
    // Installs a source (null: the system clock) and answers the previous one (null when
    // that was the system clock). The caller keeps ownership.
    static ClockSource* SetSource(ClockSource* source);
    static void ResetSource();
};

// A clock that stands still until a test moves it. Safe to read from other threads.
class ManualClock final : public ClockSource {
public:
    // Starts at `utcNow` (a Local value is converted, Unspecified taken as UTC) with the
    // tick count at `tickCountMilliseconds`.
    explicit ManualClock(DateTime utcNow = DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                         std::int64_t tickCountMilliseconds = 0);

    // Moves both the wall clock and the tick count forward (or back, for a negative span;
    // the tick count then stays where it is, as a monotonic clock would).
    void Advance(TimeSpan span);
    // Sets the wall clock only, as a player changing the device clock does.
    void SetUtcNow(DateTime utcNow);
    void SetTickCount(std::int64_t milliseconds);

    std::int64_t UtcNowTicks() override;
    std::int64_t TickCountMilliseconds() override;

private:
    static std::int64_t UtcTicksOf(DateTime value);

    std::atomic<std::int64_t> _utcTicks;
    // Kept in ticks so that advancing by fractions of a millisecond adds up.
    std::atomic<std::int64_t> _tickCountTicks;
};

// Installs a clock source for the life of the scope and puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(ClockSource& source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockSource* _previous;
};

} // namespace Engine
