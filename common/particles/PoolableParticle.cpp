/*
 * Polls the effect's handler at intervals of scaled time and parks the object once it is dead.
 */
#include "common/particles/PoolableParticle.h"

#include "common/pools/ObjectPoolHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

ParticleSystemHandler* PoolableParticle::CachedSystem() {
    if (!cachedSystem) cachedSystem = GetComponent<ParticleSystemHandler>();
    return cachedSystem.Get();
}

void PoolableParticle::Update() {
    currentTime += Engine::Time::DeltaTime();
    if (currentTime < DELAY_BETWEEN_CHECK_ON_LIVE) return;
    ParticleSystemHandler* handler = CachedSystem();
    if (handler && !handler->IsAlive()) ObjectPoolHelper::ReturnToPool(GetGameObject());
    // Runs after parking too, so a copy parked here begins its next use with a full interval.
    currentTime = 0.0f;
}
