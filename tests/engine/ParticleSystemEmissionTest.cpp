// Particle emission: counts by rate over stepped frames, bursts and their repeats, cycles
// that loop or end, the particle limit, lifetimes running out, and what a fixed seed
// promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ParticleSystemTestSupport.h"

namespace {

using namespace Engine;

struct RateCase {
    float rate;
    int frames;
    float delta;
    int expected;
};

class ParticleEmissionRateTest : public ParticleSystemFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleEmissionRateTest, ParticleSystem_EmitsRateTimesElapsedTimeOverFrames) {
    const RateCase& c = GetParam();
    ParticleSystem* system = MakeSystem();
    system->Emission().rateOverTime = c.rate;
    system->Play();
    harness.Step(c.frames, c.delta);
    EXPECT_EQ(system->ParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmissionRateTest,
                         ::testing::Values(RateCase{10.0f, 60, 1.0f / 60.0f, 10},  // float sums of 1/60 must not lose one
                                           RateCase{10.0f, 4, 0.25f, 10}, RateCase{25.0f, 30, 1.0f / 60.0f, 12},
                                           RateCase{100.0f, 1, 0.3f, 30}, RateCase{0.0f, 60, 1.0f / 60.0f, 0}));

TEST_F(ParticleSystemFixture, ParticleSystem_RateEmissionOverTwoCyclesCountsBoth) {
    ParticleSystem* system = MakeSystem();
    system->Main().duration = 1.0f;
    system->Emission().rateOverTime = 10.0f;
    system->Simulate(2.5f);
    EXPECT_EQ(system->ParticleCount(), 25);
}

struct BurstCase {
    const char* name;
    Burst burst;
    float seconds;
    int expected;
};

class ParticleBurstTest : public ParticleSystemFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, ParticleSystem_BurstsFireAtTheirTimes) {
    const BurstCase& c = GetParam();
    ParticleSystem* system = MakeSystem();
    system->Main().duration = 2.0f;
    system->Main().loop = false;
    system->Emission().bursts = {c.burst};
    system->Simulate(c.seconds);
    EXPECT_EQ(system->ParticleCount(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Bursts, ParticleBurstTest,
                         ::testing::Values(BurstCase{"at start, first step", Burst(0.0f, 30.0f), 0.01f, 30},
                                           BurstCase{"later, not yet", Burst(0.5f, 5.0f), 0.25f, 0},
                                           BurstCase{"later, passed", Burst(0.5f, 5.0f), 0.75f, 5},
                                           BurstCase{"repeats, first", Burst(0.0f, 4.0f, 3, 0.25f), 0.1f, 4},
                                           BurstCase{"repeats, second", Burst(0.0f, 4.0f, 3, 0.25f), 0.35f, 8},
                                           BurstCase{"repeats, all three", Burst(0.0f, 4.0f, 3, 0.25f), 1.5f, 12},
                                           BurstCase{"repeats to the cycle end", Burst(0.0f, 1.0f, 0, 0.5f), 1.9f, 4},
                                           BurstCase{"after the duration never", Burst(3.0f, 9.0f), 2.9f, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ParticleSystemFixture, ParticleSystem_BurstsRepeatInEveryCycleOnlyWhenLooping) {
    for (bool loop : {true, false}) {
        ParticleSystem* system = MakeSystem();
        system->Main().duration = 1.0f;
        system->Main().loop = loop;
        system->Emission().bursts = {Burst(0.0f, 3.0f)};
        system->Simulate(2.5f);
        EXPECT_EQ(system->ParticleCount(), loop ? 9 : 3) << "loop " << loop;
    }
}

TEST_F(ParticleSystemFixture, ParticleSystem_BurstWithZeroProbabilityEmitsNothing) {
    ParticleSystem* system = MakeSystem();
    Burst never(0.0f, 10.0f);
    never.probability = 0.0f;
    system->Emission().bursts = {never};
    system->Simulate(1.0f);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemFixture, ParticleSystem_NeverHoldsMoreThanMaxParticles) {
    ParticleSystem* system = MakeSystem();
    system->Main().maxParticles = 50;
    system->Emission().rateOverTime = 1000.0f;
    system->Emission().bursts = {Burst(0.0f, 200.0f)};
    system->Simulate(1.0f);
    EXPECT_EQ(system->ParticleCount(), 50);
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 50);
}

TEST_F(ParticleSystemFixture, ParticleSystem_ParticlesDieWhenTheirLifetimeEnds) {
    ParticleSystem* system = MakeSystem();
    system->Main().startLifetime = 1.0f;
    system->Emission().bursts = {Burst(0.0f, 5.0f)};
    system->Simulate(0.9f);
    EXPECT_EQ(system->ParticleCount(), 5);
    system->Simulate(0.2f, true, false);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemFixture, ParticleSystem_OneShotEndsOnceCycleIsOverAndLastParticleDied) {
    ParticleSystem* system = MakeSystem();
    system->Main().loop = false;
    system->Main().duration = 0.5f;
    system->Main().startLifetime = 1.0f;
    system->Emission().bursts = {Burst(0.0f, 2.0f)};
    system->Play();

    harness.Step(31, 1.0f / 60.0f);  // past 0.5 s: the cycle is over, the particles live on
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());

    harness.Step(36, 1.0f / 60.0f);  // past 1 s: the particles are gone
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemFixture, ParticleSystem_LoopingSystemStaysAliveWithoutParticles) {
    ParticleSystem* system = MakeSystem();
    system->Play();
    harness.Step(120, 1.0f / 60.0f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsAlive());
}

// ---------------------------------------------------------------------------
// Random seeds
// ---------------------------------------------------------------------------

class ParticleSeedTest : public ParticleSystemFixture {
protected:
    // A system that scatters particles (sphere shape, random speeds and sizes).
    ParticleSystem* MakeScattering(std::uint32_t seed) {
        ParticleSystem* system = MakeSystem();
        system->SetRandomSeed(seed);
        system->Shape().enabled = true;
        system->Shape().shapeType = ParticleSystemShapeType::Sphere;
        system->Main().startSpeed = MinMaxCurve(1.0f, 5.0f);
        system->Main().startSize = MinMaxCurve(0.5f, 2.0f);
        system->Emission().rateOverTime = 20.0f;
        return system;
    }
    static std::vector<Vector3> Positions(const ParticleSystem& system) {
        std::vector<Vector3> positions;
        for (const Particle& p : system.LiveParticles()) positions.push_back(p.position);
        return positions;
    }
    static bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
        return true;
    }
};

TEST_F(ParticleSeedTest, ParticleSystem_SameSeedGivesTheSameParticles) {
    ParticleSystem* a = MakeScattering(42);
    ParticleSystem* b = MakeScattering(42);
    a->Simulate(1.0f);
    b->Simulate(1.0f);
    ASSERT_EQ(a->ParticleCount(), 20);
    EXPECT_TRUE(Same(Positions(*a), Positions(*b)));
}

TEST_F(ParticleSeedTest, ParticleSystem_RestartWithFixedSeedReplaysTheSequence) {
    ParticleSystem* system = MakeScattering(42);
    system->Simulate(1.0f);
    const std::vector<Vector3> first = Positions(*system);
    system->Simulate(1.0f);  // restarts
    EXPECT_TRUE(Same(first, Positions(*system)));
}

TEST_F(ParticleSeedTest, ParticleSystem_OtherSeedOrAutomaticSeedGivesOtherParticles) {
    ParticleSystem* reference = MakeScattering(42);
    reference->Simulate(1.0f);
    ParticleSystem* other = MakeScattering(43);
    other->Simulate(1.0f);
    EXPECT_FALSE(Same(Positions(*reference), Positions(*other)));

    ParticleSystem* automatic = MakeScattering(42);
    automatic->SetUseAutoRandomSeed(true);
    automatic->Simulate(1.0f);
    const std::vector<Vector3> first = Positions(*automatic);
    automatic->Simulate(1.0f);
    EXPECT_FALSE(Same(first, Positions(*automatic)));
}

} // namespace
