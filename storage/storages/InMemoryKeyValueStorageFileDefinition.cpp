/*
 * Builds the definition, refusing an empty key or a null data type.
 */
#include "storage/storages/InMemoryKeyValueStorageFileDefinition.h"

#include "storage/storages/StorageExceptions.h"

namespace Cairn {

InMemoryKeyValueStorageFileDefinition::InMemoryKeyValueStorageFileDefinition(std::string key, const Cairn::DataType* dataType)
    : Key(std::move(key)), DataType(dataType) {
    // Tests the member, because the parameter `key` has already been moved from.
    if (Key.empty()) throw ArgumentException("Argument 'key' cannot be null or empty", "key");
    if (!DataType) throw ArgumentException("Value cannot be null.", "dataType");
}

} // namespace Cairn
