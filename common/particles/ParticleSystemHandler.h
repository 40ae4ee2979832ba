// The component on the root of every effect template: it drives all of the effect's particle
// systems and trails together (play, stop, pause, clear, fast-forward, state) and hears the
// pool notifications of the effect's pooled copies.
#pragma once

#include <vector>

#include "common/pools/IPoolCallback.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// Plays one effect's systems and trails as a group. Every operation skips empty entries.
class ParticleSystemHandler : public Engine::MonoBehaviour, public IPoolCallback {
public:
    // The effect's systems and trails, set up in the template.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trailsRenderers;

    Engine::Transform* CachedTransform();

    // Each system plays (with its child systems when asked), then each trail's object is
    // switched on.
    void Play(bool isPlayWithChildrens);
    // Each system stops (the engine's default: particles finish their lives), then each
    // trail's object is switched off.
    void Stop();
    void Pause();
    void Clear();
    // Each system is fast-forwarded by `time` with the flags (the engine's defaults for the
    // ones not given), then each trail's object is switched on.
    void Simulate(float time);
    void Simulate(float time, bool isWithChildrens);
    void Simulate(float time, bool isWithChildrens, bool isNeedRestart);
    void Simulate(float time, bool isWithChildrens, bool isNeedRestart, bool isFixedTimeStep);

    // At least one system playing / alive (its children counted). False without systems.
    bool IsPlaying() const;
    bool IsAlive() const;
    // Every system paused / stopped. True without systems.
    bool IsPaused() const;
    bool IsStopped() const;

    // Calls `callback` with every present system (trail), in list order.
    template <class F>
    void VisitAllParticleSystems(F&& callback) const {
        for (const auto& entry : particleSystems)
            if (Engine::ParticleSystem* system = entry.Get()) callback(*system);
    }
    template <class F>
    void VisitAllTrailsRenderers(F&& callback) const {
        for (const auto& entry : trailsRenderers)
            if (Engine::TrailRenderer* trail = entry.Get()) callback(*trail);
    }

    // --- pool notifications ---
    void OnCreateFromPool() override {}
    // Hands the own object back to its pool when it is a pooled copy of its own (the root
    // of a copy being parked is marked parked already, so nothing happens there). A handler
    // on a child of a pooled copy has no pool of its own and is left alone, so parking the
    // copy never destroys a part of it.
    void OnReturnToPool() override;
    void OnPop() override {}
    void OnPush() override {}

private:
    void SetTrailsActive(bool active);

    Engine::Ref<Engine::Transform> cachedTransform;
};
