// The runtime's reach into an object's registry fields: the kind the object registry holds it
// as and its place there, and the component casts that kind spares. Internal to engine/runtime.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine::detail {

struct ObjectAccess {
    static ObjectKind Kind(const Object& object) { return object._kind; }
    static void SetKind(Object& object, ObjectKind kind) { object._kind = kind; }
    static int Slot(const Object& object) { return object._registrySlot; }
    static void SetSlot(Object& object, int slot) { object._registrySlot = slot; }
};

// The behaviour `component` is, or null.
inline Behaviour* AsBehaviour(Component* component) {
    switch (ObjectAccess::Kind(*component)) {
    case ObjectKind::Behaviour:
    case ObjectKind::MonoBehaviour: return static_cast<Behaviour*>(component);
    case ObjectKind::Component: return nullptr;
    default: return dynamic_cast<Behaviour*>(component);
    }
}

// The routine host `behaviour` is, or null.
inline MonoBehaviour* AsMonoBehaviour(Behaviour* behaviour) {
    switch (ObjectAccess::Kind(*behaviour)) {
    case ObjectKind::MonoBehaviour: return static_cast<MonoBehaviour*>(behaviour);
    case ObjectKind::Behaviour: return nullptr;
    default: return dynamic_cast<MonoBehaviour*>(behaviour);
    }
}

} // namespace Engine::detail
