// The scene-object members of CommonUtility: switching an object's own active flag only when
// it changes, destroying children, and listing the components of a transform's direct
// children.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CommonUtility {

// Sets `go`'s own active flag only when it differs from `active`, so an object already in
// that state receives no calls; nothing for a null object.
void SetObjectActive(Engine::GameObject* go, bool active);

// Destroys the object of every direct child of `parent` at the end of the frame; nothing
// for null.
void DestroyAllChildrens(Engine::Transform* parent);

// Destroys, at the end of the frame, the object of every T found on the active objects at or
// under `parent` (the parent's own object included); nothing for null.
template <class T>
void DestroyAllChildrens(Engine::Transform* parent) {
    if (!parent) return;
    for (T* component : parent->GetGameObject()->GetComponentsInChildren<T>(false))
        Engine::Object::Destroy(component->GetGameObject());
}

// A new list of the T at or under `parent` (inactive objects when asked) whose object is a
// direct child of `parent`, in the engine's enumeration order; empty for null.
template <class T>
std::vector<T*> GetFirstLevelChildrens(Engine::Transform* parent, bool isIncludeInactive) {
    std::vector<T*> children;
    if (!parent) return children;
    for (T* component : parent->GetGameObject()->GetComponentsInChildren<T>(isIncludeInactive))
        if (component->GetGameObject()->GetTransform()->Parent() == parent) children.push_back(component);
    return children;
}

} // namespace CommonUtility
