#include "storage/storages/PlatformFileSystemStorage.h"

#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include "framework/host/CairnFoundation.h"
#include "storage/serialization/ObjectBsonSerializer.h"
#include "storage/storages/CommonFileSystemDataProvider.h"

namespace Cairn {

namespace {

constexpr const char* EXTENSION = "bson";

// The path with its extension replaced by, or completed with, `extension`: the part after
// the last '.' of the last path segment is the extension.
std::string ChangeExtension(const std::string& path, const char* extension) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
    return stem + "." + extension;
}

std::string FolderOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

[[noreturn]] void UnsupportedBackupMode(BackupMode mode) {
    throw NotSupportedException(Engine::Format("Backup mode '{0}' is not supported", static_cast<int>(mode)));
}

// Makes the folder's entries durable when the provider has folders; throws IOException.
void SyncFolder(IFileSystemDataProvider& provider, const std::string& path) {
    if (auto* folders = dynamic_cast<IHierarhicalFileSystemDataProvider*>(&provider)) folders->SyncDirectory(FolderOf(path));
}

// Removes a leftover temporary replica after a failed save; a failure here changes nothing.
void DropQuietly(IFileSystemDataProvider& provider, const std::string& path) {
    try {
        provider.DeleteFile(path);
    } catch (const std::exception&) {
    }
}

// Moves a replica that does not read back out of the way instead of deleting it or writing
// over it; throws IOException when it cannot be moved (the save then stops there).
void SetAside(const std::string& path) {
    const std::optional<std::string> moved = Engine::Files::SetAside(path);
    if (!moved) throw IOException("Could not set the unreadable file " + path + " aside: " + Engine::Files::LastError());
    Engine::Debug::LogWarningFormat("Set the unreadable file {0} aside as {1}", path, *moved);
}

} // namespace

std::string PlatformFileSystemStorage::GetPath(const PlatformFileSystemStorageFileDefinition& definition) {
    std::string joined;
    switch (definition.Scope) {
    case FileSystemStorageScope::None: joined = definition.Path; break;
    case FileSystemStorageScope::External:
        joined = (std::filesystem::path(CairnFoundation::Instance()->ExternalStoragePath()) / definition.Path).string();
        break;
    case FileSystemStorageScope::Internal:
    case FileSystemStorageScope::Native:
    default:
        joined = (std::filesystem::path(CairnFoundation::Instance()->InternalStoragePath()) / definition.Path).string();
        break;
    }
    return ChangeExtension(joined, EXTENSION);
}

std::string PlatformFileSystemStorage::GetPath(const PlatformFileSystemStorageFileDefinition& definition,
                                               FileReplicaType replicaType) {
    const char* suffix = nullptr;
    switch (replicaType) {
    case FileReplicaType::Current: return GetPath(definition);
    case FileReplicaType::Backup: suffix = "bak"; break;
    case FileReplicaType::Temp: suffix = "tmp"; break;
    default:
        throw NotSupportedException(
            Engine::Format("file replica type '{0}' is not supported", static_cast<int>(replicaType)));
    }
    const std::filesystem::path current(GetPath(definition));
    const std::filesystem::path folder = current.parent_path();
    const std::string stem = (folder / current.stem()).string();
    return Engine::Format("{0}_{1}{2}", stem, suffix, current.extension().string());
}

const DataType* PlatformFileSystemStorage::GetDataType(const PlatformFileSystemStorageFileDefinition& definition) {
    return definition.DataType;
}

std::unique_ptr<ISerializer> PlatformFileSystemStorage::GetSerializer(const PlatformFileSystemStorageFileDefinition&) {
    return std::make_unique<ObjectBsonSerializer>();
}

std::unique_ptr<IFileSystemDataProvider> PlatformFileSystemStorage::GetDataProvider(
    const PlatformFileSystemStorageFileDefinition&) {
    return std::make_unique<CommonFileSystemDataProvider>();
}

