// The base of storages that keep each storage file as one file: the steps its subclasses
// provide (path, data type, serializer, provider), the checks of the definition's kind,
// and a plain exists / delete / load / save on the one path.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "storage/serialization/DataType.h"
#include "storage/serialization/ISerializer.h"
#include "storage/storages/IDataProvider.h"
#include "storage/storages/IStorage.h"
#include "storage/storages/StorageExceptions.h"
#include "storage/storages/StorageFileIO.h"

namespace Cairn {

// A file-system storage for definitions of kind TFileDefinition.
template <class TFileDefinition>
class CommonFileSystemStorage : public IStorage {
public:
    const std::string& Id() const override = 0;
    virtual std::string GetPath(const TFileDefinition& definition) = 0;
    virtual const DataType* GetDataType(const TFileDefinition& definition) = 0;
    virtual std::unique_ptr<ISerializer> GetSerializer(const TFileDefinition& definition) = 0;
    virtual std::unique_ptr<IFileSystemDataProvider> GetDataProvider(const TFileDefinition& definition) = 0;

    // Whether the file at GetPath exists.
    bool Exists(const IStorageFileDefinition& definition) override {
        const TFileDefinition* typed = nullptr;
        std::unique_ptr<IFileSystemDataProvider> provider;
        if (!RetriveFileDefinitionAndDataProvider(definition, typed, provider, false)) return false;
        return provider->FileExists(GetPath(*typed));
    }

    // Deletes the file at GetPath; true only when it existed and is gone.
    bool Delete(const IStorageFileDefinition& definition) override {
        const TFileDefinition* typed = nullptr;
        std::unique_ptr<IFileSystemDataProvider> provider;
        if (!RetriveFileDefinitionAndDataProvider(definition, typed, provider, false)) return false;
        const std::string path = GetPath(*typed);
        if (!provider->FileExists(path)) return false;
        try {
            provider->DeleteFile(path);
            return true;
        } catch (const std::exception& failure) {
            StorageFileIO::LogFailure(Engine::Format("Failed to delete file {0}", path), failure);
            return false;
        }
    }

    std::shared_ptr<ISerializableObject> Load(const IStorageFileDefinition& definition) override {
        const TFileDefinition* typed = nullptr;
        std::unique_ptr<IFileSystemDataProvider> provider;
        if (!RetriveFileDefinitionAndDataProvider(definition, typed, provider, false)) return nullptr;
        return Load(*typed, provider.get(), GetPath(*typed));
    }

    bool Save(const IStorageFileDefinition& definition, const ISerializableObject& data) override {
        const TFileDefinition* typed = nullptr;
        std::unique_ptr<IFileSystemDataProvider> provider;
        if (!RetriveFileDefinitionAndDataProvider(definition, typed, provider, false)) return false;
        return Save(*typed, provider.get(), GetPath(*typed), data);
    }

protected:
    // The definition as TFileDefinition. Another kind builds "Unsupported file definition
    // type: {0}" (its full class name), thrown as InvalidCastException or logged (answer null).
    const TFileDefinition* RetriveFileDefinition(const IStorageFileDefinition& definition, bool throwException) {
        if (const auto* typed = dynamic_cast<const TFileDefinition*>(&definition)) return typed;
        const std::string message =
            Engine::Format("Unsupported file definition type: {0}", DataType::FullNameOf(typeid(definition)));
        if (throwException) throw InvalidCastException(message);
        Engine::Debug::LogError(message);
        return nullptr;
    }

    // GetDataProvider of the definition; none builds "Failed to retruve data provider for
    // file definition type: {0}", thrown or logged the same way.
    std::unique_ptr<IFileSystemDataProvider> RetriveDataProvider(const TFileDefinition& definition, bool throwException) {
        std::unique_ptr<IFileSystemDataProvider> provider = GetDataProvider(definition);
        if (provider) return provider;
        const std::string message = Engine::Format("Failed to retruve data provider for file definition type: {0}",
                                                   DataType::FullNameOf(typeid(definition)));
        if (throwException) throw InvalidCastException(message);
        Engine::Debug::LogError(message);
        return nullptr;
    }

    bool RetriveFileDefinitionAndDataProvider(const IStorageFileDefinition& definition, const TFileDefinition*& typed,
                                              std::unique_ptr<IFileSystemDataProvider>& provider, bool throwException) {
        typed = RetriveFileDefinition(definition, throwException);
        if (!typed) return false;
        provider = RetriveDataProvider(*typed, throwException);
        return provider != nullptr;
    }

    // Reads the file at `path`; none when the provider is missing or the file is not there.
    std::shared_ptr<ISerializableObject> Load(const TFileDefinition& definition, IFileSystemDataProvider* provider,
                                              const std::string& path) {
        if (!provider) return nullptr;
        const DataType* type = GetDataType(definition);
        std::unique_ptr<ISerializer> serializer = GetSerializer(definition);
        if (!type || !serializer) return nullptr;
        return StorageFileIO::Read(*provider, *serializer, *type, path);
    }

    // Writes the file at `path` in place (not atomic: see StorageFileIO::Write).
    bool Save(const TFileDefinition& definition, IFileSystemDataProvider* provider, const std::string& path,
              const ISerializableObject& data) {
        if (!provider) return false;
        std::unique_ptr<ISerializer> serializer = GetSerializer(definition);
        if (!serializer) return false;
        return StorageFileIO::Write(*provider, *serializer, path, data, true);
    }
};

} // namespace Cairn
