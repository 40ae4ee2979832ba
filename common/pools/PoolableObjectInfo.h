// The component on every copy an ObjectPool makes: which pool the copy belongs to and
// whether it is parked, and the way back into that pool.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class ObjectPool;

// Links a pooled copy to its pool.
class PoolableObjectInfo : public Engine::MonoBehaviour {
public:
    // The owning pool.
    Engine::Ref<ObjectPool> poolReference;
    // True while the copy is parked.
    bool inPool = false;

    // Settings of recycling by distance and by lifetime; kept for the templates that set
    // them, read by nothing here.
    float distanceToPutToPoolX = 0.0f;
    float distanceToPutToPoolRightX = 0.0f;
    float distanceToPutToPoolY = 0.0f;
    float distanceToPutToPoolZ = -30.0f;
    bool checkX = true;
    bool checkRightX = true;
    bool checkY = true;
    bool checkZ = true;
    bool isDisappearDistanceZFixed = false;
    bool checkLifeTime = false;
    float lifeTime = 0.0f;
    float lifeTimeCounter = 0.0f;

    // The own transform, fetched on first use.
    Engine::Transform* CachedTransform();

    // Parks the own object in its pool unless it is parked already or has no pool. A copy
    // whose pool has been destroyed since (with its manager, say) can never be parked again
    // and is destroyed instead, so it does not linger handed out for ever.
    void ReturnToPool();
    // CheckPool, then the pool.
    ObjectPool* GetPool();
    // Keeps the pool reference. Only a pool makes copies (the engine cannot copy a live
    // object), so an object that no pool made has none to find and keeps none.
    void CheckPool();

private:
    Engine::Ref<Engine::Transform> _cachedTransform;
};
