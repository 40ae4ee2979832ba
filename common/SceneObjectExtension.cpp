/*
 * Searches and changes scene objects across their hierarchy. The searches take a component type as
 * a predicate and find nothing when it is empty; the layer setters walk down depth first, parent
 * before children.
 */
#include "common/SceneObjectExtension.h"

#include "engine/render/Canvas.h"
#include "engine/render/MeshRenderer.h"

namespace SceneObjectExtension {

Engine::Component* GetComponentOnlyInParent(const Engine::GameObject* go, ComponentType type) {
    if (!go || !type.Accepts) return nullptr;
    // Starting at the parent leaves out the object's own components. The nearest match wins, and
    // an inactive ancestor is passed over without ending the climb.
    for (Engine::Transform* ancestor = go->GetTransform()->Parent(); ancestor; ancestor = ancestor->Parent()) {
        const Engine::GameObject* owner = ancestor->GetGameObject();
        if (!owner->ActiveInHierarchy()) continue;
        for (Engine::Component* component : owner->Components())
            if (type.Accepts(component)) return component;
    }
    return nullptr;
}

void SetLayerRecursively(Engine::GameObject* go, int newLayer) {
    if (!go) return;
    go->SetLayer(newLayer);
    for (Engine::Transform* child : go->GetTransform()->Children()) SetLayerRecursively(child->GetGameObject(), newLayer);
}

void SetSortingLayerRecursively(Engine::GameObject* go, int newLayer) {
    if (!go) return;
    if (auto* renderer = go->GetComponent<Engine::MeshRenderer>()) renderer->SetSortingLayerID(newLayer);
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) canvas->SetSortingLayerID(newLayer);
    // The descent goes on through objects that have neither a renderer nor a canvas, so drawable
    // objects below plain containers are reached too.
    for (Engine::Transform* child : go->GetTransform()->Children()) SetSortingLayerRecursively(child->GetGameObject(), newLayer);
}

std::vector<Engine::Component*> GetAllObjectsInScene(ComponentType type) {
    std::vector<Engine::Component*> found;
    if (!type.Accepts) return found;
    for (Engine::Component* component : Engine::GameObject::FindObjectsOfType<Engine::Component>(true))
        if (type.Accepts(component)) found.push_back(component);
    return found;
}

} // namespace SceneObjectExtension
