// Playing, stopping and resetting the particle effects of a scene object and the active
// objects under it. The engine has no clip animation component of its own, so only particle
// systems are driven here; each call walks them in the engine's enumeration order.
#pragma once

#include "engine/scene/GameObject.h"

// Effect controls over the particle systems of an object's active hierarchy; a null object
// is ignored.
namespace SceneObjectAnimationExtension {

// Every particle system plays.
void PlayFX(Engine::GameObject* go);
// Every particle system stops emitting; with `cleanup` its particles, and those of its child
// systems, are removed at once.
void StopFX(Engine::GameObject* go, bool cleanup);
// Every particle system loses its live particles and plays (a stopped one from the start of
// its cycle, a playing one goes on).
void ResetFX(Engine::GameObject* go);

} // namespace SceneObjectAnimationExtension
