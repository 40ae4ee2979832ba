// Storage files kept as JSON text in memory, for the length of the run.
#pragma once

#include "storage/storages/CommonKeyValueStorage.h"
#include "storage/storages/InMemoryKeyValueStorageFileDefinition.h"

namespace Cairn {

// The storage "InMemoryKeyValue_StorageId": a new ObjectJsonSerializer per call, one InMemoryKeyValueDataProvider.
class InMemoryKeyValueStorage final : public CommonKeyValueStorage<InMemoryKeyValueStorageFileDefinition> {
public:
    static constexpr const char* ID = "InMemoryKeyValue_StorageId";

    const std::string& Id() const override { return _id; }
    std::string GetKey(const InMemoryKeyValueStorageFileDefinition& definition) override { return definition.Key; }
    const DataType* GetDataType(const InMemoryKeyValueStorageFileDefinition& definition) override { return definition.DataType; }
    std::unique_ptr<ISerializer> GetSerializer() override;
    std::unique_ptr<IKeyValueDataProvider> GetDataProvider() override;

private:
    std::string _id = ID;
};

} // namespace Cairn
