// One live particle as ParticleSystem::GetParticles reads it and SetParticles writes it back:
// its place and motion in the system's simulation space, its start values and its age.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A particle's state; positions and velocities are in the system's simulation space.
struct Particle {
    Vector3 position;
    // The particle's own velocity (units per second); the over-lifetime velocity is added on
    // top of it while moving and never stored here.
    Vector3 velocity;
    // Degrees about the view axis, and their change per second.
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    // Seconds the particle lives in all, and seconds it has left; it dies at 0 or below.
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    // Picks the particle's own random blends of the over-lifetime settings.
    std::uint32_t randomSeed = 0;

    // How far through its life the particle is, 0 at birth and 1 at death.
    float NormalizedAge() const {
        if (startLifetime <= 0.0f) return 1.0f;
        const float age = 1.0f - remainingLifetime / startLifetime;
        return age < 0.0f ? 0.0f : (age > 1.0f ? 1.0f : age);
    }
};

} // namespace Engine
