/*
 * Keeps keyed child nodes in one collection and reaches nested ones by path. Direct reads find the
 * slot for a key and let the child convert itself, falling back to the default when there is no
 * child. Path access first walks to the object that should hold the last segment, then uses the
 * direct read or write on it: FindParent only looks, while MakeParent builds the objects it needs
 * on the way.
 */
#include "storage/json/JsonObject.h"

#include <memory>
#include <utility>

#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonValue.h"

namespace Cairn::Json {

namespace {

// Both characters split a path and can be mixed, so a key that contains either one is reachable
// only through the direct keyed methods.
constexpr bool IsPathSeparator(char c) { return c == '/' || c == '.'; }

// Cuts the next segment off `rest`; false when `rest` was the last segment.
bool NextSegment(std::string_view& rest, std::string_view& segment) {
    // For "a/b.c" successive calls give "a" and "b" with true, then "c" with false. Empty segments
    // are kept: "a//b" has an empty key in the middle, and "a/" ends in one.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (IsPathSeparator(rest[i])) {
            segment = rest.substr(0, i);
            rest.remove_prefix(i + 1);
            return true;
        }
    }
    segment = rest;
    return false;
}

} // namespace

void JsonObject::Add(std::string key, JsonNodePtr node) { _collection.Add(std::move(key), std::move(node)); }

void JsonObject::Set(std::string_view key, JsonNodePtr node) { _collection.Set(key, std::move(node)); }

void JsonObject::Clear() { _collection.Clear(); }

void JsonObject::AddRange(const JsonNode& node) {
    // Throws for a source that is not an object, before any entry is set.
    const JsonObject& source = node.ToObject();
    // Index-based: the source may be this very object.
    for (std::size_t i = 0; i < source._collection.Count(); ++i) {
        const auto& entry = source._collection[i];
        // Copies the pointer, not the node, so both objects then share the child and a change made
        // through one shows in the other. Null entries are carried over too.
        _collection.Set(entry.first, entry.second);
    }
}

JsonObject* JsonObject::OptObject(std::string_view key) const {
    const JsonNodePtr* slot = _collection.Find(key);
    // Two different nulls are tested: no slot means the key is missing, an empty slot means JSON
    // null.
    return slot && *slot ? (*slot)->AsObject() : nullptr;
}

// The Opt family differs only in the To read it forwards to.
#define CAIRN_JSON_OPT_READ(Name, Type, ToRead)                                        \
    Type JsonObject::Name(std::string_view key, Type defaultValue) const {              \
        const JsonNodePtr* slot = _collection.Find(key);                                \
        return slot && *slot ? (*slot)->ToRead(defaultValue) : defaultValue;            \
    }

// With {"n": null}, OptInt32("n", 7) finds a slot but no node and gives 7; when there is a node,
// its own ToInt32(7) decides.
CAIRN_JSON_OPT_READ(OptBoolean, bool, ToBoolean)
CAIRN_JSON_OPT_READ(OptInt32, std::int32_t, ToInt32)
CAIRN_JSON_OPT_READ(OptInt64, std::int64_t, ToInt64)
CAIRN_JSON_OPT_READ(OptUInt32, std::uint32_t, ToUInt32)
CAIRN_JSON_OPT_READ(OptUInt64, std::uint64_t, ToUInt64)
CAIRN_JSON_OPT_READ(OptSingle, float, ToSingle)
CAIRN_JSON_OPT_READ(OptDouble, double, ToDouble)
#undef CAIRN_JSON_OPT_READ

std::string JsonObject::OptString(std::string_view key, std::string_view defaultValue) const {
    const JsonNodePtr* slot = _collection.Find(key);
    return slot && *slot ? (*slot)->ToString(defaultValue) : std::string(defaultValue);
}

// ---------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------

