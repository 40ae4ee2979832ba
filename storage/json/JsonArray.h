// The array node of the JSON document model: child nodes in order, absent nodes allowed.
// Keyed reads give their defaults and keyed writes raise, as on every non-object node.
#pragma once

#include <vector>

#include "storage/json/JsonArena.h"
#include "storage/json/JsonNode.h"

namespace Cairn::Json {

// A JSON array; elements are shared child nodes and may be absent nodes (JSON null).
class JsonArray final : public JsonNode {
public:
    using Collection = std::vector<JsonNodePtr, JsonBufferAllocator<JsonNodePtr>>;

    JsonArray() = default;
    // An array the text reader places in `arena` (see JsonArena); its elements start out there.
    explicit JsonArray(JsonArena* arena) : _collection(JsonBufferAllocator<JsonNodePtr>(arena)) {}
    // The elements' arena drops are counted together (see JsonArena::ReleaseBatch).
    ~JsonArray() override { JsonArena::ReleaseBatch::Begin(); }

    JsonNodeType NodeType() const override { return JsonNodeType::Array; }
    JsonArray& ToArray() override { return *this; }
    const JsonArray& ToArray() const override { return *this; }

    using JsonNode::Add;
    // Appends `node` (an absent node is allowed).
    void Add(JsonNodePtr node) override;
    void Clear() override;
    // Appends the very same elements of the array `node`, counted once at the start, so
    // an array added to itself doubles (InvalidCastException for anything but an array).
    void AddRange(const JsonNode& node) override;

    Collection& GetCollection() { return _collection; }
    const Collection& GetCollection() const { return _collection; }
    Collection::const_iterator begin() const { return _collection.begin(); }
    Collection::const_iterator end() const { return _collection.end(); }

private:
    // Destroyed last, after the elements: ends the batch the destructor began.
    [[no_unique_address]] JsonArena::ReleaseBatch::Closer _batchCloser;
    Collection _collection;
};

} // namespace Cairn::Json
