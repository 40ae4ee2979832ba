// Interval timing as players see it: progress 0 on the first frame, 1 once the later frame
// times add up to the duration, then the tween is gone; scaled and unscaled time modes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/tweens/Invoke.h"
#include "engine/time/Time.h"

namespace {

using TweenTest::ProbeTween;

// Drives tweens frame by frame with chosen frame times and compares the progress values the probe
// recorded. A tween counts as running while its Target is set and as removed once that is null.
// The time scale tests run the tween first and change the scale before any frame, so all progress
// is made under the new scale.
class TweenTimingTest : public TweenTest::TweenFixture {};

struct TimingCase {
    const char* name;
    float duration;
    // Frame times in seconds, one per Frame call; expected holds each progress value shown, so it
    // is shorter than frames when the tween ends early.
    std::vector<float> frames;
    std::vector<float> expected;
    // Frames after which the tween is still running; it is gone after the last.
    int runningFrames;
};

// Found by GoogleTest through argument lookup, so a failing case is reported by its name instead
// of its raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class IntervalTimingTest : public TweenTimingTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(IntervalTimingTest, Interval_ShowsZeroFirstAndOneWhenLaterFramesAddUp) {
    const TimingCase& c = GetParam();
    auto* target = MakeTarget();
    auto probe = std::make_shared<ProbeTween>(c.duration);
    target->RunTween(probe);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        Frame(c.frames[i]);
        if (static_cast<int>(i) < c.runningFrames) {
            EXPECT_EQ(probe->Target(), target) << c.name << " frame " << i;
        }
    }
    ASSERT_EQ(probe->updates.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(probe->updates[i], c.expected[i], 1e-6f) << c.name << " update " << i;
    }
    // Skipped for a case that is still running after its last frame, such as frame time 0, where
    // neither the stop nor the cleared target may be expected.
    if (c.runningFrames < static_cast<int>(c.frames.size())) {
        EXPECT_EQ(probe->Target(), nullptr) << c.name;
        EXPECT_EQ(probe->stops, 1) << c.name;
    }
}

// In the uneven case the first 0.3 shows 0, then 0.1, 0.3, 0.2, 0.1 and 0.3 add up to 0.1, 0.4,
// 0.6, 0.7 and 1; the seventh frame finds the tween gone. Durations 0 and -1 still show 0 first
// and end on the second frame, but only if time passes: with frame time 0 they would stay at 0.
INSTANTIATE_TEST_SUITE_P(
    Timing, IntervalTimingTest,
    ::testing::Values(
        TimingCase{"even quarters", 1.0f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0, 0.25f, 0.5f, 0.75f, 1}, 4},
        // The long first frame is not counted; the uneven later ones are.
        TimingCase{"uneven frames", 1.0f, {0.3f, 0.1f, 0.3f, 0.2f, 0.1f, 0.3f, 0.2f}, {0, 0.1f, 0.4f, 0.6f, 0.7f, 1}, 5},
        TimingCase{"duration 0", 0.0f, {0.1f, 0.1f, 0.1f}, {0, 1}, 1},
        TimingCase{"duration -1", -1.0f, {0.1f, 0.1f, 0.1f}, {0, 1}, 1},
        TimingCase{"duration 0 with frame time 0", 0.0f, {0.0f, 0.0f, 0.0f}, {0, 0, 0}, 3}));

TEST_F(TweenTimingTest, Instant_ActsOnFirstStepAndIsRemovedInIt) {
    auto* target = MakeTarget();
    int calls = 0;
    auto call = std::make_shared<Tween::InvokeAction<>>([&] { ++calls; });
    target->RunTween(call);
    Frame(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(call->Target(), nullptr);
    // A second frame shows that the action has really left the manager and does not fire again.
    Frame(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTimingTest, TimeMode_ScaledTweensStandStillAtTimeScaleZeroWhileUnscaledGoOn) {
    auto* target = MakeTarget();
    auto byDefault = std::make_shared<ProbeTween>(1.0f);
    auto scaled = std::make_shared<ProbeTween>(1.0f);
    auto unscaled = std::make_shared<ProbeTween>(1.0f);
    target->RunTween(byDefault);
    target->RunTween(scaled, Tween::TimeMode::ScaledTime);
    target->RunTween(unscaled, Tween::TimeMode::UnscaledTime);
    Engine::Time::SetTimeScale(0.0f);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(byDefault->Last(), 0.0f);
    EXPECT_FLOAT_EQ(scaled->Last(), 0.0f);
    // Three frames of 0.25, the first of which only shows 0, leave 2 x 0.25 = 0.5.
    EXPECT_FLOAT_EQ(unscaled->Last(), 0.5f);
}

TEST_F(TweenTimingTest, TimeMode_DefaultFollowsIgnoreTimeScaleByDefault) {
    auto& manager = Tween::TweenManager::Instance();
    auto* target = MakeTarget();
    auto probe = std::make_shared<ProbeTween>(1.0f);
    manager.IgnoreTimeScaleByDefault = true;
    target->RunTween(probe);
    // The flag is cleared before the first frame, so the test passes only if Default is resolved
    // when the tween is added, not on each step. With the time scale at 0, progress of 0.25 after
    // two frames means unscaled time was chosen.
    manager.IgnoreTimeScaleByDefault = false;
    Engine::Time::SetTimeScale(0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(probe->Last(), 0.25f);
}

} // namespace
