// What names a storage file: its id (the key of the registry and the cache) and the id of
// the storage that serves it.
#pragma once

#include <memory>
#include <string>

namespace Cairn {

// Base of every storage-file definition.
class IStorageFileDefinition {
public:
    virtual ~IStorageFileDefinition() = default;
    virtual const std::string& FileId() const = 0;
    virtual const std::string& StorageId() const = 0;
};

using StorageFileDefinitionPtr = std::shared_ptr<const IStorageFileDefinition>;

} // namespace Cairn
