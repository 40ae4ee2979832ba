// The object node of the JSON document model: string keys in insertion order, typed
// reads by key, and reads and writes through paths of nested keys split at '/' and '.'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/json/JsonNode.h"
#include "storage/json/JsonOrderedMap.h"

namespace Cairn::Json {

// A path argument of the path operations; a null C string stands for a missing path.
class JsonPath {
public:
    JsonPath(const char* text) : _missing(text == nullptr), _text(text ? std::string_view(text) : std::string_view()) {}
    JsonPath(std::string_view text) : _text(text) {}
    JsonPath(const std::string& text) : _text(text) {}

    bool IsMissing() const { return _missing; }
    std::string_view Text() const { return _text; }

private:
    bool _missing = false;
    std::string_view _text;
};

// A JSON object. Entries may hold absent nodes; single keys are never removed.
class JsonObject final : public JsonNode {
public:
    JsonObject() = default;
    // An object the text reader places in `arena` (see JsonArena).
    explicit JsonObject(JsonArena* arena) : _collection(arena) {}
    // The entries' arena drops are counted together (see JsonArena::ReleaseBatch).
    ~JsonObject() override { JsonArena::ReleaseBatch::Begin(); }

    JsonNodeType NodeType() const override { return JsonNodeType::Object; }
    JsonObject& ToObject() override { return *this; }
    const JsonObject& ToObject() const override { return *this; }
    JsonObject* AsObject() override { return this; }
    const JsonObject* AsObject() const override { return this; }

    using JsonNode::Add;
    using JsonNode::Set;
    // DuplicateKeyException when `key` is present (Set replaces).
    void Add(std::string key, JsonNodePtr node) override;
    // Replaces the node under an existing key (its place kept), else adds at the end.
    void Set(std::string_view key, JsonNodePtr node) override;
    void Clear() override;
    // Sets every entry of the object `node` into this one, in its order
    // (InvalidCastException for anything but an object).
    void AddRange(const JsonNode& node) override;
    JsonObject* OptObject(std::string_view key) const override;

    // The Opt family: the node under `key` read with the same type's To read and the
    // default; the default for a missing key or an absent node.
    bool OptBoolean(std::string_view key, bool defaultValue) const override;
    std::int32_t OptInt32(std::string_view key, std::int32_t defaultValue) const override;
    std::int64_t OptInt64(std::string_view key, std::int64_t defaultValue) const override;
    std::uint32_t OptUInt32(std::string_view key, std::uint32_t defaultValue) const override;
    std::uint64_t OptUInt64(std::string_view key, std::uint64_t defaultValue) const override;
    float OptSingle(std::string_view key, float defaultValue) const override;
    double OptDouble(std::string_view key, double defaultValue) const override;
    std::string OptString(std::string_view key, std::string_view defaultValue) const override;

    JsonOrderedMap& GetCollection() { return _collection; }
    const JsonOrderedMap& GetCollection() const { return _collection; }
    JsonOrderedMap::const_iterator begin() const { return _collection.begin(); }
    JsonOrderedMap::const_iterator end() const { return _collection.end(); }

    // Splits `path` at every '/' and '.' (empty segments are keys of zero length) and walks
    // all segments but the last as nested objects. A segment that gives no object is, with
    // `create`, replaced by a new empty object; without it the answer is false. On true,
    // `parentNode` is the last object reached and `key` the last segment (a view into
    // `path`). FormatException "Invalid path" for a missing path.
    bool ParsePath(JsonPath path, bool create, JsonObject*& parentNode, std::string_view& key);

    // Path reads give the default when the path does not lead to an object; path writes
    // create the objects on the way, replacing whatever is not an object.
    bool OptBooleanFromPath(JsonPath path, bool defaultValue) const;
    void SetBooleanToPath(JsonPath path, bool value);
    std::int32_t OptInt32FromPath(JsonPath path, std::int32_t defaultValue) const;
    void SetInt32ToPath(JsonPath path, std::int32_t value);
    std::int64_t OptInt64FromPath(JsonPath path, std::int64_t defaultValue) const;
    void SetInt64ToPath(JsonPath path, std::int64_t value);
    std::uint32_t OptUInt32FromPath(JsonPath path, std::uint32_t defaultValue) const;
    void SetUInt32ToPath(JsonPath path, std::uint32_t value);
    std::uint64_t OptUInt64FromPath(JsonPath path, std::uint64_t defaultValue) const;
    void SetUInt64ToPath(JsonPath path, std::uint64_t value);
    float OptSingleFromPath(JsonPath path, float defaultValue) const;
    void SetSingleToPath(JsonPath path, float value);
    double OptDoubleFromPath(JsonPath path, double defaultValue) const;
    void SetDoubleToPath(JsonPath path, double value);
    std::string OptStringFromPath(JsonPath path, std::string_view defaultValue) const;
    void SetStringToPath(JsonPath path, std::string_view value);

private:
    // ParsePath without create, for the const reads.
    const JsonObject* FindParent(JsonPath path, std::string_view& key) const;
    // ParsePath with create; never fails.
    JsonObject& MakeParent(JsonPath path, std::string_view& key);

    // Destroyed last, after the entries: ends the batch the destructor began.
    [[no_unique_address]] JsonArena::ReleaseBatch::Closer _batchCloser;
    JsonOrderedMap _collection;
};

} // namespace Cairn::Json
