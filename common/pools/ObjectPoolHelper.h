// The two entry points of the object pools: making a copy through a pool and handing a copy
// back (or destroying an object that no pool made).
#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

// Static pool entry points. Main thread only.
class ObjectPoolHelper {
public:
    ObjectPoolHelper() = delete;

    // Parks `t` through its PoolableObjectInfo; an object without one is destroyed. Null is
    // ignored.
    static void ReturnToPool(Engine::GameObject* t);

    // A copy of the template: from its pool (made when `autocreatepool`) while the engine
    // runs, given to `preAction`; else, or when the pool gives nothing, a plain copy named
    // exactly as the template, and `preAction` is not called. Null for a null template.
    static Engine::GameObject* Clone(const Engine::Template* t, bool autocreatepool,
                                     const std::function<void(Engine::GameObject*)>& preAction = {});
    // Another copy from the pool that made the copy `t`; null when `t` has no pool (a live
    // object cannot itself be copied) or the pool gives nothing.
    static Engine::GameObject* Clone(Engine::GameObject* t, const std::function<void(Engine::GameObject*)>& preAction = {});
};
