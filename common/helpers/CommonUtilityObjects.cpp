#include "common/helpers/CommonUtilityObjects.h"

namespace CommonUtility {

void SetObjectActive(Engine::GameObject* go, bool active) {
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}

void DestroyAllChildrens(Engine::Transform* parent) {
    if (!parent) return;
    for (Engine::Transform* child : parent->Children()) Engine::Object::Destroy(child->GetGameObject());
}

} // namespace CommonUtility
