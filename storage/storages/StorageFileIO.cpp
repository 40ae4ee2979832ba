#include "storage/storages/StorageFileIO.h"

#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "storage/serialization/SerializerStreams.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn::StorageFileIO {

void LogUnsupportedSerializer(const ISerializer& serializer) {
    Engine::Debug::LogErrorFormat("Unsupported serializer type: {0}", DataType::FullNameOf(typeid(serializer)));
}

void LogFailure(const std::string& message, const std::exception& failure) {
    Engine::Debug::LogError(message);
    Engine::Debug::LogException(failure);
}

namespace {

std::shared_ptr<ISerializableObject> ReadFile(IFileSystemDataProvider& provider, ISerializer& serializer, const DataType& type,
                                              const std::string& path, bool askExists, bool* mediumFailed) {
    if (mediumFailed) *mediumFailed = false;
    auto* streamForm = dynamic_cast<IStreamSerializer*>(&serializer);
    auto* stringForm = dynamic_cast<IStringSerializer*>(&serializer);
    try {
        if (askExists && !provider.FileExists(path)) return nullptr;
        if (!streamForm && !stringForm) {
            LogUnsupportedSerializer(serializer);
            return nullptr;
        }
        std::unique_ptr<FileInputStream> input = provider.OpenFile(path);
        if (streamForm) return streamForm->Deserialize(*input, type);
        const std::vector<std::uint8_t> bytes = SerializerStreams::ReadToEnd(*input);
        std::string text(bytes.begin(), bytes.end());
        if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        return stringForm->Deserialize(text, type);
    } catch (const IOException& failure) {
        if (mediumFailed) *mediumFailed = true;
        LogFailure(Engine::Format("Failed to load file {0}", path), failure);
    } catch (const std::exception& failure) {
        LogFailure(Engine::Format("Failed to deserialize object from file {0}", path), failure);
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ISerializableObject> Read(IFileSystemDataProvider& provider, ISerializer& serializer,
                                          const DataType& type, const std::string& path, bool* mediumFailed) {
    return ReadFile(provider, serializer, type, path, true, mediumFailed);
}

std::shared_ptr<ISerializableObject> ReadBack(IFileSystemDataProvider& provider, ISerializer& serializer,
                                              const DataType& type, const std::string& path, bool& mediumFailed) {
    return ReadFile(provider, serializer, type, path, false, &mediumFailed);
}

bool Write(IFileSystemDataProvider& provider, ISerializer& serializer, const std::string& path,
           const ISerializableObject& data, bool durable) {
    auto* streamForm = dynamic_cast<IStreamSerializer*>(&serializer);
    auto* stringForm = dynamic_cast<IStringSerializer*>(&serializer);
    if (!streamForm && !stringForm) {
        LogUnsupportedSerializer(serializer);
        return false;
    }
    std::string bytes;
    try {
        if (streamForm) {
            std::ostringstream memory;
            streamForm->Serialize(memory, data);
            bytes = std::move(memory).str();
        } else {
            bytes = stringForm->Serialize(data);
        }
    } catch (const std::exception& failure) {
        LogFailure(Engine::Format("Failed to serialize object to file {0}", path), failure);
        return false;
    }
    try {
        std::unique_ptr<FileOutputStream> output = provider.CreateFile(path);
        output->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (durable) output->Sync();
        output->Close();
        return true;
    } catch (const std::exception& failure) {
        LogFailure(Engine::Format("Failed to save file {0}", path), failure);
        return false;
    }
}

} // namespace Cairn::StorageFileIO
