// The framework's component singleton made from an object template: as EngineSingleton, but
// a missing T is made by instantiating the template whose resource path the path class P
// gives, on an object "(singleton_p) <full type name>" kept across scene loads.
#pragma once

#include <string>

#include "common/helpers/TypeNames.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "framework/singletons/EngineSingletonImpl.h"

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

    void OnDestroy() override { SingletonSlot<T>::End(); }
};

template <class T, class P>
T* EnginePrefabSingleton<T, P>::Instance() {
    const std::string type = TypeNames::FullName<T>();
    if (SingletonSlot<T>::Ended()) {
        Engine::Debug::LogWarning("Instance '" + type + "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    return SingletonSlot<T>::Get(
        "Something went really wrong - there should never be more than 1 singleton! Reopenning the scene might fix it.",
        "Using _instance already created: ", [&type](Engine::Ref<T>& slot) {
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
            slot = created;
            singleton->SetName("(singleton_p) " + type);
            if (created) created->Init(singleton);
            Engine::Object::DontDestroyOnLoad(singleton);
            Engine::Debug::Log("An _instance of " + type + " is needed in the scene, so '" + singleton->Name() +
                               "' was created with DontDestroyOnLoad.");
        });
}

} // namespace Cairn::Singletons
