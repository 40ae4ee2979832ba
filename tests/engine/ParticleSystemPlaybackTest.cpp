// Particle playback: fast-forwarding, stopping with and without clearing, pausing, clearing,
// child systems, switching the object off and on, reading and writing live particles, the
// over-lifetime modules, simulation spaces, the unscaled clock and the camera-facing quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ParticleSystemTestSupport.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/time/Time.h"

namespace {

using namespace Engine;

// Runs particle systems through a headless harness and checks how many particles live, where they
// are and what state the system reports. The fixture hands out systems that are stopped, seeded
// and silent, so a test first sets rate, burst, speed or lifetime and then drives time. Time
// advances either through harness.Step, which moves whatever is playing, or through Simulate,
// which moves one system by a given span. Expected counts follow from rate times seconds: 30 steps
// of FRAME are half a second, so a rate of 10 gives 5 particles.
constexpr float FRAME = 1.0f / 60.0f;

// Compares axis by axis, so a failure names the axis that is off. The tolerance bounds each axis,
// not the distance between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---------------------------------------------------------------------------
// Fast-forward
// ---------------------------------------------------------------------------

TEST_F(ParticleSystemFixture, Simulate_FastForwardsThenLeavesTheSystemPaused) {
    ParticleSystem* system = MakeSystem();
    system->Emission().rateOverTime = 10.0f;
    // The defaults restart the system and run it in fixed steps: 1 s at rate 10 gives 10
    // particles.
    system->Simulate(1.0f);
    EXPECT_EQ(system->ParticleCount(), 10);
    EXPECT_TRUE(system->IsPaused());

    // Half a second of frames would bring 5 more particles if the system were still running.
    harness.Step(30, FRAME);
    EXPECT_EQ(system->ParticleCount(), 10);

    // Play takes the system out of the pause. One more second adds 10, and the first ten still
    // live because the fixture gives them a 100 s lifetime.
    system->Play();
    harness.Step(60, FRAME);
    EXPECT_EQ(system->ParticleCount(), 20);
}

TEST_F(ParticleSystemFixture, Simulate_InOneStepSpreadsParticlesOverTheirBirthTimes) {
    ParticleSystem* system = MakeSystem();
    system->Main().startSpeed = 1.0f;
    system->Emission().rateOverTime = 10.0f;
    // The last argument turns fixed steps off, so the whole second is a single update. Particles
    // must still be born 0.1 s apart inside it, not all at its start or end.
    system->Simulate(1.0f, true, true, false);
    ASSERT_EQ(system->ParticleCount(), 10);
    std::vector<float> travelled;
    for (const Particle& p : system->LiveParticles()) travelled.push_back(p.position.z);
    // Sorted so that the check doesn't depend on the order in which the system keeps its
    // particles.
    std::sort(travelled.begin(), travelled.end());
    // At speed 1 the distance equals the age. The youngest was born at 1.0 s and hasn't moved; the
    // oldest was born at 0.1 s and has gone 0.9.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(travelled[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(i), 1e-4f);
}

TEST_F(ParticleSystemFixture, Simulate_WithoutRestartContinuesWhereItStopped) {
    ParticleSystem* system = MakeSystem();
    system->Emission().rateOverTime = 10.0f;
    system->Simulate(0.5f);
    // The third argument is restart. With false the clock goes on from 0.5 s to 1.0 s and the 5
    // new particles join the first 5.
    system->Simulate(0.5f, true, false);
    EXPECT_EQ(system->ParticleCount(), 10);
    EXPECT_NEAR(system->PlaybackTime(), 1.0f, 1e-4f);
    // With restart the ten particles are dropped and time begins again, which leaves the 5 of this
    // half second.
    system->Simulate(0.5f, true, true);
    EXPECT_EQ(system->ParticleCount(), 5);
}

// ---------------------------------------------------------------------------
// Stop, pause, clear
// ---------------------------------------------------------------------------

struct StopCase {
    ParticleSystemStopBehavior behavior;
    // Also decides the expected IsAlive: a stopped system counts as alive as long as this is above
    // 0.
    int countAfterStop;
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second copy of that base would clash.
class ParticleStopTest : public ParticleSystemFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopTest, Stop_EndsEmissionAndKeepsOrClearsTheLiveParticles) {
    ParticleSystem* system = MakeSystem();
    // Replaces the fixture's 100 s lifetime so that particles can die within the test.
    system->Main().startLifetime = 1.0f;
    system->Emission().rateOverTime = 10.0f;
    system->Play();
    harness.Step(30, FRAME);
    ASSERT_EQ(system->ParticleCount(), 5);

