/*
 * Builds the definition of a preference entry and throws from the constructor when the key or the
 * data type is missing.
 */
#include "storage/storages/PlayerPrefsStorageFileDefinition.h"

#include "storage/storages/StorageExceptions.h"

namespace Cairn {

PlayerPrefsStorageFileDefinition::PlayerPrefsStorageFileDefinition(std::string key, const Cairn::DataType* dataType)
    : PlayerPrefsKey(std::move(key)), DataType(dataType) {
    // Tests the member because `key` was already moved into it.
    if (PlayerPrefsKey.empty()) throw ArgumentException("Argument 'key' cannot be null or empty", "key");
    if (!DataType) throw ArgumentException("Value cannot be null.", "dataType");
}

} // namespace Cairn
