#include "common/pools/PoolableObjectInfo.h"

#include "common/pools/ObjectPool.h"
#include "engine/scene/GameObject.h"

Engine::Transform* PoolableObjectInfo::CachedTransform() {
    if (!_cachedTransform) _cachedTransform = GetTransform();
    return _cachedTransform.Get();
}

void PoolableObjectInfo::ReturnToPool() {
    if (ObjectPool* pool = poolReference.Get()) {
        if (!inPool) pool->Push(GetGameObject());
        return;
    }
    if (poolReference.IsDestroyed()) Engine::Object::Destroy(GetGameObject());
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

void PoolableObjectInfo::CheckPool() {}
