// The framework's frame-time sources over frames: the engine's frame time until the window
// is full, the mean of the window afterwards, the window length from the target frame rate,
// the scaled source, and the fallback once the source is gone.
#include <gtest/gtest.h>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/time/BaseTimeManager.h"
#include "framework/time/ModifiableTimeManager.h"

namespace {

using Cairn::TimeUtils::BaseTimeManager;
using Cairn::TimeUtils::ModifiableTimeManager;

constexpr float kFrame = 1.0f / 60.0f;

class TimeManagerTest : public ::testing::Test {
protected:
    Engine::Harness harness;
};

TEST_F(TimeManagerTest, BaseTimeManager_FollowsTheEngineUntilTheWindowIsFull) {
    harness.Step(1, 0.01f);
    ASSERT_NE(BaseTimeManager::Instance(), nullptr);  // first sample: this frame's time
    // Varying frame times: the engine's own time is answered frame by frame.
    for (int frame = 1; frame < 60; ++frame) {
        const float delta = frame % 2 ? 0.02f : 0.03f;
        harness.Step(1, delta);
        EXPECT_FLOAT_EQ(BaseTimeManager::DeltaTime(), Engine::Time::DeltaTime()) << "frame " << frame;
    }
    // The 61st sample fills the window: from now on the mean of the last 60 frames.
    harness.Step(1, 0.05f);
    const float mean = (30 * 0.02f + 29 * 0.03f + 0.05f) / 60.0f;
    EXPECT_NEAR(BaseTimeManager::DeltaTime(), mean, 1e-6f);
    EXPECT_FLOAT_EQ(BaseTimeManager::Instance()->GetDeltaTime(), BaseTimeManager::DeltaTime());
}

TEST_F(TimeManagerTest, BaseTimeManager_OneSlowFrameRaisesTheMeanForExactlyOneWindow) {
    harness.Step(1, kFrame);
    BaseTimeManager::Instance();
    harness.Step(70, kFrame);
    EXPECT_NEAR(BaseTimeManager::DeltaTime(), kFrame, 1e-6f);

    harness.Step(1, 0.25f);
    const float raised = kFrame + (0.25f - kFrame) / 60.0f;
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_NEAR(BaseTimeManager::DeltaTime(), raised, 1e-5f) << "frame " << frame;
        harness.Step(1, kFrame);
    }
    EXPECT_NEAR(BaseTimeManager::DeltaTime(), kFrame, 1e-5f);
}

// The window is one second of frames at the target rate, 60 when none is set.
struct WindowCase {
    int targetFrameRate;
    int samplesBeforeMean;
};

class TimeManagerWindowTest : public TimeManagerTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TimeManagerWindowTest, BaseTimeManager_WindowLengthComesFromTheTargetFrameRate) {
    Engine::Time::SetTargetFrameRate(GetParam().targetFrameRate);
    harness.Step(1, 0.1f);
    BaseTimeManager::Instance();
    // Up to the sample before the first mean the engine's own time is answered; the next
    // one answers the mean, which the earlier short frames pull below this frame's time.
    for (int sample = 2; sample < GetParam().samplesBeforeMean - 1; ++sample) harness.Step(1, 0.1f);
    harness.Step(1, 0.2f);
    EXPECT_FLOAT_EQ(BaseTimeManager::DeltaTime(), 0.2f);
    harness.Step(1, 0.2f);
    EXPECT_LT(BaseTimeManager::DeltaTime(), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Targets, TimeManagerWindowTest,
                         ::testing::Values(WindowCase{60, 61}, WindowCase{30, 31}, WindowCase{0, 61},
                                           WindowCase{-1, 61}));

class ModifiableTimeManagerTest : public TimeManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ModifiableTimeManagerTest, ModifiableTimeManager_ScalesBothTimes) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    harness.Step(1, 0.04f);
    ModifiableTimeManager scaled;
    scaled.TimeModifier = GetParam();
    EXPECT_FLOAT_EQ(scaled.GetDeltaTime(), 0.04f * GetParam());
    EXPECT_FLOAT_EQ(scaled.GetFixedDeltaTime(), 0.02f * GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modifiers, ModifiableTimeManagerTest, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST_F(TimeManagerTest, BaseTimeManager_IsKeptOnItsOwnNamedObjectAndFallsBackOnceGone) {
    harness.Step(1, kFrame);
    BaseTimeManager* manager = BaseTimeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->Name(), "(singleton) Cairn.TimeUtils.BaseTimeManager");
    harness.Step(70, kFrame);

    Engine::Object::Destroy(manager->GetGameObject());
    harness.Step(1, 0.3f);
    EXPECT_EQ(BaseTimeManager::Instance(), nullptr);
    // Gone for the run: the engine's own frame time, and nothing is made again.
    EXPECT_FLOAT_EQ(BaseTimeManager::DeltaTime(), 0.3f);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<BaseTimeManager>(), nullptr);
}

} // namespace
