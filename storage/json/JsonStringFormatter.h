// The framework's JSON text format: a lenient reader (comments, unquoted keys and values,
// null/true/false in any letter case, trailing commas, containers closed by the end of
// the input, anything after the first value ignored) and a writer that produces either
// minified text or an indented layout of four spaces per level.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "storage/json/JsonFormatter.h"
#include "storage/json/JsonNode.h"

namespace Cairn::Json {

// What the tokenizer reports and the writer emits.
enum class TokenType : std::uint8_t {
    Unknown = 0,       // end of input
    Separator = 1,     // ,
    ArrayBegin = 2,    // [
    ArrayEnd = 3,      // ]
    ObjectBegin = 4,   // {
    ObjectBinder = 5,  // :
    ObjectEnd = 6,     // }
    SimpleToken = 7,   // an unquoted token
    QuotedToken = 8,   // a token in double quotes
    InlineComment = 9, // two slashes up to the end of the line
    BlockComment = 10, // slash and asterisk up to asterisk and slash
};

// How the writer lays text out (a bit set).
enum class JsonWriterFlags : std::uint8_t {
    None = 0,
    SkipSpaces = 1,   // no new lines, indents or blanks: minified
    SkipComments = 2,
    DoNotEscape = 4,  // characters written as they are
};

constexpr JsonWriterFlags operator|(JsonWriterFlags a, JsonWriterFlags b) {
    return static_cast<JsonWriterFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(JsonWriterFlags flags, JsonWriterFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

// Reads and writes the JSON document model as UTF-8 text. One formatter serves one call
// at a time; JsonNode::ParseJsonString makes a fresh one per call.
class JsonStringFormatter final : public IJsonFormatter {
public:
    // Containers nested deeper than this are a format error, in both directions, so input
    // from outside the process cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 256;

    JsonStringFormatter() = default;

    // Layout used by Serialize(stream, node); true (minified) by default.
    bool Minify() const { return _minify; }
    void SetMinify(bool minify) { _minify = minify; }

    void Serialize(std::ostream& stream, const JsonNodePtr& node) override;
    // Writes the tree under `node` (null as JSON null). Characters outside the Basic
    // Multilingual Plane go out as one UTF-8 sequence; control characters are escaped.
    // Raises InvalidCastException for an Empty value and FormatException for an empty key
    // (which the reader refuses) and past MAX_DEPTH;
    // what was written before an error is flushed to the stream all the same.
    void Serialize(std::ostream& stream, const JsonNodePtr& node, bool minify);
    // The same text, written into the formatter's own buffer, which grows in place where
    // the heap allows: valid until the next write or the formatter's end. Raises as
    // Serialize does.
    std::string_view Write(const JsonNodePtr& node, bool minify);

    // Reads the whole stream as UTF-8 (a byte-order mark is skipped) and parses it.
    JsonNodePtr Deserialize(std::istream& stream) override;
    // Reads one value (a leading byte-order mark is skipped): null for input without a token (empty, blanks, comments) and for
    // the bare word null; a quoted "null" is the string null. Raises FormatException for
    // malformed structure, numbers no type holds and nesting past MAX_DEPTH, and
    // DuplicateKeyException for a key met twice in one object. Invalid UTF-8 reads as
    // U+FFFD; escaped surrogate pairs become one character.
    JsonNodePtr Deserialize(std::string_view s);

private:
    void WriteNode(const JsonNode* node, JsonWriterFlags flags, int depth);
    // The minified layout's own walk: the same text as WriteNode with SkipSpaces, each token
    // put straight into the output.
    void WriteMinified(const JsonNode* node, int depth);
    // A quoted, escaped text.
    void PutQuoted(std::string_view text);
    void WriteValue(const JsonNode& node, JsonWriterFlags flags);
    void WriteToken(TokenType type, std::string_view text, JsonWriterFlags flags);
    void WriteEscaped(std::string_view text, JsonWriterFlags flags);
    void WriteNewLine();
    void WriteIndent();
    // Writes the tree from the top in the layout asked for, after what _output holds (the
    // callers empty it first).
    void WriteRoot(const JsonNode* node, bool minify);
    // Hands the text written so far to the stream of the write in progress.
    void FlushChunk();

    // The output is handed to the stream in chunks of about this size, so a large tree is
    // written through a buffer that stays in the cache.
    static constexpr std::size_t CHUNK_BYTES = 16384;

    // The output of the write in progress: a plain byte buffer whose room is checked once per
    // token rather than once per byte. Kept between calls to reuse its capacity.
    class OutputBuffer {
    public:
        void Clear() { _size = 0; }
        std::size_t Size() const { return _size; }
        bool Empty() const { return _size == 0; }
        const char* Data() const { return _bytes.get(); }
        // Makes room for `count` more bytes; the Unchecked writes below rely on it.
        void Reserve(std::size_t count) {
            if (_capacity - _size < count) Grow(count);
        }
        void Put(char c) {
            Reserve(1);
            _bytes[_size++] = c;
        }
        void PutUnchecked(char c) { _bytes[_size++] = c; }
        // The write position, for a writer that has reserved its room and writes bytes
        // itself; Commit takes the position it has reached.
        char* Cursor() { return _bytes.get() + _size; }
        void Commit(const char* cursor) { _size = static_cast<std::size_t>(cursor - _bytes.get()); }
        void AppendUnchecked(const char* data, std::size_t count) {
            if (count) std::memcpy(_bytes.get() + _size, data, count);
            _size += count;
        }
        void Append(const char* data, std::size_t count) {
            Reserve(count);
            AppendUnchecked(data, count);
        }
        void Fill(std::size_t count, char c) {
            Reserve(count);
            std::memset(_bytes.get() + _size, c, count);
            _size += count;
        }

    private:
        void Grow(std::size_t count);

        struct Free {
            void operator()(char* bytes) const { std::free(bytes); }
        };
        // On the C heap, so the buffer grows by realloc: in place at the heap's end, and
        // by moving pages rather than bytes once it is large.
        std::unique_ptr<char[], Free> _bytes;
        std::size_t _size = 0;
        std::size_t _capacity = 0;
    };
    OutputBuffer _output;
    std::ostream* _stream = nullptr;
    // The output size at which the text written goes to the stream: CHUNK_BYTES while a
    // stream is written, never while Write builds the whole text.
    std::size_t _flushAt = CHUNK_BYTES;
    bool _minify = true;
    std::int32_t _indentLevel = 0;
    std::int32_t _indentCharsCount = 4;
    char _indentChar = ' ';
    bool _newLine = true;
};

} // namespace Cairn::Json
