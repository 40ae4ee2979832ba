// The definition of a storage file kept as one entry of a key-value store: a preference key of the engine's preferences.
#pragma once

#include <string>

#include "storage/serialization/DataType.h"
#include "storage/storages/IStorageFileDefinition.h"

namespace Cairn {

// A key-value storage file; served by "PlayerPrefs_StorageId".
class PlayerPrefsStorageFileDefinition final : public IStorageFileDefinition {
public:
    static constexpr const char* STORAGE_ID = "PlayerPrefs_StorageId";

    // Throws ArgumentException for an empty key ("key") or a missing data type ("dataType").
    PlayerPrefsStorageFileDefinition(std::string key, const Cairn::DataType* dataType);

    std::string PlayerPrefsKey;
    const Cairn::DataType* DataType;

    const std::string& FileId() const override { return PlayerPrefsKey; }
    const std::string& StorageId() const override { return _storageId; }

private:
    std::string _storageId = STORAGE_ID;
};

} // namespace Cairn
