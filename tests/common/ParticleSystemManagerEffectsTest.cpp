// The parts the particle-effect service drives: the handler of one effect (group playback,
// trails, state of an effect without systems, handlers nested in a pooled copy), the
// immediate return of an effect to its pool, effects made outside any pool, and the
// attractor that pulls a system's particles towards a centre.
#include <gtest/gtest.h>

#include "ParticleEffectsTestSupport.h"
#include "common/particles/ParticleSystemPoolHelper.h"
#include "common/particles/ParticlesOrbit.h"
#include "common/particles/PoolableParticle.h"
#include "common/pools/ObjectPoolHelper.h"
#include "common/pools/PoolManager.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Drives single effects through their handler, their pool and the attractor, with time moved by
// hand through the fixture's harness. Where an object came from decides what a return does to it:
// a pooled copy is parked, a loose one is destroyed. Destruction is looked for only after a step,
// and through a Ref, so that the check never reads a dead object. The attractor tests place their
// own particles at known points and read the velocities after very short frames.
constexpr float FRAME = 1.0f / 60.0f;

// Walks one handler through its states, each call starting from the state the last one left.
// CreateSystem hands the effect over stopped, and the trail object is fetched up front so that its
// active flag can be read after each change.
TEST_F(ParticleEffectsFixture, Handler_PlaysAndStopsItsSystemsAndSwitchesItsTrails) {
    ParticleSystemManager* manager = MakeManager();
    ParticleSystemHandler* handler = manager->CreateSystem("FX_Glow", true, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    Engine::GameObject* trail = handler->trailsRenderers[0]->GetGameObject();
    EXPECT_TRUE(handler->IsStopped());

    handler->Play(false);
    EXPECT_TRUE(handler->IsPlaying());
    EXPECT_TRUE(trail->ActiveSelf());
    harness.Step(1, FRAME);
    EXPECT_TRUE(handler->IsAlive());

    handler->Pause();
    EXPECT_TRUE(handler->IsPaused());
    // Clear works at once, with no step in between, even though the handler is paused.
    handler->Clear();
    EXPECT_EQ(handler->particleSystems[0]->ParticleCount(), 0);
    EXPECT_TRUE(trail->ActiveSelf());  // pausing and clearing leave the trails alone

    handler->Stop();
    EXPECT_TRUE(handler->IsStopped());
    EXPECT_FALSE(trail->ActiveSelf());

    // Simulating takes the stopped handler 0.05 s into its effect: the two particles of the first
    // system are there and the trail is on again, but the handler is left paused, not playing.
    handler->Simulate(0.05f, false, true, true);
    EXPECT_EQ(handler->particleSystems[0]->ParticleCount(), 2);
    EXPECT_TRUE(handler->IsPaused());
    EXPECT_TRUE(trail->ActiveSelf());
}

// Paused and stopped are both true here, so a caller can't treat these answers as states that
// exclude each other.
TEST_F(ParticleEffectsFixture, Handler_WithoutSystemsIsNeitherPlayingNorAliveButPausedAndStopped) {
    Engine::GameObject* go = Engine::GameObject::Create("Bare");
    auto* handler = go->AddComponent<ParticleSystemHandler>();
    EXPECT_FALSE(handler->IsPlaying());
    EXPECT_FALSE(handler->IsAlive());
    EXPECT_TRUE(handler->IsPaused());
    EXPECT_TRUE(handler->IsStopped());
}

// Parking the copy must not remove a handler deeper inside it, or the pool would later hand out an
// effect with a child missing.
TEST_F(ParticleEffectsFixture, Handler_NestedInAPooledCopySurvivesTheCopysParking) {
    harness.RegisterTemplate("FX/Nested", [](Engine::GameObject& root) {
        root.AddComponent<ParticleSystemHandler>();
        Engine::GameObject* inner = Engine::GameObject::Create("Inner");
        inner->GetTransform()->SetParent(root.GetTransform(), false);
        inner->AddComponent<ParticleSystemHandler>();
    });
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(Engine::Template::Find("FX/Nested"));
    Engine::GameObject* copy = pool->Pop();
    // Held by Ref, since a raw pointer would dangle if parking destroyed the child. The step below
    // gives a deferred destruction time to happen before the check.
    Engine::Ref<Engine::GameObject> inner = copy->GetTransform()->Find("Inner")->GetGameObject();
    ObjectPoolHelper::ReturnToPool(copy);
    harness.Step(1, FRAME);
    EXPECT_NE(inner.Get(), nullptr);
    EXPECT_EQ(pool->GetObjectsCount(), 1);
}

TEST_F(ParticleEffectsFixture, PoolHelper_ReturnsAnEffectAtOnceAndWatchesItsLaterUses) {
    ParticleSystemManager* manager = MakeManager();
    ParticleSystemHandler* handler = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    // No frame passes between this call and the checks, so the copy has to be inactive and counted
    // by its pool as soon as the call returns.
    ParticleSystemPoolHelper::ReturnToPool(handler);
    EXPECT_FALSE(handler->GetGameObject()->ActiveSelf());
    EXPECT_NE(handler->GetComponent<PoolableParticle>(), nullptr);
    EXPECT_EQ(PoolOf(handler)->GetObjectsCount(), 1);

    Engine::Ref<Engine::GameObject> loose = Engine::GameObject::Create("Loose");
    // This form takes a plain particle system; the object has no handler.
    ParticleSystemPoolHelper::ReturnToPool(loose->AddComponent<Engine::ParticleSystem>());
    harness.Step(1, FRAME);
    EXPECT_EQ(loose.Get(), nullptr);  // no pool made it: destroyed
}

TEST_F(ParticleEffectsFixture, CreateSystemFromLink_MakesACopyOutsideAnyPoolOrWarns) {
    Engine::LogCapture log;
    EXPECT_EQ(ParticleSystemManager::CreateSystem(nullptr), nullptr);
    AssetLink missing("Assets/Resources/FX/Nowhere.prefab");
    EXPECT_EQ(ParticleSystemManager::CreateSystem(&missing), nullptr);
    // One warning for the null link and one for the path that leads nowhere, counted before the
    // later links are tried.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains("Can't create effect from link"));

    AssetLink glow("Assets/Resources/FX/FX_Glow.prefab");
    ParticleSystemHandler* handler = ParticleSystemManager::CreateSystem(&glow);
    ASSERT_NE(handler, nullptr);
    // The missing PoolableObjectInfo shows that no pool made this copy.
    EXPECT_EQ(handler->GetComponent<PoolableObjectInfo>(), nullptr);
    // An effect without a handler gets the same null answer as a missing one.
    AssetLink bare("Assets/Resources/FX/FX_NoHandler.prefab");
    EXPECT_EQ(ParticleSystemManager::CreateSystem(&bare), nullptr);
}

// ---------------------------------------------------------------------------
// ParticlesOrbit
// ---------------------------------------------------------------------------

class ParticlesOrbitTest : public ParticleEffectsFixture {
protected:
    // A world-space system with still particles at `positions` and an attractor on it.
    ParticlesOrbit* MakeOrbit(const std::vector<Vector3>& positions, Engine::ParticleSystemSimulationSpace space) {
        Engine::GameObject* go = Engine::GameObject::Create("Orbit");
        Engine::ParticleSystem* system = AddSystem(*go, 0);
        // With the bursts gone, the particles come from Emit below, one for each position, so an
        // index means the same particle in the system and in the list.
        system->Emission().bursts.clear();
        system->Main().simulationSpace = space;
        // A life of 100 s keeps the particles from dying during a test. It is set before Emit
        // because a particle gets its lifetime when it is born.
        system->Main().startLifetime = 100.0f;
        system->Main().loop = true;
        system->Play();
        system->Emit(static_cast<int>(positions.size()));
        std::vector<Engine::Particle> particles;
        system->GetParticles(particles);
        for (std::size_t i = 0; i < positions.size(); ++i) particles[i].position = positions[i];
        // The vector is separate from the system, so the new positions reach it only through this
        // call.
        system->SetParticles(particles);
        auto* orbit = go->AddComponent<ParticlesOrbit>();
        // Length of the velocity added to a particle in each frame, the source of the 2 and -2
        // expected below.
        orbit->Strength = 2.0f;
        return orbit;
    }
    static Engine::ParticleSystem* SystemOf(ParticlesOrbit* orbit) { return orbit->GetComponent<Engine::ParticleSystem>(); }
};

TEST_F(ParticlesOrbitTest, Orbit_PullsEachParticleTowardsTheCentreOncePerFrame) {
    ParticlesOrbit* orbit = MakeOrbit({Vector3(4, 0, 0), Vector3(0, -3, 0)}, Engine::ParticleSystemSimulationSpace::World);
    orbit->Space = GravitationSpace::Gravitation3D;
    Engine::GameObject* centre = Engine::GameObject::Create("Centre");
    centre->GetTransform()->SetPosition(Vector3(0, 0, 0));
    orbit->CenterOfGravity = centre->GetTransform();

    // A frame of 1 ms barely moves the particles, so their directions hold. From (4, 0, 0) the
    // unit vector to the centre is (-1, 0, 0), and times 2 that gives (-2, 0, 0). The particle at
    // distance 3 gets a pull of the same length, so distance does not weaken it.
    harness.Step(1, 0.001f);
    auto particles = SystemOf(orbit)->LiveParticles();
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].velocity, Vector3(-2, 0, 0));
    EXPECT_EQ(particles[1].velocity, Vector3(0, 2, 0));

    harness.Step(1, 0.001f);  // added again, whatever the frame time
    EXPECT_EQ(SystemOf(orbit)->LiveParticles()[0].velocity, Vector3(-4, 0, 0));
}

