#include "storage/json/JsonStringFormatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <ios>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "storage/json/JsonArena.h"
#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonNumberText.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonValue.h"

namespace Cairn::Json {

namespace {

const char* const DEPTH_MESSAGE = "JSON nesting is deeper than 256 levels.";

// ---------------------------------------------------------------------------------------
// Character classes
// ---------------------------------------------------------------------------------------

using CharTable = std::array<bool, 256>;

constexpr CharTable MakeTable(std::string_view members) {
    CharTable table{};
    for (char c : members) table[static_cast<unsigned char>(c)] = true;
    return table;
}

// Characters that end an unquoted token (consumed, then stepped back over).
constexpr CharTable SIMPLE_ENDINGS = MakeTable(std::string_view(" \t\n\r:,]}/", 9));
constexpr CharTable QUOTED_ENDINGS = MakeTable("\"");

// Bytes a quoted token's fast scan stops at: the closing quote, an escape, and every
// byte of a multi-byte UTF-8 sequence (checked one sequence at a time).
constexpr CharTable MakeQuotedStops() {
    CharTable table = MakeTable("\"\\");
    for (int c = 0x80; c < 0x100; ++c) table[c] = true;
    return table;
}
constexpr CharTable QUOTED_STOPS = MakeQuotedStops();

// The first byte at or after `p` that a quoted token's fast scan stops at (see
// QUOTED_STOPS), or `end`. Sixteen bytes at a time where the processor has SSE2.
const unsigned char* SkipPlainQuoted(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A byte stops the scan when it is a quote or a backslash (compared equal: all
        // bits set) or not ASCII (its own top bit set).
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), bytes);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask) return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    while (end - p >= 4 &&
           !(int(QUOTED_STOPS[p[0]]) | int(QUOTED_STOPS[p[1]]) | int(QUOTED_STOPS[p[2]]) | int(QUOTED_STOPS[p[3]]))) {
        p += 4;
    }
    while (p < end && !QUOTED_STOPS[*p]) ++p;
    return p;
}

constexpr bool IsHexDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr unsigned HexValue(unsigned char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

constexpr bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `p` (whose first byte is not ASCII), or,
// negated, the length of the ill-formed prefix that one replacement character stands for.
int Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    int length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (p + i >= end) return -i;
        const unsigned char c = p[i];
        if (i == 1 ? (c < low || c > high) : !IsContinuation(c)) return -i;
    }
    return length;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr std::uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool EqualsIgnoreCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Reader: one pass over the text. Token texts are views into the input unless they
// hold escapes or ill-formed UTF-8, in which case they are built in a scratch buffer.
// ---------------------------------------------------------------------------------------

class TextReader {
public:
    explicit TextReader(std::string_view text)
        : _begin(reinterpret_cast<const unsigned char*>(text.data())),
          _p(_begin),
          _end(_begin + text.size()),
          // Nodes take about four times the bytes of their text.
          _arena(JsonArena::Create(text.size() * 4)) {}
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader() {
        _arena->Seal();
        _arena->Release();
    }

