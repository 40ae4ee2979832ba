// The frame clock as the game reads it: the scaled step and its smoothed average.
#include <gtest/gtest.h>

#include "engine/runtime/Harness.h"
#include "engine/time/Time.h"

namespace {

using Engine::Time;

TEST(FrameTime, SmoothDeltaTimeFollowsSteadyFramesAndDampsAHitch) {
    Engine::Harness harness;
    harness.Step(1, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 1.0f / 60.0f) << "the first frame starts the average";
    harness.Step(30, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 1.0f / 60.0f);

    // One frame of a quarter second: the step takes it all, the average a fifth of the rise.
    harness.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    const float afterHitch = Time::SmoothDeltaTime();
    EXPECT_NEAR(afterHitch, 1.0f / 60.0f + (0.25f - 1.0f / 60.0f) * Time::SMOOTHING, 1e-6f);
    harness.Step(40, 1.0f / 60.0f);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 1.0f / 60.0f, 1e-4f) << "and settles back";

    // It is scaled time, as DeltaTime is.
    Time::SetTimeScale(0.0f);
    harness.Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.0f, 1e-6f);
}

} // namespace
