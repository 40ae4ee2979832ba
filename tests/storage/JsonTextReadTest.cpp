// Reading the lenient JSON text format: unquoted tokens, comments, trailing commas,
// truncated input, escapes and UTF-8, and the limits that guard against hostile input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

// Reads lenient JSON text into a node tree and checks the result, mostly by writing the tree back
// in minified form and comparing strings. Parse hands the text to the library and returns a null
// pointer for JSON null or for input without a token. Describe builds on Parse and Minified to
// turn a result or an error into one string, so that two readings of the same value can be
// compared even when both fail. The later tests cover escapes, UTF-8 repair, the nesting limit and
// input from streams.
JsonNodePtr Parse(std::string_view text) { return JsonNode::ParseJsonString(text); }

// Minified output has no blanks and puts keys in quotes, so inputs that differ only in spacing,
// comments or key quoting compare equal.
std::string Minified(const JsonNodePtr& node) {
    std::ostringstream out;
    JsonStringFormatter().Serialize(out, node, true);
    return out.str();
}

// The reference points into the tree, so the caller must keep the root alive while using it. A
// missing key and a key holding JSON null both throw. The cast is unchecked: the key must hold a
// plain value, not an array or object.
const JsonValue& ValueAt(const JsonObject& object, std::string_view key) {
    const JsonNodePtr* slot = object.GetCollection().Find(key);
    if (!slot || !*slot) throw std::runtime_error("no value under " + std::string(key));
    return static_cast<const JsonValue&>(**slot);
}

// The type code and value of the node, or the error reading it raised.
std::string Describe(std::string_view text) {
    try {
        const JsonNodePtr node = Parse(text);
        if (!node) return "absent";
        const auto* value = dynamic_cast<const JsonValue*>(node.get());
        // Arrays and objects carry no type code, so they are described by their text alone.
        if (!value) return Minified(node);
        return std::to_string(static_cast<int>(value->ValueTypeCode())) + ":" + Minified(node);
    } catch (const DuplicateKeyException&) {
        // This handler stands before the FormatException one, so a repeated key keeps its own
        // description however the two exception types are related.
        return "duplicate key";
    } catch (const FormatException&) {
        return "format error";
    }
}

// Only the opening half is built: Nested('{', 2) gives "{a:{a:". The caller adds the closing
// characters and, for objects, the innermost value.
std::string Nested(char open, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open == '[' ? "[" : "{a:";
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Values and leniency
// ---------------------------------------------------------------------------------------

TEST(JsonTextRead, InputWithoutATokenOrNullGivesNoNode) {
    for (const char* text : {"", "   \n\t", "// only a comment", "/* block */", "null", "NULL", "nUlL", " null // x"}) {
        EXPECT_EQ(Parse(text), nullptr) << text;
    }
}

TEST(JsonTextRead, UnquotedKeysAndValuesReadAsTheirNarrowestType) {
    const JsonNodePtr root = Parse("{a: 1, b: TRUE, c: hello, d: \"null\", e: 1.5, f: 07, g: nuLL}");
    ASSERT_NE(root, nullptr);
    const JsonObject& object = root->ToObject();
    EXPECT_EQ(ValueAt(object, "a").ValueTypeCode(), TypeCode::Int32);
    EXPECT_EQ(ValueAt(object, "a").ToInt32(), 1);
    EXPECT_EQ(ValueAt(object, "b").ValueTypeCode(), TypeCode::Boolean);
    EXPECT_TRUE(ValueAt(object, "b").ToBoolean());
    EXPECT_EQ(ValueAt(object, "c").ValueTypeCode(), TypeCode::String);
    EXPECT_EQ(ValueAt(object, "c").ToString(), "hello");
    // Only the bare word is JSON null; a quoted "null" is text.
    EXPECT_EQ(ValueAt(object, "d").ValueTypeCode(), TypeCode::String);
    EXPECT_EQ(ValueAt(object, "d").ToString(), "null");
    EXPECT_EQ(ValueAt(object, "e").ValueTypeCode(), TypeCode::Single);
    EXPECT_EQ(ValueAt(object, "e").ToSingle(), 1.5f);
    EXPECT_EQ(ValueAt(object, "f").ToInt32(), 7);
    // Find returns a pointer to the slot, so a key holding null gives a valid pointer to a null
    // node, while a missing key would give a null pointer. The assertion must pass before the next
    // line dereferences it.
    ASSERT_NE(object.GetCollection().Find("g"), nullptr);
    EXPECT_EQ(*object.GetCollection().Find("g"), nullptr);
}

TEST(JsonTextRead, LenientShapesReadAsFarAsTheyGo) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // End of input closes a container right after its opening bracket or after a comma, so "[1,"
    // reads as [1]. Once the root value is complete, the rest of the text is ignored. In unquoted
    // text a backslash takes the next character in, which makes "a\,b" one element, and a quote in
    // the middle is an ordinary character. A backslash at the end of a line comment carries the
    // comment on to the next line.
    const Case cases[] = {
        {"[1,2,]", "[1,2]"},
        {"[1,", "[1]"},
        {"[", "[]"},
        {"{a:1,", "{\"a\":1}"},
        {"{", "{}"},
        {"{} any words after", "{}"},
        {"[1] [2]", "[1]"},
        {"[1 /* c */, 2]", "[1,2]"},
        {"[1// line\n,2]", "[1,2]"},
        {"{a/*x*/:/*y*/1}", "{\"a\":1}"},
        {"[1, // comment \\\n continued 2\n 3]", "[1,3]"},
        {"[ \"a b\" , \"\\n\" ]", "[\"a b\",\"\\n\"]"},
        {"[a\\,b]", "[\"a,b\"]"},
        {"\"unterminated", "\"unterminated\""},
        {"[\"x\"\"y\"]", nullptr},
        {"{\"k\":v\\}", "{\"k\":\"v}\"}"},
        {"[a\"b\"]", "[\"a\\\"b\\\"\"]"},
        {"/* a */ 12 /* b */", "12"},
        {"\\x42", "42"},
    };
    for (const auto& c : cases) {
        // A null expectation marks input that must be refused.
        if (!c.expected) {
            EXPECT_THROW(Parse(c.text), FormatException) << c.text;
            continue;
        }
        EXPECT_EQ(Minified(Parse(c.text)), c.expected) << c.text;
    }
}