const JsonObject* JsonObject::FindParent(JsonPath path, std::string_view& key) const {
    // A missing path throws even for the Opt reads; their default covers only what the tree lacks.
    if (path.IsMissing()) throw FormatException("Invalid path");
    std::string_view rest = path.Text();
    std::string_view segment;
    const JsonObject* current = this;
    while (NextSegment(rest, segment)) {
        current = current->OptObject(segment);
        // The key is left unset here, so callers must test the result before using it.
        if (!current) return nullptr;
    }
    // The loop ends on the last segment without looking it up, so the returned object need not
    // contain the key. A path of one segment returns this object itself.
    key = segment;
    return current;
}

JsonObject& JsonObject::MakeParent(JsonPath path, std::string_view& key) {
    if (path.IsMissing()) throw FormatException("Invalid path");
    std::string_view rest = path.Text();
    std::string_view segment;
    JsonObject* current = this;
    while (NextSegment(rest, segment)) {
        JsonObject* next = current->OptObject(segment);
        // Also taken when the segment holds null or a node that is not an object, which the new
        // object then displaces: setting "a/b" to 1 in {"a": 5} gives {"a": {"b": 1}}.
        if (!next) {
            auto created = std::make_shared<JsonObject>();
            // Taken before the move, which empties the shared pointer; afterwards the tree's
            // reference keeps the object alive.
            next = created.get();
            current->Set(segment, std::move(created));
        }
        current = next;
    }
    key = segment;
    return *current;
}

bool JsonObject::ParsePath(JsonPath path, bool create, JsonObject*& parentNode, std::string_view& key) {
    if (create) {
        parentNode = &MakeParent(path, key);
        return true;
    }
    // Shallow constness: the walk never changes the tree, and children are shared.
    const JsonObject* found = FindParent(path, key);
    // Both outputs stay untouched on false. True promises only the parent, not an entry under the
    // key.
    if (!found) return false;
    parentNode = const_cast<JsonObject*>(found);
    return true;
}

#define CAIRN_JSON_PATH_ACCESS(OptName, SetName, Type, OptRead)                         \
    Type JsonObject::OptName(JsonPath path, Type defaultValue) const {                   \
        std::string_view key;                                                            \
        const JsonObject* parent = FindParent(path, key);                                \
        return parent ? parent->OptRead(key, defaultValue) : defaultValue;               \
    }                                                                                    \
    void JsonObject::SetName(JsonPath path, Type value) {                                \
        std::string_view key;                                                            \
        MakeParent(path, key).Set(key, value);                                           \
    }

CAIRN_JSON_PATH_ACCESS(OptBooleanFromPath, SetBooleanToPath, bool, OptBoolean)
CAIRN_JSON_PATH_ACCESS(OptInt32FromPath, SetInt32ToPath, std::int32_t, OptInt32)
CAIRN_JSON_PATH_ACCESS(OptInt64FromPath, SetInt64ToPath, std::int64_t, OptInt64)
CAIRN_JSON_PATH_ACCESS(OptUInt32FromPath, SetUInt32ToPath, std::uint32_t, OptUInt32)
CAIRN_JSON_PATH_ACCESS(OptUInt64FromPath, SetUInt64ToPath, std::uint64_t, OptUInt64)
CAIRN_JSON_PATH_ACCESS(OptSingleFromPath, SetSingleToPath, float, OptSingle)
CAIRN_JSON_PATH_ACCESS(OptDoubleFromPath, SetDoubleToPath, double, OptDouble)
#undef CAIRN_JSON_PATH_ACCESS

std::string JsonObject::OptStringFromPath(JsonPath path, std::string_view defaultValue) const {
    std::string_view key;
    const JsonObject* parent = FindParent(path, key);
    return parent ? parent->OptString(key, defaultValue) : std::string(defaultValue);
}

void JsonObject::SetStringToPath(JsonPath path, std::string_view value) {
    std::string_view key;
    // MakeParent fills the key before it is read as an argument, because C++17 evaluates the
    // object expression of a call first.
    MakeParent(path, key).Set(key, value);
}

} // namespace Cairn::Json
