#include "storage/storages/StorageFilesDataManager.h"

#include <typeinfo>

#include "storage/serialization/DataType.h"

#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/host/CairnFoundation.h"
#include "storage/storages/StorageExceptions.h"
#include "storage/storages/StoragesManager.h"

namespace Cairn {

namespace {

// The current runtime's cache, made on first use, and its count of clear-data wipes.
struct CacheSlot {
    std::unique_ptr<StorageFilesDataManager> instance;
    std::uint64_t resetGeneration = 0;
};

} // namespace

StorageFilesDataManager& StorageFilesDataManager::Instance() {
    std::unique_ptr<StorageFilesDataManager>& slot = Engine::ServiceState<CacheSlot>().instance;
    if (!slot) slot.reset(new StorageFilesDataManager());
    return *slot;
}

std::uint64_t StorageFilesDataManager::ResetGeneration() { return Engine::ServiceState<CacheSlot>().resetGeneration; }

StorageFilesDataManager::StorageFilesDataManager() {
    CairnFoundation* foundation = CairnFoundation::Instance();
    foundation->LatePause() += Engine::Event<>::DelegateType(this, &StorageFilesDataManager::OnLatePause);
    _foundation = foundation;
}

StorageFilesDataManager::~StorageFilesDataManager() {
    if (CairnFoundation* foundation = _foundation.Get()) {
        foundation->LatePause() -= Engine::Event<>::DelegateType(this, &StorageFilesDataManager::OnLatePause);
    }
}

void StorageFilesDataManager::OnLatePause() { SaveAll(); }

bool StorageFilesDataManager::IsDataLoaded(const StorageFileDefinitionPtr& definition) const {
    return definition && IsDataLoaded(definition->FileId());
}

bool StorageFilesDataManager::IsDataLoaded(const std::string& fileId) const {
    return !fileId.empty() && _filesDatas.contains(fileId);
}

bool StorageFilesDataManager::LoadData(const StorageFileDefinitionPtr& definition, const DefaultDataFactory& defaultDataFunc,
                                       bool force) {
    if (!definition) return false;
    StoragesManager& storages = StoragesManager::Instance();
    if (!storages.IsFileRegistered(*definition)) storages.RegisterFileDefinition(definition);
    return LoadData(definition->FileId(), defaultDataFunc, force);
}

bool StorageFilesDataManager::LoadData(const std::string& fileId, const DefaultDataFactory& defaultDataFunc, bool force) {
    if (IsDataLoaded(fileId) && !force) return false;
    StoragesManager& storages = StoragesManager::Instance();
    if (!storages.IsFileRegistered(fileId)) return false;
    std::shared_ptr<IStorageFileData> data;
    if (std::shared_ptr<ISerializableObject> loaded = storages.LoadFile(fileId)) {
        data = std::dynamic_pointer_cast<IStorageFileData>(loaded);
        if (!data) throw InvalidCastException("The file '" + fileId + "' holds an object that is not storage-file data.");
    } else if (defaultDataFunc) {
        data = defaultDataFunc();
    }
    if (!data) return false;
    _filesDatas[fileId] = std::move(data);
    return true;
}

std::shared_ptr<IStorageFileData> StorageFilesDataManager::GetData(const StorageFileDefinitionPtr& definition) const {
    return definition ? GetData(definition->FileId()) : nullptr;
}

std::shared_ptr<IStorageFileData> StorageFilesDataManager::GetData(const std::string& fileId) const {
    if (fileId.empty()) return nullptr;
    auto found = _filesDatas.find(fileId);
    return found == _filesDatas.end() ? nullptr : found->second;
}

bool StorageFilesDataManager::UnloadData(const StorageFileDefinitionPtr& definition) {
    return definition && UnloadData(definition->FileId());
}

bool StorageFilesDataManager::UnloadData(const std::string& fileId) {
    return !fileId.empty() && _filesDatas.erase(fileId) > 0;
}

void StorageFilesDataManager::Save(const StorageFileDefinitionPtr& definition) {
    if (definition) Save(definition->FileId());
}

void StorageFilesDataManager::Save(const std::string& fileId) {
    auto found = _filesDatas.find(fileId);
    if (found == _filesDatas.end()) {
        Engine::Debug::LogErrorFormat("Error! StorageFilesDataManager.Save() - file not loaded : fileId = '{0}'", fileId);
        return;
    }
    // The cache keeps its object even if the save fails; the next one tries again.
    const std::shared_ptr<IStorageFileData> data = found->second;
    if (!StoragesManager::Instance().SaveFile(fileId, *data)) {
        Engine::Debug::LogErrorFormat("Error! StorageFilesDataManager.Save() - storage file save error : fileId = '{0}'", fileId);
    }
}

void StorageFilesDataManager::SaveAll() {
    StoragesManager& storages = StoragesManager::Instance();
    for (const auto& [fileId, data] : _filesDatas) {
        if (!storages.SaveFile(fileId, *data)) {
            Engine::Debug::LogErrorFormat("Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = '{0}'",
                                          fileId);
        }
    }
}

void StorageFilesDataManager::UnloadAndDeleteAllFiles() {
    _filesDatas.clear();
    StoragesManager::Instance().DeleteAllFiles();
}

void StorageFilesDataManager::DeleteAllFilesAndResetData() {
    StoragesManager& storages = StoragesManager::Instance();
    // Both are taken before the wipe empties the cache and the registry.
    const auto cached = _filesDatas;
    const auto definitions = storages.FileDefinitions();
    UnloadAndDeleteAllFiles();
    for (const auto& [fileId, definition] : definitions) {
        if (definition) storages.RegisterFileDefinition(definition);
    }
    ++Engine::ServiceState<CacheSlot>().resetGeneration;
    // Fresh objects, as a start without files makes them: members ResetToDefault leaves
    // alone must not carry the old run's values into a later save.
    for (const auto& [fileId, data] : cached) {
        if (!storages.IsFileRegistered(fileId)) continue;
        std::shared_ptr<IStorageFileData> fresh;
        const IStorageFileData& old = *data;
        if (const DataType* type = DataType::Find(typeid(old))) fresh = std::dynamic_pointer_cast<IStorageFileData>(type->Create());
        if (!fresh) fresh = data; // a class the serializer cannot make: reset in place
        fresh->ResetToDefault();
        _filesDatas[fileId] = std::move(fresh);
    }
}

} // namespace Cairn