    system->Stop(true, GetParam().behavior);
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(system->ParticleCount(), GetParam().countAfterStop);
    // Being stopped and being dead are separate: after StopEmitting the 5 leftover particles keep
    // the system alive, after a clear nothing does.
    EXPECT_EQ(system->IsAlive(), GetParam().countAfterStop > 0);

    // 70 frames are about 1.17 s, longer than the life of a particle born just before the stop, so
    // leftover particles must keep ageing in a stopped system.
    harness.Step(70, FRAME);  // every particle's life is over, and nothing new came
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Behaviors, ParticleStopTest,
                         ::testing::Values(StopCase{ParticleSystemStopBehavior::StopEmitting, 5},
                                           StopCase{ParticleSystemStopBehavior::StopEmittingAndClear, 0}));

TEST_F(ParticleSystemFixture, Play_AfterStopRestartsTheCycleAtZero) {
    ParticleSystem* system = MakeSystem();
    system->Emission().bursts = {Burst(0.0f, 3.0f)};
    system->Play();
    harness.Step(10, FRAME);
    // The default behaviour leaves live particles in place; the count of 6 below depends on it.
    system->Stop();
    system->Play();
    // Read before any step, so it shows that Play itself rewinds the clock.
    EXPECT_FLOAT_EQ(system->PlaybackTime(), 0.0f);
    // One frame is enough, since a burst at time 0 falls into the first step after the rewind.
    harness.Step(1, FRAME);
    EXPECT_EQ(system->ParticleCount(), 6);  // the burst at 0 fires again; the first three live on
}

TEST_F(ParticleSystemFixture, Pause_FreezesEmissionAndParticles) {
    ParticleSystem* system = MakeSystem();
    // At this speed an unfrozen particle would move a full unit during the 30 paused frames, far
    // beyond the tolerance.
    system->Main().startSpeed = 2.0f;
    system->Emission().rateOverTime = 10.0f;
    system->Play();
    harness.Step(30, FRAME);
    system->Pause();
    // Count and position are taken after Pause and before the next step. Index 0 stays the same
    // particle as long as nothing is born or dies.
    const int count = system->ParticleCount();
    const Vector3 where = system->LiveParticles()[0].position;

    harness.Step(30, FRAME);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), count);
    ExpectNear(system->LiveParticles()[0].position, where);

    system->Play();  // resumes without restarting
    EXPECT_TRUE(system->IsPlaying());
    // About 0.5 s had been played before the pause; a restart would show 0 here.
    EXPECT_GT(system->PlaybackTime(), 0.4f);
}

TEST_F(ParticleSystemFixture, Clear_RemovesParticlesButKeepsPlaying) {
    ParticleSystem* system = MakeSystem();
    system->Emission().rateOverTime = 10.0f;
    system->Play();
    harness.Step(30, FRAME);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsPlaying());
    harness.Step(30, FRAME);
    // Clear left the emission running, so another half second at rate 10 brings 5 new particles.
    EXPECT_EQ(system->ParticleCount(), 5);
}

// ---------------------------------------------------------------------------
// Children and activation
// ---------------------------------------------------------------------------

TEST_F(ParticleSystemFixture, WithChildren_ReachesTheSystemsOfActiveDescendantsOnly) {
    ParticleSystem* root = MakeSystem("Root");
    ParticleSystem* child = MakeSystem("Child", root->GetTransform());
    ParticleSystem* grandchild = MakeSystem("Grandchild", child->GetTransform());
    // Inactive but a direct child of the root, so it is its inactive state that keeps it out.
    ParticleSystem* hidden = MakeSystem("Hidden", root->GetTransform());
    hidden->GetGameObject()->SetActive(false);

    root->Play(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());

    // The root is already playing, yet the call must still go on to its descendants, down to the
    // grandchild two levels below.
    root->Play(true);
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());

    root->Stop(true);
    // Emit works on a stopped system too. This one particle makes the tree alive while the root
    // itself holds none.
    grandchild->Emit(1);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive(true));
}

