/*
 * Drives the particle systems found on an object and its children, doing nothing for a null
 * object.
 */
#include "common/SceneObjectAnimationExtension.h"

#include "engine/particles/ParticleSystem.h"

namespace SceneObjectAnimationExtension {

void PlayFX(Engine::GameObject* go) {
    if (!go) return;
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) system->Play();
}

void StopFX(Engine::GameObject* go, bool cleanup) {
    if (!go) return;
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) {
        system->Stop();
        // Stopping ends emission but leaves live particles to fade out on their own, so an
        // immediate disappearance needs the clear as well.
        if (cleanup) system->Clear(true);
    }
}

void ResetFX(Engine::GameObject* go) {
    if (!go) return;
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) {
        system->Clear();
        system->Play();
    }
}

} // namespace SceneObjectAnimationExtension
