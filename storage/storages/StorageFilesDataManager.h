// The cache of loaded storage files: the data object of each file id, loaded once and kept,
// saved on request and, for every loaded file, whenever the foundation raises LatePause
// (at every pause and at quit).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "storage/storages/IStorageFileData.h"
#include "storage/storages/IStorageFileDefinition.h"

namespace Cairn {

class CairnFoundation;

// One per runtime (main thread only). The map owns the loaded objects; singletons and
// wrappers share them.
class StorageFilesDataManager {
public:
    using DefaultDataFactory = std::function<std::shared_ptr<IStorageFileData>()>;

    // Made on first use, which subscribes it to LatePause of CairnFoundation::Instance
    // (needs a running engine).
    static StorageFilesDataManager& Instance();
    ~StorageFilesDataManager();
    StorageFilesDataManager(const StorageFilesDataManager&) = delete;
    StorageFilesDataManager& operator=(const StorageFilesDataManager&) = delete;

    bool IsDataLoaded(const StorageFileDefinitionPtr& definition) const;
    bool IsDataLoaded(const std::string& fileId) const;

    // Registers the definition (without force) unless its file id is registered, then loads
    // by file id.
    bool LoadData(const StorageFileDefinitionPtr& definition, const DefaultDataFactory& defaultDataFunc, bool force = false);
    // False when the id is cached (without force) or not registered; else the file is read
    // (the factory's object when it gives none; a factory that yields none: false, nothing
    // cached) and cached under the id, replacing any cached object. Throws
    // InvalidCastException when the file holds an object that is not storage-file data.
    bool LoadData(const std::string& fileId, const DefaultDataFactory& defaultDataFunc, bool force = false);

    std::shared_ptr<IStorageFileData> GetData(const StorageFileDefinitionPtr& definition) const;
    std::shared_ptr<IStorageFileData> GetData(const std::string& fileId) const;
    // The cached object when it is a T, else none.
    template <class T>
    std::shared_ptr<T> GetData(const StorageFileDefinitionPtr& definition) const {
        return std::dynamic_pointer_cast<T>(GetData(definition));
    }
    template <class T>
    std::shared_ptr<T> GetData(const std::string& fileId) const {
        return std::dynamic_pointer_cast<T>(GetData(fileId));
    }

    // Forgets the cached object without writing it.
    bool UnloadData(const StorageFileDefinitionPtr& definition);
    bool UnloadData(const std::string& fileId);

    // Writes the cached object of the file; logs when it is not loaded or the save fails.
    void Save(const StorageFileDefinitionPtr& definition);
    void Save(const std::string& fileId);
    // Writes every cached file; a failure is logged and the others are still written.
    void SaveAll();

    // Empties the cache, then deletes every registered file and forgets the definitions.
    // Objects already handed out keep serving reads, but nothing of theirs is written again
    // this run: the path for deleting the player's personal data, where writing anything
    // back would restore what was just erased.
    void UnloadAndDeleteAllFiles();

    // The clear-data path at launch: the same wipe, after which every definition that was
    // registered is registered again, and every object that was cached is replaced by a
    // fresh object of its class reset to its defaults (what a start without files gives),
    // cached under its file id. Singletons and wrappers take the fresh objects at their next
    // use (ResetGeneration tells them), so no member of the old ones can reach a later save
    // (Save, LatePause), and saves write to disk again. Nothing is written here; the files
    // stay absent until the next save. A cached object with no registered definition is not
    // cached again (it could not be saved). If a reset throws, that object and the ones
    // after it are left uncached.
    void DeleteAllFilesAndResetData();
    // Counts the clear-data wipes of the current runtime: a holder that took its object at
    // another count asks the cache again.
    static std::uint64_t ResetGeneration();

private:
    StorageFilesDataManager();
    void OnLatePause();

    std::map<std::string, std::shared_ptr<IStorageFileData>, std::less<>> _filesDatas;
    Engine::Ref<CairnFoundation> _foundation;
};

} // namespace Cairn