    JsonNodePtr ReadRoot() {
        const TokenType type = ReadNextToken();
        if (type == TokenType::Unknown) return nullptr;
        return CreateNode(type, 0);
    }

private:
    // The next token's type; the text of an unquoted or quoted token is left in _text,
    // valid until the next token is read.
    TokenType ReadNextToken() {
        for (;;) {
            if (_p == _end) return TokenType::Unknown;
            const unsigned char c = *_p++;
            switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
            case '\0': continue;
            case ',': return TokenType::Separator;
            case ':': return TokenType::ObjectBinder;
            case '[': return TokenType::ArrayBegin;
            case ']': return TokenType::ArrayEnd;
            case '{': return TokenType::ObjectBegin;
            case '}': return TokenType::ObjectEnd;
            case '"': _text = ReadQuotedText(); return TokenType::QuotedToken;
            case '/': {
                const unsigned char* slash = _p - 1;
                std::uint32_t next = 0;
                if (ReadOneChar(next)) {
                    if (next == '*') {
                        SkipBlockComment();
                        continue;
                    }
                    if (next == '/') {
                        SkipInlineComment();
                        continue;
                    }
                }
                _p = slash;
                _text = ReadSimpleText();
                return TokenType::SimpleToken;
            }
            default: --_p; _text = ReadSimpleText(); return TokenType::SimpleToken;
            }
        }
    }

    // Reads one character with escapes processed into `unit` (the character, or for a
    // non-ASCII byte that byte); false at the end of the input or on a bad \u escape.
    bool ReadOneChar(std::uint32_t& unit) {
        if (_p == _end) return false;
        const unsigned char c = *_p++;
        if (c != '\\') {
            unit = c;
            return true;
        }
        if (_p == _end) return false;
        const unsigned char e = *_p++;
        if (e == 'u') return ReadHexUnit(unit);
        unit = Unescape(e);
        return true;
    }

    static std::uint32_t Unescape(unsigned char e) {
        switch (e) {
        case 'b': return 0x08;
        case 'f': return 0x0C;
        case 'n': return 0x0A;
        case 'r': return 0x0D;
        case 't': return 0x09;
        case '0': return 0x00;
        default: return e;
        }
    }

    // The four characters after \u as one hexadecimal UTF-16 code unit, white space around
    // allowed; false (all available characters consumed) when they are not one.
    bool ReadHexUnit(std::uint32_t& unit) {
        if (_end - _p < 4) {
            _p = _end;
            return false;
        }
        const unsigned char* digits = _p;
        _p += 4;
        if (IsHexDigit(digits[0]) && IsHexDigit(digits[1]) && IsHexDigit(digits[2]) && IsHexDigit(digits[3])) {
            unit = HexValue(digits[0]) << 12 | HexValue(digits[1]) << 8 | HexValue(digits[2]) << 4 | HexValue(digits[3]);
            return true;
        }
        int first = 0;
        int last = 4;
        while (first < last && NumberText::IsWhiteSpace(static_cast<char>(digits[first]))) ++first;
        while (last > first && NumberText::IsWhiteSpace(static_cast<char>(digits[last - 1]))) --last;
        if (first == last) return false;
        unit = 0;
        for (int i = first; i < last; ++i) {
            if (!IsHexDigit(digits[i])) return false;
            unit = unit * 16 + HexValue(digits[i]);
        }
        return true;
    }

    std::string_view ReadQuotedText() {
        const unsigned char* start = _p;
        for (;;) {
            _p = SkipPlainQuoted(_p, _end);
            if (_p == _end) return View(start, _end);
            const unsigned char c = *_p;
            if (c == '"') {
                const std::string_view text = View(start, _p);
                ++_p;
                return text;
            }
            if (c == '\\') break;
            // Not ASCII: one well-formed UTF-8 sequence is taken as it is.
            const int length = Utf8SequenceLength(_p, _end);
            if (length < 0) break;
            _p += length;
        }
        _scratch.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(_p - start));
        ReadTokenTail(QUOTED_ENDINGS);
        return _scratch;
    }

    std::string_view ReadSimpleText() {
        SkipLeadingBlanksAndEscapes();
        const unsigned char* start = _p;
        while (_p < _end) {
            const unsigned char c = *_p;
            if (c < 0x80) {
                if (SIMPLE_ENDINGS[c]) {
                    // The ending is read again as the start of the next token.
                    return View(start, _p);
                }
                if (c == '\\') break;
                ++_p;
                continue;
            }
            const int length = Utf8SequenceLength(_p, _end);
            if (length < 0) break;
            _p += length;
        }
        if (_p == _end) {
            const std::string_view text = View(start, _end);
            StepBack();
            return text;
        }
        _scratch.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(_p - start));
        ReadTokenTail(SIMPLE_ENDINGS);
        StepBack();
        return _scratch;
    }

    // After an unquoted token the reader steps back one character: onto the ending, or,
    // when the token stopped at the end of the input or at a bad escape, onto the last
    // character read.
    void StepBack() {
        if (_p > _begin) --_p;
    }

    // Spaces, tabs and escaped characters before an unquoted token are dropped.
    void SkipLeadingBlanksAndEscapes() {
        while (_p < _end) {
            const unsigned char c = *_p;
            if (c == ' ' || c == '\t') {
                ++_p;
                continue;
            }
            if (c != '\\') return;
            ++_p;
            if (_p == _end) return;
            const unsigned char e = *_p++;
            if (e == 'u') {
                std::uint32_t unit = 0;
                if (!ReadHexUnit(unit)) return;
            } else if (e >= 0x80) {
                // The escaped character is the whole UTF-8 sequence.
                while (_p < _end && IsContinuation(*_p)) ++_p;
            }
        }
    }

    // Continues a token in _scratch from _p, with escapes, surrogate pairing and UTF-8
    // repair, up to an unescaped ending (consumed), the end of the input or a bad escape.
    void ReadTokenTail(const CharTable& endings) {
        std::uint32_t pendingHigh = 0;
        auto flushPending = [&] {
            if (pendingHigh) {
                AppendUtf8(_scratch, REPLACEMENT_CHARACTER);
                pendingHigh = 0;
            }
        };
        while (_p < _end) {
            const unsigned char c = *_p;
            if (c < 0x80 && c != '\\' && !endings[c]) {
                // A run of plain characters goes over in one piece.
                const unsigned char* run = _p;
                do ++_p;
                while (_p < _end && *_p < 0x80 && *_p != '\\' && !endings[*_p]);
                flushPending();
                _scratch.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(_p - run));
                continue;
            }
            if (c == '\\') {
                ++_p;
                if (_p == _end) break;
                const unsigned char e = *_p++;
                if (e == 'u') {
                    std::uint32_t unit = 0;
                    if (!ReadHexUnit(unit)) break;
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        flushPending();
                        pendingHigh = unit;
                    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                        if (pendingHigh) {
                            AppendUtf8(_scratch, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                            pendingHigh = 0;
                        } else {
                            AppendUtf8(_scratch, REPLACEMENT_CHARACTER);
                        }
                    } else {
                        flushPending();
                        AppendUtf8(_scratch, unit);
                    }
                    continue;
                }
                flushPending();
                if (e >= 0x80) {
                    --_p;
                    AppendSequence();
                } else {
                    _scratch.push_back(static_cast<char>(Unescape(e)));
                }
                continue;
            }
            flushPending();
            if (c < 0x80) {
                ++_p;
                if (endings[c]) break;
                _scratch.push_back(static_cast<char>(c));
                continue;
            }
            AppendSequence();
        }
        flushPending();
    }

    // Appends the UTF-8 sequence at _p, or one replacement character for an ill-formed one.
    void AppendSequence() {
        const int length = Utf8SequenceLength(_p, _end);
        if (length > 0) {
            _scratch.append(reinterpret_cast<const char*>(_p), static_cast<std::size_t>(length));
            _p += length;
        } else {
            AppendUtf8(_scratch, REPLACEMENT_CHARACTER);
            _p += -length;
        }
    }

    // Line comment text runs to a line end; an escaped line end continues it. As for an
    // unquoted token, a bad \u escape among the leading blanks only ends the blanks.
    void SkipInlineComment() {
        SkipLeadingBlanksAndEscapes();
        while (_p < _end) {
            const unsigned char c = *_p++;
            if (c == '\n' || c == '\r') return;
            if (c == '\\') {
                if (_p == _end) return;
                if (*_p++ == 'u') {
                    std::uint32_t unit = 0;
                    if (!ReadHexUnit(unit)) return;
                }
            }
        }
    }

    // Block comment text runs to an asterisk followed by a slash (both consumed).
    void SkipBlockComment() {
        std::uint32_t unit = 0;
        while (ReadOneChar(unit)) {
            if (unit == '*' && _p < _end && *_p == '/') {
                ++_p;
                return;
            }
        }
    }

    // The node of the token just read (its text, if any, in _text).
    JsonNodePtr CreateNode(TokenType type, int depth) {
        switch (type) {
        case TokenType::ArrayBegin: return CreateArrayNode(depth + 1);
        case TokenType::ObjectBegin: return CreateObjectNode(depth + 1);
        case TokenType::SimpleToken: return CreateValueNode(_text);
        case TokenType::QuotedToken: return Make<JsonValue>(_text, _arena);
        default: throw FormatException();
        }
    }

    // Consumes `c` when it is the next byte: the token ReadNextToken would read there.
    bool Take(unsigned char c) {
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }

    // Reads the common forms of a value (quoted text, a plain number, true, false, null, a
    // container) straight from their first byte, into `node`, giving the node the token
    // reader would give. False, with nothing consumed, for anything else (blanks and
    // comments first, other unquoted tokens, structure).
    bool TryReadValue(JsonNodePtr& node, int depth) {
        if (_p == _end) return false;
        switch (*_p) {
        case '"':
            ++_p;
            node = Make<JsonValue>(ReadQuotedText(), _arena);
            return true;
        case '{': ++_p; node = CreateObjectNode(depth + 1); return true;
        case '[': ++_p; node = CreateArrayNode(depth + 1); return true;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': return TryReadNumber(node);
        case 't': return TryReadWord("true", node, [this] { return Make<JsonValue>(true); });
        case 'f': return TryReadWord("false", node, [this] { return Make<JsonValue>(false); });
        case 'n': return TryReadWord("null", node, [] { return JsonNodePtr(); });
        default: return false;
        }
    }

    // A plain number that ends where an unquoted token ends (and before the end of the
    // input, where the token reader would step back). Its text would read the same through
    // ReadSimpleText and JsonValue::Parse, which take every other number.
    bool TryReadNumber(JsonNodePtr& node) {
        const char* const begin = reinterpret_cast<const char*>(_p);
        const char* const end = reinterpret_cast<const char*>(_end);
        const char* stop = nullptr;
        NumberText::IntegerValue integer;
        double real = 0;
        const NumberText::FastNumber kind = NumberText::ScanFast(begin, end, stop, integer, real);
        if (kind == NumberText::FastNumber::None || stop == end || !SIMPLE_ENDINGS[static_cast<unsigned char>(*stop)]) {
            return false;
        }
        node = JsonValue::FromFastNumber(kind, integer, real, JsonArenaAllocator<JsonValue>(_arena));
        _p = reinterpret_cast<const unsigned char*>(stop);
        return true;
    }

    // `word` in lower case, ended as an unquoted token ends (not by the end of the input).
    template <typename MakeNode>
    bool TryReadWord(std::string_view word, JsonNodePtr& node, MakeNode&& make) {
        const auto size = static_cast<std::ptrdiff_t>(word.size());
        if (_end - _p <= size || std::memcmp(_p, word.data(), word.size()) != 0 || !SIMPLE_ENDINGS[_p[size]]) return false;
        node = make();
        _p += size;
        return true;
    }

    // Elements are gathered on a stack shared by all levels and moved into the array
    // once its size is known, so no array grows by reallocation.
    JsonNodePtr CreateArrayNode(int depth) {
        if (depth > JsonStringFormatter::MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        const std::size_t base = _elements.size();
        for (;;) {
            JsonNodePtr element;
            if (!TryReadValue(element, depth)) {
                const TokenType type = ReadNextToken();
                if (type == TokenType::Unknown || type == TokenType::ArrayEnd) break;
                element = CreateNode(type, depth);
            }
            _elements.push_back(std::move(element));
            if (Take(',')) continue;
            if (Take(']')) break;
            const TokenType next = ReadNextToken();
            if (next == TokenType::Separator) continue;
            if (next == TokenType::ArrayEnd) break;
            throw FormatException();
        }
        auto array = Make<JsonArray>(_arena);
        const auto first = _elements.begin() + static_cast<std::ptrdiff_t>(base);
        array->GetCollection().assign(std::make_move_iterator(first), std::make_move_iterator(_elements.end()));
        _elements.erase(first, _elements.end());
        return array;
    }

    // Entries are gathered on a shared stack too and added in their order when the object
    // closes. Should anything fail first, the entries read so far are added before the
    // error passes on, so a key met twice is still reported ahead of a later error.
    JsonNodePtr CreateObjectNode(int depth) {
        if (depth > JsonStringFormatter::MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        auto object = Make<JsonObject>(_arena);
        const std::size_t base = _entries.size();
        std::size_t count = 0;
        try {
            for (;;) {
                TokenType type;
                if (Take('"')) {
                    _text = ReadQuotedText();
                    type = TokenType::QuotedToken;
                } else {
                    type = ReadNextToken();
                }
                if (type == TokenType::Unknown || type == TokenType::ObjectEnd) break;
                if ((type != TokenType::SimpleToken && type != TokenType::QuotedToken) || _text.empty()) {
                    throw FormatException();
                }
                // The key waits on the stack while its value is read (nested entries go
                // above it); it only counts once the value is there.
                const std::size_t index = _entries.size();
                _entries.emplace_back(StableKey(_text), nullptr);
                if (!Take(':') && ReadNextToken() != TokenType::ObjectBinder) throw FormatException();
                JsonNodePtr value;
                if (!TryReadValue(value, depth)) value = CreateNode(ReadNextToken(), depth);
                // Read first: the stack may move while the value is read.
                _entries[index].second = std::move(value);
                ++count;
                if (Take(',')) continue;
                if (Take('}')) break;
                const TokenType next = ReadNextToken();
                if (next == TokenType::Separator) continue;
                if (next == TokenType::ObjectEnd) break;
                throw FormatException();
            }
        } catch (...) {
            AddEntries(*object, base, count);
            throw;
        }
        AddEntries(*object, base, count);
        _entries.resize(base);
        return object;
    }

    // Adds `count` gathered entries from `base` on; DuplicateKeyException at the first
    // key that repeats.
    void AddEntries(JsonObject& object, std::size_t base, std::size_t count) {
        JsonOrderedMap& map = object.GetCollection();
        map.Reserve(count);
        if (count > JsonOrderedMap::LINEAR_LIMIT) {
            for (std::size_t i = base; i < base + count; ++i) map.Emplace(_entries[i].first, std::move(_entries[i].second));
            return;
        }
        // A few keys: each is compared with the keys before it while they are still views.
        for (std::size_t i = base; i < base + count; ++i) {
            const std::string_view key = _entries[i].first;
            for (std::size_t j = base; j < i; ++j) {
                const std::string_view other = _entries[j].first;
                if (other.size() == key.size() && other[0] == key[0] && other == key) {
                    throw DuplicateKeyException(std::string(key));
                }
            }
            map.EmplaceNew(key, std::move(_entries[i].second));
        }
    }

    JsonNodePtr CreateValueNode(std::string_view text) {
        if (text.size() == 4 || text.size() == 5) {
            if (EqualsIgnoreCase(text, "null")) return nullptr;
            if (EqualsIgnoreCase(text, "true")) return Make<JsonValue>(true);
            if (EqualsIgnoreCase(text, "false")) return Make<JsonValue>(false);
        }
        return JsonValue::Parse(text, JsonArenaAllocator<JsonValue>(_arena));
    }

    template <typename T, typename... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(JsonArenaAllocator<T>(_arena), std::forward<Args>(args)...);
    }

    static std::string_view View(const unsigned char* from, const unsigned char* to) {
        return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
    }

    const unsigned char* _begin;
    const unsigned char* _p;
    const unsigned char* _end;
    JsonArena* _arena;
    std::string _scratch;
    std::string_view _text;
    std::vector<JsonNodePtr> _elements;
    // Keys wait here as views: into the input, or, for keys built in _scratch (escapes,
    // repaired UTF-8), into _builtKeys, whose elements never move.
    std::vector<std::pair<std::string_view, JsonNodePtr>> _entries;
    std::deque<std::string> _builtKeys;

    // A view of `key` that outlives the next token.
    std::string_view StableKey(std::string_view key) {
        if (key.data() != _scratch.data()) return key;
        return _builtKeys.emplace_back(key);
    }
};

