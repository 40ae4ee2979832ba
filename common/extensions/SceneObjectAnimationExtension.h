// Playing, stopping, resetting and speeding the effects of a scene object and the active
// objects under it: its particle systems first, then its clip animation components, each
// kind in the engine's enumeration order.
#pragma once

#include "engine/scene/GameObject.h"

// Effect controls over an object's active hierarchy; a null object is ignored.
namespace SceneObjectAnimationExtension {

// Every particle system plays; then every animation plays its default clip.
void PlayFX(Engine::GameObject* go);
// Every particle system stops emitting (with `cleanup` its particles, and those of its child
// systems, are removed at once); then every animation stops.
void StopFX(Engine::GameObject* go, bool cleanup);
// Every particle system loses its live particles and plays; then every animation is stopped,
// rewound and played.
void ResetFX(Engine::GameObject* go);
// Every animation is played, rewound, sampled (its pose at time 0 applied) and stopped.
void ResetAnimationToStart(Engine::GameObject* go);
// Every state of every animation gets the speed `speed`; then every particle system's
// simulation speed becomes `speed`.
void SpeedFX(Engine::GameObject* go, float speed);

} // namespace SceneObjectAnimationExtension
