// Keyed pool controllers whose key is the item's own run-time type: items are taken and
// released by their concrete type, and the list-initialised form keys each template by the
// type of its item.
#pragma once

#include <map>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/pools/MultitypedListInitPrefabPoolController.h"
#include "common/pools/MultitypedPrefabPoolController.h"

namespace Cairn::Collections::Pools {

// One pool per concrete item type.
template <class TItem>
class MultitypedSimplePrefabPoolController : public MultitypedPrefabPoolController<TItem, std::type_index> {
    using Base = MultitypedPrefabPoolController<TItem, std::type_index>;

public:
    using Base::ReleaseItem;
    using Base::TakeItem;

    // An item of the pool of TSlotImpl, as a TSlotImpl (null when it is not one).
    template <class TSlotImpl>
    TSlotImpl* TakeItem() {
        return dynamic_cast<TSlotImpl*>(Base::TakeItem(std::type_index(typeid(TSlotImpl))));
    }
    // Parks `slot` in the pool of its own run-time type; null is ignored.
    template <class TSlotImpl>
    void ReleaseItem(TSlotImpl* slot) {
        if (slot) Base::ReleaseItem(std::type_index(typeid(*slot)), slot);
    }
};

// The list-initialised form: each template is keyed by its item's run-time type.
template <class TItem>
class MultitypedSimpleListInitPrefabPoolController : public MultitypedSimplePrefabPoolController<TItem> {
    using Base = MultitypedPrefabPoolController<TItem, std::type_index>;

protected:
    // Built from _prefabs on first use and kept: later changes of the list are not seen.
    const typename Base::PrefabsMap* getPoolsPrefabs() override {
        if (!_prefabsDic)
            _prefabsDic = detail::CreatePrefabsDic<TItem, std::type_index>(
                _prefabs, [](const TItem& item) { return std::type_index(typeid(item)); });
        return &*_prefabsDic;
    }
    int getPullInitialCapacity(const std::type_index&) override { return _defaultInitialCapacity; }
    int getPullAdditionalCapacity(const std::type_index&) override { return _defaultAdditionalCapacity; }

    std::vector<Engine::Ref<const Engine::Template>> _prefabs;
    int _defaultInitialCapacity = 1;
    int _defaultAdditionalCapacity = 1;
    std::optional<typename Base::PrefabsMap> _prefabsDic;
};

} // namespace Cairn::Collections::Pools
