// The injectable clock: DateTime's Now, UtcNow and Today read whatever source is
// installed, a manual clock moves only when told, and the 32-bit tick count wraps as
// Environment.TickCount does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/time/Clock.h"
#include "engine/time/DateTimeZone.h"

using Engine::Clock;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::ManualClock;
using Engine::ScopedClock;
using Engine::ScopedTimeZone;
using Engine::TimeSpan;

TEST(Clock, DateTimeNowReadsTheInstalledSourceInLocalTime) {
    // POSIX zone strings count west as positive, so "UTC-2" is two hours ahead of UTC. 23:30 UTC
    // then reads 01:30 on the next day, which makes Now and Today differ from the UTC date.
    ScopedTimeZone zone("UTC-2");
    ManualClock clock(DateTime(2024, 3, 5, 23, 30, 0, 0, DateTimeKind::Utc));
    // Declared after the clock it installs, so it is destroyed first and the installed source
    // never outlives its object.
    ScopedClock scope(clock);

    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 23, 30, 0));
    // Comparing two DateTime values ignores the kind, so the kind needs a check of its own here
    // and below.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 6, 1, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 6));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    // The second argument is the starting tick count in milliseconds, set independently of the
    // date.
    ManualClock clock(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 1000);
    ScopedClock scope(clock);
    EXPECT_EQ(Clock::TickCount(), 1000);
    const DateTime start = Clock::UtcNow();
    EXPECT_EQ(Clock::UtcNow(), start);

    clock.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(Clock::UtcNow() - start, TimeSpan::FromSeconds(90));
    // 1,000 ms at the start plus 90 s gives 91,000.
    EXPECT_EQ(Clock::TickCount(), 91'000);

    // Fractions of a millisecond add up instead of being lost one by one.
    for (int i = 0; i < 10; ++i) {
        // Each step is a tenth of a millisecond. Truncating every step would add ten zeros;
        // carrying the remainder makes exactly one more millisecond, 91,001.
        clock.Advance(TimeSpan::FromTicks(TimeSpan::TicksPerMillisecond / 10));
    }
    EXPECT_EQ(Clock::TickCount(), 91'001);
}

TEST(Clock, MovingTheWallClockBackLeavesTheTickCountAlone) {
    ManualClock clock;
    ScopedClock scope(clock);
    clock.Advance(TimeSpan::FromMinutes(10));
    const std::int64_t ticks = Clock::TickCount();

    // Setting the date touches only the wall clock. Elapsed time measured through the tick count
    // must not jump with it.
    clock.SetUtcNow(DateTime(2019, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2019, 6, 1));
    EXPECT_EQ(Clock::TickCount(), ticks);
    // A negative step moves the wall clock from midnight back to 23:00 of the day before, yet the
    // tick count stays put, since it must not run backwards.
    clock.Advance(TimeSpan::FromHours(-1));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2019, 5, 31, 23, 0, 0));
    EXPECT_EQ(Clock::TickCount(), ticks);
}

TEST(Clock, ManualClockTakesLocalStartTimesAsTheirUtcInstant) {
    ScopedTimeZone zone("UTC-2");
    // At two hours ahead of UTC, 12:00 local is stored as 10:00 UTC. Taking the ticks as they
    // stand would start the clock two hours late.
    ManualClock clock(DateTime(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(clock.UtcNowTicks(), DateTime(2024, 3, 5, 10, 0, 0).Ticks());
}

TEST(Clock, TickCount32WrapsLikeEnvironmentTickCount) {
    ManualClock clock;
    ScopedClock scope(clock);
    // The 32-bit count is the low half of the 64-bit one read as signed: 2^31 turns into
    // INT32_MIN, 2^32 - 1 into -1, and 2^32 + 5 starts over at 5.
    const struct {
        std::int64_t milliseconds;
        std::int32_t tickCount32;
    } cases[] = {
        {0, 0},
        {INT32_MAX, INT32_MAX},
        {std::int64_t{1} << 31, INT32_MIN},
        {(std::int64_t{1} << 32) - 1, -1},
        {(std::int64_t{1} << 32) + 5, 5},
    };
    for (const auto& c : cases) {
        clock.SetTickCount(c.milliseconds);
        EXPECT_EQ(Clock::TickCount32(), c.tickCount32) << c.milliseconds;
        // The 64-bit count must come through whole, so the wrap belongs to TickCount32 alone.
        EXPECT_EQ(Clock::TickCount(), c.milliseconds);
    }
}

TEST(Clock, ScopesNestAndTheSystemClockComesBack) {
    ManualClock first(DateTime(2001, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    ManualClock second(DateTime(2002, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    {
        ScopedClock outer(first);
        {
            // Leaving this block must bring back the first manual clock, not the system clock, so
            // each scope has to remember the source it replaced.
            ScopedClock inner(second);
            EXPECT_EQ(Clock::UtcNow().Year(), 2002);
        }
        EXPECT_EQ(Clock::UtcNow().Year(), 2001);
    }
    // Addresses are compared, so this holds only if the very same shared clock object is installed
    // again.
    EXPECT_EQ(&Clock::Source(), &Engine::SystemClock::Shared());

    // The system clock agrees with the standard library's wall clock.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // DateTime counts from year 1, so the ticks of the Unix epoch are taken off before dividing
    // down to whole seconds.
    const std::int64_t ours = (Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // The two clocks are read at different moments, so a minute of slack keeps a slow or paused
    // run from failing.
    EXPECT_LE(std::abs(ours - sinceEpoch), 60);
    const std::int64_t before = Clock::TickCount();
    // Two readings may fall into the same millisecond, so equality is allowed; only going
    // backwards is wrong.
    EXPECT_GE(Clock::TickCount(), before);
    EXPECT_GE(before, 0);
}
