// The desktop loop's pacing without vsync: frames start one period apart on average,
// whatever the frame's own work and the sleep's overshoot, and a loop that fell behind
// does not rush frames to catch up.
#include <gtest/gtest.h>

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

} // namespace
