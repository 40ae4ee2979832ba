/*
 * Waits in a coroutine for the inherited effect to finish, then destroys its object.
 */
#include "puzzle/PolygonGlare.h"

#include "engine/scene/GameObject.h"

void PolygonGlare::Start() { StartCoroutine(PlayAndRemove()); }

Engine::Routine PolygonGlare::PlayAndRemove() {
    co_await StartEffect();
    Engine::Object::Destroy(GetGameObject());
}
