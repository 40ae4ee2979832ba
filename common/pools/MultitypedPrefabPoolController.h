// A component that owns one PrefabPool per key: the derived controller names the templates
// (a map from key to template) and the stock of each pool; items are taken and released by
// key, and every pool event reaches the hooks with its key.
#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "common/helpers/TypeNames.h"
#include "common/pools/PrefabPool.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Cairn::Collections::Pools {

namespace detail {

// A key's text in the controllers' messages: numbers and strings as formatted, enumerations
// by their number, types by their dotted full name.
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_same_v<TKey, std::type_index>) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(key.name(), nullptr, nullptr, &status), std::free);
        std::string text = status == 0 && name ? std::string(name.get()) : std::string(key.name());
        for (std::size_t at = text.find("::"); at != std::string::npos; at = text.find("::", at + 1)) text.replace(at, 2, ".");
        return text;
    } else if constexpr (std::is_enum_v<TKey>) {
        return Engine::Format("{0}", static_cast<std::underlying_type_t<TKey>>(key));
    } else {
        return Engine::Format("{0}", key);
    }
}

} // namespace detail

// Owns one pool of TItem copies per key. Keys need an ordering (std::map).
template <class TItem, class TKey>
class MultitypedPrefabPoolController : public Engine::MonoBehaviour {
public:
    using PrefabsMap = std::map<TKey, Engine::Ref<const Engine::Template>>;

    // True while the pools exist (from Init to Clear).
    bool Initialized() const { return _poolsDic.has_value(); }

    // Makes one pool per key of getPoolsPrefabs, each with the key's stock, then calls
    // onInit. Nothing once initialised. A missing or empty map logs
    // "Error! MultitypedPrefabPoolController.Init() - pools prefabs dictionary is empty" and
    // leaves the controller uninitialised; a key without a template is logged and skipped.
    void Init() {
        if (Initialized()) return;
        const PrefabsMap* prefabs = getPoolsPrefabs();
        if (!prefabs || prefabs->empty()) {
            Engine::Debug::LogError("Error! MultitypedPrefabPoolController.Init() - pools prefabs dictionary is empty");
            return;
        }
        _poolsDic.emplace();
        for (const auto& [key, prefab] : *prefabs) {
            if (!prefab) {
                Engine::Debug::LogError("Error! MultitypedPrefabPoolController.Init() - NULL prefab with key = " + detail::KeyText(key));
                continue;
            }
            (*_poolsDic)[key] = createPool(key, prefab.Get(), getPullInitialCapacity(key), getPullAdditionalCapacity(key));
        }
        onInit();
    }

    // Brings the pools in line with a fresh getPoolsPrefabs: pools of keys no longer there are
    // cleared (their parked copies destroyed) and dropped, keys new to it get a pool; the
    // other pools keep their copies. Then onReInit.
    void ReInit() {
        if (!Initialized()) {
            Engine::Debug::LogError(Engine::Format("Error! MultitypedPrefabPoolController.ReInit<{0}, {1}>() - pull is not initialized",
                                                   TypeNames::ShortName<TKey>(), TypeNames::ShortName<TItem>()));
            return;
        }
        const PrefabsMap* prefabs = getPoolsPrefabs();
        for (auto it = _poolsDic->begin(); it != _poolsDic->end();) {
            if (!prefabs || !prefabs->count(it->first)) {
                it->second->Clear();
                it = _poolsDic->erase(it);
            } else {
                ++it;
            }
        }
        if (prefabs) {
            for (const auto& [key, prefab] : *prefabs) {
                if (_poolsDic->count(key)) continue;
                if (!prefab) {
                    Engine::Debug::LogError(
                        "Error! MultitypedPrefabPoolController.ReInit() - invalid implimentation : NULL prefab with key = " +
                        detail::KeyText(key));
                    continue;
                }
                (*_poolsDic)[key] = createPool(key, prefab.Get(), getPullInitialCapacity(key), getPullAdditionalCapacity(key));
            }
        }
        onReInit();
    }

    // onBeforeClear, every pool cleared, then the pools dropped: uninitialised again. Items
    // taken out stay. Nothing when not initialised.
    void Clear() {
        if (!Initialized()) return;
        onBeforeClear();
        for (auto& entry : *_poolsDic) entry.second->Clear();
        _poolsDic.reset();
    }

