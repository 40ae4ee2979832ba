#include "common/pools/ObjectPoolHelper.h"

#include "common/pools/ObjectPool.h"
#include "common/pools/PoolManager.h"
#include "common/pools/PoolableObjectInfo.h"
#include "engine/runtime/Runtime.h"

void ObjectPoolHelper::ReturnToPool(Engine::GameObject* t) {
    if (!t) return;
    if (auto* info = t->GetComponent<PoolableObjectInfo>())
        info->ReturnToPool();
    else
        Engine::Object::Destroy(t);
}

Engine::GameObject* ObjectPoolHelper::Clone(const Engine::Template* t, bool autocreatepool,
                                            const std::function<void(Engine::GameObject*)>& preAction) {
    if (!t) return nullptr;
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    const bool playing = runtime && !runtime->IsQuitting();
    if (playing && autocreatepool)
        if (PoolManager* manager = PoolManager::Instance())
            if (ObjectPool* pool = manager->PoolForObject(t))
                if (Engine::GameObject* copy = pool->Pop(preAction)) return copy;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(t);
    copy->SetName(t->Name());
    return copy;
}

Engine::GameObject* ObjectPoolHelper::Clone(Engine::GameObject* t, const std::function<void(Engine::GameObject*)>& preAction) {
    if (!t) return nullptr;
    auto* info = t->GetComponent<PoolableObjectInfo>();
    ObjectPool* pool = info ? info->GetPool() : nullptr;
    return pool ? pool->Pop(preAction) : nullptr;
}
