// The particle system component: emits particles by rate and by bursts over a looping or
// one-shot cycle, moves and ages them each frame, and answers the play, stop, pause, clear
// and fast-forward calls of the original engine, with or without its child systems. The
// live particles sit in one array sized by maxParticles, so a warmed-up step allocates
// nothing. A ParticleSystemRenderer on the same object draws them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemModules.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider2D;

// Emits, moves and ages particles; steps itself once per frame while active and enabled.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // --- settings (read at every step; change them freely) ---
    MainModule& Main() { return _main; }
    const MainModule& Main() const { return _main; }
    EmissionModule& Emission() { return _emission; }
    const EmissionModule& Emission() const { return _emission; }
    ShapeModule& Shape() { return _shape; }
    const ShapeModule& Shape() const { return _shape; }
    VelocityOverLifetimeModule& VelocityOverLifetime() { return _velocityOverLifetime; }
    const VelocityOverLifetimeModule& VelocityOverLifetime() const { return _velocityOverLifetime; }
    SizeOverLifetimeModule& SizeOverLifetime() { return _sizeOverLifetime; }
    const SizeOverLifetimeModule& SizeOverLifetime() const { return _sizeOverLifetime; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }
    const ColorOverLifetimeModule& ColorOverLifetime() const { return _colorOverLifetime; }
    LimitVelocityOverLifetimeModule& LimitVelocityOverLifetime() { return _limitVelocityOverLifetime; }
    const LimitVelocityOverLifetimeModule& LimitVelocityOverLifetime() const { return _limitVelocityOverLifetime; }
    CollisionModule& Collision() { return _collision; }
    const CollisionModule& Collision() const { return _collision; }

    // Raised once per particle hit with the collider hit, when the collision module is on
    // and sends its messages; handlers run after the step's collisions were all found.
    Event<Collider2D*>& OnParticleCollision() { return _onParticleCollision; }

    // With the automatic seed (the default) every restart draws a fresh seed from the
    // engine's generator; without it every restart replays the same sequence from RandomSeed.
    bool UseAutoRandomSeed() const { return _useAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool automatic) { _useAutoRandomSeed = automatic; }
    std::uint32_t RandomSeed() const { return _randomSeed; }
    // Takes effect at the next restart (Play from stopped, or Simulate with restart).
    void SetRandomSeed(std::uint32_t seed) { _randomSeed = seed; }

    // --- playback; `withChildren` also reaches the systems on active descendants ---
    // Resumes a paused system; a stopped one restarts its cycle at 0 (particles still alive
    // from before stay). A playing one goes on unchanged.
    void Play(bool withChildren = true);
    // Ends emission and rewinds the cycle. StopEmitting lets the live particles finish their
    // lives; StopEmittingAndClear removes them at once.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes emission and particles until Play (or Simulate).
    void Pause(bool withChildren = true);
    // Removes every live particle; playback state is unchanged.
    void Clear(bool withChildren = true);
    // Fast-forwards by `t` seconds and leaves the system paused, as the original engine does.
    // With `restart` the particles are cleared and the cycle starts at 0 first; a stopped
    // system starts emitting. With `fixedTimeStep` the time is cut into steps of the engine's
    // fixed time step, else it is one step. A `t` of 0 or less only pauses.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Emits `count` particles at once (up to maxParticles), whatever the playback state.
    void Emit(int count);

    // --- state ---
    // Playing and not paused; a one-shot system stays playing until its last particle died.
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsEmitting() const { return _playing && _emitting; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return !_playing && !_paused; }
    // Whether any particle lives or more will be emitted (child systems counted when asked).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float PlaybackTime() const { return _time; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    // --- live particles ---
    // Resizes `particles` to the live count and copies them in; returns the count. Keeps the
    // vector's capacity, so a buffer reserved to maxParticles never reallocates.
    int GetParticles(std::vector<Particle>& particles) const;
    // Replaces the live particles by the first `size` entries of `particles` (clamped to the
    // vector and to maxParticles); entries with no lifetime left die at the next step.
    void SetParticles(const std::vector<Particle>& particles, int size);
    void SetParticles(const std::vector<Particle>& particles) { SetParticles(particles, static_cast<int>(particles.size())); }
    // A view of the live particles, valid until the next change of the system.
    std::span<const Particle> LiveParticles() const { return {_particles.data(), _particles.size()}; }

    // A particle's size and colour now, with the over-lifetime modules applied.
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F> void ForEachSystem(bool withChildren, F&& action);
    template <class F> void ForEachSystem(bool withChildren, F&& action) const;

    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior stopBehavior);
    void SimulateSelf(float t, bool restart, bool fixedTimeStep);
    void Restart();
    void EnsureCapacity();
    // One step of `dt` seconds: ages and moves the live particles, then emits.
    void Step(float dt);
    void MoveParticles(float dt);
    // The speed limit and the collisions (ParticleSystemCollision.cpp).
    void LimitVelocities();
    void CollideWithColliders();
    void EmitOverTime(float dt);
    // Emission of the cycle range [t0, t1); particles are aged by how long before the end of
    // the step they were born (`tail` is the step time left after t1).
    void EmitRange(float t0, float t1, float tail, float duration);
    // One new particle that has lived `age` seconds already; nothing when the system is full.
    void Spawn(float age, float cycleTime);

    float NextRandom();
    std::uint32_t NextRandomBits();

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    VelocityOverLifetimeModule _velocityOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;
    ColorOverLifetimeModule _colorOverLifetime;
    LimitVelocityOverLifetimeModule _limitVelocityOverLifetime;
    CollisionModule _collision;
    Event<Collider2D*> _onParticleCollision;
    std::vector<Ref<Collider2D>> _collisionHits;

    bool _useAutoRandomSeed = true;
    std::uint32_t _randomSeed = 0;
    std::uint32_t _rng = 1;

    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;
    float _emitAccumulator = 0.0f;
    std::vector<int> _burstsFired;
    std::vector<Particle> _particles;

    // The object's placement, read once per step for world-space emission.
    Matrix4x4 _emitterMatrix = Matrix4x4::Identity();
    Quaternion _emitterRotation = Quaternion::Identity();
};

} // namespace Engine
