// Pulls the particles of one system towards a centre of gravity: once per frame, after the
// regular updates, every live particle's velocity gains a fixed pull towards the centre.
#pragma once

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// In which dimensions ParticlesOrbit pulls.
enum class GravitationSpace { Gravitation2D = 0, Gravitation3D = 1 };

// A particle attractor for one system.
class ParticlesOrbit : public Engine::MonoBehaviour {
public:
    // The system pulled; its own one when unset.
    Engine::Ref<Engine::ParticleSystem> m_System;
    // The centre; its own transform when unset. Only a world-space system is pulled towards
    // it, a local-space one towards its own origin.
    Engine::Ref<Engine::Transform> CenterOfGravity;
    // Added to the velocity per frame, not scaled by the frame time.
    float Strength = 1.0f;
    // 2-D pulls within the plane of the centre (each particle's z taken as the centre's).
    GravitationSpace Space = GravitationSpace::Gravitation2D;

protected:
    // Finds the system, sizes the particle buffer to its capacity and the centre; warns when
    // the system simulates in local space.
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<Engine::Particle> m_Particles;
};
