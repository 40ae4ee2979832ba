/*
 * Carries one object between a key-value provider and a serializer, as text. Both directions pick
 * the serializer's form by the same rule, string before stream, so an entry is read back the way
 * it was written. Bad keys, missing entries and unsupported serializers leave early, while
 * exceptions from the conversion are caught and logged.
 */
#include "storage/storages/KeyValueStorageIO.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "storage/serialization/Base64.h"
#include "storage/storages/StorageExceptions.h"
#include "storage/storages/StorageFileIO.h"

namespace Cairn::KeyValueStorageIO {

std::shared_ptr<ISerializableObject> Read(IKeyValueDataProvider& provider, ISerializer& serializer,
                                          const DataType& type, const std::string& key) {
    if (key.empty()) {
        StorageFileIO::LogFailure("Failed to get data. Key is null", ArgumentException("Value cannot be null.", "key"));
        return nullptr;
    }
    std::string text;
    if (!provider.TryGetValue(key, text)) {
        // The exception is only built to give the log a cause; it is not thrown.
        StorageFileIO::LogFailure(Engine::Format("Failed to get data by key {0}", key),
                                  std::out_of_range("The given key '" + key + "' was not present in the dictionary."));
        return nullptr;
    }
    auto* stringForm = dynamic_cast<IStringSerializer*>(&serializer);
    auto* streamForm = dynamic_cast<IStreamSerializer*>(&serializer);
    if (!stringForm && !streamForm) {
        StorageFileIO::LogUnsupportedSerializer(serializer);
        return nullptr;
    }
    try {
        // Must keep the same preference as Write: for a serializer with both forms, a different
        // choice here would take plain text for Base64.
        if (stringForm) return stringForm->Deserialize(text, type);
        const std::vector<std::uint8_t> bytes = Base64::Decode(text);
        std::istringstream stream(std::string(bytes.begin(), bytes.end()));
        return streamForm->Deserialize(stream, type);
    } catch (const std::exception& failure) {
        StorageFileIO::LogFailure(Engine::Format("Failed to deserialize object from data by key {0}", key), failure);
        return nullptr;
    }
}

bool Write(IKeyValueDataProvider& provider, ISerializer& serializer, const std::string& key,
           const ISerializableObject& data) {
    if (key.empty()) {
        StorageFileIO::LogFailure("Failed to set data. Key is null", ArgumentException("Value cannot be null.", "key"));
        return false;
    }
    auto* stringForm = dynamic_cast<IStringSerializer*>(&serializer);
    auto* streamForm = dynamic_cast<IStreamSerializer*>(&serializer);
    if (!stringForm && !streamForm) {
        StorageFileIO::LogUnsupportedSerializer(serializer);
        return false;
    }
    try {
        std::string text;
        if (stringForm) {
            text = stringForm->Serialize(data);
        } else {
            std::ostringstream stream;
            streamForm->Serialize(stream, data);
            const std::string bytes = std::move(stream).str();
            // Stream output may hold arbitrary bytes, which Base64 turns into plain characters:
            // the bytes 1, 2, 3 become "AQID".
            text = Base64::Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        }
        // Comes last, so a serializer that throws leaves the entry already under `key` as it was.
        provider.Set(key, text);
        return true;
    } catch (const std::exception& failure) {
        StorageFileIO::LogFailure(Engine::Format("Failed to serialize object. Storage key = {0}", key), failure);
        return false;
    }
}

} // namespace Cairn::KeyValueStorageIO
