/*
 * Converts a JSON tree to the binary record and back by walking it depth first, with each
 * container's count ahead of its children. Writer and Reader mirror each other field by field, so
 * a change to a layout, bound or depth check in one needs the same change in the other. Reader
 * draws its bytes from one of two sources: memory, whose remaining length bounds every count, or a
 * stream buffer read piece by piece. The stream form of Deserialize chooses by whether the stream
 * can tell its position, and on success leaves it right behind the node.
 */
#include "storage/json/JsonBinaryFormatter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Utf8.h"
#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonValue.h"

namespace Cairn::Json {

namespace {

const char* const DEPTH_MESSAGE = "JSON nesting is deeper than 256 levels.";
// Stands in an object's count field to mark an absent node, which has no kind byte of its own. A
// real count is never negative, so the two cannot clash.
constexpr std::int32_t ABSENT_COUNT = -1;
// The fewest bytes a node can take (a boolean value: kind, code, payload) and an object
// entry (an empty key and such a node); counts are checked against them.
constexpr std::size_t MIN_NODE_BYTES = 3;
// With ten bytes left at most two entries fit (10 / 4), so a claimed count of three is refused at
// once.
constexpr std::size_t MIN_ENTRY_BYTES = 1 + MIN_NODE_BYTES;

// --- UTF-8 ---------------------------------------------------------------------------------

// The offset of the first byte of `text` that belongs to no well-formed sequence (an encoded
// surrogate included), or npos when the whole text is well formed.
std::size_t FirstIllFormed(std::string_view text) {
    // The decoder moves `i` itself. For the bytes a, 0xFF, b the step at index 1 is one byte long,
    // so 1 is returned.
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // A non-ASCII byte that the decoder takes alone starts no well-formed sequence.
        const std::size_t at = i;
        Engine::Utf8::NextCodepoint(text, i);
        if (i - at == 1) return at;
    }
    return std::string_view::npos;
}

// `text` with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string Sanitized(std::string_view text) {
    std::string out;
    // Only a starting size: U+FFFD takes three bytes in UTF-8, so a replaced byte can make the
    // result longer than the input.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) Engine::Utf8::Append(out, Engine::Utf8::NextCodepoint(text, i));
    return out;
}

std::string Decoded(std::string_view raw) {
    return FirstIllFormed(raw) == std::string_view::npos ? std::string(raw) : Sanitized(raw);
}