TEST(JsonTextRead, AValueReadsTheSameWhereverItStandsAndHoweverItEnds) {
    // Plain numbers of each width, reals, words, and texts that only start like them.
    const char* const values[] = {
        "0", "-0", "7", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551615", "18446744073709551616", "1234567890123456789", "12345678901234567890", "1.5",
        "-0.25", "3.4e38", "3.5e38", "1e22", "1e23", "1E-22", "2.5e+3", "1e0005", "1e400", "9007199254740993.5",
        "07", "1.", ".5", "-", "1e", "1e+", "1x", "1.5.5", "0x10", "+1", "1,000", "true", "false", "null",
        "TRUE", "nulls", "true1", "fals", "\"null\"", "\"\"", "\"a\\u00e9\"", "[]", "{}", "[1,{\"a\":2}]"};
    for (const char* value : values) {
        // The std::string copy lets the pieces below be joined with +, which two character
        // pointers do not allow.
        const std::string v = value;
        // After structure the reader takes the value from its first byte; after a blank or
        // a comment it goes through the general token reader.
        const std::string expected = Describe("[ " + v + " ]");
        // The expected result is itself a reading, with blanks around the value, so the lines
        // below check that the forms agree, not what the value is. Values that cannot be read,
        // such as 18446744073709551616, take part too, since Describe returns their error as text.
        EXPECT_EQ(Describe("[" + v + "]"), expected) << v;
        EXPECT_EQ(Describe("[" + v + ",]"), expected) << v;
        EXPECT_EQ(Describe("[/**/" + v + "//\n]"), expected) << v;
        EXPECT_EQ(Describe("{\"k\":" + v + "}"), Describe("{\"k\": " + v + " }")) << v;
        EXPECT_EQ(Describe("{k:" + v + ",}"), Describe("{\"k\"\t:\t" + v + "\t}")) << v;
        // At the very end of the input an unquoted token steps back onto its last character.
        EXPECT_EQ(Describe("[" + v), Describe("[ " + v)) << v;
    }
    // These lines fix absolute results. The value is the root here, so its type code comes before
    // the colon: 2147483648 is a UInt32 with code 10, while 3.5e38 is just beyond float and so a
    // Double with code 14.
    EXPECT_EQ(Describe("2147483648"), "10:2147483648");
    EXPECT_EQ(Describe("-9223372036854775808"), "11:-9223372036854775808");
    EXPECT_EQ(Describe("-2147483648"), "9:-2147483648");
    EXPECT_EQ(Describe("3.5e38"), "14:3.5E+38");
    EXPECT_EQ(Describe("1x"), "18:\"1x\"");
}

