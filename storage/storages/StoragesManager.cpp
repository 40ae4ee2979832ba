/*
 * Keeps two maps, storages by their id and file definitions by their file id, and sends each file
 * operation to the storage that the definition names. A call with a file id first finds the
 * registered definition, then goes on to the overload that takes a definition; that overload finds
 * the storage by StorageId and hands the work over. The two links are resolved at call time, so a
 * definition may be registered before its storage, but both must be in place when the file is
 * used. A missing link is logged and answered with null or false, while a null registration
 * throws.
 */
#include "storage/storages/StoragesManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/host/CairnHostBuilder.h"
#include "storage/storages/InMemoryKeyValueStorage.h"
#include "storage/storages/PlatformFileSystemStorage.h"
#include "storage/storages/PlayerPrefsStorage.h"

namespace Cairn {

namespace {

// The current runtime's registry, made on first use.
struct RegistrySlot {
    // Sole owner of the manager: it is destroyed with the slot, and references from Instance end
    // with it.
    std::unique_ptr<StoragesManager> instance;
};

} // namespace

StoragesManager& StoragesManager::Instance() {
    // Taken by reference so that the reset below fills the runtime's own slot; a later call then
    // finds the same manager.
    std::unique_ptr<StoragesManager>& slot = Engine::ServiceState<RegistrySlot>().instance;
    // The constructor is private, which rules out std::make_unique here.
    if (!slot) slot.reset(new StoragesManager());
    return *slot;
}

// Hands over a function, not an object. The manager is looked up when the function runs, so
// registering does not itself create one.
void StoragesManager::RegisterWithHost() {
    CairnHostBuilder::SetStorageRegistry([]() -> IStorageRegistry& { return Instance(); });
}

// The built-in storages go in without force, so their ids must differ: a later one with a taken id
// would be logged and left out.
StoragesManager::StoragesManager() {
    RegisterStorage(std::make_shared<PlatformFileSystemStorage>());
    RegisterStorage(std::make_shared<PlayerPrefsStorage>());
    RegisterStorage(std::make_shared<InMemoryKeyValueStorage>());
}

bool StoragesManager::RegisterStorage(std::shared_ptr<IStorage> storage, bool force) {
    if (!storage) throw ArgumentException("Value cannot be null.", "storage");
    // A copy, read before the pointer is moved into the map, since `storage` is null after the
    // move.
    const std::string id = storage->Id();
    auto found = _storages.find(id);
    if (found != _storages.end() && !force) {
        Engine::Debug::LogErrorFormat(
            "Failed to register a storage with id = '{0}' because another storage with same id is already registered.", id);
        return false;
    }
    // Inserts a new id or, with force, overwrites the old entry. Overwriting drops the map's share
    // of the old storage, so a raw pointer from StorageFor must not be kept across a registration.
    _storages[id] = std::move(storage);
    return true;
}

// The StorageId is not checked here; an unknown one shows up only when the file is used.
bool StoragesManager::RegisterFileDefinition(StorageFileDefinitionPtr definition, bool force) {
    if (!definition) throw ArgumentException("Value cannot be null.", "definition");
    const std::string id = definition->FileId();
    auto found = _filesDefinitions.find(id);
    if (found != _filesDefinitions.end() && !force) {
        Engine::Debug::LogErrorFormat(
            "Failed to register a storage file definition with id = '{0}' because another one with same id is already "
            "registered.",
            id);
        return false;
    }
    _filesDefinitions[id] = std::move(definition);
    return true;
}

// Only the file id counts: a different definition object with the same id also answers true.
bool StoragesManager::IsFileRegistered(const IStorageFileDefinition& definition) const {
    return IsFileRegistered(definition.FileId());
}

bool StoragesManager::IsFileRegistered(const std::string& fileId) const { return _filesDefinitions.contains(fileId); }

// Returns a shared pointer, so the caller's definition stays alive after it is replaced or wiped
// from the map.
StorageFileDefinitionPtr StoragesManager::GetFileDefinition(const std::string& fileId) const {
    auto found = _filesDefinitions.find(fileId);
    return found == _filesDefinitions.end() ? nullptr : found->second;
}

// The pointer is borrowed from the map and meant for use within the calling operation.
IStorage* StoragesManager::StorageFor(const IStorageFileDefinition& definition) const {
    auto found = _storages.find(definition.StorageId());
    return found == _storages.end() ? nullptr : found->second.get();
}

std::shared_ptr<ISerializableObject> StoragesManager::LoadFile(const IStorageFileDefinition& definition) {
    IStorage* storage = StorageFor(definition);
    if (!storage) {
        Engine::Debug::LogErrorFormat("Failed to load file (id = '{0}') because storage with id = '{1}' is not registered",
                                      definition.FileId(), definition.StorageId());
        return nullptr;
    }
    return storage->Load(definition);
}

std::shared_ptr<ISerializableObject> StoragesManager::LoadFile(const std::string& fileId) {
    // Holding the shared pointer keeps the definition alive during the storage call, even if the
    // map entry is replaced meanwhile.
    StorageFileDefinitionPtr definition = GetFileDefinition(fileId);
    if (!definition) {
        Engine::Debug::LogErrorFormat("Failed to load file with id = '{0}' because it's not registered", fileId);
        return nullptr;
    }
    return LoadFile(*definition);
}

bool StoragesManager::SaveFile(const IStorageFileDefinition& definition, const ISerializableObject& data) {
    IStorage* storage = StorageFor(definition);
    if (!storage) {
        Engine::Debug::LogErrorFormat("Failed to save file (id = '{0}') because storage with id = '{1}' is not registered",
                                      definition.FileId(), definition.StorageId());
        return false;
    }
    return storage->Save(definition, data);
}

bool StoragesManager::SaveFile(const std::string& fileId, const ISerializableObject& data) {
    StorageFileDefinitionPtr definition = GetFileDefinition(fileId);
    if (!definition) {
        Engine::Debug::LogErrorFormat("Failed to save file with id = '{0}' because it's not registered", fileId);
        return false;
    }
    return SaveFile(*definition, data);
}

// Removes the stored file only; the definition stays registered, so the same file id can be saved
// again.
bool StoragesManager::DeleteFile(const IStorageFileDefinition& definition) {
    IStorage* storage = StorageFor(definition);
    if (!storage) {
        Engine::Debug::LogErrorFormat("Failed to delete file (id = '{0}') because storage with id = '{1}' is not registered",
                                      definition.FileId(), definition.StorageId());
        return false;
    }
    return storage->Delete(definition);
}

bool StoragesManager::DeleteFile(const std::string& fileId) {
    StorageFileDefinitionPtr definition = GetFileDefinition(fileId);
    if (!definition) {
        Engine::Debug::LogErrorFormat("Failed to delete file with id = '{0}' because it's not registered", fileId);
        return false;
    }
    return DeleteFile(*definition);
}

// False can also mean that the storage is missing; only the logged error tells the two apart.
bool StoragesManager::FileExists(const IStorageFileDefinition& definition) {
    IStorage* storage = StorageFor(definition);
    if (!storage) {
        Engine::Debug::LogErrorFormat(
            "Failed to check existence of file (id = '{0}') because storage with id = '{1}' is not registered",
            definition.FileId(), definition.StorageId());
        return false;
    }
    return storage->Exists(definition);
}

bool StoragesManager::FileExists(const std::string& fileId) {
    StorageFileDefinitionPtr definition = GetFileDefinition(fileId);
    if (!definition) {
        Engine::Debug::LogErrorFormat("Failed to check existence of file with id = '{0}' because it's not registered", fileId);
        return false;
    }
    return FileExists(*definition);
}

void StoragesManager::DeleteAllFiles() {
    // The map is left alone while the storages work on its entries.
    const auto definitions = _filesDefinitions;
    for (const auto& [id, definition] : definitions) {
        // A false answer does not stop the loop, so one file with a missing storage does not keep
        // the others from being deleted.
        if (definition) (void)DeleteFile(*definition);
    }
    // Reached only if no delete threw; after an exception the definitions are all still
    // registered.
    _filesDefinitions.clear();
}

} // namespace Cairn
