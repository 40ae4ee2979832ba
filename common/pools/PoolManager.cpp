#include "common/pools/PoolManager.h"

#include "common/helpers/CustomDebug.h"
#include "engine/scene/GameObject.h"

PoolManager* PoolManager::Instance() {
    if (PoolManager* existing = InstanceIfExist()) return existing;
    Engine::GameObject* go = Engine::GameObject::Create("PoolManager");
    Engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<PoolManager>();
}

Engine::Transform* PoolManager::PoolObjectsRoot() {
    if (Engine::Transform* root = poolObjectsRoot.Get(); root && !root->IsMarkedForDestroy()) return root;
    Engine::GameObject* go = Engine::GameObject::Create("PoolObjectsRoot");
    Engine::Object::DontDestroyOnLoad(go);
    poolObjectsRoot = go->GetTransform();
    return go->GetTransform();
}

ObjectPool* PoolManager::FindPool(const Engine::Object* prefab) {
    if (!prefab) return nullptr;
    auto found = poolMap.find(prefab->GetInstanceID());
    if (found == poolMap.end()) return nullptr;
    ObjectPool* pool = found->second.Get();
    return pool && !pool->IsMarkedForDestroy() ? pool : nullptr;
}

ObjectPool* PoolManager::PoolForObject(const Engine::Template* prefab) {
    if (!prefab) return nullptr;
    if (ObjectPool* existing = FindPool(prefab)) return existing;
    Engine::GameObject* go = Engine::GameObject::Create(prefab->Name() + "Pool");
    go->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    go->GetTransform()->SetParent(GetTransform(), true);
    auto* pool = go->AddComponent<ObjectPool>();
    pool->prefab = prefab;
    pool->autoExtend = true;
    pools.emplace_back(pool);
    poolMap[prefab->GetInstanceID()] = pool;
    return pool;
}

void PoolManager::RemoveObjectPool(ObjectPool* pool) {
    if (!pool) return;
    std::erase_if(pools, [pool](const Engine::Ref<ObjectPool>& entry) { return entry.Get() == pool; });
    if (const Engine::Template* prefab = pool->prefab.Get()) {
        auto found = poolMap.find(prefab->GetInstanceID());
        if (found != poolMap.end() && found->second.Get() == pool) poolMap.erase(found);
    }
}

void PoolManager::Awake() {
    SingletonSceneComponent<PoolManager>::Awake();
    for (ObjectPool* pool : GetComponentsInChildren<ObjectPool>()) pools.emplace_back(pool);
    for (const Engine::Ref<ObjectPool>& entry : pools) {
        ObjectPool* pool = entry.Get();
        if (!pool) continue;
        const Engine::Template* prefab = pool->prefab.Get();
        if (!prefab) {
            CustomDebug::LogError("Missing prefab in pool : " + pool->GetGameObject()->Name(), pool);
            continue;
        }
        if (FindPool(prefab)) {
            CustomDebug::LogError("Duplicate : " + prefab->Name(), pool);
            continue;
        }
        poolMap[prefab->GetInstanceID()] = pool;
    }
}
