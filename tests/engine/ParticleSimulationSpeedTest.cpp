// A particle system's simulation speed: the per-frame step runs faster, slower or not at
// all, particles age by the scaled time, and a fast-forward is not scaled.
#include <gtest/gtest.h>

#include "ParticleSystemTestSupport.h"

namespace {

TEST_F(ParticleSystemFixture, SimulationSpeedScalesEachFramesStep) {
    struct Case {
        float speed;
        float playbackAfterFourFrames;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{2.0f, 2.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        Engine::ParticleSystem* system = MakeSystem();
        system->Main().simulationSpeed = c.speed;
        system->Emission().rateOverTime = 4.0f;
        system->Play(false);
        harness.Step(4, 0.25f);
        EXPECT_NEAR(system->PlaybackTime(), c.playbackAfterFourFrames, 1e-4f) << c.speed;
        EXPECT_EQ(system->ParticleCount(), static_cast<int>(c.playbackAfterFourFrames * 4.0f + 0.5f)) << c.speed;
    }
}

TEST_F(ParticleSystemFixture, SimulateIsNotScaledBySimulationSpeed) {
    Engine::ParticleSystem* system = MakeSystem();
    system->Main().simulationSpeed = 3.0f;
    system->Simulate(1.0f, false, true, false);
    EXPECT_NEAR(system->PlaybackTime(), 1.0f, 1e-4f);
}

} // namespace
