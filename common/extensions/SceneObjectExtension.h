// Walking a scene object's hierarchy for components (down depth first, up through the
// parents, or only above the object), adding a required component once, and setting layers
// and sorting layers over a whole hierarchy. Null objects are answered with null or nothing.
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace SceneObjectExtension {

// A component type chosen at run time: accepts a component of the type or of a type derived
// from it.
struct ComponentType {
    bool (*Accepts)(const Engine::Component* component) = nullptr;

    template <class T>
    static ComponentType Of() {
        return {[](const Engine::Component* component) { return dynamic_cast<const T*>(component) != nullptr; }};
    }
};

// `go`'s own T, else the first T in a depth-first walk of its children in order (each child's
// whole subtree before the next child), inactive objects included; null for a null object.
template <class T>
T* FindComponentInChildren(const Engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* own = go->GetComponent<T>()) return own;
    for (Engine::Transform* child : go->GetTransform()->Children())
        if (T* found = FindComponentInChildren<T>(child->GetGameObject())) return found;
    return nullptr;
}

// Appends `go`'s first T (if any), then that of each descendant in the same depth-first
// order; nothing for a null object.
template <class T>
void FindComponentsInChildren(const Engine::GameObject* go, std::vector<T*>& array) {
    if (!go) return;
    if (T* own = go->GetComponent<T>()) array.push_back(own);
    for (Engine::Transform* child : go->GetTransform()->Children()) FindComponentsInChildren<T>(child->GetGameObject(), array);
}

// `go`'s own T, else its parent's, and so on up to the root (inactive objects included);
// null for a null object.
template <class T>
T* FindComponentInParent(const Engine::GameObject* go) {
    for (const Engine::GameObject* current = go; current;) {
        if (T* found = current->GetComponent<T>()) return found;
        Engine::Transform* parent = current->GetTransform()->Parent();
        current = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Starting at `go`'s parent (never `go` itself) and walking up, the component of `type` on
// the first ancestor that is active in the hierarchy and has one; null without a parent,
// for a null object, or when none is found.
Engine::Component* GetComponentOnlyInParent(const Engine::GameObject* go, ComponentType type);

// The same for T, answered as a T.
template <class T>
T* GetComponentOnlyInParent(const Engine::GameObject* go) {
    return dynamic_cast<T*>(GetComponentOnlyInParent(go, ComponentType::Of<T>()));
}

// `component` when it is already set; else `go`'s T, or a new T added to `go` when it has
// none, stored in `component`. Null (and `component` untouched) for a null object.
template <class T>
T* GetRequiredComponent(Engine::GameObject* go, T*& component) {
    if (component) return component;
    if (!go) return nullptr;
    T* found = go->GetComponent<T>();
    if (!found) found = go->AddComponent<T>();
    component = found;
    return found;
}

// Gives `go` and every descendant the layer `newLayer`; nothing for a null object.
void SetLayerRecursively(Engine::GameObject* go, int newLayer);

// Gives the mesh renderer and the canvas of `go` and of every descendant (each only where
// present) the sorting layer id `newLayer`; nothing for a null object.
void SetSortingLayerRecursively(Engine::GameObject* go, int newLayer);

// --- drawing at once ---------------------------------------------------------------------------

// The working lists of Render's skinned mesh renderers and mesh filters, cleared at each use.
std::vector<Engine::SkinnedMeshRenderer*>& smrList();
std::vector<Engine::MeshFilter*>& mfList();
// A shader every material wears while Render draws with it (its own shader is given back
// after each draw); empty unless some code sets it.
Engine::Ref<Engine::Shader>& replaceShader();

// Render with the scale (1, 1, 1).
void Render(Engine::GameObject* go, const Engine::Vector3& position, const Engine::Quaternion& rotation);
// Draws the meshes of `go` and its descendants (inactive ones included) at once into the
// current render target, with the view and projection in force: `go` is placed at
// `position`, turned by `rotation` and scaled by `scale`, and every part keeps its place,
// turn and scale relative to `go`. The skinned mesh renderers' meshes (in their bind pose)
// are drawn first, then the mesh filters' meshes. Each material slot of a part's renderer
// draws the sub-mesh of the same number; a missing material or mesh is passed over.
// Nothing for a null object.
void Render(Engine::GameObject* go, const Engine::Vector3& position, const Engine::Quaternion& rotation, const Engine::Vector3& scale);

// Every component of `type` on the loaded objects, inactive ones included, in the engine's
// enumeration order.
std::vector<Engine::Component*> GetAllObjectsInScene(ComponentType type);

template <class T>
std::vector<T*> GetAllObjectsInScene() {
    return Engine::GameObject::FindObjectsOfType<T>(true);
}

} // namespace SceneObjectExtension
