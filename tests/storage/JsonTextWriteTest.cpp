// Writing the JSON text format: the minified and the indented layouts, escaping, number
// texts, errors, and round trips through the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

// Uses a new formatter for each call, so the result can't depend on earlier writes. Tests that
// reuse one formatter take this as their reference.
std::string Write(const JsonNodePtr& node, bool minify) {
    std::ostringstream out;
    JsonStringFormatter().Serialize(out, node, minify);
    return out.str();
}

// The view carries its own length, so a std::string with a zero byte inside arrives whole, while a
// plain literal ends at its first zero.
JsonNodePtr Text(std::string_view text) { return std::make_shared<JsonValue>(text); }

// {"a": 1, "b": [true, "x"]}
JsonNodePtr SampleObject() {
    auto array = std::make_shared<JsonArray>();
    array->Add(std::make_shared<JsonValue>(true));
    array->Add(Text("x"));
    auto object = std::make_shared<JsonObject>();
    object->Set("a", 1);
    object->Set("b", array);
    return object;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Layouts
// ---------------------------------------------------------------------------------------

TEST(JsonTextWrite, PrettyLayoutPutsEveryEntryOnItsOwnIndentedLine) {
    EXPECT_EQ(Write(SampleObject(), false),
              "{\n"
              "    \"a\": 1,\n"
              "    \"b\": [\n"
              "        true,\n"
              "        \"x\"\n"
              "    ]\n"
              "}");
}

TEST(JsonTextWrite, MinifiedLayoutHasNoBlanks) {
    EXPECT_EQ(Write(SampleObject(), true), "{\"a\":1,\"b\":[true,\"x\"]}");
}

TEST(JsonTextWrite, PrettyLayoutOfEmptyAndNestedContainers) {
    struct Case {
        const char* name;
        JsonNodePtr node;
        const char* expected;
    };
    // An empty container still gets its line break after the opening bracket and another before
    // the closing one, which leaves a blank line. The closing bracket is indented to the depth of
    // its container, so the nested ones stand four blanks in.
    auto nestedEmpty = std::make_shared<JsonObject>();
    nestedEmpty->Set("e", std::make_shared<JsonObject>());
    nestedEmpty->Set("f", std::make_shared<JsonArray>());
    auto arrayOfObjects = std::make_shared<JsonArray>();
    auto element = std::make_shared<JsonObject>();
    element->Set("a", 1);
    arrayOfObjects->Add(element);
    // A null pointer is a legal element and is written as the word null, as is a null root.
    arrayOfObjects->Add(nullptr);
    const Case cases[] = {
        {"empty object", std::make_shared<JsonObject>(), "{\n\n}"},
        {"empty array", std::make_shared<JsonArray>(), "[\n\n]"},
        {"empty containers inside", nestedEmpty, "{\n    \"e\": {\n\n    },\n    \"f\": [\n\n    ]\n}"},
        {"objects in an array", arrayOfObjects, "[\n    {\n        \"a\": 1\n    },\n    null\n]"},
        {"null root", nullptr, "null"},
        {"value root", Text("v"), "\"v\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(c.node, false), c.expected) << c.name;
}

TEST(JsonTextWrite, SerializeUsesTheMinifySetting) {
    JsonStringFormatter formatter;
    std::ostringstream minified;
    // Without a third argument the formatter's own setting decides, and a newly made formatter
    // minifies.
    formatter.Serialize(minified, SampleObject());
    EXPECT_EQ(minified.str(), Write(SampleObject(), true));
    formatter.SetMinify(false);
    std::ostringstream pretty;
    formatter.Serialize(pretty, SampleObject());
    EXPECT_EQ(pretty.str(), Write(SampleObject(), false));
}

// ---------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------

TEST(JsonTextWrite, ValuesWriteTheirText) {
    struct Case {
        JsonNodePtr node;
        const char* expected;
    };
    // The float and the double 0.1 both give "0.1" although their binary values differ, because
    // each is rounded to the digits of its type. Exponents are written with a capital E and a
    // sign. NaN and infinities are bare words without quotes, and a null character pointer counts
    // as an empty text.
    const Case cases[] = {
        {std::make_shared<JsonValue>(false), "false"},
        {std::make_shared<JsonValue>(-12), "-12"},
        {std::make_shared<JsonValue>(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {std::make_shared<JsonValue>(0.1f), "0.1"},
        {std::make_shared<JsonValue>(0.1), "0.1"},
        {std::make_shared<JsonValue>(1e300), "1E+300"},
        {std::make_shared<JsonValue>(std::nan("")), "NaN"},
        {std::make_shared<JsonValue>(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {std::make_shared<JsonValue>(static_cast<const char*>(nullptr)), "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(c.node, true), c.expected);
}

TEST(JsonTextWrite, EscapesQuotesBackslashesAndEveryControlCharacter) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {std::string(1, '\0'), R"("\u0000")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\x01\x07\x0B\x0E\x1F", R"("\u0001\u0007\u000b\u000e\u001f")"},
        {"a/b", R"("a/b")"},
        {"\x7F", "\"\x7F\""},
        {"\xC3\xA9", "\"\xC3\xA9\""},
        // Outside the Basic Multilingual Plane: one four-byte UTF-8 sequence.
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(Text(c.text), true), c.expected);

    // Keys go through the same escaping as values.
    auto object = std::make_shared<JsonObject>();
    object->Set("k\"\n", 1);
    EXPECT_EQ(Write(object, true), R"({"k\"\n":1})");
}

TEST(JsonTextWrite, WritesOnlyWhatTheReaderReadsBack) {
    // U+0000 goes out as \u0000, which every JSON reader takes.
    auto object = std::make_shared<JsonObject>();
    // The length of 3 is given because a string built from the bare literal would stop at "a".
    object->Set("nul", std::string("a\0b", 3));
    const std::string text = Write(object, true);
    EXPECT_EQ(text, R"({"nul":"a\u0000b"})");
    EXPECT_EQ(JsonNode::ParseJsonString(text)->OptString("nul", ""), std::string("a\0b", 3));
    // An empty key, which the reader refuses, is a format error here too.
    auto empty = std::make_shared<JsonObject>();
    // A valid entry comes first, so the error is met in the middle of the object, after some text
    // has already been produced.
    empty->Set("a", 1);
    empty->Set("", 1);
    for (bool minify : {true, false}) {
        std::ostringstream out;
        EXPECT_THROW(JsonStringFormatter().Serialize(out, empty, minify), FormatException);
    }
    EXPECT_THROW(JsonNode::ParseJsonString(R"({"":1})"), FormatException);
}

TEST(JsonTextWrite, EmptyValueRaisesAndTheTextBeforeItIsFlushed) {
    auto array = std::make_shared<JsonArray>();
    array->Add(std::make_shared<JsonValue>(1));
    // A JsonValue made without a value has no text to write, unlike a null pointer, which gives
    // null.
    array->Add(std::make_shared<JsonValue>());
    std::ostringstream out;
    EXPECT_THROW(JsonStringFormatter().Serialize(out, array, true), InvalidCastException);
    // The comma is written before the element it leads to, so it is already out when the empty
    // value raises. Nothing closes the array afterwards, and a caller is left with an incomplete
    // text in the stream.
    EXPECT_EQ(out.str(), "[1,");
}

TEST(JsonTextWrite, NestingPast256LevelsIsAFormatError) {
    // Depth counts the root, so build(1) is one empty array and build(256) is a root with 255
    // arrays nested inside it.
    auto build = [](int depth) {
        auto root = std::make_shared<JsonArray>();
        JsonArray* current = root.get();
        for (int i = 1; i < depth; ++i) {
            auto child = std::make_shared<JsonArray>();
            // The raw pointer stays valid after child goes out of scope, because its parent shares
            // ownership from the Add on and root holds the whole chain.
            JsonArray* next = child.get();
            current->Add(child);
            current = next;
        }
        return root;
    };
    EXPECT_NO_THROW(Write(build(256), true));
    EXPECT_THROW(Write(build(257), true), FormatException);

    // A node that holds itself must not overflow the stack either.
    auto cyclic = std::make_shared<JsonObject>();
    cyclic->Set("self", cyclic);
    EXPECT_THROW(Write(cyclic, true), FormatException);
    // The object holds a shared pointer to itself, so its count would never reach zero. Clearing
    // it breaks the loop and lets it be freed.
    cyclic->Clear();
}

// ---------------------------------------------------------------------------------------
// Round trips
// ---------------------------------------------------------------------------------------

TEST(JsonTextWrite, RoundTripsNarrowNumberTypesAsTheReaderSeesThem) {
    struct Case {
        const char* name;
        JsonNodePtr written;
        TypeCode readCode;
        const char* readText;
    };
    // The text carries no type, so the reader chooses one again: 5 fits Int32 whatever it was
    // before, 0.1 becomes Single, and 1e300 is beyond a float and stays Double. Quotes are what
    // keep "null" and "12" texts.
    const Case cases[] = {
        {"double 0.1 reads as single", std::make_shared<JsonValue>(0.1), TypeCode::Single, "0.1"},
        {"double 1e300 stays double", std::make_shared<JsonValue>(1e300), TypeCode::Double, "1E+300"},
        {"int64 5 reads as int32", std::make_shared<JsonValue>(std::int64_t{5}), TypeCode::Int32, "5"},
        {"uint32 5 reads as int32", std::make_shared<JsonValue>(5u), TypeCode::Int32, "5"},
        {"text null stays text", Text("null"), TypeCode::String, "null"},
        {"text 12 stays text", Text("12"), TypeCode::String, "12"},
    };
    for (const auto& c : cases) {
        const JsonNodePtr read = JsonNode::ParseJsonString(Write(c.written, true));
        ASSERT_NE(read, nullptr) << c.name;
        // The cast is unchecked. It relies on each case being a plain value, for which the reader
        // makes a JsonValue, and on the null check above.
        EXPECT_EQ(static_cast<const JsonValue&>(*read).ValueTypeCode(), c.readCode) << c.name;
        EXPECT_EQ(read->ToString(), c.readText) << c.name;
    }
}

TEST(JsonTextWrite, EveryCharacterSurvivesARoundTrip) {
    std::string all;
    // All of ASCII from U+0000 to U+007F, followed by one UTF-8 sequence each of two, three and
    // four bytes.
    for (int c = 0; c < 0x80; ++c) all.push_back(static_cast<char>(c));
    all += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    auto object = std::make_shared<JsonObject>();
    // The same string is key and value, so the lookup below succeeds only if the key has survived
    // too.
    object->Set(all, all);
    for (bool minify : {true, false}) {
        const JsonNodePtr read = JsonNode::ParseJsonString(Write(object, minify));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->OptString(all, "missing"), all);
    }
}

TEST(JsonTextWrite, PrettyAndMinifiedTextReadBackToTheSameTree) {
    // The source uses the reader's loose form with bare keys and words. 1e39 is past the largest
    // float, about 3.4e38, so it tests that the number is not narrowed to infinity.
    const char* source =
        "{name: Velmora, version: 3, ratio: 0.75, big: 1e39, flags: [true, false, null],"
        " nested: {empty: {}, list: [], deep: {x: -1, y: \"two words\"}}, none: null}";
    const JsonNodePtr tree = JsonNode::ParseJsonString(source);
    const std::string minified = Write(tree, true);
    EXPECT_EQ(minified,
              "{\"name\":\"Velmora\",\"version\":3,\"ratio\":0.75,\"big\":1E+39,\"flags\":[true,false,null],"
              "\"nested\":{\"empty\":{},\"list\":[],\"deep\":{\"x\":-1,\"y\":\"two words\"}},\"none\":null}");
    // Goes from pretty text to a tree and back to minified text, so the blanks and line breaks of
    // the pretty layout must leave no trace in the tree.
    EXPECT_EQ(Write(JsonNode::ParseJsonString(Write(tree, false)), true), minified);
    EXPECT_EQ(Write(JsonNode::ParseJsonString(minified), true), minified);
}

// Texts of every length up to past the block scans, with a character to escape at every
// position, write as the plain one-character-at-a-time escaping would write them.
TEST(JsonTextWrite, LongTextsEscapeAsShortOnes) {
    // Serves as an independent model of the escaping: it handles one byte at a time and shares no
    // code with the writer.
    auto reference = [](const std::string& text) {
        static constexpr char HEX[] = "0123456789abcdef";
        std::string out = "\"";
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += HEX[c >> 4];
                    out += HEX[c & 0x0F];
                } else {
                    out += ch;
                }
            }
        }
        return out + "\"";
    };
    const char specials[] = {'"', '\\', '\n', '\x01', '\x1F', '\0'};
    for (std::size_t length = 1; length <= 120; ++length) {
        for (std::size_t at = 0; at < length; at += 7) {
            std::string text(length, 'a');
            // UTF-8 and DEL around the special one: bytes that need no escape.
            if (length > 3) text.replace(0, 2, "\xC3\xA9");
            // The special character is set after this, so it wins where the places meet: at the
            // last position it replaces DEL, and at position 0 it replaces the first half of the
            // two-byte sequence. The lone second half must then still pass unchanged.
            text[length - 1] = '\x7F';
            // Length and position together choose the character: length 8 at position 7 gives 15 %
            // 6 = 3, which is \x01.
            text[at] = specials[(length + at) % sizeof(specials)];
            ASSERT_EQ(Write(Text(text), true), reference(text)) << "length " << length << " at " << at;
        }
    }
}

// Number texts: the significant digits are the value's exact binary value correctly rounded to
// 7 (float) or 15 (double) digits, as the C library's printf rounds them, for decimal-looking
// values and for arbitrary bit patterns alike.
TEST(JsonTextWrite, NumberDigitsAreTheCorrectlyRoundedValue) {
    // Digits without trailing zeros and the exponent, from "d.ddddde+XX" or from our text.
    auto fromPrintf = [](double value, int digits) {
        char text[64];
        // One digit stands before the point, so digits - 1 decimals give the wanted number of
        // significant digits. For -1234.5 with 7 digits the text is "-1.234500e+03", which the
        // steps below turn into "12345e3". The sign is dropped here and in fromOurs alike.
        std::snprintf(text, sizeof(text), "%.*e", digits - 1, value);
        std::string mantissa;
        const char* p = text;
        if (*p == '-') ++p;
        for (; *p != 'e'; ++p)
            if (*p != '.') mantissa += *p;
        const int exponent = std::atoi(p + 1);
        while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
        return mantissa + "e" + std::to_string(exponent);
    };
    // Brings fixed and exponent notation to the same form as fromPrintf. For "0.00125" the digits
    // are 000125, the point is at 1 and three zeros lead, so the exponent is 1 - 1 - 3 = -3 and
    // the result is "125e-3".
    auto fromOurs = [](const std::string& text) {
        std::string mantissa;
        int exponent = 0;
        int pointAt = -1;
        std::size_t i = text[0] == '-' ? 1 : 0;
        int position = 0;
        for (; i < text.size() && text[i] != 'E'; ++i) {
            if (text[i] == '.') {
                pointAt = position;
                continue;
            }
            mantissa += text[i];
            ++position;
        }
        // A text without a point, such as "1200", has it behind the last digit: the point is at 4,
        // the exponent is 3 and the result is "12e3".
        if (pointAt < 0) pointAt = position;
        if (i < text.size()) exponent = std::atoi(text.c_str() + i + 1);
        // There must be a digit other than zero, or the search finds nothing and the exponent
        // below is meaningless. The loops that call this skip zero for that reason.
        const std::size_t lead = mantissa.find_first_not_of('0');
        exponent += pointAt - 1 - static_cast<int>(lead);
        mantissa.erase(0, lead);
        while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
        return mantissa + "e" + std::to_string(exponent);
    };
    // The fixed start gives the same values on each run, so a failure can be repeated. It must not
    // be zero: the shifts and XORs below would then return zero for ever.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = next();
        // Decimal-looking values (prices, coordinates), then raw bit patterns.
        const double decimal = static_cast<double>(bits % 100000000) / std::pow(10.0, static_cast<double>(bits % 9)) *
                               ((bits >> 40) & 1 ? -1 : 1);
        double raw;
        // The mask clears the highest and the lowest exponent bit. The exponent can then never be
        // all ones, which would mean infinity or NaN, and the value stays below 1 in magnitude.
        // The sign and the whole fraction remain random.
        const std::uint64_t finiteBits = bits & 0xBFEFFFFFFFFFFFFFull;
        // Copying the bytes is the defined way to read an integer's bits as a floating-point
        // number.
        std::memcpy(&raw, &finiteBits, sizeof(raw));
        float rawSingle;
        // Does the same for a float, from the upper half of the bits: the mask again clears the
        // two outer bits of the exponent.
        const auto singleBits = static_cast<std::uint32_t>(bits >> 32) & 0xBF7FFFFFu;
        std::memcpy(&rawSingle, &singleBits, sizeof(rawSingle));
        for (const double value : {decimal, raw}) {
            if (value == 0) continue;
            ASSERT_EQ(fromOurs(Write(std::make_shared<JsonValue>(value), true)), fromPrintf(value, 15)) << value;
        }
        // The third value is an amount in hundredths from 0 to 999.99. Each float widens to double
        // exactly when it is passed to fromPrintf, so printf rounds the float's own value to 7
        // digits.
        for (const float value : {static_cast<float>(decimal), rawSingle, static_cast<float>(bits % 100000) / 100.0f}) {
            if (value == 0 || !std::isfinite(value)) continue;
            ASSERT_EQ(fromOurs(Write(std::make_shared<JsonValue>(value), true)), fromPrintf(value, 7)) << value;
        }
    }
}

// A tree far larger than the writer's buffer comes out whole and reads back the same.
TEST(JsonTextWrite, LargeTreesWriteWhole) {
    auto array = std::make_shared<JsonArray>();
    for (int i = 0; i < 20000; ++i) {
        auto object = std::make_shared<JsonObject>();
        object->Set("id", i);
        // Quotes and a line break in each note spread escapes over the whole output, so some of
        // them fall near the places where the buffer is emptied.
        object->Set("note", "line \"" + std::to_string(i) + "\"\n");
        array->Add(object);
    }
    for (bool minify : {true, false}) {
        const std::string text = Write(array, minify);
        // Makes sure the text really is large, since the test would prove little with a short one.
        ASSERT_GT(text.size(), 500000u);
        const JsonNodePtr back = JsonNode::ParseJsonString(text);
        ASSERT_EQ(back->ToArray().GetCollection().size(), 20000u);
        // Comparing the rewritten text covers every id and note at once, where the count above
        // covers just the number of elements.
        EXPECT_EQ(Write(back, minify), text);
    }
}

// Writing into the formatter's own buffer gives the stream's text byte for byte, on one
// formatter through long and short trees, both layouts and failed writes.
TEST(JsonTextWrite, WriteIntoTheOwnBufferGivesTheStreamsText) {
    auto large = std::make_shared<JsonArray>();
    for (int i = 0; i < 3000; ++i) {
        auto object = std::make_shared<JsonObject>();
        object->Set("id", i * 7919);
        object->Set("price", i * 0.25 + 0.1);
        // The padding grows from 0 to 69 letters and starts again, so the records have different
        // lengths and their escapes and numbers keep falling at other offsets in the buffer.
        object->Set("note", "caf\xC3\xA9 \"" + std::to_string(i) + "\"\t\x01 " + std::string(static_cast<std::size_t>(i % 70), 'w'));
        large->Add(object);
    }
    auto emptyKey = std::make_shared<JsonObject>();
    emptyKey->Set("", 1);
    auto emptyValue = std::make_shared<JsonArray>();
    emptyValue->Add(std::make_shared<JsonValue>(1));
    emptyValue->Add(std::make_shared<JsonValue>());

    // Short trees follow the large one, so text left over from a longer write would show. The
    // second large tree then has to fit after the short ones.
    const JsonNodePtr trees[] = {large, SampleObject(), nullptr, Text("\"\\\n"), large, std::make_shared<JsonArray>()};
    JsonStringFormatter formatter;
    for (bool minify : {true, false}) {
        for (const JsonNodePtr& tree : trees) {
            const std::string expected = Write(tree, minify);
            EXPECT_EQ(formatter.Write(tree, minify), expected);
        }
        // Both failures happen after output has begun: the first behind an opening brace, the
        // second behind "[1,".
        EXPECT_THROW(formatter.Write(emptyKey, minify), FormatException);
        EXPECT_THROW(formatter.Write(emptyValue, minify), InvalidCastException);
        // The same formatter must start afresh after two failed writes, with none of their partial
        // text or nesting depth left.
        EXPECT_EQ(formatter.Write(SampleObject(), minify), Write(SampleObject(), minify));
        std::ostringstream out;
        // Writing to a stream is mixed in on the same formatter, so the two ways of writing must
        // not disturb each other's state.
        formatter.Serialize(out, large, minify);
        EXPECT_EQ(out.str(), Write(large, minify));
    }
    EXPECT_GT(Write(large, true).size(), 100000u);
}

namespace {

// The escaped, quoted form of `text`, one byte at a time.
std::string QuotedByHand(const std::string& text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const char* named = c == '"' ? "\\\"" : c == '\\' ? "\\\\" : c == '\b' ? "\\b" : c == '\t' ? "\\t"
                          : c == '\n' ? "\\n" : c == '\f' ? "\\f" : c == '\r' ? "\\r" : nullptr;
        if (named) {
            out += named;
        } else if (c < 0x20) {
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace

// One or two bytes to escape at every place of texts of every length through the word-wise
// and the block-wise escaping, as keys and as values, in both layouts.
TEST(JsonTextWrite, EscapesAtEveryPlaceOfEveryLength) {
    const char specials[] = {'"', '\\', '\n', '\x01', '\x1F', '\0', '\t'};
    int round = 0;
    for (std::size_t length = 0; length <= 150; ++length) {
        // The last turn, with at equal to length, places no special character, so each length is
        // also tested as a text with nothing to escape, the empty one included.
        for (std::size_t at = 0; at <= length; ++at) {
            // Plain ASCII, UTF-8 and DEL around the specials: bytes that need no escape.
            std::string text(length, 'a');
            // Every fifth byte is DEL, and where both rules apply, as at index 24, DEL wins over
            // 0xC3. A 0xC3 here stands without its second byte, which shows that bytes from 0x80
            // up are passed on without being checked as UTF-8.
            for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i % 5 == 4 ? '\x7F' : i % 7 == 3 ? '\xC3' : 'a' + i % 26);
            if (at < length) text[at] = specials[round++ % sizeof(specials)];
            // Mirrors the first place from the end: length 10 with at = 2 gets specials at 2 and
            // 7. In the exact middle both places are the same, and one special remains. The round
            // counter runs on across all lengths, so the characters change from place to place.
            if (at < length && length - 1 - at != at) text[length - 1 - at] = specials[round++ % sizeof(specials)];
            const std::string quoted = QuotedByHand(text);
            ASSERT_EQ(Write(Text(text), true), quoted) << "length " << length << " at " << at;
            // An empty text is fine as a value but raises as a key, so that length ends here.
            if (text.empty()) continue;
            auto object = std::make_shared<JsonObject>();
            object->Set(text, Text(text));
            ASSERT_EQ(Write(object, true), "{" + quoted + ":" + quoted + "}") << "length " << length << " at " << at;
            // The pretty layout puts a blank after the colon, where the minified one has none.
            ASSERT_EQ(Write(object, false), "{\n    " + quoted + ": " + quoted + "\n}") << "length " << length << " at " << at;
        }
    }
}

// Every kind of value writes the same text in both layouts, alone and in containers (the
// minified layout has a walk of its own).
TEST(JsonTextWrite, ValuesWriteTheSameTextInBothLayouts) {
    // Includes the limits of the integer types, minus zero, the largest float, the smallest normal
    // double and an infinity, besides null and two texts.
    const JsonNodePtr values[] = {
        nullptr,
        std::make_shared<JsonValue>(true),
        std::make_shared<JsonValue>(false),
        std::make_shared<JsonValue>(std::numeric_limits<std::int32_t>::min()),
        std::make_shared<JsonValue>(std::numeric_limits<std::int64_t>::min()),
        std::make_shared<JsonValue>(std::numeric_limits<std::uint32_t>::max()),
        std::make_shared<JsonValue>(std::numeric_limits<std::uint64_t>::max()),
        std::make_shared<JsonValue>(-1234.5678f),
        std::make_shared<JsonValue>(3.4028235e38f),
        std::make_shared<JsonValue>(-0.0),
        std::make_shared<JsonValue>(2.2250738585072014e-308),
        std::make_shared<JsonValue>(std::numeric_limits<double>::infinity()),
        Text(""),
        Text("caf\xC3\xA9 \"x\""),
    };
    for (const JsonNodePtr& value : values) {
        // The pretty text of the value alone is the reference for all the minified forms below. A
        // single value has no layout, so the two must be equal.
        const std::string text = Write(value, false);
        EXPECT_EQ(Write(value, true), text);
        auto array = std::make_shared<JsonArray>();
        array->Add(value);
        // The same node is added twice, which is allowed and brings the separating comma into the
        // expected text.
        array->Add(value);
        EXPECT_EQ(Write(array, true), "[" + text + "," + text + "]");
        auto object = std::make_shared<JsonObject>();
        object->Set("k", value);
        EXPECT_EQ(Write(object, true), "{\"k\":" + text + "}");
    }
}