// Escape letters for the writer: 0 for none, 'u' for a \u00XX escape (U+0000 included, which
// the reader takes only in that form).
constexpr std::array<char, 256> MakeEscapes() {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['"'] = '"';
    table['\\'] = '\\';
    table[0x08] = 'b';
    table[0x09] = 't';
    table[0x0A] = 'n';
    table[0x0C] = 'f';
    table[0x0D] = 'r';
    return table;
}

constexpr std::array<char, 256> ESCAPES = MakeEscapes();

// Texts up to this length are escaped a word at a time into room for the worst case; longer
// ones skip plain stretches in blocks and copy them as runs.
constexpr std::size_t SHORT_TEXT_BYTES = 48;

// True when one of the bytes of the word at `p` (four or eight) is a control character, '"'
// or '\\' (exactly the bytes ESCAPES marks): the word tests of "has a zero byte" and "has a
// byte below n".
template <typename Word>
inline bool NeedsEscapeIn(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof(word));
    constexpr Word ONES = static_cast<Word>(0x0101010101010101ull);
    constexpr Word HIGHS = static_cast<Word>(0x8080808080808080ull);
    auto hasZero = [](Word v) { return static_cast<Word>((v - ONES) & ~v & HIGHS) != 0; };
    const bool below20 = static_cast<Word>((word - ONES * 0x20) & ~word & HIGHS) != 0;
    return below20 || hasZero(word ^ (ONES * '"')) || hasZero(word ^ (ONES * '\\'));
}

