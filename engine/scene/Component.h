// Components attach to scene objects; Behaviour adds the enabled switch and the lifecycle
// calls, MonoBehaviour adds routines. The runtime calls the lifecycle in one fixed frame order.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// A part of a scene object; owned by its object and destroyed with it.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ObjectRegistry;
    GameObject* _gameObject = nullptr;
};

// A component that can be switched on and off and receives the lifecycle calls.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    // Switching calls OnEnable or OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enableCalled; }

protected:
    Behaviour() = default;

    // Once, when the object first becomes active (inside AddComponent or instantiation).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, on the frame after the component was added, before its first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // When the component or its object is destroyed, if Awake ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // When the rectangle of the object's rect transform changed size (its own size, its
    // anchors, or its parent's rectangle), while the behaviour is active and enabled.
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class BehaviourScheduler;
    friend class RectTransform;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    int _addedFrame = 0;
    int _listIndex = -1;
    // Place in the runtime's list of pending starts while _startQueued.
    int _startIndex = -1;
};

// A behaviour that can host routines.
class MonoBehaviour : public Behaviour {
public:
    // Runs the routine's first step at once; later steps resume on later frames. Refused
    // with an error line (returns an empty handle) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

protected:
    MonoBehaviour() = default;
};

} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine {

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
