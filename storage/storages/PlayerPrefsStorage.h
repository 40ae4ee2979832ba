// Storage files kept as JSON text in the engine's preferences, one preference key each. Values reach the disk when the preferences are saved.
#pragma once

#include "storage/storages/CommonKeyValueStorage.h"
#include "storage/storages/PlayerPrefsStorageFileDefinition.h"

namespace Cairn {

// The storage "PlayerPrefs_StorageId": a new ObjectJsonSerializer per call, one PlayerPrefsDataProvider.
class PlayerPrefsStorage final : public CommonKeyValueStorage<PlayerPrefsStorageFileDefinition> {
public:
    static constexpr const char* ID = "PlayerPrefs_StorageId";

    const std::string& Id() const override { return _id; }
    std::string GetKey(const PlayerPrefsStorageFileDefinition& definition) override { return definition.PlayerPrefsKey; }
    const DataType* GetDataType(const PlayerPrefsStorageFileDefinition& definition) override { return definition.DataType; }
    std::unique_ptr<ISerializer> GetSerializer() override;
    std::unique_ptr<IKeyValueDataProvider> GetDataProvider() override;

private:
    std::string _id = ID;
};

} // namespace Cairn