inline bool NeedsEscapeIn8(const char* p) { return NeedsEscapeIn<std::uint64_t>(p); }
inline bool NeedsEscapeIn4(const char* p) { return NeedsEscapeIn<std::uint32_t>(p); }

constexpr char HEX_DIGITS[] = "0123456789abcdef";

// Escapes the `size` bytes at `data` into `out`, which has room for six bytes a byte; returns
// the end of what it wrote. Plain bytes go a word at a time; a word that holds a byte to
// escape goes byte by byte. Fewer than eight bytes at the end go as the text's last word when
// that word is plain, overlapping bytes already written as they are.
inline char* EscapeShort(const char* data, std::size_t size, char* out) {
    std::size_t k = 0;
    for (;;) {
        while (k + 8 <= size && !NeedsEscapeIn8(data + k)) {
            std::memcpy(out, data + k, 8);
            out += 8;
            k += 8;
        }
        if (k == size) return out;
        if (k + 8 > size) {
            if (size >= 8 && !NeedsEscapeIn8(data + size - 8)) {
                std::memcpy(out - (k - (size - 8)), data + size - 8, 8);
                return out + (size - k);
            }
            if (size < 8 && size - k >= 4 && !NeedsEscapeIn4(data + k) && !NeedsEscapeIn4(data + size - 4)) {
                std::memcpy(out, data + k, 4);
                std::memcpy(out + (size - k) - 4, data + size - 4, 4);
                return out + (size - k);
            }
        }
        const std::size_t stop = std::min(k + 8, size);
        for (; k < stop; ++k) {
            const auto c = static_cast<unsigned char>(data[k]);
            const char escape = ESCAPES[c];
            if (!escape) {
                *out++ = static_cast<char>(c);
            } else {
                *out++ = '\\';
                if (escape == 'u') {
                    *out++ = 'u';
                    *out++ = '0';
                    *out++ = '0';
                    *out++ = HEX_DIGITS[c >> 4];
                    *out++ = HEX_DIGITS[c & 0x0F];
                } else {
                    *out++ = escape;
                }
            }
        }
    }
}

