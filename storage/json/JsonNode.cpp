/*
 * Supplies the fallback behaviour a node shows for whatever its concrete type leaves alone: casts,
 * container changes and reads without a default throw, while reads with a default hand it back.
 * The typed writes are not virtual; they box the value as a JsonValue and call the virtual Set
 * that takes a node, so the concrete type decides what storing means. Parsing text is delegated to
 * a JsonStringFormatter.
 */
#include "storage/json/JsonNode.h"

#include <memory>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

namespace Cairn::Json {

std::string JsonNode::ToString() const { throw InvalidCastException(); }

void JsonNode::AddRange(const JsonNode&) { throw InvalidCastException(); }
JsonArray& JsonNode::ToArray() { throw InvalidCastException(); }
const JsonArray& JsonNode::ToArray() const { throw InvalidCastException(); }
void JsonNode::Add(JsonNodePtr) { throw InvalidCastException(); }
void JsonNode::Clear() { throw InvalidCastException(); }
JsonObject& JsonNode::ToObject() { throw InvalidCastException(); }
// JsonObject::AddRange calls this on its source, so merging from a node that is not an object
// fails here, before the destination has changed.
const JsonObject& JsonNode::ToObject() const { throw InvalidCastException(); }
// Null instead of a throw lets JsonObject::OptObject ask whatever child it finds and report one of
// another kind as no object.
JsonObject* JsonNode::AsObject() { return nullptr; }
const JsonObject* JsonNode::AsObject() const { return nullptr; }
void JsonNode::Add(std::string, JsonNodePtr) { throw InvalidCastException(); }
void JsonNode::Set(std::string_view, JsonNodePtr) { throw InvalidCastException(); }
JsonObject* JsonNode::OptObject(std::string_view) const { return nullptr; }

bool JsonNode::ToBoolean() const { throw InvalidCastException(); }
bool JsonNode::ToBoolean(bool defaultValue) const { return defaultValue; }
// The key is ignored, so a keyed read on a node that does not override it gives the default
// instead of failing.
bool JsonNode::OptBoolean(std::string_view, bool defaultValue) const { return defaultValue; }

std::int32_t JsonNode::ToInt32() const { throw InvalidCastException(); }
std::int32_t JsonNode::ToInt32(std::int32_t defaultValue) const { return defaultValue; }
// Unlike ToInt32(), this does not throw, so a caller cannot tell this 0 from a stored zero.
std::int32_t JsonNode::AsInt32() const { return 0; }
std::int32_t JsonNode::OptInt32(std::string_view, std::int32_t defaultValue) const { return defaultValue; }

std::int64_t JsonNode::ToInt64() const { throw InvalidCastException(); }
std::int64_t JsonNode::ToInt64(std::int64_t defaultValue) const { return defaultValue; }
std::int64_t JsonNode::OptInt64(std::string_view, std::int64_t defaultValue) const { return defaultValue; }

std::uint32_t JsonNode::ToUInt32() const { throw InvalidCastException(); }
std::uint32_t JsonNode::ToUInt32(std::uint32_t defaultValue) const { return defaultValue; }
std::uint32_t JsonNode::OptUInt32(std::string_view, std::uint32_t defaultValue) const { return defaultValue; }

std::uint64_t JsonNode::ToUInt64() const { throw InvalidCastException(); }
std::uint64_t JsonNode::ToUInt64(std::uint64_t defaultValue) const { return defaultValue; }
std::uint64_t JsonNode::OptUInt64(std::string_view, std::uint64_t defaultValue) const { return defaultValue; }

float JsonNode::ToSingle() const { throw InvalidCastException(); }
float JsonNode::ToSingle(float defaultValue) const { return defaultValue; }
float JsonNode::OptSingle(std::string_view, float defaultValue) const { return defaultValue; }

double JsonNode::ToDouble() const { throw InvalidCastException(); }
double JsonNode::ToDouble(double defaultValue) const { return defaultValue; }
double JsonNode::OptDouble(std::string_view, double defaultValue) const { return defaultValue; }

std::string JsonNode::ToString(std::string_view defaultValue) const { return std::string(defaultValue); }
std::string JsonNode::OptString(std::string_view, std::string_view defaultValue) const {
    return std::string(defaultValue);
}

// The JsonValue pointer converts to JsonNodePtr, which selects the virtual overload and not this
// one again. If that overload throws, the new value is simply released.
void JsonNode::Set(std::string_view key, bool value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, std::int32_t value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, std::int64_t value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, std::uint32_t value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, std::uint64_t value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, float value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, double value) { Set(key, std::make_shared<JsonValue>(value)); }
void JsonNode::Set(std::string_view key, std::string value) {
    Set(key, std::make_shared<JsonValue>(std::move(value)));
}
void JsonNode::Set(std::string_view key, std::string_view value) { Set(key, std::make_shared<JsonValue>(value)); }
// Keeps string literals out of the bool overload: C++ ranks pointer to bool above building a
// string or string_view, so without this Set("k", "x") would store true.
void JsonNode::Set(std::string_view key, const char* value) { Set(key, std::make_shared<JsonValue>(value)); }
// The empty pointer must be spelled as JsonNodePtr; passing nullptr on would pick this overload
// again and recurse without end.
void JsonNode::Set(std::string_view key, std::nullptr_t) { Set(key, JsonNodePtr()); }

JsonNodePtr JsonNode::ParseJsonString(std::string_view s) {
    JsonStringFormatter formatter;
    return formatter.Deserialize(s);
}

} // namespace Cairn::Json
