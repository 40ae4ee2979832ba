/*
 * Reduces a system or its handler to the owning GameObject and parks that whole object.
 */
#include "common/particles/ParticleSystemPoolHelper.h"

#include "common/particles/PoolableParticle.h"
#include "common/pools/ObjectPoolHelper.h"
#include "engine/scene/GameObject.h"

namespace {
void ReturnObject(Engine::GameObject* go) {
    if (!go) return;
    // The watcher stays on the pooled copy, so without this test each return would stack another
    // one.
    if (!go->GetComponent<PoolableParticle>()) go->AddComponent<PoolableParticle>();
    ObjectPoolHelper::ReturnToPool(go);
}
} // namespace

void ParticleSystemPoolHelper::ReturnToPool(Engine::ParticleSystem* system) {
    if (system) ReturnObject(system->GetGameObject());
}

void ParticleSystemPoolHelper::ReturnToPool(ParticleSystemHandler* system) {
    if (system) ReturnObject(system->GetGameObject());
}
