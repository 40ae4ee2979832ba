/*
 * Passes creation, activation and attachment of components to the current runtime, which owns the
 * objects, and walks hierarchies for the component searches in the header. Changing calls throw
 * when no runtime exists, while the scene-wide searches then visit nothing and find nothing. Both
 * kinds of walk share one convention: a visitor that answers false ends the whole walk.
 */
#include "engine/scene/GameObject.h"

#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
Runtime& RequireRuntime() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("Scene objects need a running engine runtime");
    return *runtime;
}
} // namespace

GameObject* GameObject::Create(std::string name) { return RequireRuntime().NewGameObject(std::move(name), false); }

GameObject* GameObject::CreateUI(std::string name) { return RequireRuntime().NewGameObject(std::move(name), true); }

GameObject* GameObject::Instantiate(const Template* source, Transform* parent, bool worldPositionStays) {
    // Checked ahead of the runtime, so a null template gives this error even when no runtime
    // exists.
    if (!source) throw std::invalid_argument("The template you want to instantiate is null.");
    return RequireRuntime().InstantiateTemplate(*source, parent, worldPositionStays);
}

void GameObject::SetActive(bool active) { RequireRuntime().SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Component> component) { RequireRuntime().AttachComponent(*this, std::move(component)); }

// Null for a root, which is what ends the upward loops of the parent searches.
const GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform ? _transform->Parent() : nullptr;
    return parent ? parent->GetGameObject() : nullptr;
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
    if (!includeInactive && !_activeInHierarchy) return;
    struct Walker {
        bool includeInactive;
        const std::function<bool(const GameObject&)>& visitor;
        bool Visit(const GameObject& go) const {
            // True here means "carry on": the inactive object and everything below it are passed
            // over, but its siblings are still visited.
            if (!includeInactive && !go._activeInHierarchy) return true;
            if (!visitor(go)) return false;
            // Going by index and reading the size anew each round lets a child appended by the
            // visitor be reached too.
            for (size_t i = 0; i < go._transform->Children().size(); ++i)
                if (!Visit(*go._transform->Children()[i]->GetGameObject())) return false;
            return true;
        }
    };
    Walker{includeInactive, visitor}.Visit(*this);
}

void GameObject::VisitAll(bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    if (Runtime* runtime = Runtime::Instance()) runtime->VisitLoadedObjects(includeInactive, visitor);
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    VisitAll(false, [&](GameObject& go) {
        if (go.Name() == name) found = &go;
        return found == nullptr;
    });
    return found;
}

} // namespace Engine
