/*
 * Drives the effects under a scene object by listing its particle systems and clip animations
 * afresh on each call and issuing the engine's calls in a fixed order. Nothing is remembered
 * between calls, so a change reaches just the components found at that moment.
 */
#include "common/extensions/SceneObjectAnimationExtension.h"

#include "engine/animation/Animation.h"
#include "engine/particles/ParticleSystem.h"

namespace SceneObjectAnimationExtension {

void PlayFX(Engine::GameObject* go) {
    if (!go) return;
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) system->Play();
    for (Engine::Animation* animation : go->GetComponentsInChildren<Engine::Animation>()) animation->Play();
}

void StopFX(Engine::GameObject* go, bool cleanup) {
    if (!go) return;
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) {
        system->Stop();
        // Stop only ends emission, so without cleanup the particles already out stay.
        if (cleanup) system->Clear(true);
    }
    for (Engine::Animation* animation : go->GetComponentsInChildren<Engine::Animation>()) animation->Stop();
}

void ResetFX(Engine::GameObject* go) {
    if (!go) return;
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) {
        system->Clear();
        system->Play();
    }
    for (Engine::Animation* animation : go->GetComponentsInChildren<Engine::Animation>()) {
        animation->Stop();
        animation->Rewind();
        animation->Play();
    }
}

void ResetAnimationToStart(Engine::GameObject* go) {
    if (!go) return;
    for (Engine::Animation* animation : go->GetComponentsInChildren<Engine::Animation>()) {
        animation->Play();
        animation->Rewind();
        // Rewind has to come before this, as the pose is taken at the current time; Stop follows,
        // so the clip does not run on.
        animation->Sample();
        animation->Stop();
    }
}

// The speed is set, not multiplied, so calls do not add up: 2 and then 0.5 leaves 0.5.
void SpeedFX(Engine::GameObject* go, float speed) {
    if (!go) return;
    for (Engine::Animation* animation : go->GetComponentsInChildren<Engine::Animation>())
        for (Engine::AnimationState* state : animation->States()) state->SetSpeed(speed);
    for (Engine::ParticleSystem* system : go->GetComponentsInChildren<Engine::ParticleSystem>()) system->Main().simulationSpeed = speed;
}

} // namespace SceneObjectAnimationExtension
