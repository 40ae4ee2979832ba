/*
 * Keeps the entries in a map that Set fills or overwrites and the other calls look up or erase.
 */
#include "storage/storages/InMemoryKeyValueDataProvider.h"

#include <stdexcept>

namespace Cairn {

bool InMemoryKeyValueDataProvider::ContainsKey(const std::string& key) { return _entries.contains(key); }

bool InMemoryKeyValueDataProvider::Remove(const std::string& key) { return _entries.erase(key) > 0; }

bool InMemoryKeyValueDataProvider::TryGetValue(const std::string& key, std::string& value) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return false;
    // Written only on a hit; after a miss the caller's `value` is unchanged.
    value = found->second;
    return true;
}

// Unlike TryGetValue, treats a missing key as an error, so callers unsure of the key should use
// that instead.
std::string InMemoryKeyValueDataProvider::Get(const std::string& key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
    return found->second;
}

void InMemoryKeyValueDataProvider::Set(const std::string& key, const std::string& value) { _entries[key] = value; }

} // namespace Cairn
