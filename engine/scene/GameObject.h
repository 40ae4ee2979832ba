// Scene objects: a name, an active switch, a layer, a scene, a transform and components.
// The runtime owns every object; code keeps references through Ref<T>.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

namespace Engine {

class Component;
class Transform;
class Template;

// One object in a scene, with its transform and components.
class GameObject final : public Object {
public:
    // Makes an object in the active scene (or in the scene or template being built).
    static GameObject* Create(std::string name = "New Game Object");
    // Same, with a RectTransform for UI layout.
    static GameObject* CreateUI(std::string name = "New Game Object");

    // Makes a fresh copy of a template under `parent`, keeping the template's local placement
    // (or its world placement when `worldPositionStays`). The copy bears the template's name.
    static GameObject* Instantiate(const Template* source, Transform* parent = nullptr, bool worldPositionStays = false);

    Transform* GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating wakes and enables components; deactivating disables them and stops their routines.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    Scene GetScene() const { return Scene(_sceneHandle); }

    // Adds a component; wakes and enables it at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component of type T (a class or an interface), or null.
    template <class T>
    T* GetComponent() const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (Component* c : go._components)
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (includeInactive || go->_activeInHierarchy)
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (includeInactive || go->_activeInHierarchy)
                for (T* t : go->GetComponents<T>()) found.push_back(t);
        return found;
    }

    const std::vector<Component*>& Components() const { return _components; }

    // Objects of type T (components) over the loaded scenes, in creation order.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitAll(includeInactive, [&](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        VisitAll(includeInactive, [&](GameObject& go) {
            for (Component* c : go._components)
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
            return true;
        });
        return found;
    }
    // The first active object with this name, or null.
    static GameObject* Find(const std::string& name);

    // Visits this object and its descendants depth first; the visitor returns false to stop.
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

private:
    friend class BehaviourScheduler;
    friend class ObjectRegistry;
    friend class SceneRegistry;
    friend class Transform;
    explicit GameObject(std::string name) : Object(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component);
    const GameObject* ParentObject() const;
    static void VisitAll(bool includeInactive, const std::function<bool(GameObject&)>& visitor);

    Transform* _transform = nullptr;
    std::vector<Component*> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int _layer = 0;
    std::string _tag = "Untagged";
    int _sceneHandle = 0;
    // Place in its scene's root list while it is a root.
    int _rootSlot = -1;
};

} // namespace Engine
