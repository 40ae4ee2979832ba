// The framework's generic item pool: a last-in-first-out stack of parked items that grows by a
// fixed step when asked for an item while empty, with an event for every stage of an item's
// life (made, taken, released, destroyed). Derived pools say how items are made and destroyed.
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "common/helpers/TypeNames.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Cairn::Collections::Pools {

// A pool of T (usually a pointer to a component). Main thread only.
template <class T>
class Pool {
public:
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    Engine::Event<T> OnCreate;
    Engine::Event<T> OnAfterTake;
    Engine::Event<T> OnBeforeRelease;
    Engine::Event<T> OnAfterRelease;
    Engine::Event<T> OnBeforeDestroy;

    // Makes `size` items, each announced with onCreate and parked. An item that could not be
    // made (a null pointer) is not parked.
    void IncreaseCapacity(int size) {
        for (int i = 0; i < size; ++i) {
            T item = createItem();
            if constexpr (std::is_pointer_v<T>)
                if (!item) continue;
            onCreate(item);
            _items.push_back(item);
        }
    }

    // The item parked last, after growing by the additional capacity when none is parked;
    // announced with onAfterTake. When nothing can be made (an additional capacity of 0 or
    // less, or a failed creation) logs an error and answers an empty T.
    T TakeItem() {
        if (_items.empty()) IncreaseCapacity(_additionalCapacity);
        if (_items.empty()) {
            Engine::Debug::LogError(Engine::Format("Pool<{0}>.TakeItem() - no item to take and none could be made",
                                                   TypeNames::ShortName<std::remove_pointer_t<T>>()));
            return T{};
        }
        T item = _items.back();
        _items.pop_back();
        onAfterTake(item);
        return item;
    }

    // Parks `item` between onBeforeRelease and onAfterRelease; an item already parked (or a
    // null pointer) is ignored.
    void ReleaseItem(T item) {
        if constexpr (std::is_pointer_v<T>)
            if (!item) return;
        if (std::find(_items.begin(), _items.end(), item) != _items.end()) return;
        onBeforeRelease(item);
        _items.push_back(item);
        onAfterRelease(item);
    }

    // Destroys every parked item (onBeforeDestroy, then destroyItem), last parked first.
    // Items taken out are not touched.
    void Clear() {
        while (!_items.empty()) {
            T item = _items.back();
            _items.pop_back();
            onBeforeDestroy(item);
            destroyItem(item);
        }
    }

    // The number of parked items.
    int ParkedCount() const { return static_cast<int>(_items.size()); }

protected:
    explicit Pool(int additionalCapacity) : _additionalCapacity(additionalCapacity) {}

    virtual void onCreate(T item) { if (OnCreate.HasSubscribers()) OnCreate(item); }
    virtual void onAfterTake(T item) { if (OnAfterTake.HasSubscribers()) OnAfterTake(item); }
    virtual void onBeforeRelease(T item) { if (OnBeforeRelease.HasSubscribers()) OnBeforeRelease(item); }
    virtual void onAfterRelease(T item) { if (OnAfterRelease.HasSubscribers()) OnAfterRelease(item); }
    virtual void onBeforeDestroy(T item) { if (OnBeforeDestroy.HasSubscribers()) OnBeforeDestroy(item); }
    virtual T createItem() = 0;
    virtual void destroyItem(T item) = 0;

    std::vector<T> _items;
    int _additionalCapacity;
};

} // namespace Cairn::Collections::Pools
