/*
 * Switches on, then destroys, the component's own object; a delay of 0 counts as given.
 */
#include "screens/LoadingSplash.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

void LoadingSplash::Show() { GetGameObject()->SetActive(true); }

void LoadingSplash::Destroy(float dalayTime) {
    Engine::Object::Destroy(GetGameObject(), dalayTime < 0.0f ? DestroyingDelay : dalayTime);
}
