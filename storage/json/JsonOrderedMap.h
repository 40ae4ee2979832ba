// The entry map of a JsonObject: string keys compared exactly, entries kept in insertion
// order, a replaced value keeping its key's place, no removal of single keys. Small maps
// are searched linearly; larger ones grow a hash index of entry positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/json/JsonArena.h"
#include "storage/json/JsonKey.h"
#include "storage/json/JsonNode.h"

namespace Cairn::Json {

// Insertion-ordered map from key to child node (which may be an absent node).
class JsonOrderedMap {
public:
    using Entry = std::pair<JsonKey, JsonNodePtr>;
    using Entries = std::vector<Entry, JsonBufferAllocator<Entry>>;
    using const_iterator = Entries::const_iterator;

    // Maps up to this size have no hash index.
    static constexpr std::size_t LINEAR_LIMIT = 12;

    JsonOrderedMap() = default;
    // The map of an object the text reader places in `arena`; its entries start out there.
    explicit JsonOrderedMap(JsonArena* arena) : _entries(JsonBufferAllocator<Entry>(arena)) {}
    // Lives only inside its object, which keeps the arena of its entries alive.
    JsonOrderedMap(const JsonOrderedMap&) = delete;
    JsonOrderedMap& operator=(const JsonOrderedMap&) = delete;

    std::size_t Count() const { return _entries.size(); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    // The node slot under `key`, or null when the key is missing.
    const JsonNodePtr* Find(std::string_view key) const;
    JsonNodePtr* Find(std::string_view key);

    // Adds an entry at the end; DuplicateKeyException when the key is present.
    void Add(std::string key, JsonNodePtr node);
    // The same, with the key copied once straight into its entry.
    void Emplace(std::string_view key, JsonNodePtr&& node);
    // The same without looking the key up, for a caller that knows it is not present yet.
    // While the reader fills the map's arena, the key's text goes there too.
    void EmplaceNew(std::string_view key, JsonNodePtr&& node) {
        _entries.emplace_back(MakeKey(key), std::move(node));
        if (_slots || _entries.size() > LINEAR_LIMIT) IndexLast();
    }
    // Replaces the node under an existing key in place, else adds at the end.
    void Set(std::string_view key, JsonNodePtr node);
    void Clear();
    void Reserve(std::size_t count) { _entries.reserve(count); }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const Entry& operator[](std::size_t index) const { return _entries[index]; }

private:
    static constexpr std::uint32_t EMPTY_SLOT = 0xFFFFFFFFu;

    // Position of the entry under `key`, or -1.
    std::ptrdiff_t IndexOf(std::string_view key) const;
    // The slot holding `key`'s position, or the empty slot where it would go.
    std::size_t ProbeSlot(std::string_view key) const;
    void Append(JsonKey&& key, JsonNodePtr&& node);
    // `key` as an entry key: in the arena while the reader fills it, else on the heap.
    JsonKey MakeKey(std::string_view key) const {
        JsonArena* arena = _entries.get_allocator().Arena();
        return arena && arena->IsFilling() ? JsonKey(key, arena) : JsonKey(key);
    }
    // Indexes the entry just appended.
    void IndexLast();
    void Rehash(std::size_t slotCount);

    Entries _entries;
    // Open-addressed positions into _entries; none while the map is small (most maps
    // are, so the map itself stays small).
    std::unique_ptr<std::vector<std::uint32_t>> _slots;
};

} // namespace Cairn::Json
