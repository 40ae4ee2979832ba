/*
 * Turns a path, data type, scope and backup mode into a checked definition, so that a half-valid
 * one never exists: a failed check throws out of the constructor.
 */
#include "storage/storages/PlatformFileSystemStorageFileDefinition.h"

#include "engine/core/Log.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

PlatformFileSystemStorageFileDefinition::PlatformFileSystemStorageFileDefinition(std::string path,
                                                                                 const Cairn::DataType* dataType,
                                                                                 FileSystemStorageScope scope,
                                                                                 Cairn::BackupMode backupMode)
    : Path(std::move(path)), Scope(scope), BackupMode(backupMode), DataType(dataType) {
    // The checks read the members and not the parameters: `path` has been moved from by now, so
    // testing it would say nothing about the stored value.
    if (Path.empty()) throw ArgumentException("Argument 'path' cannot be null or empty", "path");
    if (!DataType) throw ArgumentException("Value cannot be null.", "dataType");
    if (Scope == FileSystemStorageScope::None) {
        Engine::Debug::LogWarningFormat(
            "A scope is not specified for the file '{0}'. You have to specify it for multi-platform support.", Path);
    }
}

} // namespace Cairn