// --- writing -------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::ostream& out) : _out(out) {}

    // `depth` counts the containers around this node. The root has 0, so 256 nested containers
    // pass and the 257th raises, after its kind byte is out but before its count.
    void Node(const JsonNode* node, int depth) {
        // Handled before the depth tests, so an absent child of the 256th container can still be
        // written. Reader::Object tests in the same order.
        if (!node) {
            Byte(static_cast<std::uint8_t>(JsonNodeType::Object));
            Fixed<std::int32_t>(ABSENT_COUNT);
            return;
        }
        const JsonNodeType type = node->NodeType();
        Byte(static_cast<std::uint8_t>(type));
        switch (type) {
        case JsonNodeType::Object: {
            if (depth >= JsonBinaryFormatter::MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
            const JsonObject& object = node->ToObject();
            Count(object.GetCollection().Count());
            for (const auto& entry : object) {
                String(entry.first);
                Node(entry.second.get(), depth + 1);
            }
            return;
        }
        case JsonNodeType::Array: {
            if (depth >= JsonBinaryFormatter::MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
            const JsonArray& array = node->ToArray();
            Count(array.GetCollection().size());
            for (const JsonNodePtr& child : array) Node(child.get(), depth + 1);
            return;
        }
        // The cast is unchecked: a node of any kind but the two containers must be a JsonValue,
        // and a new node class would need its own case above.
        default: Value(static_cast<const JsonValue&>(*node)); return;
        }
    }

private:
    // Each number takes the width of its accessor's return type, which must match what
    // Reader::Value reads for the same code.
    void Value(const JsonValue& value) {
        const TypeCode code = value.ValueTypeCode();
        Byte(static_cast<std::uint8_t>(code));
        switch (code) {
        case TypeCode::Boolean: Byte(value.BooleanValue() ? 1 : 0); return;
        case TypeCode::Int32: Fixed(value.Int32Value()); return;
        case TypeCode::UInt32: Fixed(value.UInt32Value()); return;
        case TypeCode::Int64: Fixed(value.Int64Value()); return;
        case TypeCode::UInt64: Fixed(value.UInt64Value()); return;
        case TypeCode::Single: Fixed(value.SingleValue()); return;
        case TypeCode::Double: Fixed(value.DoubleValue()); return;
        case TypeCode::String:
            if (!value.HasText()) throw std::invalid_argument("A string value without text cannot be written.");
            String(value.TextView());
            return;
        default: throw FormatException();
        }
    }

    // The field is a signed 32-bit number. Without the bound, a size of 4294967295 would wrap to
    // -1 and an object would read back as absent.
    void Count(std::size_t count) {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw FormatException();
        Fixed(static_cast<std::int32_t>(count));
    }

    // Refuses a text that is not well-formed UTF-8 before any of its bytes go out.
    void String(std::string_view text) {
        const std::size_t bad = FirstIllFormed(text);
        if (bad != std::string_view::npos)
            throw EncodingException("The text cannot be encoded as UTF-8: the byte at index " + std::to_string(bad) +
                                    " starts no well-formed sequence (an unpaired surrogate or a stray byte).");
        Raw(text);
    }

    // Writes the length in groups of seven bits, lowest first, with the top bit set on all but the
    // last byte. 300 goes out as 0xAC (44 with the top bit) and 0x02, and reads back as 44 + (2 <<
    // 7).
    void Raw(std::string_view utf8) {
        if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw FormatException();
        std::uint32_t length = static_cast<std::uint32_t>(utf8.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        _out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    }

    void Byte(std::uint8_t b) { _out.put(static_cast<char>(b)); }

    // Little-endian, whatever the machine's order.
    template <class T>
    void Fixed(T value) {
        // Copying the bytes instead of converting the value keeps a float's exact bits, negative
        // zero included.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        _out.write(reinterpret_cast<const char*>(bytes), sizeof(T));
    }

    std::ostream& _out;
};

// --- reading -------------------------------------------------------------------------------

// Bytes in memory: the reader knows how many are left and checks every count against them.
class MemorySource {
public:
    // Keeps pointers into `bytes` and no copy, so that memory must stay in place while the source
    // is in use.
    explicit MemorySource(std::string_view bytes)
        : _p(reinterpret_cast<const unsigned char*>(bytes.data())), _begin(_p), _end(_p + bytes.size()) {}

    std::size_t Consumed() const { return static_cast<std::size_t>(_p - _begin); }
    std::optional<std::size_t> Left() const { return static_cast<std::size_t>(_end - _p); }

    std::uint8_t Byte() {
        if (_p == _end) throw EndOfStreamException();
        return *_p++;
    }
    void Take(void* out, std::size_t size) {
        // Compares sizes, not pointers: forming `_p + size` beyond the end of the buffer would
        // already be undefined.
        if (size > static_cast<std::size_t>(_end - _p)) throw EndOfStreamException();
        std::memcpy(out, _p, size);
        _p += size;
    }
    // `length` bytes as text; the caller has checked that they are there.
    std::string Text(std::size_t length) {
        if (length > static_cast<std::size_t>(_end - _p)) throw EndOfStreamException();
        const std::string_view raw(reinterpret_cast<const char*>(_p), length);
        _p += length;
        return Decoded(raw);
    }

private:
    // Must stay declared first: the constructor derives `_begin` and `_end` from it, and members
    // are initialised in declaration order.
    const unsigned char* _p;
    const unsigned char* _begin;
    const unsigned char* _end;
};

// A stream that cannot seek: bytes are taken one node's worth at a time, so nothing after
// the node is consumed. What is left is unknown, so nothing is made ahead of the bytes that
// fill it: a forged count or length runs into the end of the stream instead.
class StreamSource {
public:
    // Works on the buffer beneath the stream, so reaching the end raises an exception here and
    // sets no state flag on the istream.
    explicit StreamSource(std::streambuf& buffer) : _buffer(buffer) {}

    std::optional<std::size_t> Left() const { return std::nullopt; }

    std::uint8_t Byte() {
        const std::streambuf::int_type c = _buffer.sbumpc();
        // Tested before narrowing to a byte, so a 0xFF in the data is not mistaken for the end.
        if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) throw EndOfStreamException();
        return static_cast<std::uint8_t>(std::streambuf::traits_type::to_char_type(c));
    }
    void Take(void* out, std::size_t size) {
        if (static_cast<std::size_t>(_buffer.sgetn(static_cast<char*>(out), static_cast<std::streamsize>(size))) != size)
            throw EndOfStreamException();
    }
    std::string Text(std::size_t length) {
        // Limits what a length can claim ahead of its data: 1 GiB announced but only ten bytes
        // present costs one 64 KiB chunk before Take raises.
        constexpr std::size_t CHUNK = 64 * 1024;
        std::string raw;
        while (raw.size() < length) {
            const std::size_t part = std::min(CHUNK, length - raw.size());
            const std::size_t at = raw.size();
            raw.resize(at + part);
            Take(raw.data() + at, part);
        }
        return Decoded(raw);
    }

private:
    std::streambuf& _buffer;
};

// One grammar for both sources. `Source` must offer Byte, Take, Text and Left; an empty Left
// switches off the check in Expect.
template <class Source>
class Reader {
public:
    explicit Reader(Source& source) : _source(source) {}

    JsonNodePtr Node(int depth) {
        const std::uint8_t kind = _source.Byte();
        switch (kind) {
        case static_cast<std::uint8_t>(JsonNodeType::Object): return Object(depth + 1);
        case static_cast<std::uint8_t>(JsonNodeType::Array): return Array(depth + 1);
        // The three value kinds share one path, where the type code that follows decides the
        // stored type.
        case static_cast<std::uint8_t>(JsonNodeType::Boolean):
        case static_cast<std::uint8_t>(JsonNodeType::Numeric):
        case static_cast<std::uint8_t>(JsonNodeType::String): return Value();
        default: throw FormatException();
        }
    }

private:
    JsonNodePtr Object(int depth) {
        const std::int32_t count = Fixed<std::int32_t>();
        if (count == ABSENT_COUNT) return nullptr;
        if (depth > JsonBinaryFormatter::MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        auto object = std::make_shared<JsonObject>();
        // Negative counts other than -1 also end here, as an empty object.
        if (count <= 0) return object;
        Expect(static_cast<std::size_t>(count), MIN_ENTRY_BYTES);
        for (std::int32_t i = 0; i < count; ++i) {
            // Key and child are read in separate statements because the order in which call
            // arguments are evaluated is unspecified, and the key's bytes come first.
            std::string key = String();
            JsonNodePtr child = Node(depth);
            object->Add(std::move(key), std::move(child));
        }
        return object;
    }

    JsonNodePtr Array(int depth) {
        const std::int32_t count = Fixed<std::int32_t>();
        if (depth > JsonBinaryFormatter::MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        auto array = std::make_shared<JsonArray>();
        if (count <= 0) return array;
        Expect(static_cast<std::size_t>(count), MIN_NODE_BYTES);
        // The count has passed Expect, so this reserves at most one pointer per three bytes left.
        // A stream's count is unproven, so there the vector grows as nodes arrive.
        if (_source.Left()) array->GetCollection().reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) array->Add(Node(depth));
        return array;
    }

    JsonNodePtr Value() {
        // The static type of each argument selects the JsonValue constructor, so an Int64 5 does
        // not come back as an Int32 5.
        switch (static_cast<TypeCode>(_source.Byte())) {
        case TypeCode::Boolean: return std::make_shared<JsonValue>(_source.Byte() != 0);
        case TypeCode::Int32: return std::make_shared<JsonValue>(Fixed<std::int32_t>());
        case TypeCode::UInt32: return std::make_shared<JsonValue>(Fixed<std::uint32_t>());
        case TypeCode::Int64: return std::make_shared<JsonValue>(Fixed<std::int64_t>());
        case TypeCode::UInt64: return std::make_shared<JsonValue>(Fixed<std::uint64_t>());
        case TypeCode::Single: return std::make_shared<JsonValue>(Fixed<float>());
        case TypeCode::Double: return std::make_shared<JsonValue>(Fixed<double>());
        case TypeCode::String: return std::make_shared<JsonValue>(String());
        default: throw FormatException();
        }
    }

    // A base-128 byte count of at most five bytes (the fifth carries the top four bits of
    // 32, nothing more), then that many bytes of UTF-8.
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) throw FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
            const std::uint8_t b = _source.Byte();
            // Four 7-bit groups fill 28 bits, leaving room for four more. The limit also refuses a
            // set top bit, so a fifth byte is the last one.
            if (shift == 28 && b > 0x0F) throw FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Five bytes can encode up to 4294967295, but Writer::Raw stops at the signed 32-bit
        // maximum, and so does this.
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) throw FormatException();
        Expect(length, 1);
        return _source.Text(length);
    }

    // EndOfStreamException unless `count` items of at least `each` bytes can still follow
    // (checked only where the source knows what is left).
    void Expect(std::size_t count, std::size_t each) const {
        const std::optional<std::size_t> left = _source.Left();
        // Dividing what is left avoids the overflow that `count * each` could run into.
        if (left && count > *left / each) throw EndOfStreamException();
    }

    template <class T>
    T Fixed() {
        unsigned char bytes[sizeof(T)];
        _source.Take(bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    Source& _source;
};

} // namespace

