#include "storage/serialization/MemberVisitor.h"

#include "engine/core/Object.h"
#include "storage/json/JsonConverter.h"
#include "storage/serialization/DataType.h"

namespace Cairn::detail {

void ThrowOutOfRange(std::int64_t value, const std::type_info& type) {
    throw SerializationException("Value " + std::to_string(value) + " is too large or too small for " +
                                 Engine::DemangledTypeName(type) + ".");
}

void ThrowNullForValue(const std::type_info& type) {
    throw SerializationException("Error converting value {null} to type '" + Engine::DemangledTypeName(type) + "'.");
}

void ThrowCannotCreate(const std::type_info& type) {
    throw SerializationException("Could not create an instance of type " + Engine::DemangledTypeName(type) +
                                 ". Type is an interface or abstract class and cannot be instantiated.");
}

void ThrowMissingTypeName(const std::type_info& type) {
    throw SerializationException("Missing member \"$type\" for an item of abstract type " +
                                 Engine::DemangledTypeName(type) + ".");
}

std::shared_ptr<ISerializableObject> CreateFromTypeName(const std::string& typeName) {
    const DataType* type = DataType::Find(typeName);
    if (!type) {
        throw SerializationException("Type specified in JSON '" + typeName + "' was not resolved.");
    }
    return type->Create();
}

std::string TypeNameOf(const ISerializableObject& object) { return DataType::TypeNameOf(typeid(object)); }

std::string TypeNameOfType(const std::type_info& type) { return DataType::TypeNameOf(type); }

void WriteTypeName(MemberVisitor& v, const std::string& typeName) {
    std::string text = typeName;
    v.EnterMember("$type");
    v.String(text);
    v.Leave();
}

std::optional<std::string> ReadTypeName(MemberVisitor& v) {
    if (!v.EnterMember("$type")) return std::nullopt;
    std::string text;
    v.String(text);
    v.Leave();
    return text;
}

bool ConverterTakes(const JsonConverter& converter, bool reading) {
    return reading ? converter.CanRead() : converter.CanWrite();
}

void ConvertedValue(MemberVisitor& v, const JsonConverter& converter, const std::type_info& type, void* value) {
    nlohmann::ordered_json json;
    if (v.IsReading()) {
        v.Json(json);
        converter.ReadJson(json, type, value, v.Serializer());
    } else {
        converter.WriteJson(json, value, v.Serializer());
        v.Json(json);
    }
}

} // namespace Cairn::detail