// The first index at or after `i`, in steps of sixteen bytes, of a block of sixteen that holds
// a byte to escape (or the last index from which a whole block is left); `i` itself without
// SSE2.
inline std::size_t SkipUnescaped(const char* data, std::size_t i, std::size_t size) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (i + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // max(byte, 0x1F) == 0x1F exactly for the control characters (unsigned).
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl);
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
        if (_mm_movemask_epi8(stops)) return i;
        i += 16;
    }
#else
    (void)data;
    (void)size;
#endif
    return i;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------

JsonNodePtr JsonStringFormatter::Deserialize(std::string_view s) {
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    TextReader reader(s);
    return reader.ReadRoot();
}

JsonNodePtr JsonStringFormatter::Deserialize(std::istream& stream) {
    std::string text;
    const std::streampos start = stream.tellg();
    if (start != std::streampos(-1)) {
        stream.seekg(0, std::ios::end);
        const std::streampos end = stream.tellg();
        stream.seekg(start);
        if (end != std::streampos(-1) && end > start) text.reserve(static_cast<std::size_t>(end - start));
    }
    char chunk[16384];
    while (stream.read(chunk, sizeof(chunk)) || stream.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) throw std::ios_base::failure("Failed to read JSON text from the stream");
    return Deserialize(std::string_view(text));
}

