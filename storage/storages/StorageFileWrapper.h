// A holder that keeps a data object in its storage file without deriving from
// StorageFileSingleton: it loads the file (or takes default data) when it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "storage/storages/IStorageFileData.h"
#include "storage/storages/StorageFileUtils.h"
#include "storage/storages/StorageFilesDataManager.h"

namespace Cairn {

// TData implements IStorageFileData and has a parameterless constructor.
template <class TData>
class StorageFileWrapper {
    static_assert(std::is_base_of_v<IStorageFileData, TData>, "wrapped data must be storage-file data");

public:
    // Without a definition TData's default one (with the given file id, if any); without
    // default data a new TData reset with ResetToDefault.
    StorageFileWrapper() { Initialize(nullptr, nullptr); }
    explicit StorageFileWrapper(const std::string& fileId) { Initialize(DefinitionOf(fileId), nullptr); }
    explicit StorageFileWrapper(StorageFileDefinitionPtr fileDefinition) { Initialize(std::move(fileDefinition), nullptr); }
    explicit StorageFileWrapper(std::shared_ptr<TData> defaultData) { Initialize(nullptr, std::move(defaultData)); }
    StorageFileWrapper(const std::string& fileId, std::shared_ptr<TData> defaultData) {
        Initialize(DefinitionOf(fileId), std::move(defaultData));
    }
    StorageFileWrapper(StorageFileDefinitionPtr fileDefinition, std::shared_ptr<TData> defaultData) {
        Initialize(std::move(fileDefinition), std::move(defaultData));
    }

    // The object the cache holds (none when the file holds another class); after a
    // clear-data wipe, the fresh object the cache holds since.
    const std::shared_ptr<TData>& Data() const {
        if (_generation != StorageFilesDataManager::ResetGeneration()) {
            _generation = StorageFilesDataManager::ResetGeneration();
            if (auto fresh = StorageFilesDataManager::Instance().GetData<TData>(_fileDefinition)) _data = std::move(fresh);
        }
        return _data;
    }
    // Replaces only this wrapper's reference; the cached object stays.
    void SetData(std::shared_ptr<TData> data) { _data = std::move(data); }

    // Writes the cached object of the kept definition.
    void Save() { StorageFilesDataManager::Instance().Save(_fileDefinition); }

    const StorageFileDefinitionPtr& FileDefinition() const { return _fileDefinition; }

private:
    static StorageFileDefinitionPtr DefinitionOf(const std::string& fileId) {
        return StorageFileUtils::GenerateDefaultFileDefinition<TData>(fileId);
    }

    void Initialize(StorageFileDefinitionPtr definition, std::shared_ptr<TData> defaultData) {
        _fileDefinition = definition ? std::move(definition) : StorageFileDefinitionPtr(StorageFileUtils::GenerateDefaultFileDefinition<TData>());
        StorageFilesDataManager& files = StorageFilesDataManager::Instance();
        files.LoadData(_fileDefinition, [defaultData] {
            if (defaultData) return std::shared_ptr<IStorageFileData>(defaultData);
            auto fresh = std::make_shared<TData>();
            fresh->ResetToDefault();
            return std::shared_ptr<IStorageFileData>(fresh);
        });
        _data = files.GetData<TData>(_fileDefinition);
        _generation = StorageFilesDataManager::ResetGeneration();
    }

    StorageFileDefinitionPtr _fileDefinition;
    mutable std::shared_ptr<TData> _data;
    mutable std::uint64_t _generation = 0;
};

} // namespace Cairn
