// The key an item gives itself, for collections that sort their items by key (the framework's
// keyed pools take each template's key from its item).
#pragma once

namespace Cairn::Collections {

// An item that knows its own key.
template <class TKey>
class ICollectionKeyProvider {
public:
    virtual ~ICollectionKeyProvider() = default;
    virtual TKey CollectionKey() const = 0;
};

} // namespace Cairn::Collections
