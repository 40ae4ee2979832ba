/*
 * Steers live particles by copying them out of the system, changing their velocities and writing
 * them back in each LateUpdate, through one buffer that Start sizes.
 */
#include "common/particles/ParticlesOrbit.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void ParticlesOrbit::Start() {
    if (!m_System) m_System = GetComponent<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* system = m_System.Get()) {
        // A negative maxParticles counts as zero, since the cast to an unsigned size would turn -1
        // into a huge number.
        const std::size_t capacity = static_cast<std::size_t>(std::max(0, system->Main().maxParticles));
        if (m_Particles.size() < capacity) m_Particles = std::vector<Engine::Particle>(capacity);
    }
    if (!CenterOfGravity) CenterOfGravity = GetTransform();
    if (m_System && m_System->Main().simulationSpace == Engine::ParticleSystemSimulationSpace::Local)
        Engine::Debug::LogWarning(
            "You can only use the Center of gravity variable if the ParticleSystemSimulationSpace is set to World. "
            "Now its using the center of the ParticleSystem.",
            this);
}

void ParticlesOrbit::LateUpdate() {
    Engine::ParticleSystem* system = m_System.Get();
    if (!system) return;
    Engine::Transform* center = CenterOfGravity.Get();
    if (!center) center = GetTransform();
    const Engine::Vector3 centerPosition = center->Position();
    const Engine::Vector3 target =
        system->Main().simulationSpace == Engine::ParticleSystemSimulationSpace::World ? centerPosition : Engine::Vector3();
    const int count = system->GetParticles(m_Particles);
    for (int i = 0; i < count; ++i) {
        Engine::Particle& particle = m_Particles[static_cast<std::size_t>(i)];
        Engine::Vector3 position = particle.position;
        // In world space with the centre at (0, 0, 5), a particle at (3, 4, 9) is measured from
        // (3, 4, 5), so Strength 2 adds (-1.2, -1.6, 0); the particle's own z stays 9.
        if (Space == GravitationSpace::Gravitation2D) position.z = centerPosition.z;
        // Normalized gives zero for a zero distance: a particle on the target gets no pull.
        particle.velocity += (target - position).Normalized() * Strength;
    }
    // The loop changed copies, so the new velocities reach the system only through this write.
    system->SetParticles(m_Particles, count);
}
