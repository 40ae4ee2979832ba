// The particle system's speed limit and its collisions with the 2D colliders: passes of
// their own, run after the particles moved.
#include <cmath>

#include "engine/gestures/GestureSystem.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ParticleSystem::LimitVelocities() {
    const LimitVelocityOverLifetimeModule& module = _limitVelocityOverLifetime;
    for (Particle& p : _particles) {
        const float speed = p.velocity.Magnitude();
        const float limit = std::fmax(0.0f, module.limit.Evaluate(p.NormalizedAge(), 0.5f));
        if (!(speed > limit) || speed <= 0.0f) continue;
        // The dampen share of the speed above the limit goes at each step.
        const float damped = speed - (speed - limit) * module.dampen;
        p.velocity = p.velocity * (damped / speed);
    }
}

void ParticleSystem::CollideWithColliders() {
    Runtime* runtime = Runtime::Instance();
    GestureSystem* colliders = runtime ? runtime->FindService<GestureSystem>() : nullptr;
    if (!colliders || colliders->Colliders().empty() || _particles.empty()) return;
    const bool world = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    Transform* transform = GetTransform();
    const Matrix4x4 toWorld = !world && transform ? transform->LocalToWorldMatrix() : Matrix4x4::Identity();
    // Handlers may change the collider list (or this system); hits are collected first.
    _collisionHits.clear();
    for (Particle& p : _particles) {
        const Vector3 position = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        for (Collider2D* collider : colliders->Colliders()) {
            if (!collider || !collider->IsActiveAndEnabled()) continue;
            if (!collider->OverlapPoint(Vector2(position.x, position.y))) continue;
            p.remainingLifetime -= p.startLifetime * _collision.lifetimeLoss;
            if (_collision.sendCollisionMessages) _collisionHits.emplace_back(collider);
            break;
        }
    }
    if (_collisionHits.empty()) return;
    Ref<ParticleSystem> self(this);
    for (const Ref<Collider2D>& hit : _collisionHits) {
        if (!self) return;
        if (hit) _onParticleCollision.Invoke(hit.Get());
    }
}

} // namespace Engine
