#include "storage/serialization/ObjectSerializer.h"

#include <charconv>
#include <cmath>

#include "engine/core/CharConv.h"

#include "storage/serialization/BsonMemberVisitors.h"
#include "storage/serialization/JsonMemberVisitors.h"

namespace Cairn {

ObjectSerializer::ObjectSerializer(std::vector<std::shared_ptr<const JsonConverter>> converters)
    : _converters(std::move(converters)) {}

ObjectSerializer ObjectSerializer::FromSettings(const JsonSerializerSettings* settings) {
    std::vector<std::shared_ptr<const JsonConverter>> converters;
    if (settings) converters = settings->Converters;
    const JsonSerializerSettings& defaults = JsonSerializerSettings::GlobalDefaults();
    converters.insert(converters.end(), defaults.Converters.begin(), defaults.Converters.end());
    return ObjectSerializer(std::move(converters));
}

const JsonConverter* ObjectSerializer::FindConverter(const std::type_info& type) const {
    for (const auto& converter : _converters) {
        if (converter && converter->CanConvert(type)) return converter.get();
    }
    return nullptr;
}

std::vector<std::uint8_t> ObjectSerializer::WriteBson(const Walk& walk) const {
    BsonMemberWriter writer(*this);
    walk(writer);
    return writer.TakeBytes();
}

void ObjectSerializer::ReadBson(std::span<const std::uint8_t> bytes, const Walk& walk) const {
    BsonMemberReader reader(*this, bytes);
    walk(reader);
}

nlohmann::ordered_json ObjectSerializer::WriteJson(const Walk& walk) const {
    JsonMemberWriter writer(*this);
    walk(writer);
    return writer.TakeTree();
}

void ObjectSerializer::ReadJson(const nlohmann::ordered_json& tree, const Walk& walk) const {
    JsonMemberReader reader(*this, tree);
    walk(reader);
}

std::shared_ptr<ISerializableObject> ObjectSerializer::FromBson(std::span<const std::uint8_t> bytes, const DataType& type) const {
    std::shared_ptr<ISerializableObject> object = type.Create();
    FromBson(bytes, *object);
    return object;
}

std::shared_ptr<ISerializableObject> ObjectSerializer::FromJsonTree(const nlohmann::ordered_json& tree, const DataType& type) const {
    std::shared_ptr<ISerializableObject> object = type.Create();
    FromJsonTree(tree, *object);
    return object;
}

std::shared_ptr<ISerializableObject> ObjectSerializer::FromJsonText(std::string_view text, const DataType& type) const {
    return FromJsonTree(Parse(text), type);
}

double ObjectSerializer::FloatAsJsonNumber(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double wide = value;
    Engine::FromChars(text, written.ptr, wide);
    return wide;
}

std::string ObjectSerializer::Dump(const nlohmann::ordered_json& tree) {
    try {
        return tree.dump();
    } catch (const nlohmann::ordered_json::exception& error) {
        throw SerializationException(error.what());
    }
}

nlohmann::ordered_json ObjectSerializer::Parse(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& error) {
        throw SerializationException(error.what());
    }
}

} // namespace Cairn
