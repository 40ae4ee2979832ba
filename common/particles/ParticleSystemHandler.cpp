/*
 * Forwards each group operation to the listed particle systems through the Visit templates, which
 * skip empty entries. Operations that start or fast-forward the effect also switch the trail
 * objects on, Stop switches them off, and Pause and Clear leave them alone. The state queries fold
 * the answers of the systems into one bool and ignore trails.
 */
#include "common/particles/ParticleSystemHandler.h"

#include "common/helpers/CommonUtilityObjects.h"
#include "common/pools/ObjectPoolHelper.h"
#include "common/pools/PoolableObjectInfo.h"
#include "engine/scene/GameObject.h"

Engine::Transform* ParticleSystemHandler::CachedTransform() {
    // Looked up on first use and again whenever the reference reads as empty.
    if (!cachedTransform) cachedTransform = GetTransform();
    return cachedTransform.Get();
}

void ParticleSystemHandler::SetTrailsActive(bool active) {
    // This switches the trail's whole game object, so its other components and its children are
    // affected as well.
    VisitAllTrailsRenderers([active](Engine::TrailRenderer& trail) { CommonUtility::SetObjectActive(trail.GetGameObject(), active); });
}

void ParticleSystemHandler::Play(bool isPlayWithChildrens) {
    VisitAllParticleSystems([isPlayWithChildrens](Engine::ParticleSystem& system) { system.Play(isPlayWithChildrens); });
    SetTrailsActive(true);
}

void ParticleSystemHandler::Stop() {
    // The trails go off in the same call, without waiting for the remaining particles to finish.
    VisitAllParticleSystems([](Engine::ParticleSystem& system) { system.Stop(); });
    SetTrailsActive(false);
}

void ParticleSystemHandler::Pause() {
    VisitAllParticleSystems([](Engine::ParticleSystem& system) { system.Pause(); });
}

void ParticleSystemHandler::Clear() {
    VisitAllParticleSystems([](Engine::ParticleSystem& system) { system.Clear(); });
}

void ParticleSystemHandler::Simulate(float time) {
    VisitAllParticleSystems([time](Engine::ParticleSystem& system) { system.Simulate(time); });
    SetTrailsActive(true);
}

void ParticleSystemHandler::Simulate(float time, bool isWithChildrens) {
    VisitAllParticleSystems([=](Engine::ParticleSystem& system) { system.Simulate(time, isWithChildrens); });
    SetTrailsActive(true);
}

void ParticleSystemHandler::Simulate(float time, bool isWithChildrens, bool isNeedRestart) {
    VisitAllParticleSystems([=](Engine::ParticleSystem& system) { system.Simulate(time, isWithChildrens, isNeedRestart); });
    SetTrailsActive(true);
}

void ParticleSystemHandler::Simulate(float time, bool isWithChildrens, bool isNeedRestart, bool isFixedTimeStep) {
    VisitAllParticleSystems(
        [=](Engine::ParticleSystem& system) { system.Simulate(time, isWithChildrens, isNeedRestart, isFixedTimeStep); });
    SetTrailsActive(true);
}

bool ParticleSystemHandler::IsPlaying() const {
    bool any = false;
    // The visit cannot be left early; once any is true, the short circuit merely spares the
    // remaining systems the query.
    VisitAllParticleSystems([&any](const Engine::ParticleSystem& system) { any = any || system.IsPlaying(); });
    return any;
}

bool ParticleSystemHandler::IsAlive() const {
    bool any = false;
    VisitAllParticleSystems([&any](const Engine::ParticleSystem& system) { any = any || system.IsAlive(true); });
    return any;
}

bool ParticleSystemHandler::IsPaused() const {
    // Starts as true, so one system that is not paused is enough to turn the answer to false.
    bool all = true;
    VisitAllParticleSystems([&all](const Engine::ParticleSystem& system) { all = all && system.IsPaused(); });
    return all;
}

bool ParticleSystemHandler::IsStopped() const {
    bool all = true;
    VisitAllParticleSystems([&all](const Engine::ParticleSystem& system) { all = all && system.IsStopped(); });
    return all;
}

void ParticleSystemHandler::OnReturnToPool() {
    Engine::GameObject* own = GetGameObject();
    // The info component is what marks an object as a pooled copy here; without it nothing is
    // returned.
    if (own && own->GetComponent<PoolableObjectInfo>()) ObjectPoolHelper::ReturnToPool(own);
}
