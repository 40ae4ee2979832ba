// Handing a particle effect back to its pool at once, with the liveness watcher added so its
// later uses return by themselves.
#pragma once

#include "common/particles/ParticleSystemHandler.h"
#include "engine/particles/ParticleSystem.h"

// Static returns of effects to their pools.
class ParticleSystemPoolHelper {
public:
    ParticleSystemPoolHelper() = delete;

    // Adds a PoolableParticle to the object unless it has one, then returns the object with
    // ObjectPoolHelper::ReturnToPool (which destroys an object that no pool made). Null is
    // ignored.
    static void ReturnToPool(Engine::ParticleSystem* system);
    static void ReturnToPool(ParticleSystemHandler* system);
};