    // An item of the key's pool; null with an error when not initialised or for a key
    // without a pool.
    TItem* TakeItem(const TKey& u) {
        PrefabPool<TItem>* pool = PoolFor(u, "TakeItem");
        return pool ? pool->TakeItem() : nullptr;
    }
    // Parks `item` in the key's pool; an error when not initialised or for a key without a
    // pool.
    void ReleaseItem(const TKey& u, TItem* item) {
        if (PrefabPool<TItem>* pool = PoolFor(u, "ReleaseItem")) pool->ReleaseItem(item);
    }

protected:
    void Awake() override {
        if (!Initialized() && _initOnAwake) Init();
    }

    // The templates by key; null or empty when there are none.
    virtual const PrefabsMap* getPoolsPrefabs() = 0;
    virtual int getPullInitialCapacity(const TKey& key) = 0;
    virtual int getPullAdditionalCapacity(const TKey& key) = 0;

    virtual void onInit() {}
    virtual void onReInit() {}
    virtual void onBeforeClear() {}
    virtual void onCreate(const TKey& key, TItem* item) {}
    virtual void onAfterTake(const TKey& key, TItem* item) {}
    virtual void onBeforeRelease(const TKey& key, TItem* item) {}
    // Puts the parked item back under the container at local position and rotation zero
    // (left where it is without a container).
    virtual void onAfterRelease(const TKey& key, TItem* item) {
        Engine::GameObject* container = _itemsContainer.Get();
        if (!container || !item) return;
        Engine::Transform* transform = item->GetTransform();
        transform->SetParent(container->GetTransform(), true);
        transform->SetLocalPositionAndRotation(Engine::Vector3(), Engine::Quaternion::Identity());
    }
    virtual void onBeforeDelete(const TKey& key, TItem* item) {}

    // A pool of `pefab` copies under the container whose events reach the hooks with `key`,
    // stocked with `initialCapacity` copies.
    std::unique_ptr<PrefabPool<TItem>> createPool(const TKey& key, const Engine::Template* pefab, int initialCapacity,
                                                  int additionalCapacity) {
        auto pool = std::make_unique<PrefabPool<TItem>>(pefab, _itemsContainer.Get(), _changeActive, _changeLayer, additionalCapacity);
        pool->OnCreate += [this, key](TItem* item) { onCreate(key, item); };
        pool->OnAfterTake += [this, key](TItem* item) { onAfterTake(key, item); };
        pool->OnBeforeRelease += [this, key](TItem* item) { onBeforeRelease(key, item); };
        pool->OnAfterRelease += [this, key](TItem* item) { onAfterRelease(key, item); };
        pool->OnBeforeDestroy += [this, key](TItem* item) { onBeforeDelete(key, item); };
        pool->IncreaseCapacity(initialCapacity);
        return pool;
    }

    Engine::Ref<Engine::GameObject> _itemsContainer;
    bool _changeActive = true;
    bool _changeLayer = true;
    bool _initOnAwake = true;
    std::optional<std::map<TKey, std::unique_ptr<PrefabPool<TItem>>>> _poolsDic;

private:
    PrefabPool<TItem>* PoolFor(const TKey& key, const char* operation) {
        if (!Initialized()) {
            Engine::Debug::LogError(Engine::Format("Error! MultitypedPrefabPoolController.{0}<{1}, {2}>({3}) - pull is not initialized",
                                                   operation, TypeNames::ShortName<TKey>(), TypeNames::ShortName<TItem>(),
                                                   detail::KeyText(key)));
            return nullptr;
        }
        auto found = _poolsDic->find(key);
        if (found == _poolsDic->end()) {
            Engine::Debug::LogError(Engine::Format("Error! MultitypedPrefabPoolController.{0}<{1}, {2}>({3}) - unsupported key",
                                                   operation, TypeNames::ShortName<TKey>(), TypeNames::ShortName<TItem>(),
                                                   detail::KeyText(key)));
            return nullptr;
        }
        return found->second.get();
    }
};

} // namespace Cairn::Collections::Pools
