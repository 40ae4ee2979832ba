// The default file id and definition of a data class: its class name followed by
// "_FileId", a BSON file with a backup replica in the internal storage folder.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "storage/serialization/DataType.h"
#include "storage/storages/PlatformFileSystemStorageFileDefinition.h"

namespace Cairn {

// Static helpers of the storage files.
class StorageFileUtils {
public:
    static constexpr const char* DefaultVersion = "default";

    // "{0}_FileId" with T's class name without namespace ("Player_FileId").
    template <class T>
    static std::string GenerateDefaultFileId() {
        return Engine::Format("{0}_FileId", DataType::Of<T>().Name());
    }

    template <class T>
    static std::shared_ptr<PlatformFileSystemStorageFileDefinition> GenerateDefaultFileDefinition() {
        return GenerateDefaultFileDefinition<T>(GenerateDefaultFileId<T>());
    }

    // A platform definition with path `fileId`, data type T, scope Native, KeepPreviousCopy.
    template <class T>
    static std::shared_ptr<PlatformFileSystemStorageFileDefinition> GenerateDefaultFileDefinition(const std::string& fileId) {
        return std::make_shared<PlatformFileSystemStorageFileDefinition>(fileId, &DataType::Of<T>(), FileSystemStorageScope::Native,
                                                                         BackupMode::KeepPreviousCopy);
    }
};

} // namespace Cairn