const PlatformFileSystemStorageFileDefinition* PlatformFileSystemStorage::Checked(const IStorageFileDefinition& definition) {
    const PlatformFileSystemStorageFileDefinition* typed = RetriveFileDefinition(definition, false);
    if (typed && typed->BackupMode != BackupMode::Disabled && typed->BackupMode != BackupMode::KeepPreviousCopy) {
        UnsupportedBackupMode(typed->BackupMode);
    }
    return typed;
}

bool PlatformFileSystemStorage::Exists(const IStorageFileDefinition& definition) {
    const PlatformFileSystemStorageFileDefinition* typed = Checked(definition);
    if (!typed) return false;
    if (typed->BackupMode == BackupMode::Disabled) return Exists(definition, FileReplicaType::Current);
    return Exists(definition, FileReplicaType::Current) || Exists(definition, FileReplicaType::Backup);
}

bool PlatformFileSystemStorage::Delete(const IStorageFileDefinition& definition) {
    const PlatformFileSystemStorageFileDefinition* typed = Checked(definition);
    if (!typed) return false;
    if (typed->BackupMode == BackupMode::Disabled) return Delete(definition, FileReplicaType::Current);
    bool deleted = Delete(definition, FileReplicaType::Current);
    deleted = Delete(definition, FileReplicaType::Backup) && deleted;
    deleted = Delete(definition, FileReplicaType::Temp) && deleted;
    return deleted;
}

std::shared_ptr<ISerializableObject> PlatformFileSystemStorage::Load(const IStorageFileDefinition& definition) {
    const PlatformFileSystemStorageFileDefinition* typed = Checked(definition);
    if (!typed) return nullptr;
    std::shared_ptr<ISerializableObject> loaded = Load(definition, FileReplicaType::Current);
    if (!loaded && typed->BackupMode == BackupMode::KeepPreviousCopy) loaded = Load(definition, FileReplicaType::Backup);
    return loaded;
}

bool PlatformFileSystemStorage::Exists(const IStorageFileDefinition& definition, FileReplicaType replicaType) {
    const PlatformFileSystemStorageFileDefinition* typed = RetriveFileDefinition(definition, false);
    if (!typed) return false;
    return GetDataProvider(*typed)->FileExists(GetPath(*typed, replicaType));
}

bool PlatformFileSystemStorage::Delete(const IStorageFileDefinition& definition, FileReplicaType replicaType) {
    const PlatformFileSystemStorageFileDefinition* typed = RetriveFileDefinition(definition, false);
    if (!typed) return false;
    const std::string path = GetPath(*typed, replicaType);
    try {
        GetDataProvider(*typed)->DeleteFile(path);
        Forget(path);
        return true;
    } catch (const std::exception& failure) {
        StorageFileIO::LogFailure(Engine::Format("Failed to delete file {0}", path), failure);
        return false;
    }
}

std::shared_ptr<ISerializableObject> PlatformFileSystemStorage::Load(const IStorageFileDefinition& definition,
                                                                     FileReplicaType replicaType) {
    const PlatformFileSystemStorageFileDefinition* typed = RetriveFileDefinition(definition, false);
    if (!typed) return nullptr;
    std::unique_ptr<IFileSystemDataProvider> provider = RetriveDataProvider(*typed, false);
    const std::string path = GetPath(*typed, replicaType);
    std::shared_ptr<ISerializableObject> loaded = Load(*typed, provider.get(), path);
    if (loaded) Remember(path, true);
    else if (provider && provider->FileExists(path)) Remember(path, false);
    return loaded;
}

bool PlatformFileSystemStorage::Save(const IStorageFileDefinition& definition, const ISerializableObject& data) {
    const PlatformFileSystemStorageFileDefinition* typed = Checked(definition);
    if (!typed) return false;
    if (typed->BackupMode == BackupMode::Disabled) return SaveReplacing(*typed, data);
    return SaveKeepingPreviousCopy(*typed, data);
}

void PlatformFileSystemStorage::Remember(const std::string& path, bool readable) {
    if (readable) _failedReads.erase(path);
    else _failedReads.insert(path);
}

void PlatformFileSystemStorage::Forget(const std::string& path) { _failedReads.erase(path); }

void PlatformFileSystemStorage::SetAsideUnreadable(const std::string& path) {
    SetAside(path);
    Forget(path);
}

