// What the framework host sees of the storage registry: the place where the storages and
// storage-file definitions that the builder and its plugins bring are registered. The storage
// folder implements it (StoragesManager) and hands it to the host at start-up.
#pragma once

#include <memory>

namespace Cairn {

class IStorage;
class IStorageFileDefinition;

using StoragePtr = std::shared_ptr<IStorage>;
// The same alias as the storage folder's IStorageFileDefinition.h declares.
using StorageFileDefinitionPtr = std::shared_ptr<const IStorageFileDefinition>;

// Registers storages by their id and file definitions by their file id.
class IStorageRegistry {
public:
    virtual ~IStorageRegistry() = default;
    // A taken id is replaced only with `force`; otherwise the first one stays and the answer
    // is false. A null storage or definition throws.
    virtual bool RegisterStorage(StoragePtr storage, bool force) = 0;
    virtual bool RegisterFileDefinition(StorageFileDefinitionPtr definition, bool force) = 0;
};

} // namespace Cairn
