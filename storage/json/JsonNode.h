// The framework's JSON document model: the abstract node every object, array and value
// derives from, with the typed reads (each with a default) and keyed writes they share.
// JSON null has no node of its own: it is an absent node, a null JsonNodePtr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Cairn::Json {

class JsonNode;
class JsonObject;
class JsonArray;
class JsonValue;

// Containers hold their children by shared reference; null stands for JSON null.
using JsonNodePtr = std::shared_ptr<JsonNode>;

// The kind a node reports; the numbers are also the node-type byte of the binary format.
enum class JsonNodeType : std::uint8_t {
    Object = 0,
    Array = 1,
    Boolean = 2,
    Numeric = 3,
    String = 4,
};

// Abstract base of all nodes. What a node does not override behaves as follows: reads
// without a default, casts (ToObject, ToArray) and container writes raise
// InvalidCastException; reads with a default give the default; AsObject and OptObject
// give no node; AsInt32 gives 0.
class JsonNode {
public:
    virtual ~JsonNode() = default;
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;

    // The value as text (InvalidCastException on objects, arrays and empty values).
    virtual std::string ToString() const;
    virtual JsonNodeType NodeType() const = 0;

    // Merges `node` into this container: an object sets every entry of another object,
    // an array appends the very same child nodes of another array (no copies).
    virtual void AddRange(const JsonNode& node);
    virtual JsonArray& ToArray();
    virtual const JsonArray& ToArray() const;
    virtual void Add(JsonNodePtr node);
    virtual void Clear();
    virtual JsonObject& ToObject();
    virtual const JsonObject& ToObject() const;
    // This node as an object, or null; never raises.
    virtual JsonObject* AsObject();
    virtual const JsonObject* AsObject() const;
    virtual void Add(std::string key, JsonNodePtr node);
    virtual void Set(std::string_view key, JsonNodePtr node);
    // The object under `key`, or null for a missing key, an absent node or a non-object.
    // The pointer stays valid while the tree holds that object.
    virtual JsonObject* OptObject(std::string_view key) const;

    virtual bool ToBoolean() const;
    virtual bool ToBoolean(bool defaultValue) const;
    virtual bool OptBoolean(std::string_view key, bool defaultValue) const;

    virtual std::int32_t ToInt32() const;
    virtual std::int32_t ToInt32(std::int32_t defaultValue) const;
    virtual std::int32_t AsInt32() const;
    virtual std::int32_t OptInt32(std::string_view key, std::int32_t defaultValue) const;

    virtual std::int64_t ToInt64() const;
    virtual std::int64_t ToInt64(std::int64_t defaultValue) const;
    virtual std::int64_t OptInt64(std::string_view key, std::int64_t defaultValue) const;

    virtual std::uint32_t ToUInt32() const;
    virtual std::uint32_t ToUInt32(std::uint32_t defaultValue) const;
    virtual std::uint32_t OptUInt32(std::string_view key, std::uint32_t defaultValue) const;

    virtual std::uint64_t ToUInt64() const;
    virtual std::uint64_t ToUInt64(std::uint64_t defaultValue) const;
    virtual std::uint64_t OptUInt64(std::string_view key, std::uint64_t defaultValue) const;

    virtual float ToSingle() const;
    virtual float ToSingle(float defaultValue) const;
    virtual float OptSingle(std::string_view key, float defaultValue) const;

    virtual double ToDouble() const;
    virtual double ToDouble(double defaultValue) const;
    virtual double OptDouble(std::string_view key, double defaultValue) const;

    // A string value that holds no text reads as the empty string here.
    virtual std::string ToString(std::string_view defaultValue) const;
    virtual std::string OptString(std::string_view key, std::string_view defaultValue) const;

    // Typed writes: wrap the value in a new JsonValue and Set it under `key`
    // (InvalidCastException on anything but an object).
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, std::int32_t value);
    void Set(std::string_view key, std::int64_t value);
    void Set(std::string_view key, std::uint32_t value);
    void Set(std::string_view key, std::uint64_t value);
    void Set(std::string_view key, float value);
    void Set(std::string_view key, double value);
    void Set(std::string_view key, std::string value);
    void Set(std::string_view key, std::string_view value);
    // A null C string makes a string value that holds no text.
    void Set(std::string_view key, const char* value);
    // JSON null: an absent node under the key.
    void Set(std::string_view key, std::nullptr_t);

    // Reads one JSON value from lenient text (comments, unquoted tokens; see
    // JsonStringFormatter). No node for empty input or null; FormatException on bad text.
    static JsonNodePtr ParseJsonString(std::string_view s);

protected:
    JsonNode() = default;
};

} // namespace Cairn::Json
