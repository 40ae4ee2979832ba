// The storage of the game's storage files: one BSON file per definition under the app's
// internal (or external) storage folder, with a backup replica of the previous version and
// a temporary replica while a new one is written.
//
// A save never leaves less than one complete version readable: the new version is
// written to "<id>_tmp.bson" and synced; only then is the current version moved to
// "<id>_bak.bson" and the temporary one moved in, the folder synced after each move. A
// current replica about to be rotated or replaced is read back from the medium at that
// moment, whatever this run read or wrote before (the file may have been damaged from
// outside since); one that does not read, and any replica that failed to load earlier in
// this run, is set aside ("<file>.damaged", Engine::Files::SetAside) instead of
// being deleted or written over, so a damaged current replica never pushes out the backup. A
// crash or failure at any moment leaves the newest complete version or the one before it
// under the current or the backup name, and Load tries both in that order.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "storage/storages/CommonFileSystemStorage.h"
#include "storage/storages/PlatformFileSystemStorageFileDefinition.h"

namespace Cairn {

// Files of PlatformFileSystemStorageFileDefinition; remembers which replicas failed to load.
class PlatformFileSystemStorage final : public CommonFileSystemStorage<PlatformFileSystemStorageFileDefinition> {
public:
    static constexpr const char* ID = "PlatformFileSystem_StorageId";

    const std::string& Id() const override { return _id; }

    // The current replica: Path under the scope's folder, its extension replaced by (or
    // completed with) "bson". Scope None keeps Path as it is before the extension.
    std::string GetPath(const PlatformFileSystemStorageFileDefinition& definition) override;
    // One replica: the current path, or its folder and name followed by "_bak" or "_tmp" and
    // the extension. Throws NotSupportedException for another replica value.
    std::string GetPath(const PlatformFileSystemStorageFileDefinition& definition, FileReplicaType replicaType);
    const DataType* GetDataType(const PlatformFileSystemStorageFileDefinition& definition) override;
    // A new ObjectBsonSerializer.
    std::unique_ptr<ISerializer> GetSerializer(const PlatformFileSystemStorageFileDefinition& definition) override;
    // A new CommonFileSystemDataProvider.
    std::unique_ptr<IFileSystemDataProvider> GetDataProvider(const PlatformFileSystemStorageFileDefinition& definition) override;

    // KeepPreviousCopy: the current or else the backup replica exists. Disabled: the current.
    bool Exists(const IStorageFileDefinition& definition) override;
    // KeepPreviousCopy: deletes the current, backup and temporary replicas; Disabled: the
    // current one. True unless the medium refused a deletion (logged).
    bool Delete(const IStorageFileDefinition& definition) override;
    // KeepPreviousCopy: the current replica, or the backup when the current one is missing
    // or unreadable. Disabled: the current replica only. The temporary replica is never read.
    std::shared_ptr<ISerializableObject> Load(const IStorageFileDefinition& definition) override;
    // Writes a new version as the class comment says. False (logged) when the data cannot
    // be serialised or any step on the medium fails; the versions on disk are then those
    // before the save, or, when only the last folder sync failed, the new one in place.
    bool Save(const IStorageFileDefinition& definition, const ISerializableObject& data) override;

    // One replica only, whatever the backup mode.
    bool Exists(const IStorageFileDefinition& definition, FileReplicaType replicaType);
    bool Delete(const IStorageFileDefinition& definition, FileReplicaType replicaType);
    std::shared_ptr<ISerializableObject> Load(const IStorageFileDefinition& definition, FileReplicaType replicaType);

private:
    using CommonFileSystemStorage::Load;
    using CommonFileSystemStorage::Save;

    // The definition when it is a platform one with a backup mode this storage knows;
    // null (logged) for another kind; throws NotSupportedException for an unknown mode.
    const PlatformFileSystemStorageFileDefinition* Checked(const IStorageFileDefinition& definition);
    bool SaveKeepingPreviousCopy(const PlatformFileSystemStorageFileDefinition& definition, const ISerializableObject& data);
    bool SaveReplacing(const PlatformFileSystemStorageFileDefinition& definition, const ISerializableObject& data);
    // Whether the replica at `path` reads as an object now: false for one that failed to load
    // earlier in this run, else read back from the medium. Throws IOException when the medium
    // would not give its bytes (then nothing can be said and the save stops).
    bool ReadsBack(const PlatformFileSystemStorageFileDefinition& definition, IFileSystemDataProvider& provider,
                   const std::string& path);
    void Remember(const std::string& path, bool readable);
    void Forget(const std::string& path);
    // Files::SetAside, logged; throws IOException when the file cannot be moved.
    void SetAsideUnreadable(const std::string& path);

    std::string _id = ID;
    // Replicas that exist but failed to load; each is set aside before a save touches it.
    std::set<std::string> _failedReads;
};

} // namespace Cairn
