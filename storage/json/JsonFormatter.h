// The common interface of the formatters that turn a JSON tree into bytes and back
// (the text format of JsonStringFormatter and the binary format).
#pragma once

#include <istream>
#include <ostream>

#include "storage/json/JsonNode.h"

namespace Cairn::Json {

// Writes and reads one JSON tree over a byte stream. The stream stays owned (and is
// closed) by the caller; a formatter flushes what it wrote before it returns or raises.
class IJsonFormatter {
public:
    virtual ~IJsonFormatter() = default;

    // Writes the tree under `node`; a null node is written as JSON null.
    virtual void Serialize(std::ostream& stream, const JsonNodePtr& node) = 0;
    // Reads one tree and returns its root; null for an encoded null.
    virtual JsonNodePtr Deserialize(std::istream& stream) = 0;
};

} // namespace Cairn::Json
