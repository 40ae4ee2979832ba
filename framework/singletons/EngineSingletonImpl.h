// The common base of the framework's own component singletons (EngineSingleton and
// EnginePrefabSingleton): the hook a singleton receives once its object has been made, and the
// per-type slot with the lookup both share; they differ only in how a missing one is made.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Cairn::Singletons {

// A framework singleton component.
class EngineSingletonImpl : public Engine::MonoBehaviour {
public:
    // Called once on a singleton the framework made, with the object made for it; the
    // framework does not call it on a singleton it found in the scenes.
    virtual void Init(Engine::GameObject* root) {}

protected:
    EngineSingletonImpl() = default;
};

// The live (not yet destroyed) components of type T in the loaded scenes, in search order;
// both component singletons start from this list.
template <class T>
std::vector<T*> FindLiveSingletons() {
    std::vector<T*> found;
    for (T* candidate : Engine::GameObject::FindObjectsOfType<T>())
        if (!candidate->IsMarkedForDestroy()) found.push_back(candidate);
    return found;
}

// The run's singleton of type T: the stored T, whether any T was destroyed (which ends the
// singleton for the run), and the lookup under the type's lock.
template <class T>
class SingletonSlot {
public:
    SingletonSlot() = delete;

    static bool Ended() { return State().applicationIsQuitting; }
    static void End() { State().applicationIsQuitting = true; }

    // The stored T; else the first live T in the scenes, stored, with the log line
    // `usingPrefix` plus its object's name (several: `duplicateError` is logged and the first
    // is answered); else `make(slot)`, which stores what it makes in `slot` before waking it
    // up further, so a T whose set-up asks for the singleton gets itself. The lock is
    // recursive for that reason.
    template <class Make>
    static T* Get(const char* duplicateError, const char* usingPrefix, Make&& make) {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        Statics& state = State();
        if (!state.instance) {
            std::vector<T*> found = FindLiveSingletons<T>();
            state.instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                Engine::Debug::LogError(duplicateError);
            } else if (found.empty()) {
                make(state.instance);
            } else {
                Engine::Debug::Log(std::string(usingPrefix) + found.front()->GetGameObject()->Name());
            }
        }
        return state.instance.Get();
    }

private:
    struct Statics {
        Engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static Statics& State() { return Engine::ServiceState<Statics>(); }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

} // namespace Cairn::Singletons