bool PlatformFileSystemStorage::ReadsBack(const PlatformFileSystemStorageFileDefinition& definition,
                                          IFileSystemDataProvider& provider, const std::string& path) {
    // A replica that failed to load may read now (the medium refused it once), but the game
    // went on without its contents: it is kept aside, not rotated out by the new version.
    if (_failedReads.contains(path)) return false;
    // Whatever this run read or wrote earlier, the file may have been damaged from outside
    // since: it is judged by what is on the medium now.
    std::unique_ptr<ISerializer> serializer = GetSerializer(definition);
    const DataType* type = GetDataType(definition);
    if (!serializer || !type) return true; // nothing to judge the bytes by: left as they are
    bool mediumFailed = false;
    if (StorageFileIO::ReadBack(provider, *serializer, *type, path, mediumFailed)) return true;
    if (mediumFailed) throw IOException("Could not read " + path + " back to check it");
    return false;
}

bool PlatformFileSystemStorage::SaveKeepingPreviousCopy(const PlatformFileSystemStorageFileDefinition& definition,
                                                        const ISerializableObject& data) {
    std::unique_ptr<IFileSystemDataProvider> provider = RetriveDataProvider(definition, false);
    std::unique_ptr<ISerializer> serializer = GetSerializer(definition);
    if (!provider || !serializer) return false;
    const std::string current = GetPath(definition, FileReplicaType::Current);
    const std::string temp = GetPath(definition, FileReplicaType::Temp);
    const std::string backup = GetPath(definition, FileReplicaType::Backup);

    // The new version is complete and on the medium before anything else is touched.
    if (!StorageFileIO::Write(*provider, *serializer, temp, data, true)) {
        DropQuietly(*provider, temp);
        return false;
    }
    try {
        // Without a readable current replica the backup holds the newest complete version
        // (an earlier save stopped between its two moves, or the current one was damaged
        // from outside): it stays until a new current one is in place, and a damaged
        // current one is set aside rather than rotated over it.
        if (provider->FileExists(current)) {
            if (ReadsBack(definition, *provider, current)) {
                if (_failedReads.contains(backup) && provider->FileExists(backup)) SetAsideUnreadable(backup);
                else provider->DeleteFile(backup);
                Forget(backup);
                provider->MoveFile(current, backup);
                Forget(current);
                Remember(backup, true);
            } else {
                SetAsideUnreadable(current);
            }
            SyncFolder(*provider, current);
        }
        provider->MoveFile(temp, current);
        Remember(current, true);
        SyncFolder(*provider, current);
        return true;
    } catch (const std::exception& failure) {
        StorageFileIO::LogFailure(Engine::Format("Failed to save file {0}", current), failure);
        return false;
    }
}

bool PlatformFileSystemStorage::SaveReplacing(const PlatformFileSystemStorageFileDefinition& definition,
                                              const ISerializableObject& data) {
    std::unique_ptr<IFileSystemDataProvider> provider = RetriveDataProvider(definition, false);
    std::unique_ptr<ISerializer> serializer = GetSerializer(definition);
    if (!provider || !serializer) return false;
    const std::string current = GetPath(definition, FileReplicaType::Current);
    const std::string temp = GetPath(definition, FileReplicaType::Temp);
    // Without a backup the one version must never be torn: write beside it, then swap atomically.
    if (!StorageFileIO::Write(*provider, *serializer, temp, data, true)) {
        DropQuietly(*provider, temp);
        return false;
    }
    try {
        if (provider->FileExists(current) && !ReadsBack(definition, *provider, current)) SetAsideUnreadable(current);
        auto* folders = dynamic_cast<IHierarhicalFileSystemDataProvider*>(provider.get());
        if (folders) folders->ReplaceFile(temp, current);
        else {
            provider->DeleteFile(current);
            provider->MoveFile(temp, current);
        }
        Remember(current, true);
        SyncFolder(*provider, current);
        return true;
    } catch (const std::exception& failure) {
        StorageFileIO::LogFailure(Engine::Format("Failed to save file {0}", current), failure);
        DropQuietly(*provider, temp);
        return false;
    }
}

} // namespace Cairn
