// Finding a component from any engine object: the object itself when it already is one, else
// the component on the scene object it is or belongs to. The simulators' value providers find
// their targets this way.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Cairn::Helpers {

// Component lookup over objects of any kind.
class ComponentHelper {
public:
    ComponentHelper() = delete;

    // `obj` itself when it is a T; else the T on `obj` when it is a scene object; else the T
    // on `obj`'s scene object when it is a component; else null (also for null and for
    // assets). Raw pointers are live within the frame they were taken in.
    template <class T>
    static T* GetComponent(Engine::Object* obj) {
        if (!obj) return nullptr;
        if (auto* self = dynamic_cast<T*>(obj)) return self;
        if (auto* go = dynamic_cast<Engine::GameObject*>(obj)) return go->GetComponent<T>();
        if (auto* component = dynamic_cast<Engine::Component*>(obj))
            if (Engine::GameObject* owner = component->GetGameObject()) return owner->GetComponent<T>();
        return nullptr;
    }

    // The same for an interface T: `obj` when it implements T, else the first component on
    // the scene object (or the component's object) that implements T; else null.
    template <class T>
    static T* GetComponentInterface(Engine::Object* obj) {
        return GetComponent<T>(obj);
    }
};

} // namespace Cairn::Helpers