TEST(JsonTextRead, QuotedTextReadsTheSameWhereverItsSpecialCharactersFall) {
    struct Special {
        std::string text;
        std::string expected;
    };
    const Special specials[] = {
        {"", ""},
        {"\\n", "\n"},
        {"\\\"", "\""},
        {"\\u00e9", "\xC3\xA9"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {std::string(1, '\0'), std::string(1, '\0')},
    };
    // Runs of plain characters before and after the special one, across every place it can
    // take in a group of sixteen bytes, as a value, as a key, and cut off by the end.
    for (std::size_t before = 0; before <= 40; ++before) {
        for (const Special& special : specials) {
            // With 0 to 40 leading characters the special text starts at each offset within a
            // group of sixteen bytes at least twice, including places where it straddles two
            // groups.
            const std::string text = std::string(before, 'a') + special.text + "bcd";
            const std::string expected = std::string(before, 'a') + special.expected + "bcd";
            const JsonNodePtr value = Parse("\"" + text + "\"");
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->ToString(), expected) << before << " " << special.text;
            const JsonNodePtr object = Parse("{\"" + text + "\":[\"" + text + "\"]}");
            ASSERT_NE(object, nullptr);
            // The count is asserted first because the next lines index entry 0.
            ASSERT_EQ(object->ToObject().GetCollection().Count(), 1u);
            EXPECT_EQ(object->ToObject().GetCollection()[0].first, expected) << before << " " << special.text;
            EXPECT_EQ(object->ToObject().GetCollection()[0].second->ToArray().GetCollection()[0]->ToString(), expected);
            // Without the closing quote the end of input ends the text, and nothing read so far
            // may be lost.
            const JsonNodePtr cut = Parse("\"" + text);
            ASSERT_NE(cut, nullptr);
            EXPECT_EQ(cut->ToString(), expected) << before << " " << special.text;
        }
    }
}

TEST(JsonTextRead, MalformedStructureIsAFormatError) {
    // End of input right after an element is an error, so "[1" and "{a:1" fail although "[1," and
    // "{a:1," are accepted. A comma needs an element before it, and a key may be neither empty nor
    // an array.
    for (const char* text : {"]", "}", ":", ",", "[1 2]", "[1:2]", "[,]", "[1,,2]", "{a 1}", "{:1}", "{\"\":1}",
                             "{a:1 b:2}", "{a:}", "{a:,}", "{[1]:2}", "[1", "[12", "{a", "{a:", "{a:1", "[[1]",
                             "{a:[1}", "[1 /* open comment"}) {
        EXPECT_THROW(Parse(text), FormatException) << text;
    }
}

TEST(JsonTextRead, AKeyMetTwiceRaisesTheDuplicateKeyError) {
    // Quotes are not part of a key, so a and "a" are the same one.
    EXPECT_THROW(Parse("{a:1, \"a\":2}"), DuplicateKeyException);
    // Reported where it occurs, ahead of errors later in the text.
    EXPECT_THROW(Parse("{a:1, a:2, b:}"), DuplicateKeyException);
    EXPECT_THROW(Parse("{a:1, a:2, c:{d:[}"), DuplicateKeyException);
    // Here the order is reversed: the stray bracket under b comes before the second a, so the
    // format error is raised first.
    EXPECT_THROW(Parse("{a:1, b:{c:]}, a:2}"), FormatException);
}

TEST(JsonTextRead, NumbersNoTypeHoldsAreFormatErrors) {
    // A number that no type holds is refused inside a container as well; it does not turn into
    // text.
    EXPECT_THROW(Parse("[18446744073709551616]"), FormatException);
    EXPECT_THROW(Parse("{x: 1e400}"), FormatException);
}

// ---------------------------------------------------------------------------------------
// Escapes and UTF-8
// ---------------------------------------------------------------------------------------

