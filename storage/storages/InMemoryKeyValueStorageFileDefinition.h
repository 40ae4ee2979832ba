// The definition of a storage file kept as one entry of a key-value store: a key of the in-memory store, kept for the run only.
#pragma once

#include <string>

#include "storage/serialization/DataType.h"
#include "storage/storages/IStorageFileDefinition.h"

namespace Cairn {

// A key-value storage file; served by "InMemoryKeyValue_StorageId".
class InMemoryKeyValueStorageFileDefinition final : public IStorageFileDefinition {
public:
    static constexpr const char* STORAGE_ID = "InMemoryKeyValue_StorageId";

    // Throws ArgumentException for an empty key ("key") or a missing data type ("dataType").
    InMemoryKeyValueStorageFileDefinition(std::string key, const Cairn::DataType* dataType);

    std::string Key;
    const Cairn::DataType* DataType;

    const std::string& FileId() const override { return Key; }
    const std::string& StorageId() const override { return _storageId; }

private:
    std::string _storageId = STORAGE_ID;
};

} // namespace Cairn