TEST_F(ParticleSystemFixture, Deactivating_StopsAndClearsAndPlayOnAwakeRestartsOnActivation) {
    ParticleSystem* system = MakeSystem();
    system->Emission().rateOverTime = 10.0f;
    system->Play();
    harness.Step(30, FRAME);
    ASSERT_GT(system->ParticleCount(), 0);

    // The effect is immediate: the checks below run without a step in between.
    system->GetGameObject()->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsStopped());

    // The fixture doesn't set playOnAwake, so the restart here relies on its being on by default.
    system->GetGameObject()->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    // Changing the flag while the system plays doesn't stop it; it counts at the next activation.
    system->Main().playOnAwake = false;
    system->GetGameObject()->SetActive(false);
    system->GetGameObject()->SetActive(true);
    EXPECT_TRUE(system->IsStopped());
}

// ---------------------------------------------------------------------------
// Live particles
// ---------------------------------------------------------------------------

TEST_F(ParticleSystemFixture, Particles_WrittenBackParticlesMoveAsWritten) {
    ParticleSystem* system = MakeSystem();
    system->Emit(3);
    std::vector<Particle> particles;
    // The capacity check below shows that GetParticles fills the caller's buffer without
    // reallocating, so one vector can serve frame after frame.
    particles.reserve(16);
    ASSERT_EQ(system->GetParticles(particles), 3);
    EXPECT_EQ(particles.size(), 3u);
    EXPECT_EQ(particles.capacity(), 16u);
    for (Particle& p : particles) {
        p.position = Vector3(0, 0, 0);
        p.velocity = Vector3(2, 0, 0);
    }
    particles[2].remainingLifetime = 0.0f;  // dies at the next step
    system->SetParticles(particles);
    // Restart is false because a restart would throw away the particles just written. One step of
    // 0.5 s at speed 2 carries them to x = 1.
    system->Simulate(0.5f, true, false, false);
    ASSERT_EQ(system->ParticleCount(), 2);
    for (const Particle& p : system->LiveParticles()) ExpectNear(p.position, Vector3(1, 0, 0));
}

TEST_F(ParticleSystemFixture, Particles_SetParticlesKeepsToTheLimitAndTheGivenSize) {
    ParticleSystem* system = MakeSystem();
    system->Main().maxParticles = 4;
    std::vector<Particle> many(10);
    // The size limits how much of the vector is used: 2 of its 10 entries.
    system->SetParticles(many, 2);
    EXPECT_EQ(system->ParticleCount(), 2);
    // Without a size the whole vector is offered, and maxParticles cuts 10 down to 4.
    system->SetParticles(many);
    EXPECT_EQ(system->ParticleCount(), 4);
    // A negative size counts as none. The result of 0 also shows that the call replaces the
    // previous particles instead of adding to them.
    system->SetParticles(many, -3);
    EXPECT_EQ(system->ParticleCount(), 0);
}

// ---------------------------------------------------------------------------
// Over-lifetime modules
// ---------------------------------------------------------------------------

