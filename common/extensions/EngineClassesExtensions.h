// Helpers over the engine's scene classes: the root component of a loaded scene (how the
// framework finds a screen's or dialog's root), instantiating a template from the resources
// under a parent, stretching a layout rect over its parent, and deferred destruction.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace EngineClassesExtensions {

// The root component T of `scene`: null when the scene is not loaded; else the first T on an
// active object of that scene, else the first T on any of its objects (inactive included),
// else null. "First" follows the engine's enumeration order (scenes in load order, each
// hierarchy depth first).
template <class T>
T* GetRootComponent(Engine::Scene scene) {
    if (!scene.IsLoaded()) return nullptr;
    for (T* candidate : Engine::GameObject::FindObjectsOfType<T>(false))
        if (candidate->GetGameObject()->GetScene() == scene) return candidate;
    for (T* candidate : Engine::GameObject::FindObjectsOfType<T>(true))
        if (candidate->GetGameObject()->GetScene() == scene) return candidate;
    return nullptr;
}

// A copy of the template at `path` as a child of `parent` (null: a root), its local placement
// taken from the template, answered as T (the object itself for T = GameObject, else its
// root's T). A missing template throws std::invalid_argument from the instantiation; so does
// a template whose root has no T, whose copy is then destroyed at once.
template <class T>
T* Instantiate(const std::string& path, Engine::Transform* parent) {
    Engine::Template* prefab = Engine::Resources::Load<Engine::Template>(path);
    Engine::GameObject* copy = Engine::GameObject::Instantiate(prefab, parent, false);
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        return copy;
    } else {
        if (T* component = copy->GetComponent<T>()) return component;
        Engine::Object::DestroyImmediate(copy);
        throw std::invalid_argument("The template at '" + path + "' has no component of the type asked for.");
    }
}

// Stretches a layout rect over its parent exactly: anchors (0, 0) to (1, 1), both offsets
// (0, 0), local scale 1. A plain transform (or null) is left as it is.
void FillParent(Engine::Transform* transform);

// Destroys `o` at the end of the frame; null is ignored.
void SafeDestroy(Engine::Object* o);

} // namespace EngineClassesExtensions