TEST(JsonTextRead, EscapesGiveTheirCharacters) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {R"("\u0041")", "A"},
        {R"("\/")", "/"},
        {R"("\q")", "q"},
        {R"("\0")", std::string(1, '\0')},
        {R"("\b\f\n\r\t\"\\")", "\b\f\n\r\t\"\\"},
        {R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
        {R"("\u 41 ")", "A"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
        {R"("\uD83Dx")", "\xEF\xBF\xBDx"},
        {R"("\uDE00")", "\xEF\xBF\xBD"},
        {R"("\uD83D\uD83D\uDE00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"\"\\\xC3\xA9\"", "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        const JsonNodePtr node = Parse(c.text);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->ToString(), c.expected) << c.text;
    }
}

TEST(JsonTextRead, ABadHexEscapeEndsTheTokenAsIfTheInputEnded) {
    // The characters after the bad escape are dropped, and the root value still stands with what
    // came before it.
    EXPECT_EQ(Parse(R"("ab\uZZZZcd")")->ToString(), "ab");
    EXPECT_EQ(Parse(R"("ab\u00")")->ToString(), "ab");
    // Within an array the same cut means that the closing bracket is never seen, which is the
    // error of "[1".
    EXPECT_THROW(Parse(R"(["ab\uZZZZ"])"), FormatException);
}

TEST(JsonTextRead, WellFormedUtf8PassesAndIllFormedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The number of replacement characters follows how far a sequence could still have been valid.
    // E2 82 is a proper start cut short and gives one. C0 can never start a character, ED cannot
    // be followed by A0 (a surrogate), nor F4 by 90 (beyond U+10FFFF), so each byte there gives
    // its own. The literals around \xFF are split because the b would otherwise be taken as
    // another hex digit.
    const Case cases[] = {
        {"\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xA8\"", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xA8"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\"a\xFF" "b\"", "a\xEF\xBF\xBD" "b"},
        {"\"\xE2\x82\"", "\xEF\xBF\xBD"},
        {"\"\xC0\xAF\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"\xED\xA0\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"\xF4\x90\x80\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"x\xE2", "x\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const JsonNodePtr node = Parse(c.text);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->ToString(), c.expected);
    }
    const JsonNodePtr object = Parse("{\"cl\xC3\xA9\": 1}");
    // The default of 0 differs from the stored 1, so this passes only if the key kept its exact
    // bytes.
    EXPECT_EQ(object->OptInt32("cl\xC3\xA9", 0), 1);
}

// ---------------------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------------------

TEST(JsonTextRead, NestingUpTo256LevelsReads) {
    std::string text = Nested('[', 256) + std::string(256, ']');
    const JsonNodePtr node = Parse(text);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->NodeType(), JsonNodeType::Array);
    // The opening text ends in "a:", so the innermost object needs a value before the braces
    // close.
    EXPECT_NE(Parse(Nested('{', 256) + "1" + std::string(256, '}')), nullptr);
}

TEST(JsonTextRead, NestingPast256LevelsIsAFormatErrorNotACrash) {
    EXPECT_THROW(Parse(Nested('[', 257)), FormatException);
    EXPECT_THROW(Parse(Nested('{', 257) + "1"), FormatException);
    // A reader that recursed once per level without a limit could run out of stack at this depth,
    // so the limit has to act on the way down and not after the tree is built.
    EXPECT_THROW(Parse(Nested('[', 1000000)), FormatException);
}

// ---------------------------------------------------------------------------------------
// Streams
// ---------------------------------------------------------------------------------------

TEST(JsonTextRead, StreamAndInMemoryInputSkipAByteOrderMark) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. Left in place, they would become
    // part of a token ahead of the opening brace.
    const std::string text = "\xEF\xBB\xBF{\"a\": [1, 2.5, \"x\"]}";
    std::istringstream in(text);
    EXPECT_EQ(Minified(JsonStringFormatter().Deserialize(in)), "{\"a\":[1,2.5,\"x\"]}");
    EXPECT_EQ(Minified(JsonStringFormatter().Deserialize(std::string_view(text))), "{\"a\":[1,2.5,\"x\"]}");
    EXPECT_EQ(Minified(JsonNode::ParseJsonString(text)), "{\"a\":[1,2.5,\"x\"]}");
}

TEST(JsonTextRead, LargeStreamReadsWhole) {
    std::string text = "[";
    // This makes about 289,000 bytes of text, so it checks that a long stream is read to its end.
    // Each number brings its own comma, which leaves the text ready for the last element.
    for (int i = 0; i < 50000; ++i) text += std::to_string(i) + ",";
    text += "\"end\"]";
    std::istringstream in(text);
    const JsonNodePtr node = JsonStringFormatter().Deserialize(in);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->ToArray().GetCollection().size(), 50001u);
    // The final element sits at the very end of the stream, so finding it intact shows that the
    // tail arrived as well as the count.
    EXPECT_EQ(node->ToArray().GetCollection().back()->ToString(), "end");
}
