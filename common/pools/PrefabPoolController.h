// A component that owns one PrefabPool of its items: made by Init (when the component wakes,
// unless told otherwise) with an initial stock, and hooks a derived controller can override.
#pragma once

#include <memory>

#include "common/helpers/TypeNames.h"
#include "common/pools/PrefabPool.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Cairn::Collections::Pools {

// Owns the pool of TItem copies of one template. The settings are protected fields a derived
// controller fills before it wakes (in its constructor, or in a template's builder).
template <class TItem>
class PrefabPoolController : public Engine::MonoBehaviour {
public:
    bool Initialized() const { return _itemsPool != nullptr; }

    // Makes the pool from the settings, routes its events (all but OnBeforeDestroy) to the
    // hooks, makes the initial copies and calls onInit. Nothing once initialised.
    void Init() {
        if (Initialized()) return;
        _itemsPool = std::make_unique<PrefabPool<TItem>>(_itemPrefab.Get(), _itemsContainer.Get(), _changeActive, _changeLayer,
                                                         _additionalCapacity);
        using Handler = typename Engine::Event<TItem*>::DelegateType;
        _itemsPool->OnCreate += Handler(this, &PrefabPoolController::onCreate);
        _itemsPool->OnAfterTake += Handler(this, &PrefabPoolController::onAfterTake);
        _itemsPool->OnBeforeRelease += Handler(this, &PrefabPoolController::onBeforeRelease);
        _itemsPool->OnAfterRelease += Handler(this, &PrefabPoolController::onAfterRelease);
        _itemsPool->IncreaseCapacity(_initialCapacity);
        onInit();
    }

    // Forwarded to the pool. Before Init they log an error and answer null or do nothing.
    void IncreaseCapacity(int size) {
        if (RequirePool("IncreaseCapacity")) _itemsPool->IncreaseCapacity(size);
    }
    TItem* TakeItem() { return RequirePool("TakeItem") ? _itemsPool->TakeItem() : nullptr; }
    void ReleaseItem(TItem* item) {
        if (RequirePool("ReleaseItem")) _itemsPool->ReleaseItem(item);
    }
    void Clear() {
        if (RequirePool("Clear")) _itemsPool->Clear();
    }

protected:
    void Awake() override {
        if (_initOnAwake) Init();
    }
    virtual void onInit() {}
    virtual void onCreate(TItem* item) {}
    virtual void onAfterTake(TItem* item) {}
    virtual void onBeforeRelease(TItem* item) {}
    virtual void onAfterRelease(TItem* item) {}

    Engine::Ref<const Engine::Template> _itemPrefab;
    Engine::Ref<Engine::GameObject> _itemsContainer;
    int _initialCapacity = 1;
    int _additionalCapacity = 1;
    bool _changeActive = true;
    bool _changeLayer = true;
    bool _initOnAwake = true;
    std::unique_ptr<PrefabPool<TItem>> _itemsPool;

private:
    bool RequirePool(const char* operation) const {
        if (_itemsPool) return true;
        Engine::Debug::LogError(Engine::Format("PrefabPoolController<{0}>.{1}() - Init has not run", TypeNames::ShortName<TItem>(),
                                               operation));
        return false;
    }
};

} // namespace Cairn::Collections::Pools
