// Keyed pool controllers whose templates come from a plain list: each template's key is the
// one its item gives itself (ICollectionKeyProvider), the first template of a key wins, and
// every key gets the same default stock.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "common/helpers/ICollectionKeyProvider.h"
#include "common/helpers/TypeNames.h"
#include "common/pools/MultitypedPrefabPoolController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Cairn::Collections::Pools {

namespace detail {

// Builds a dormant copy of `prefab` (under an inactive holder, so none of its components
// wakes), hands its root's TItem to `read` (null when the root has none) and destroys the
// copy before returning. This is how a template's item is read without using the template.
template <class TItem, class F>
void ReadDormantItem(const Engine::Template* prefab, F&& read) {
    Engine::GameObject* holder = Engine::GameObject::Create("PoolKeyProbe");
    holder->SetActive(false);
    try {
        Engine::GameObject* copy = Engine::GameObject::Instantiate(prefab, holder->GetTransform(), false);
        read(copy ? copy->GetComponent<TItem>() : nullptr);
    } catch (...) {
        Engine::Object::DestroyImmediate(holder);
        throw;
    }
    Engine::Object::DestroyImmediate(holder);
}

// The template map of a list, keyed by `keyOf` applied to each template's item; null or
// itemless templates and later templates of a key are logged and skipped.
template <class TItem, class TKey, class KeyOf>
std::map<TKey, Engine::Ref<const Engine::Template>> CreatePrefabsDic(const std::vector<Engine::Ref<const Engine::Template>>& prefabs,
                                                                     KeyOf keyOf) {
    std::map<TKey, Engine::Ref<const Engine::Template>> map;
    const std::string itemName = TypeNames::ShortName<TItem>();
    for (const auto& prefab : prefabs) {
        std::optional<TKey> key;
        if (prefab) ReadDormantItem<TItem>(prefab.Get(), [&](TItem* item) {
            if (item) key = keyOf(*item);
        });
        if (!key) {
            Engine::Debug::LogError(
                Engine::Format("Warning! SimpleMultitypedListInitPoolController<{0}>.createPrefabsDic() - NULL prefab", itemName));
            continue;
        }
        if (map.count(*key)) {
            Engine::Debug::LogError(Engine::Format(
                "Warning! SimpleMultitypedListInitPoolController<{0}>.createPrefabsDic() - dublicate prafab with key '{1}", itemName,
                KeyText(*key)));
            continue;
        }
        map.emplace(*key, prefab);
    }
    return map;
}

} // namespace detail

// Keyed by the items' own CollectionKey. TItem is a component that is also an
// ICollectionKeyProvider<TKey>.
template <class TItem, class TKey>
class MultitypedListInitPrefabPoolController : public MultitypedPrefabPoolController<TItem, TKey> {
    static_assert(std::is_base_of_v<ICollectionKeyProvider<TKey>, TItem>, "pooled items must give their own key");

public:
    using typename MultitypedPrefabPoolController<TItem, TKey>::PrefabsMap;
    using MultitypedPrefabPoolController<TItem, TKey>::ReleaseItem;

    // Parks `item` under its own key.
    void ReleaseItem(TItem* item) {
        if (item) ReleaseItem(item->CollectionKey(), item);
    }

protected:
    // Built from _prefabs on first use and kept: later changes of the list are not seen.
    const PrefabsMap* getPoolsPrefabs() override {
        if (!_prefabsDic)
            _prefabsDic = detail::CreatePrefabsDic<TItem, TKey>(_prefabs, [](const TItem& item) { return item.CollectionKey(); });
        return &*_prefabsDic;
    }
    int getPullInitialCapacity(const TKey&) override { return _defaultInitialCapacity; }
    int getPullAdditionalCapacity(const TKey&) override { return _defaultAdditionalCapacity; }

    std::vector<Engine::Ref<const Engine::Template>> _prefabs;
    int _defaultInitialCapacity = 1;
    int _defaultAdditionalCapacity = 1;
    std::optional<PrefabsMap> _prefabsDic;
};

} // namespace Cairn::Collections::Pools
