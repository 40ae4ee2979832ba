// The root of the framework's one component per runtime: the registry of the live
// foundation, the way it is found or made on first use, and the storage folders and log
// level every platform answers.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/LogLevel.h"
#include "framework/core/SceneComponentWrapper.h"

namespace Cairn {

// Abstract base of the foundation component.
class FoundationBase : public SceneComponentWrapper {
public:
    // The name of the object made for the foundation.
    static constexpr const char* UNIQUE_NAME = "CairnFoundation";

    // The registered foundation as T. When none is alive, the first live T in the loaded
    // scenes is registered, or else a new object UNIQUE_NAME with a T on it is made, kept
    // across scene loads and registered. Throws std::bad_cast when the registered
    // foundation is not a T. Needs a running engine.
    template <class T>
    static T* GetFoundationInstance();

    // The registered foundation, or null; never makes one.
    static FoundationBase* Instance();

    // The first T on the foundation's object or its children, or else a new child object
    // `name` with a T on it. Throws Engine::NullReferenceException without a foundation.
    template <class T>
    static T* GetExtensionComponentInstance(const std::string& name);

    // The native log's verbosity.
    virtual Cairn::LogLevel LogLevel() const = 0;
    virtual void SetLogLevel(Cairn::LogLevel level) = 0;

    // The app's private and shared storage folders; here both are the engine's persistent
    // data folder.
    virtual std::string InternalStoragePath() const;
    virtual std::string ExternalStoragePath() const;

protected:
    FoundationBase() = default;

private:
    static Engine::Ref<FoundationBase>& Registered();
    // Keeps a newly made foundation object across scene loads.
    static void KeepAcrossLoads(Engine::GameObject& go);
};

template <class T>
T* FoundationBase::GetFoundationInstance() {
    if (!Registered()) {
        T* found = nullptr;
        for (T* candidate : Engine::GameObject::FindObjectsOfType<T>()) {
            if (!candidate->IsMarkedForDestroy()) {
                found = candidate;
                break;
            }
        }
        if (!found) {
            Engine::GameObject* go = Engine::GameObject::Create(UNIQUE_NAME);
            found = go->AddComponent<T>();
            KeepAcrossLoads(*go);
        }
        Registered() = found;
    }
    T* typed = dynamic_cast<T*>(Registered().Get());
    if (!typed) throw std::bad_cast();
    return typed;
}

template <class T>
T* FoundationBase::GetExtensionComponentInstance(const std::string& name) {
    FoundationBase* foundation = Instance();
    if (!foundation) throw Engine::NullReferenceException("No foundation is registered.");
    Engine::GameObject* host = foundation->GetGameObject();
    if (T* existing = host->GetComponentInChildren<T>()) return existing;
    Engine::GameObject* child = Engine::GameObject::Create(name);
    T* added = child->AddComponent<T>();
    child->GetTransform()->SetParent(host->GetTransform());
    return added;
}

} // namespace Cairn
