// The base of the game's manager components (scheduler, pools, statistics, advertising and
// the others): each is reached through its class's Instance, registered when it wakes and
// made on demand under the shared object "AutoSingletons".
#pragma once

#include "common/helpers/InternalSingleton.h"
#include "engine/scene/Component.h"

// A manager component of type T (T derives from SingletonSceneComponent<T>). Subclasses
// with wake-up or destroy steps of their own override Awake and OnDestroy and call these
// first.
template <class T>
class SingletonSceneComponent : public Engine::MonoBehaviour, public InternalSingleton::ISingletonSceneComponent {
public:
    // The registered T, made on first use. Null once the last T of the run was destroyed
    // (the manager is never rebuilt, e.g. while the game shuts down): callers check.
    static T* Instance() { return InternalSingleton::EngineSingleton<T>::GetSingleton(true); }
    // The registered T, or null; never makes one.
    static T* InstanceIfExist() { return InternalSingleton::EngineSingleton<T>::GetSingleton(false); }

    bool IsSingletonObject() const override { return true; }

protected:
    SingletonSceneComponent() = default;

    void Awake() override {
        if (IsSingletonObject()) InternalSingleton::EngineSingleton<T>::InternalAwake(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (IsSingletonObject()) InternalSingleton::EngineSingleton<T>::InternalDestroy();
    }
};