TEST_F(ParticlesOrbitTest, Orbit_In2DPullsWithinThePlaneOfTheCentre) {
    // No centre is assigned and the object stays at the origin, so the pull goes towards (0, 0) in
    // the XY plane. The depth of 9 is left out: counted in, it would give about (0, -0.97, -1.75).
    ParticlesOrbit* orbit = MakeOrbit({Vector3(0, 5, 9)}, Engine::ParticleSystemSimulationSpace::World);
    orbit->Space = GravitationSpace::Gravitation2D;
    harness.Step(1, 0.001f);
    EXPECT_EQ(SystemOf(orbit)->LiveParticles()[0].velocity, Vector3(0, -2, 0));
}

TEST_F(ParticlesOrbitTest, Orbit_OfALocalSystemWarnsAndPullsTowardsItsOrigin) {
    Engine::LogCapture log;
    ParticlesOrbit* orbit = MakeOrbit({Vector3(0, 0, 7)}, Engine::ParticleSystemSimulationSpace::Local);
    // Positions in a local system are relative to the object, so moving the object must not change
    // the result: (0, 0, 7) is still pulled straight along -Z. The warning comes even though no
    // centre was assigned.
    orbit->GetTransform()->SetPosition(Vector3(50, 50, 50));
    orbit->Space = GravitationSpace::Gravitation3D;
    harness.Step(1, 0.001f);
    EXPECT_TRUE(log.Contains("You can only use the Center of gravity variable if the ParticleSystemSimulationSpace is set to World."));
    EXPECT_EQ(SystemOf(orbit)->LiveParticles()[0].velocity, Vector3(0, 0, -2));
}

// A particle on the centre itself has no direction to be pulled in: it gets no pull, where
// a unit vector of a zero distance would fill its velocity with NaN.
TEST_F(ParticlesOrbitTest, Orbit_ParticleAtTheCentreGetsNoPull) {
    ParticlesOrbit* orbit = MakeOrbit({Vector3(0, 0, 0), Vector3(3, 0, 0)}, Engine::ParticleSystemSimulationSpace::World);
    orbit->Space = GravitationSpace::Gravitation3D;
    harness.Step(1, 0.001f);
    auto particles = SystemOf(orbit)->LiveParticles();
    ASSERT_EQ(particles.size(), 2u);
    // NaN is equal to nothing, so these comparisons would fail if the zero distance had been
    // divided by. The second particle shows that passing over one does not end the pull for the
    // rest.
    EXPECT_EQ(particles[0].velocity, Vector3(0, 0, 0));
    EXPECT_EQ(particles[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(particles[1].velocity, Vector3(-2, 0, 0));
}

} // namespace
