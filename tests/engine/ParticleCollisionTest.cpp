// The particle system's speed limit over lifetime and its collisions with 2D colliders:
// which particles hit, the lifetime they lose, the event per hit, and local-space systems.
#include <cmath>
#include <vector>

#include "ParticleSystemTestSupport.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

using Engine::Particle;
using Engine::Vector2;
using Engine::Vector3;

constexpr float FRAME = 1.0f / 60.0f;

// Places the live particles of `system` at `positions` with `velocity`.
void Place(Engine::ParticleSystem* system, const std::vector<Vector3>& positions, Vector3 velocity = Vector3()) {
    system->Play(false);
    system->Emit(static_cast<int>(positions.size()));
    std::vector<Particle> particles;
    system->GetParticles(particles);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        particles[i].position = positions[i];
        particles[i].velocity = velocity;
    }
    system->SetParticles(particles);
}

Engine::BoxCollider2D* Box(Vector3 position, Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create("Box");
    go->GetTransform()->SetPosition(position);
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
}

TEST_F(ParticleSystemFixture, LimitVelocity_TakesTheDampenShareOfTheExcessSpeedEachStep) {
    struct Case { float limit; float dampen; float start; float afterOneStep; };
    const Case cases[] = {{10, 0.5f, 30, 20}, {10, 1.0f, 30, 10}, {0, 0.1f, 100, 90}, {50, 0.5f, 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.dampen << " " << c.start);
        Engine::ParticleSystem* system = MakeSystem();
        system->LimitVelocityOverLifetime().enabled = true;
        system->LimitVelocityOverLifetime().limit = c.limit;
        system->LimitVelocityOverLifetime().dampen = c.dampen;
        Place(system, {Vector3()}, Vector3(0, c.start, 0));
        harness.Step(1, FRAME);
        const Particle& p = system->LiveParticles()[0];
        EXPECT_NEAR(p.velocity.y, c.afterOneStep, 1e-3f);
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f) << "the direction is kept";
        EXPECT_NEAR(p.position.y, c.afterOneStep * FRAME, 1e-3f) << "the limited velocity moves the particle";
        Engine::Object::Destroy(system->GetGameObject());
    }
}

TEST_F(ParticleSystemFixture, Collision_ParticlesInsideACollidersShapeHitItOncePerStep) {
    Engine::ParticleSystem* system = MakeSystem();
    system->Main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system->Collision().enabled = true;
    system->Collision().lifetimeLoss = 0.25f;
    system->Collision().sendCollisionMessages = true;
    Engine::BoxCollider2D* box = Box(Vector3(100, 0, 50), Vector2(20, 20));
    Box(Vector3(-100, 0, 0), Vector2(20, 20))->SetEnabled(false);
    std::vector<Engine::Collider2D*> hits;
    system->OnParticleCollision().Add([&](Engine::Collider2D* other) { hits.push_back(other); });
    // Inside (depth does not matter), outside, and inside the disabled box.
    Place(system, {Vector3(105, 5, 0), Vector3(0, 0, 0), Vector3(-100, 0, 0)});
    harness.Step(1, FRAME);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], box);
    std::vector<Particle> particles;
    system->GetParticles(particles);
    int lost = 0;
    for (const Particle& p : particles)
        if (std::fabs(p.remainingLifetime - (100.0f - FRAME - 25.0f)) < 1e-3f) ++lost;
    EXPECT_EQ(lost, 1) << "the particle that hit lost a quarter of its life";
    harness.Step(1, FRAME);
    EXPECT_EQ(hits.size(), 2u) << "still inside: it hits again";

    // A whole life lost ends the particle at the next step, without more messages off.
    system->Collision().lifetimeLoss = 1.0f;
    system->Collision().sendCollisionMessages = false;
    harness.Step(2, FRAME);
    EXPECT_EQ(system->ParticleCount(), 2);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(ParticleSystemFixture, Collision_OfALocalSystemTestsItsParticlesWhereTheyAreInTheWorld) {
    Engine::ParticleSystem* system = MakeSystem();
    system->GetTransform()->SetPosition(Vector3(100, 0, 0));
    system->Collision().enabled = true;
    system->Collision().sendCollisionMessages = true;
    Box(Vector3(100, 0, 0), Vector2(20, 20));
    int hits = 0;
    system->OnParticleCollision().Add([&](Engine::Collider2D*) { ++hits; });
    Place(system, {Vector3(0, 0, 0), Vector3(-100, 0, 0)});
    harness.Step(1, FRAME);
    EXPECT_EQ(hits, 1);
    system->Collision().enabled = false;
    harness.Step(1, FRAME);
    EXPECT_EQ(hits, 1) << "off: no collisions";
}

} // namespace