// Nothing is rolled back on an error: the flush pushes out the partial record, then the same
// exception goes on to the caller.
void JsonBinaryFormatter::Serialize(std::ostream& stream, const JsonNodePtr& node) {
    Writer writer(stream);
    try {
        writer.Node(node.get(), 0);
    } catch (...) {
        stream.flush();
        throw;
    }
    stream.flush();
}

// `consumed` is set only on success; an exception leaves it as it was.
JsonNodePtr JsonBinaryFormatter::Deserialize(std::string_view bytes, std::size_t* consumed) {
    MemorySource source(bytes);
    JsonNodePtr root = Reader<MemorySource>(source).Node(0);
    if (consumed) *consumed = source.Consumed();
    return root;
}

JsonNodePtr JsonBinaryFormatter::Deserialize(std::istream& stream) {
    const std::istream::pos_type start = stream.tellg();
    if (start == std::istream::pos_type(-1)) {
        std::streambuf* buffer = stream.rdbuf();
        if (!buffer) throw EndOfStreamException();
        StreamSource source(*buffer);
        return Reader<StreamSource>(source).Node(0);
    }
    // Reading everything up front gives the parser a known length to check counts against, at the
    // cost of holding the rest of the stream in memory.
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::size_t consumed = 0;
    JsonNodePtr root = Deserialize(bytes, &consumed);
    // Leave what follows the node for the caller.
    stream.clear();
    // `consumed` counts from the node's first byte, not the stream's: a node of 10 bytes starting
    // at 100 leaves the position at 110. If parsing raises, this is not reached.
    stream.seekg(start + static_cast<std::streamoff>(consumed));
    return root;
}

} // namespace Cairn::Json
