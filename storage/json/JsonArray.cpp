#include "storage/json/JsonArray.h"

#include <utility>

namespace Cairn::Json {

void JsonArray::Add(JsonNodePtr node) { _collection.push_back(std::move(node)); }

void JsonArray::Clear() { _collection.clear(); }

void JsonArray::AddRange(const JsonNode& node) {
    const JsonArray& source = node.ToArray();
    const std::size_t count = source._collection.size();
    _collection.reserve(_collection.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        // Copy first: when the source is this array, push_back may move its storage.
        JsonNodePtr element = source._collection[i];
        _collection.push_back(std::move(element));
    }
}

} // namespace Cairn::Json
