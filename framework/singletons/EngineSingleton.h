// The framework's component singleton (the frame-time source uses it): found in the scenes or
// made on first use on an object "(singleton) <full type name>" kept across scene loads. Its
// search and creation run under a per-type lock (SingletonSlot); the first destroy of a T ends it for the run.
#pragma once

#include <string>

#include "common/helpers/TypeNames.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/singletons/EngineSingletonImpl.h"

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
    void OnDestroy() override { SingletonSlot<T>::End(); }
};

template <class T>
T* EngineSingleton<T>::Instance() {
    if (SingletonSlot<T>::Ended()) return nullptr;
    return SingletonSlot<T>::Get(
        "Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might fix it.",
        "Using instance already created: ", [](Engine::Ref<T>& slot) {
            const std::string type = TypeNames::FullName<T>();
            Engine::GameObject* singleton = Engine::GameObject::Create("(singleton) " + type);
            Engine::Object::DontDestroyOnLoad(singleton);
            T* created = singleton->template AddComponent<T>();
            slot = created;
            created->Init(singleton);
            Engine::Debug::Log("An instance of " + type + " is needed in the scene, so '" + singleton->Name() +
                               "' was created with DontDestroyOnLoad.");
        });
}

} // namespace Cairn::Singletons
