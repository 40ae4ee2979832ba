// The storage registry: storages by id and storage-file definitions by file id. Every file
// operation is dispatched through it to the storage the definition names.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/host/IStorageRegistry.h"
#include "storage/storages/IStorage.h"
#include "storage/storages/IStorageFileDefinition.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

// One per runtime (main thread only). Refused operations log an error and answer false or
// none; nothing here throws for a missing registration.
class StoragesManager final : public IStorageRegistry {
public:
    // Made on first use with the platform file-system, preference and in-memory storages.
    static StoragesManager& Instance();

    // Makes Instance the framework host's storage registry for the current run
    // (CairnHostBuilder::SetStorageRegistry). Called by the composition root once the runtime
    // exists, and by test fixtures that build hosts with storages.
    static void RegisterWithHost();

    // Adds a storage under its Id. A taken id is replaced only with `force`; otherwise the
    // error is logged, the first storage stays and the answer is false. Throws
    // ArgumentException for a null storage.
    bool RegisterStorage(std::shared_ptr<IStorage> storage, bool force = false) override;
    // The same for a definition, by its FileId.
    bool RegisterFileDefinition(StorageFileDefinitionPtr definition, bool force = false) override;
    bool IsFileRegistered(const IStorageFileDefinition& definition) const;
    bool IsFileRegistered(const std::string& fileId) const;
    // The registered definition of a file id, or null.
    StorageFileDefinitionPtr GetFileDefinition(const std::string& fileId) const;
    // Every registered definition by file id; valid until the next registration or wipe.
    const std::map<std::string, StorageFileDefinitionPtr, std::less<>>& FileDefinitions() const { return _filesDefinitions; }

    // With a definition: dispatched by its StorageId whether or not the definition is
    // registered. With a file id: through the registered definition.
    std::shared_ptr<ISerializableObject> LoadFile(const IStorageFileDefinition& definition);
    std::shared_ptr<ISerializableObject> LoadFile(const std::string& fileId);
    // As LoadFile, as a T; none stays none, an object of another class throws
    // InvalidCastException (a programming error).
    template <class T>
    std::shared_ptr<T> LoadFile(const IStorageFileDefinition& definition) {
        return As<T>(LoadFile(definition));
    }
    template <class T>
    std::shared_ptr<T> LoadFile(const std::string& fileId) {
        return As<T>(LoadFile(fileId));
    }
    bool SaveFile(const IStorageFileDefinition& definition, const ISerializableObject& data);
    bool SaveFile(const std::string& fileId, const ISerializableObject& data);
    bool DeleteFile(const IStorageFileDefinition& definition);
    bool DeleteFile(const std::string& fileId);
    bool FileExists(const IStorageFileDefinition& definition);
    bool FileExists(const std::string& fileId);
    // Deletes the file of every registered definition (results ignored), then forgets the
    // definitions. The storages stay registered.
    void DeleteAllFiles();

private:
    StoragesManager();

    template <class T>
    static std::shared_ptr<T> As(std::shared_ptr<ISerializableObject> object) {
        if (!object) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) throw InvalidCastException("Unable to cast the loaded object to the type asked for.");
        return typed;
    }

    IStorage* StorageFor(const IStorageFileDefinition& definition) const;

    std::map<std::string, std::shared_ptr<IStorage>, std::less<>> _storages;
    std::map<std::string, StorageFileDefinitionPtr, std::less<>> _filesDefinitions;
};

} // namespace Cairn
