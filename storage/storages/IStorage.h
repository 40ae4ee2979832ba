// The storage protocol: test, read, write and delete the file a definition describes.
#pragma once

#include <memory>
#include <string>

#include "storage/serialization/MemberVisitor.h"
#include "storage/storages/IStorageFileDefinition.h"

namespace Cairn {

// One kind of medium for storage files. Run-time failures are logged and answered with
// false or none; only a backup mode or replica type the storage does not know throws.
class IStorage {
public:
    virtual ~IStorage() = default;

    virtual const std::string& Id() const = 0;
    virtual bool Exists(const IStorageFileDefinition& definition) = 0;
    // The data object read from the file, or none.
    virtual std::shared_ptr<ISerializableObject> Load(const IStorageFileDefinition& definition) = 0;
    virtual bool Save(const IStorageFileDefinition& definition, const ISerializableObject& data) = 0;
    virtual bool Delete(const IStorageFileDefinition& definition) = 0;
};

} // namespace Cairn
