// Returns a one-shot pooled effect to its pool once nothing of it lives any more, testing
// every half second of scaled time while its object is active.
#pragma once

#include "common/particles/ParticleSystemHandler.h"
#include "engine/scene/Component.h"

// Added to effects played once; stays on the pooled copy for every later use.
class PoolableParticle : public Engine::MonoBehaviour {
public:
    // Seconds between two liveness tests.
    static constexpr float DELAY_BETWEEN_CHECK_ON_LIVE = 0.5f;

    // The handler on the same object, fetched on first use; null without one.
    ParticleSystemHandler* CachedSystem();

protected:
    // Adds the frame time; at 0.5 s or more parks the object when its handler is no longer
    // alive, and starts counting again either way.
    void Update() override;

private:
    Engine::Ref<ParticleSystemHandler> cachedSystem;
    float currentTime = 0.0f;
};