// ---------------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------------

void JsonStringFormatter::Serialize(std::ostream& stream, const JsonNodePtr& node) {
    Serialize(stream, node, _minify);
}

void JsonStringFormatter::Serialize(std::ostream& stream, const JsonNodePtr& node, bool minify) {
    _output.Clear();
    _stream = &stream;
    _flushAt = CHUNK_BYTES;
    auto finish = [&] {
        FlushChunk();
        _stream = nullptr;
        stream.flush();
    };
    try {
        WriteRoot(node.get(), minify);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (!stream) throw std::ios_base::failure("Failed to write JSON text to the stream");
}

std::string_view JsonStringFormatter::Write(const JsonNodePtr& node, bool minify) {
    _output.Clear();
    _stream = nullptr;
    _flushAt = static_cast<std::size_t>(-1);
    WriteRoot(node.get(), minify);
    return {_output.Data(), _output.Size()};
}

void JsonStringFormatter::WriteRoot(const JsonNode* node, bool minify) {
    _newLine = true;
    _indentLevel = 0;
    const JsonWriterFlags flags = minify ? JsonWriterFlags::SkipSpaces | JsonWriterFlags::SkipComments
                                         : JsonWriterFlags::None;
    if (minify) {
        WriteMinified(node, 0);
    } else {
        WriteNode(node, flags, 0);
    }
}

void JsonStringFormatter::OutputBuffer::Grow(std::size_t count) {
    // A small document fits the first room; then doubling.
    const std::size_t capacity = std::max({_capacity * 2, _size + count, std::size_t{4096}});
    void* bytes = std::realloc(_bytes.get(), capacity);
    if (!bytes) throw std::bad_alloc();
    // realloc has freed or kept the old block itself.
    (void)_bytes.release();
    _bytes.reset(static_cast<char*>(bytes));
    _capacity = capacity;
}

void JsonStringFormatter::FlushChunk() {
    if (_stream && !_output.Empty()) _stream->write(_output.Data(), static_cast<std::streamsize>(_output.Size()));
    _output.Clear();
}

void JsonStringFormatter::WriteNode(const JsonNode* node, JsonWriterFlags flags, int depth) {
    if (!node) {
        WriteToken(TokenType::SimpleToken, "null", flags);
        return;
    }
    switch (node->NodeType()) {
    case JsonNodeType::Object: {
        if (depth >= MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        WriteToken(TokenType::ObjectBegin, {}, flags);
        bool first = true;
        for (const auto& [key, child] : node->ToObject()) {
            // The reader refuses an empty key, so none is written.
            if (key.empty()) throw FormatException();
            if (_output.Size() >= _flushAt) FlushChunk();
            if (!first) WriteToken(TokenType::Separator, {}, flags);
            first = false;
            WriteToken(TokenType::QuotedToken, key, flags);
            WriteToken(TokenType::ObjectBinder, {}, flags);
            WriteNode(child.get(), flags, depth + 1);
        }
        WriteToken(TokenType::ObjectEnd, {}, flags);
        return;
    }
    case JsonNodeType::Array: {
        if (depth >= MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        WriteToken(TokenType::ArrayBegin, {}, flags);
        bool first = true;
        for (const auto& child : node->ToArray()) {
            if (_output.Size() >= _flushAt) FlushChunk();
            if (!first) WriteToken(TokenType::Separator, {}, flags);
            first = false;
            WriteNode(child.get(), flags, depth + 1);
        }
        WriteToken(TokenType::ArrayEnd, {}, flags);
        return;
    }
    case JsonNodeType::Boolean:
    case JsonNodeType::Numeric:
    case JsonNodeType::String: WriteValue(*node, flags); return;
    }
    throw FormatException();
}

void JsonStringFormatter::WriteMinified(const JsonNode* node, int depth) {
    if (!node) {
        _output.Append("null", 4);
        return;
    }
    switch (node->NodeType()) {
    case JsonNodeType::Object: {
        if (depth >= MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        _output.Put('{');
        bool first = true;
        for (const auto& [key, child] : node->ToObject()) {
            if (key.empty()) throw FormatException();
            if (_output.Size() >= _flushAt) FlushChunk();
            if (!first) _output.Put(',');
            first = false;
            PutQuoted(key);
            _output.Put(':');
            WriteMinified(child.get(), depth + 1);
        }
        _output.Put('}');
        return;
    }
    case JsonNodeType::Array: {
        if (depth >= MAX_DEPTH) throw FormatException(DEPTH_MESSAGE);
        _output.Put('[');
        bool first = true;
        for (const auto& child : node->ToArray()) {
            if (_output.Size() >= _flushAt) FlushChunk();
            if (!first) _output.Put(',');
            first = false;
            WriteMinified(child.get(), depth + 1);
        }
        _output.Put(']');
        return;
    }
    case JsonNodeType::Boolean:
    case JsonNodeType::Numeric:
    case JsonNodeType::String: break;
    default: throw FormatException();
    }
    const JsonWriterFlags flags = JsonWriterFlags::SkipSpaces | JsonWriterFlags::SkipComments;
    if (typeid(*node) != typeid(JsonValue)) {
        WriteValue(*node, flags);
        return;
    }
    // Number and boolean texts hold nothing to escape: they go straight into the output.
    const auto& value = static_cast<const JsonValue&>(*node);
    switch (value.ValueTypeCode()) {
    case TypeCode::Boolean:
        if (value.BooleanValue()) {
            _output.Append("true", 4);
        } else {
            _output.Append("false", 5);
        }
        return;
    case TypeCode::String: PutQuoted(value.TextView()); return;
    case TypeCode::Empty: throw InvalidCastException();
    default: break;
    }
    _output.Reserve(NumberText::MAX_NUMBER_CHARS);
    char* out = _output.Cursor();
    switch (value.ValueTypeCode()) {
    case TypeCode::Int32: out += NumberText::FormatInteger(std::int64_t{value.Int32Value()}, out); break;
    case TypeCode::Int64: out += NumberText::FormatInteger(value.Int64Value(), out); break;
    case TypeCode::UInt32: out += NumberText::FormatInteger(std::uint64_t{value.UInt32Value()}, out); break;
    case TypeCode::UInt64: out += NumberText::FormatInteger(value.UInt64Value(), out); break;
    case TypeCode::Single: out += NumberText::FormatSingle(value.SingleValue(), out); break;
    case TypeCode::Double: out += NumberText::FormatDouble(value.DoubleValue(), out); break;
    default: break;
    }
    _output.Commit(out);
}

void JsonStringFormatter::PutQuoted(std::string_view text) {
    const std::size_t size = text.size();
    if (size <= SHORT_TEXT_BYTES) {
        _output.Reserve(size * 6 + 2);
        char* out = _output.Cursor();
        *out++ = '"';
        out = EscapeShort(text.data(), size, out);
        *out++ = '"';
        _output.Commit(out);
        return;
    }
    _output.Put('"');
    WriteEscaped(text, JsonWriterFlags::None);
    _output.Put('"');
}

void JsonStringFormatter::WriteValue(const JsonNode& node, JsonWriterFlags flags) {
    if (typeid(node) != typeid(JsonValue)) {
        // A node type from elsewhere: go through its virtual reads.
        switch (node.NodeType()) {
        case JsonNodeType::Boolean: WriteToken(TokenType::SimpleToken, node.ToBoolean() ? "true" : "false", flags); return;
        case JsonNodeType::Numeric: {
            const std::string text = node.ToString();
            WriteToken(TokenType::SimpleToken, text.empty() ? std::string_view("0") : std::string_view(text), flags);
            return;
        }
        default: WriteToken(TokenType::QuotedToken, node.ToString(), flags); return;
        }
    }
    const auto& value = static_cast<const JsonValue&>(node);
    char buffer[NumberText::MAX_NUMBER_CHARS];
    std::size_t length = 0;
    switch (value.ValueTypeCode()) {
    case TypeCode::Boolean: WriteToken(TokenType::SimpleToken, value.BooleanValue() ? "true" : "false", flags); return;
    case TypeCode::Int32: length = NumberText::FormatInteger(std::int64_t{value.Int32Value()}, buffer); break;
    case TypeCode::Int64: length = NumberText::FormatInteger(value.Int64Value(), buffer); break;
    case TypeCode::UInt32: length = NumberText::FormatInteger(std::uint64_t{value.UInt32Value()}, buffer); break;
    case TypeCode::UInt64: length = NumberText::FormatInteger(value.UInt64Value(), buffer); break;
    case TypeCode::Single: length = NumberText::FormatSingle(value.SingleValue(), buffer); break;
    case TypeCode::Double: length = NumberText::FormatDouble(value.DoubleValue(), buffer); break;
    case TypeCode::String: WriteToken(TokenType::QuotedToken, value.TextView(), flags); return;
    case TypeCode::Empty: throw InvalidCastException();
    }
    WriteToken(TokenType::SimpleToken, std::string_view(buffer, length), flags);
}

void JsonStringFormatter::WriteToken(TokenType type, std::string_view text, JsonWriterFlags flags) {
    const bool pretty = !HasFlag(flags, JsonWriterFlags::SkipSpaces);
    switch (type) {
    case TokenType::Separator:
        _output.Put(',');
        if (pretty) WriteNewLine();
        return;
    case TokenType::ArrayBegin:
    case TokenType::ObjectBegin:
        if (pretty) WriteIndent();
        _output.Put(type == TokenType::ArrayBegin ? '[' : '{');
        ++_indentLevel;
        if (pretty) WriteNewLine();
        return;
    case TokenType::ArrayEnd:
    case TokenType::ObjectEnd:
        --_indentLevel;
        if (pretty) {
            WriteNewLine();
            WriteIndent();
        }
        _output.Put(type == TokenType::ArrayEnd ? ']' : '}');
        return;
    case TokenType::ObjectBinder:
        _output.Put(':');
        if (pretty) _output.Put(' ');
        return;
    case TokenType::SimpleToken:
        if (pretty) WriteIndent();
        WriteEscaped(text, flags);
        return;
    case TokenType::QuotedToken:
        if (pretty) WriteIndent();
        _output.Reserve(text.size() + 2);
        _output.PutUnchecked('"');
        WriteEscaped(text, flags);
        _output.Put('"');
        return;
    default: throw FormatException();
    }
}

void JsonStringFormatter::WriteEscaped(std::string_view text, JsonWriterFlags flags) {
    if (HasFlag(flags, JsonWriterFlags::DoNotEscape)) {
        _output.Append(text.data(), text.size());
        return;
    }
    const char* data = text.data();
    const std::size_t size = text.size();
    if (size <= SHORT_TEXT_BYTES) {
        // Short texts (keys, names, notes) into room for the worst case.
        _output.Reserve(size * 6);
        _output.Commit(EscapeShort(data, size, _output.Cursor()));
        return;
    }
    std::size_t runStart = 0;
    std::size_t i = 0;
    for (;;) {
        // Sixteen, then eight bytes at a time while none of them needs an escape.
        i = SkipUnescaped(data, i, size);
        while (i + 8 <= size && !NeedsEscapeIn8(data + i)) i += 8;
        const std::size_t end = i + 8 <= size ? i + 8 : size;
        if (i >= end) break;
        for (; i < end; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            const char escape = ESCAPES[c];
            if (!escape) continue;
            // The run, the escape of up to six bytes and every byte after it.
            _output.Reserve(i - runStart + 6 + (size - i));
            _output.AppendUnchecked(data + runStart, i - runStart);
            runStart = i + 1;
            _output.PutUnchecked('\\');
            if (escape == 'u') {
                const char unit[5] = {'u', '0', '0', HEX_DIGITS[c >> 4], HEX_DIGITS[c & 0x0F]};
                _output.AppendUnchecked(unit, 5);
            } else {
                _output.PutUnchecked(escape);
            }
        }
    }
    _output.Append(data + runStart, size - runStart);
}

void JsonStringFormatter::WriteNewLine() {
    _output.Put('\n');
    _newLine = true;
}

void JsonStringFormatter::WriteIndent() {
    if (!_newLine) return;
    const std::int32_t count = _indentLevel * _indentCharsCount;
    if (count > 0) _output.Fill(static_cast<std::size_t>(count), _indentChar);
    _newLine = false;
}

} // namespace Cairn::Json
