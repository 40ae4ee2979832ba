// Instantiating object templates under a parent object: the copy is attached as a child that
// sits exactly at its parent (local position 0, local scale 1) and, when asked, takes the
// parent's layer. Used by the singletons and by screens that build their parts from templates.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Cairn::Helpers {

// Template instantiation and attachment helpers.
class PrefabHelper {
public:
    PrefabHelper() = delete;

    // A copy of `prefab` attached to `parent` with AppendTo; null for a null template.
    static Engine::GameObject* Instantiate(const Engine::Template* prefab, Engine::GameObject* parent, bool setLayer = true);

    // Makes `obj` a child of `parent`, keeping its world placement through the change of
    // parent; with `setLayer` gives `obj` (not its descendants) the parent's layer; then sets
    // its local scale to 1 and its local position to 0. A null `parent` makes `obj` a root
    // and leaves its layer; a null `obj` is ignored.
    static void AppendTo(Engine::GameObject* parent, Engine::GameObject* obj, bool setLayer = true);

    // A copy of `prefab` attached with AppendTo, answered as its root's T (null when the root
    // has none; the copy stays). Null for a null template.
    template <class T>
    static T* Instantiate(const Engine::Template* prefab, Engine::GameObject* parent, bool setLayer = true) {
        Engine::GameObject* copy = Instantiate(prefab, parent, setLayer);
        if (!copy) return nullptr;
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return copy;
        else
            return copy->GetComponent<T>();
    }

    // The template at `path` handed to Instantiate<T>: null when the resources hold nothing
    // there; throws std::bad_cast when they hold an asset of another kind at that path.
    template <class T>
    static T* LoadPrefab(const std::string& path, Engine::GameObject* parent, bool setLayer = true) {
        Engine::Object* asset = Engine::Resources::Load(path);
        if (!asset) return nullptr;
        auto* prefab = dynamic_cast<Engine::Template*>(asset);
        if (!prefab) throw std::bad_cast();
        return Instantiate<T>(prefab, parent, setLayer);
    }
};

} // namespace Cairn::Helpers
