// The settings groups of a particle system, after the original engine's modules: the main
// settings, emission by rate and bursts, the emitter shape, and velocity, size and colour
// over each particle's lifetime. Plain settings records; the system reads them every step.
#pragma once

#include <vector>

#include "engine/particles/Gradient.h"
#include "engine/particles/MinMaxCurve.h"

namespace Engine {

// Where particles live once emitted: moving with the system's object, or left in the world.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

// What Stop does with the particles already alive.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// The emitter shapes; the numbers are the original engine's.
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4 };

// Duration, looping, start values, capacity, simulation space and clock of a system.
struct MainModule {
    // Seconds of one emission cycle; values below 0.05 count as 0.05.
    float duration = 5.0f;
    bool loop = true;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    // Degrees about the view axis.
    MinMaxCurve startRotation = 0.0f;
    MinMaxGradient startColor = Color::White();
    // Particles beyond this count are not emitted; the live list never holds more.
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // Plays (without children) each time the component is enabled.
    bool playOnAwake = true;
    // Steps with the unscaled frame time, so a time scale of 0 does not stop it.
    bool useUnscaledTime = false;
    // Multiplies the frame time of each per-frame step (0 freezes the system, 2 runs it
    // twice as fast); Simulate's fast-forward is not scaled.
    float simulationSpeed = 1.0f;
};

// A number of particles emitted at once at a time of the cycle, possibly repeated.
struct Burst {
    // Seconds into the cycle.
    float time = 0.0f;
    MinMaxCurve count = 30.0f;
    // How often it fires in one cycle; 0 means at every interval to the cycle's end.
    int cycleCount = 1;
    // Seconds between repeats; values below 0.0001 count as 0.0001.
    float repeatInterval = 0.01f;
    // The chance, 0..1, that one firing emits anything.
    float probability = 1.0f;

    Burst() = default;
    Burst(float time_, float count_) : time(time_), count(count_) {}
    Burst(float time_, float count_, int cycles, float interval)
        : time(time_), count(count_), cycleCount(cycles), repeatInterval(interval) {}
};

// Emission by count over time and by bursts.
struct EmissionModule {
    bool enabled = true;
    // Particles per second, evaluated at the normalised cycle time.
    MinMaxCurve rateOverTime = 10.0f;
    std::vector<Burst> bursts;
};

// Where particles start and which way they fly. Disabled: from the origin along +z.
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    // Degrees between the cone's axis (+z) and its side.
    float angle = 25.0f;
    // The sphere's radius or the cone's base radius; 0 emits from a point.
    float radius = 1.0f;
};

// A velocity added to each particle's own over its life (it moves the particle without
// changing Particle::velocity).
struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f;
    MinMaxCurve y = 0.0f;
    MinMaxCurve z = 0.0f;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};

// A factor on each particle's start size over its life.
struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = MinMaxCurve(1.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
};

// A speed limit over each particle's life: at every step the dampen share (0..1) of the
// speed above the limit is taken off the particle's own velocity.
struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.0f;
    float dampen = 0.0f;
};

// Collisions with the enabled 2D colliders: a particle whose position (its x and y in the
// world) lies inside a collider after a step has hit it. It loses the lifetimeLoss share
// (0..1; 1 kills it) of its start lifetime, and with sendCollisionMessages the system raises
// its particle-collision event once per hit. A particle still inside at the next step hits
// again.
struct CollisionModule {
    bool enabled = false;
    float lifetimeLoss = 0.0f;
    bool sendCollisionMessages = false;
};

// A colour multiplied into each particle's start colour over its life.
struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Gradient();
};

} // namespace Engine
