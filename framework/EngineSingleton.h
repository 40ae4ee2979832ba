// The framework's component singleton (the frame-time source uses it): found in the scenes or
// made on first use on an object "(singleton) <full type name>" kept across scene loads. Its
// search and creation run under a per-type lock; the first destroy of a T ends it for the run.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/EngineSingletonImpl.h"
#include "framework/RunState.h"
#include "framework/TypeNames.h"

namespace Cairn::Singletons {

// A component singleton of type T (T derives from EngineSingleton<T>).
template <class T>
class EngineSingleton : public EngineSingletonImpl {
public:
    // The one T: the stored one, else the first live T in the scenes, else a new one on a
    // new kept object (which gets Init). Null, without a message, once any T was destroyed:
    // callers must cope with null for the rest of the run.
    static T* Instance();

protected:
    EngineSingleton() = default;

    // Any T going ends the singleton for the run.
    void OnDestroy() override { State().applicationIsQuitting = true; }

private:
    struct Statics {
        Engine::Ref<T> _instance;
        bool applicationIsQuitting = false;
    };
    static Statics& State() { return RunState<Statics>(); }
    // Recursive: a T whose wake-up asks for Instance must not deadlock its own creation.
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex _lock;
        return _lock;
    }
};

template <class T>
T* EngineSingleton<T>::Instance() {
    if (State().applicationIsQuitting) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Statics& state = State();
    if (!state._instance) {
        std::vector<T*> found = FindLiveSingletons<T>();
        state._instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Engine::Debug::LogError(
                "Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might fix it.");
            return state._instance.Get();
        }
        if (found.empty()) {
            const std::string type = TypeNames::FullName<T>();
            Engine::GameObject* singleton = Engine::GameObject::Create("(singleton) " + type);
            Engine::Object::DontDestroyOnLoad(singleton);
            T* created = singleton->template AddComponent<T>();
            state._instance = created;
            created->Init(singleton);
            Engine::Debug::Log("An instance of " + type + " is needed in the scene, so '" + singleton->Name() +
                               "' was created with DontDestroyOnLoad.");
        } else {
            Engine::Debug::Log("Using instance already created: " + found.front()->GetGameObject()->Name());
        }
    }
    return state._instance.Get();
}

} // namespace Cairn::Singletons
