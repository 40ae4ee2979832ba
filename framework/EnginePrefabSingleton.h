// The framework's component singleton made from an object template: as EngineSingleton, but
// a missing T is made by instantiating the template whose resource path the path class P
// gives, on an object "(singleton_p) <full type name>" kept across scene loads.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "framework/EngineSingletonImpl.h"
#include "framework/RunState.h"
#include "framework/TypeNames.h"

namespace Cairn::Singletons {

// Names the resource path of a singleton's template.
class IPrefabPath {
public:
    virtual ~IPrefabPath() = default;
    virtual std::string GetPrefabPath() = 0;
};

// A component singleton of type T made from the template at P().GetPrefabPath().
template <class T, class P>
class EnginePrefabSingleton : public EngineSingletonImpl {
public:
    // The one T: stored, found in the scenes, or made from the template. Null with a warning
    // once any T was destroyed. A template that cannot be instantiated logs its errors and
    // throws the instantiation's error, storing nothing. A template without a T on its root
    // gives null (and is made again on the next call).
    static T* Instance();

protected:
    EnginePrefabSingleton() = default;

    void OnDestroy() override { State().applicationIsQuitting = true; }

private:
    struct Statics {
        Engine::Ref<T> _instance;
        bool applicationIsQuitting = false;
    };
    static Statics& State() { return RunState<Statics>(); }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex _lock;
        return _lock;
    }
};

template <class T, class P>
T* EnginePrefabSingleton<T, P>::Instance() {
    const std::string type = TypeNames::FullName<T>();
    if (State().applicationIsQuitting) {
        Engine::Debug::LogWarning("Instance '" + type + "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Statics& state = State();
    if (!state._instance) {
        std::vector<T*> found = FindLiveSingletons<T>();
        state._instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Engine::Debug::LogError(
                "Something went really wrong - there should never be more than 1 singleton! Reopenning the scene might fix it.");
            return state._instance.Get();
        }
        if (found.empty()) {
            const std::string path = P().GetPrefabPath();
            if (path.empty()) Engine::Debug::LogError("prefabPath is null");
            Engine::Template* prefab = path.empty() ? nullptr : Engine::Resources::Load<Engine::Template>(path);
            if (!prefab) Engine::Debug::LogError("Error! Resource not found by path: '" + path + "'");
            Engine::GameObject* singleton = nullptr;
            try {
                singleton = Engine::GameObject::Instantiate(prefab);
            } catch (...) {
                Engine::Debug::LogError("Prefab with path: '" + path + "' does not exist!");
                throw;
            }
            T* created = singleton->GetComponent<T>();
            state._instance = created;
            singleton->SetName("(singleton_p) " + type);
            if (created) created->Init(singleton);
            Engine::Object::DontDestroyOnLoad(singleton);
            Engine::Debug::Log("An _instance of " + type + " is needed in the scene, so '" + singleton->Name() +
                               "' was created with DontDestroyOnLoad.");
        } else {
            Engine::Debug::Log("Using _instance already created: " + found.front()->GetGameObject()->Name());
        }
    }
    return state._instance.Get();
}

} // namespace Cairn::Singletons
