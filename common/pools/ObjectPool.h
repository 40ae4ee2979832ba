// A pool of copies of one object template: parked copies wait deactivated at (0, 0, -1000)
// under the pool's parent and are handed out again, last parked first, with the pool
// notifications (IPoolCallback) on each hand-out and parking.
#pragma once

#include <functional>
#include <vector>

#include "common/pools/IPoolCallback.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

// The parked copies of one template. Main thread only.
class ObjectPool : public Engine::MonoBehaviour {
public:
    // Where parked copies wait, in world space.
    static constexpr Engine::Vector3 GO_POOL_POSITION{0.0f, 0.0f, -1000.0f};

    // The template new copies are made from.
    Engine::Ref<const Engine::Template> prefab;
    // Where parked copies hang; the pool's own transform once the pool has started.
    Engine::Ref<Engine::Transform> Parent;
    // Copies made and parked when the pool starts.
    int preInstantiateCount = 0;
    // Whether an empty pool makes a new copy on demand.
    bool autoExtend = false;

    // Parks `go`: marks it parked, stacks it, notifies it (OnReturnToPool over its active
    // hierarchy, then OnPush on its own components), moves it to GO_POOL_POSITION under the
    // pool's parent (or PoolManager's "PoolObjectsRoot" before the pool started) and
    // deactivates it. A copy already parked, a null or dying object is ignored; an object
    // made elsewhere is given a PoolableObjectInfo and joins this pool.
    virtual void Push(Engine::GameObject* go);
    // A ready copy: the copy parked last (its destroyed entries skipped), or a new one when
    // none is parked and autoExtend is set; null otherwise. The copy is activated, marked
    // handed out, given to `preAction`, then notified (OnCreateFromPool over its active
    // hierarchy, then OnPop on its own components). It stays where it was parked (a new one
    // at the scene root) until the caller moves it. Throws, with nothing handed out, when a
    // copy must be made and the pool has no template.
    virtual Engine::GameObject* Pop(const std::function<void(Engine::GameObject*)>& preAction = {});

    // The number of parked copies.
    virtual int GetObjectsCount() const;
    // Raw stack operations: nothing but the push or pop. PopObject answers null when empty.
    virtual void PushObject(Engine::GameObject* go);
    virtual Engine::GameObject* PopObject();
    // One new copy of the template at the scene root, named exactly as the template, with a
    // PoolableObjectInfo pointing at this pool; neither parked nor handed out. Throws
    // std::runtime_error "Missing prefab in pool : <pool object's name>" without a template.
    virtual Engine::GameObject* CreateNewObject();

    int GetStackLenght() const { return static_cast<int>(stack.size()); }
    // A raw pop: no activation, no notifications.
    Engine::GameObject* PopObjectForUnload() { return PopObject(); }

protected:
    // Makes the own transform the parent of parked copies and parks preInstantiateCount new
    // copies.
    void Start() override;

    std::vector<Engine::Ref<Engine::GameObject>> stack;

private:
    // Scratch list of the notifications; swapped out while in use so a nested hand-out made
    // by a callback gets a list of its own.
    std::vector<IPoolCallback*> _callbacks;
};
