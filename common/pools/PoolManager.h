// The registry of object pools, one per template, keyed by the template's instance id. Made
// on first use as the object "PoolManager"; it and the root "PoolObjectsRoot" of early
// parked copies are kept across scene loads, so pooled effects outlive the scene that first
// asked for them.
#pragma once

#include <unordered_map>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "common/pools/ObjectPool.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

// Finds or makes the pool of a template.
class PoolManager : public SingletonSceneComponent<PoolManager> {
public:
    // The registered manager, or a new object "PoolManager" (kept across scene loads) with
    // one on it. Never null while a runtime exists.
    static PoolManager* Instance();

    // The root of parked copies whose pool has no parent yet; made (and kept across scene
    // loads) when missing or destroyed.
    Engine::Transform* PoolObjectsRoot();

    // The live pool of the template (any engine object, by instance id), or null.
    ObjectPool* FindPool(const Engine::Object* prefab);
    // FindPool, else a new pool object named after the template with "Pool" appended, at
    // the world origin under the manager, auto-extending, registered under the template's
    // id. Null for a null template.
    ObjectPool* PoolForObject(const Engine::Template* prefab);
    // Forgets `pool` (its object stays); nothing for null.
    void RemoveObjectPool(ObjectPool* pool);

    // Every pool known, in the order found or made.
    const std::vector<Engine::Ref<ObjectPool>>& Pools() const { return pools; }

protected:
    // Registers the pools set up on the manager's object and its active descendants: one
    // without a template logs "Missing prefab in pool : ", a second one for a template logs
    // "Duplicate : "; both stay listed but unmapped.
    void Awake() override;

private:
    std::vector<Engine::Ref<ObjectPool>> pools;
    std::unordered_map<int, Engine::Ref<ObjectPool>> poolMap;
    Engine::Ref<Engine::Transform> poolObjectsRoot;
};
