// The registry behind the game's manager components: per type, the registered instance, the
// count of awake components and whether the last one has gone (then the type is never made
// again in the run); also the shared root "AutoSingletons" of managers made on demand.
#pragma once

#include <string>

#include "common/helpers/CustomDebug.h"
#include "common/helpers/TypeNames.h"
#include "engine/core/Object.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace InternalSingleton {

// What a component of the singleton family says about itself.
class ISingletonSceneComponent {
public:
    virtual ~ISingletonSceneComponent() = default;
    // Whether the component takes part in the registry; true for every manager.
    virtual bool IsSingletonObject() const = 0;
};

// The registry of one component type T; all members are static, the state is per run.
template <class T>
class EngineSingleton {
public:
    EngineSingleton() = delete;

    // The name of the shared root object of managers made on demand.
    static constexpr const char* autocreateRooName = "AutoSingletons";

    // The registered T while it is alive. Otherwise, when `autoCreate` is set and no T was
    // ever destroyed down to none, a new object named after T with a T on it is made under
    // AutocreateRoot and its T is returned; else null. Callers must cope with null: it is
    // the answer for the rest of the run once the last T is gone (as during shutdown).
    static T* GetSingleton(bool autoCreate);

    // A T woke: the first one alive becomes the registered one; another one only counts.
    static void InternalAwake(T* instance);
    // A T goes: when the count falls to 0 the registration is cleared for good.
    static void InternalDestroy();

    // The root object's transform: cached, else the active object "AutoSingletons", else a
    // new object of that name kept across scene loads.
    static Engine::Transform* AutocreateRoot();

    // Number of awake registered components of T (woken minus destroyed).
    static int GlobalInstanceCount() { return State().globalInstanceCount; }
    // Set once the count fell back to 0; never cleared in the run.
    static bool DestroySingletonCalled() { return State().destroySingletonCalled; }

private:
    struct Registry {
        Engine::Ref<T> instanceT;
        int globalInstanceCount = 0;
        bool destroySingletonCalled = false;
        Engine::Ref<Engine::Transform> autoCreateRoot;
    };
    static Registry& State() { return Engine::ServiceState<Registry>(); }
    static std::string TypeName() { return Cairn::TypeNames::ShortName<T>(); }
};

template <class T>
T* EngineSingleton<T>::GetSingleton(bool autoCreate) {
    Registry& state = State();
    if (T* alive = state.instanceT.Get()) return alive;
    T* result = nullptr;
    if (autoCreate && !state.destroySingletonCalled) {
        const std::string name = TypeName();
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<T>();
        if (Engine::Transform* root = AutocreateRoot()) go->GetTransform()->SetParent(root);
        CustomDebug::LogWarning("Create singleton : " + name);
        result = go->GetComponent<T>();
        if (!result) CustomDebug::LogError("Auto created object does not have component " + name);
    }
    // Storing also clears a reference to a T that has been destroyed.
    State().instanceT = result;
    return result;
}

template <class T>
void EngineSingleton<T>::InternalAwake(T* instance) {
    Registry& state = State();
    ++state.globalInstanceCount;
    if (state.globalInstanceCount > 1) {
        CustomDebug::LogWarning("More than one awake of SingletonSceneComponent " + TypeName());
        return;
    }
    state.instanceT = instance;
}

template <class T>
void EngineSingleton<T>::InternalDestroy() {
    Registry& state = State();
    if (state.globalInstanceCount <= 0) {
        CustomDebug::LogWarning("More than one destroy of SingletonSceneComponent " + TypeName());
        return;
    }
    --state.globalInstanceCount;
    if (state.globalInstanceCount == 0) {
        state.destroySingletonCalled = true;
        state.instanceT = nullptr;
    }
}

template <class T>
Engine::Transform* EngineSingleton<T>::AutocreateRoot() {
    Registry& state = State();
    if (Engine::Transform* cached = state.autoCreateRoot.Get()) return cached;
    Engine::GameObject* root = Engine::GameObject::Find(autocreateRooName);
    if (!root) {
        root = Engine::GameObject::Create(autocreateRooName);
        Engine::Object::DontDestroyOnLoad(root);
    }
    state.autoCreateRoot = root->GetTransform();
    return root->GetTransform();
}

} // namespace InternalSingleton
