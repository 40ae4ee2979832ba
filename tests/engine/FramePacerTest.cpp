// The desktop loop's pacing without vsync: frames start one period apart on average,
// whatever the frame's own work and the sleep's overshoot, and a loop that fell behind
// does not rush frames to catch up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

// A loop on a fake clock: each frame works `work` seconds, then the pacer waits; the fake
// sleep oversleeps by `overshoot`.
struct FakeLoop {
    double now = 0;
    double overshoot = 0;
    std::vector<double> starts;
    Engine::FramePacer pacer{[this] { return now; }, [this](double seconds) { now += seconds + overshoot; }};

    void Run(int frames, int framesPerSecond, const std::vector<double>& work) {
        for (int i = 0; i < frames; ++i) {
            starts.push_back(now);
            now += work[static_cast<std::size_t>(i) % work.size()];
            pacer.Wait(framesPerSecond);
        }
    }
};

TEST(FramePacer, FramesStartOnePeriodApartOnAverage) {
    struct Case {
        const char* name;
        int framesPerSecond;
        std::vector<double> work;
        double overshoot;
        double expectedSeconds;  // from the first frame's start to the 61st's
    };
    const Case cases[] = {
        {"light frames", 60, {0.002}, 0.0, 1.0},
        {"a sleep that oversleeps a little", 60, {0.002}, 0.0015, 1.0},
        {"frames of uneven work under the period", 60, {0.001, 0.012, 0.006}, 0.0005, 1.0},
        {"thirty a second", 30, {0.004}, 0.0, 2.0},
        {"unpaced: no sleep at all", 0, {0.002}, 0.0, 60 * 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLoop loop;
        loop.overshoot = c.overshoot;
        loop.Run(61, c.framesPerSecond, c.work);
        // The pacer learns the schedule at the first frame's end, so allow one period.
        const double slack = c.framesPerSecond > 0 ? 1.0 / c.framesPerSecond : 1e-9;
        EXPECT_NEAR(loop.starts.back() - loop.starts.front(), c.expectedSeconds, slack);
        for (std::size_t i = 1; i < loop.starts.size(); ++i)
            ASSERT_GT(loop.starts[i] - loop.starts[i - 1], 0.0) << "frame " << i;
    }
}

// After one long frame (a load, a hitch) the next frames come at the normal period, not in a
// burst that makes up for the lost time.
TEST(FramePacer, LongFrameDoesNotCauseACatchUpBurst) {
    FakeLoop loop;
    loop.Run(10, 60, {0.002});
    loop.Run(1, 60, {0.5});
    loop.Run(10, 60, {0.002});
    for (std::size_t i = 12; i < loop.starts.size(); ++i)
        EXPECT_NEAR(loop.starts[i] - loop.starts[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

// A loop whose swap claims vsync. The fake display refreshes every `refresh` seconds (0: the
// swap returns at once whatever it claims); a waiting swap ends at the next refresh.
struct FakeVsyncLoop {
    double now = 0;
    double refresh = 0;
    int sleeps = 0;
    std::vector<double> starts;
    Engine::FramePacer pacer{[this] { return now; }, [this](double seconds) {
                                 ++sleeps;
                                 now += seconds;
                             }};

    void Run(int frames, int framesPerSecond, double work) {
        for (int i = 0; i < frames; ++i) {
            starts.push_back(now);
            now += work;
            if (refresh > 0) now = (static_cast<long long>(now / refresh) + 1) * refresh;
            pacer.WaitAfterSwap(framesPerSecond, true);
        }
    }
    // The pacer learns the schedule at the first frame's end: the gaps after it count.
    double ShortestGap() const {
        double shortest = 1e9;
        for (std::size_t i = 2; i < starts.size(); ++i) shortest = std::min(shortest, starts[i] - starts[i - 1]);
        return shortest;
    }
};

// A driver that claims vsync but returns from the swap at once is paced like no vsync; a
// display that really waits is trusted, also when it runs a little off the target rate, and
// a display faster than the target rate is held to the target.
TEST(FramePacer, ClaimedVsyncIsCheckedAgainstTheFramesTiming) {
    struct Case {
        const char* name;
        double refresh;
        double work;
        bool expectSleeps;
        double expectedSeconds;  // from the first frame's start to the 121st's
    };
    const Case cases[] = {
        {"a swap that returns at once", 0, 0.002, true, 2.0},
        {"a swap that returns at once after heavy frames", 0, 0.012, true, 2.0},
        {"a display at the target rate", 1.0 / 60.0, 0.004, false, 2.0},
        {"a display slightly faster than the target", 1.0 / 60.05, 0.004, false, 120 / 60.05},
        {"a display slightly slower than the target", 1.0 / 59.94, 0.004, false, 120 / 59.94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeVsyncLoop loop;
        loop.refresh = c.refresh;
        loop.Run(121, 60, c.work);
        EXPECT_EQ(loop.sleeps > 0, c.expectSleeps);
        EXPECT_NEAR(loop.starts.back() - loop.starts.front(), c.expectedSeconds, 1.0 / 60.0);
        EXPECT_GT(loop.ShortestGap(), 1.0 / 60.0 - Engine::FramePacer::SWAP_TRUST_SECONDS - 1e-9);
    }

    FakeVsyncLoop fast;
    fast.refresh = 1.0 / 144.0;
    fast.Run(121, 60, 0.002);
    EXPECT_GE(fast.ShortestGap(), 1.0 / 60.0 - 1e-9);
}

} // namespace
