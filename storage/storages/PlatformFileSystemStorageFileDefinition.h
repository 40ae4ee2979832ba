// The definition of a file of the platform file-system storage: its path (also its file
// id), the folder scope, the backup mode and the class the file holds.
#pragma once

#include <string>

#include "storage/serialization/DataType.h"
#include "storage/storages/FileSystemStorageTypes.h"
#include "storage/storages/IStorageFileDefinition.h"

namespace Cairn {

// A platform storage file; served by "PlatformFileSystem_StorageId".
class PlatformFileSystemStorageFileDefinition final : public IStorageFileDefinition {
public:
    static constexpr const char* STORAGE_ID = "PlatformFileSystem_StorageId";

    // Throws ArgumentException for an empty path ("path") or a missing data type
    // ("dataType"); scope None is accepted with a warning.
    PlatformFileSystemStorageFileDefinition(std::string path, const Cairn::DataType* dataType,
                                            FileSystemStorageScope scope, Cairn::BackupMode backupMode);

    std::string Path;
    FileSystemStorageScope Scope;
    Cairn::BackupMode BackupMode;
    const Cairn::DataType* DataType;

    const std::string& FileId() const override { return Path; }
    const std::string& StorageId() const override { return _storageId; }

private:
    std::string _storageId = STORAGE_ID;
};

} // namespace Cairn