TEST_F(ParticleSystemFixture, Modules_VelocitySizeAndColourFollowTheParticlesAge) {
    ParticleSystem* system = MakeSystem();
    system->Main().startLifetime = 2.0f;
    system->Main().startSize = 4.0f;
    system->VelocityOverLifetime().enabled = true;
    system->VelocityOverLifetime().x = 3.0f;
    // No curve is set, so the expected size relies on the default one, which gives half the start
    // size at half the lifetime: 4 becomes 2.
    system->SizeOverLifetime().enabled = true;
    system->ColorOverLifetime().enabled = true;
    system->ColorOverLifetime().color = Gradient::Linear(Color(1, 1, 1, 1), Color(0, 0, 0, 0));
    system->Emit(1);
    // One second of a two-second life puts the particle at age 0.5, the midpoint of curve and
    // gradient. Restart is false to keep the emitted particle.
    system->Simulate(1.0f, true, false);

    ASSERT_EQ(system->ParticleCount(), 1);
    const Particle& p = system->LiveParticles()[0];
    ExpectNear(p.position, Vector3(3, 0, 0));
    EXPECT_EQ(p.velocity.x, 0.0f);  // the module's velocity is not stored
    EXPECT_NEAR(system->CurrentSize(p), 2.0f, 1e-4f);
    const Color c = system->CurrentColor(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

// ---------------------------------------------------------------------------
// Simulation space and clock
// ---------------------------------------------------------------------------

TEST_F(ParticleSystemFixture, Space_LocalParticlesMoveWithTheObjectWorldOnesStay) {
    for (ParticleSystemSimulationSpace space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        ParticleSystem* system = MakeSystem();
        auto* renderer = system->GetGameObject()->AddComponent<ParticleSystemRenderer>();
        system->Main().simulationSpace = space;
        system->Main().startSize = 2.0f;
        system->GetTransform()->SetPosition(Vector3(1, 2, 3));
        system->Emit(1);
        // Moves the object 5 units along x after the birth, which is what tells the two spaces
        // apart.
        system->GetTransform()->SetPosition(Vector3(6, 2, 3));

        const Mesh* mesh = renderer->BuildQuads(Vector3::Right(), Vector3::Up());
        ASSERT_NE(mesh, nullptr);
        // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre of the quad.
        const Vector3 center = (mesh->Vertices()[0] + mesh->Vertices()[2]) * 0.5f;
        const bool local = space == ParticleSystemSimulationSpace::Local;
        // The stored position is relative to the object in local space and absolute in world
        // space. The quad's vertices come out in world coordinates either way.
        ExpectNear(system->LiveParticles()[0].position, local ? Vector3(0, 0, 0) : Vector3(1, 2, 3));
        ExpectNear(center, local ? Vector3(6, 2, 3) : Vector3(1, 2, 3));
    }
}

TEST_F(ParticleSystemFixture, Clock_UnscaledSystemsRunWhileTimeScaleIsZero) {
    ParticleSystem* scaled = MakeSystem("Scaled");
    ParticleSystem* unscaled = MakeSystem("Unscaled");
    unscaled->Main().useUnscaledTime = true;
    for (ParticleSystem* system : {scaled, unscaled}) {
        system->Emission().rateOverTime = 10.0f;
        system->Play();
    }
    // The scale is set through a static call and not on a system, so it is put back as soon as the
    // steps are done.
    Time::SetTimeScale(0.0f);
    harness.Step(30, FRAME);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 5);
}

// ---------------------------------------------------------------------------
// Quads
// ---------------------------------------------------------------------------

TEST_F(ParticleSystemFixture, Renderer_BuildsOneTurnedQuadPerParticleAndNothingWithout) {
    ParticleSystem* system = MakeSystem();
    auto* renderer = system->GetGameObject()->AddComponent<ParticleSystemRenderer>();
    // With no particles the answer is a null mesh, not an empty one, so callers have to check for
    // it.
    EXPECT_EQ(renderer->BuildQuads(Vector3::Right(), Vector3::Up()), nullptr);

    system->Main().startSize = 2.0f;
    // In degrees. Seen with right along x and up along y, the turn is counter-clockwise: corner
    // (-1, -1) goes to (1, -1).
    system->Main().startRotation = 90.0f;
    system->Emit(3);
    const Mesh* mesh = renderer->BuildQuads(Vector3::Right(), Vector3::Up());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Triangles().size(), 18u);  // two triangles for each of the three
    // Turned a quarter: the first corner (bottom left unturned) is now bottom right.
    ExpectNear(mesh->Vertices()[0], Vector3(1, -1, 0));
    // The opposite corner, (1, 1) before the turn.
    ExpectNear(mesh->Vertices()[2], Vector3(-1, 1, 0));
}

TEST_F(ParticleSystemFixture, Renderer_QuadsFaceTheCamera) {
    ParticleSystem* system = MakeSystem();
    auto* renderer = system->GetGameObject()->AddComponent<ParticleSystemRenderer>();
    system->Emit(2);
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    // Tilted on two axes, so quads lined up with the world axes would fail the check.
    eye->GetTransform()->SetEulerAngles(Vector3(30, 45, 0));

    Matrix4x4 toWorld;
    const Mesh* mesh = renderer->MeshForCamera(*camera, toWorld);
    ASSERT_NE(mesh, nullptr);
    const Vector3 forward = eye->GetTransform()->Forward();
    for (int quad = 0; quad < 2; ++quad) {
        // Each quad owns four consecutive vertices: quad 1 uses 4 to 7.
        const Vector3 center = (mesh->Vertices()[quad * 4] + mesh->Vertices()[quad * 4 + 2]) * 0.5f;
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(Vector3::Dot(mesh->Vertices()[quad * 4 + corner] - center, forward), 0.0f, 1e-4f);
    }
}

} // namespace
