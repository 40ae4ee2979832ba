/*
 * Keeps entries in a vector in insertion order and finds them by key, first by scanning, then
 * through a hash table of entry positions once the map outgrows LINEAR_LIMIT. Lookups go through
 * IndexOf, which picks the method by whether _slots exists. Additions end in IndexLast, which
 * creates, grows or updates the table after the entry is in the vector. Since single keys are not
 * removed, stored positions stay valid until Clear.
 */
#include "storage/json/JsonOrderedMap.h"

#include <cstring>
#include <functional>
#include <tuple>
#include <utility>

#include "storage/json/JsonExceptions.h"

namespace Cairn::Json {

namespace {

std::size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Sizes and first characters settle most mismatches without a call to memcmp.
bool SameKey(const JsonKey& stored, std::string_view key) {
    const std::size_t size = key.size();
    if (stored.size() != size) return false;
    // Must come before the reads below: an empty key has no first character, and size - 1 would
    // wrap around.
    if (size == 0) return true;
    return stored[0] == key[0] && std::memcmp(stored.data() + 1, key.data() + 1, size - 1) == 0;
}

} // namespace

std::ptrdiff_t JsonOrderedMap::IndexOf(std::string_view key) const {
    if (!_slots) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (SameKey(_entries[i].first, key)) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    const std::uint32_t index = (*_slots)[ProbeSlot(key)];
    return index == EMPTY_SLOT ? -1 : static_cast<std::ptrdiff_t>(index);
}

// Needs _slots to exist. The loop ends because IndexLast leaves at least half the slots empty.
std::size_t JsonOrderedMap::ProbeSlot(std::string_view key) const {
    const std::vector<std::uint32_t>& slots = *_slots;
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = HashKey(key) & mask;
    for (;;) {
        const std::uint32_t index = slots[slot];
        if (index == EMPTY_SLOT || SameKey(_entries[index].first, key)) return slot;
        slot = (slot + 1) & mask;
    }
}

const JsonNodePtr* JsonOrderedMap::Find(std::string_view key) const {
    const std::ptrdiff_t index = IndexOf(key);
    return index < 0 ? nullptr : &_entries[static_cast<std::size_t>(index)].second;
}

JsonNodePtr* JsonOrderedMap::Find(std::string_view key) {
    const std::ptrdiff_t index = IndexOf(key);
    return index < 0 ? nullptr : &_entries[static_cast<std::size_t>(index)].second;
}

void JsonOrderedMap::Add(std::string key, JsonNodePtr node) {
    if (IndexOf(key) >= 0) throw DuplicateKeyException(key);
    Append(MakeKey(key), std::move(node));
}

void JsonOrderedMap::Set(std::string_view key, JsonNodePtr node) {
    const std::ptrdiff_t index = IndexOf(key);
    if (index >= 0) {
        _entries[static_cast<std::size_t>(index)].second = std::move(node);
        return;
    }
    Append(MakeKey(key), std::move(node));
}

void JsonOrderedMap::Clear() {
    _entries.clear();
    // The old positions would point past the emptied vector; without a table the map scans again.
    _slots.reset();
}

void JsonOrderedMap::Emplace(std::string_view key, JsonNodePtr&& node) {
    // The check precedes the move, so on a duplicate the caller still holds its node.
    if (IndexOf(key) >= 0) throw DuplicateKeyException(std::string(key));
    Append(MakeKey(key), std::move(node));
}

void JsonOrderedMap::Append(JsonKey&& key, JsonNodePtr&& node) {
    _entries.emplace_back(std::move(key), std::move(node));
    IndexLast();
}

void JsonOrderedMap::IndexLast() {
    const std::size_t count = _entries.size();
    if (!_slots) {
        // The 13th entry builds the table, covering the earlier twelve as well.
        if (count > LINEAR_LIMIT) Rehash(64);
        return;
    }
    // Keep the load at or below one half so probe runs stay short.
    if (count * 2 > _slots->size()) {
        // With 64 slots, the 33rd entry gives 66 > 64 and doubles them to 128; Rehash also places
        // the new entry.
        Rehash(_slots->size() * 2);
        return;
    }
    (*_slots)[ProbeSlot(_entries.back().first)] = static_cast<std::uint32_t>(count - 1);
}

// slotCount must be a power of two, so that slotCount - 1 works as a mask. Keys are already
// distinct, so probing looks for an empty slot without comparing them.
void JsonOrderedMap::Rehash(std::size_t slotCount) {
    if (!_slots) _slots = std::make_unique<std::vector<std::uint32_t>>();
    std::vector<std::uint32_t>& slots = *_slots;
    slots.assign(slotCount, EMPTY_SLOT);
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::size_t slot = HashKey(_entries[i].first) & mask;
        while (slots[slot] != EMPTY_SLOT) slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::uint32_t>(i);
    }
}

} // namespace Cairn::Json
