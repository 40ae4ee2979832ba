// The base of storages that keep each storage file as one entry of a key-value store: the
// steps its subclasses provide (key, data type, serializer, provider) and the fixed
// exists / load / save / delete over them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "storage/serialization/DataType.h"
#include "storage/serialization/ISerializer.h"
#include "storage/storages/IDataProvider.h"
#include "storage/storages/IStorage.h"
#include "storage/storages/KeyValueStorageIO.h"

namespace Cairn {

// A key-value storage for definitions of kind TFileDefinition. The provider is made on
// first use and kept for the storage's life.
template <class TFileDefinition>
class CommonKeyValueStorage : public IStorage {
public:
    const std::string& Id() const override = 0;
    virtual std::string GetKey(const TFileDefinition& definition) = 0;
    virtual const DataType* GetDataType(const TFileDefinition& definition) = 0;
    virtual std::unique_ptr<ISerializer> GetSerializer() = 0;
    virtual std::unique_ptr<IKeyValueDataProvider> GetDataProvider() = 0;

    bool Exists(const IStorageFileDefinition& definition) final {
        const TFileDefinition* typed = Typed(definition);
        return typed && DataProvider().ContainsKey(GetKey(*typed));
    }

    std::shared_ptr<ISerializableObject> Load(const IStorageFileDefinition& definition) final {
        const TFileDefinition* typed = Typed(definition);
        if (!typed) return nullptr;
        const DataType* type = GetDataType(*typed);
        std::unique_ptr<ISerializer> serializer = GetSerializer();
        if (!type || !serializer) return nullptr;
        return KeyValueStorageIO::Read(DataProvider(), *serializer, *type, GetKey(*typed));
    }

    bool Save(const IStorageFileDefinition& definition, const ISerializableObject& data) final {
        const TFileDefinition* typed = Typed(definition);
        if (!typed) return false;
        std::unique_ptr<ISerializer> serializer = GetSerializer();
        if (!serializer) return false;
        return KeyValueStorageIO::Write(DataProvider(), *serializer, GetKey(*typed), data);
    }

    bool Delete(const IStorageFileDefinition& definition) final {
        const TFileDefinition* typed = Typed(definition);
        return typed && DataProvider().Remove(GetKey(*typed));
    }

protected:
    IKeyValueDataProvider& DataProvider() {
        if (!_dataProvider) _dataProvider = GetDataProvider();
        return *_dataProvider;
    }

private:
    // The definition as TFileDefinition, or null after "Unsupported file definition type: {0}".
    const TFileDefinition* Typed(const IStorageFileDefinition& definition) {
        if (const auto* typed = dynamic_cast<const TFileDefinition*>(&definition)) return typed;
        Engine::Debug::LogErrorFormat("Unsupported file definition type: {0}", DataType::FullNameOf(typeid(definition)));
        return nullptr;
    }

    std::unique_ptr<IKeyValueDataProvider> _dataProvider;
};

} // namespace Cairn
