#include "common/pools/PrefabHelper.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Cairn::Helpers {

Engine::GameObject* PrefabHelper::Instantiate(const Engine::Template* prefab, Engine::GameObject* parent, bool setLayer) {
    if (!prefab) return nullptr;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(prefab);
    AppendTo(parent, copy, setLayer);
    return copy;
}

void PrefabHelper::AppendTo(Engine::GameObject* parent, Engine::GameObject* obj, bool setLayer) {
    if (!obj) return;
    Engine::Transform* transform = obj->GetTransform();
    transform->SetParent(parent ? parent->GetTransform() : nullptr, true);
    if (setLayer && parent) obj->SetLayer(parent->Layer());
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
}

} // namespace Cairn::Helpers
