// The framework's binary JSON format: a compact record of a JSON tree that keeps every
// value's exact type and bits. A node is a kind byte, then for containers a 32-bit count
// and the children, for values a type-code byte and a fixed-width payload; strings are a
// base-128 byte count and UTF-8 bytes. The older file store writes its files this way.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "storage/json/JsonFormatter.h"

namespace Cairn::Json {

// The input ended inside a node (or a count or length asks for more than is left).
class EndOfStreamException : public std::runtime_error {
public:
    EndOfStreamException() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

// Reads and writes the binary format. One formatter serves one call at a time.
class JsonBinaryFormatter final : public IJsonFormatter {
public:
    // Containers nested deeper than this are a format error in both directions, as in the
    // text format.
    static constexpr int MAX_DEPTH = 256;

    JsonBinaryFormatter() = default;

    // Writes the tree under `node` (null as the absent node). Texts go out as UTF-8 as they
    // are. Raises FormatException for an Empty value (after its two leading bytes) and past
    // MAX_DEPTH, std::invalid_argument for a String value without text, EncodingException
    // for a key or text that is not well-formed UTF-8 (an encoded unpaired surrogate
    // included), before its length prefix; what was written before an error stays in the
    // stream, which is flushed either way.
    void Serialize(std::ostream& stream, const JsonNodePtr& node) override;

    // Reads one node (null for an encoded absent node); bytes after it are left unread. A
    // stream that can seek is read whole and set back to the end of the node; one that
    // cannot is read only as far as the node goes. The input is untrusted: where the length
    // is known every count and length is checked against what is left before anything is
    // made for it, elsewhere nothing is made ahead of the bytes; nesting is bounded.
    // EndOfStreamException when the input ends inside a node or a count or length reaches
    // past its end; FormatException for an unknown kind byte or type code, a length prefix
    // longer than five bytes or whose fifth byte sets bits above 32, and nesting past
    // MAX_DEPTH; DuplicateKeyException for a key met twice in one object. Invalid UTF-8
    // reads as U+FFFD.
    JsonNodePtr Deserialize(std::istream& stream) override;
    // The same over bytes in memory; `consumed`, when given, receives the node's length.
    JsonNodePtr Deserialize(std::string_view bytes, std::size_t* consumed = nullptr);
};

} // namespace Cairn::Json
