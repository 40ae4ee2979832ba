// The binary JSON format: golden bytes of each node kind, round trips that keep exact
// types and bits, the lenient reads (counts at or below zero, a numeric kind byte over a
// string), and untrusted input: truncation, forged counts and lengths, deep nesting,
// invalid UTF-8 and unpaired surrogates, and streams that cannot seek.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonBinaryFormatter.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

// Takes ints so that values such as 0xFF can be listed without a cast; push_back keeps zero bytes,
// at which a string built from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// An exception from Serialize passes through and the partial output is lost with the local stream.
// Tests that check leading bytes therefore use a stream of their own.
std::string Write(const JsonNodePtr& node) {
    std::ostringstream out;
    JsonBinaryFormatter().Serialize(out, node);
    return out.str();
}

// Does not ask how many bytes were consumed, so leftover input would go unnoticed through this
// helper.
JsonNodePtr Read(const std::string& bytes) { return JsonBinaryFormatter().Deserialize(std::string_view(bytes)); }

// Nodes are held by pointer, and comparing those would compare identity; the minified text
// compares content instead.
std::string Minified(const JsonNodePtr& node) {
    std::ostringstream out;
    JsonStringFormatter().Serialize(out, node, true);
    return out.str();
}

JsonNodePtr SingleEntry() {
    auto object = std::make_shared<JsonObject>();
    // The explicit int32_t fixes the stored type, and with it the type code and the four value
    // bytes expected in the golden case.
    object->Set("a", std::int32_t{1});
    return object;
}

TEST(JsonBinaryFormat, GoldenBytes) {
    struct Case {
        const char* name;
        JsonNodePtr node;
        std::string bytes;
    };
    // Multi-byte numbers are little-endian: the double 1.0 is 0x3FF0000000000000, so its bytes end
    // in F0 3F. These bytes are the stored format, so a change that needs them edited also stops
    // existing data from being read as before.
    const Case cases[] = {
        {"absent root", nullptr, Bytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"empty object", std::make_shared<JsonObject>(), Bytes({0x00, 0, 0, 0, 0})},
        {"empty array", std::make_shared<JsonArray>(), Bytes({0x01, 0, 0, 0, 0})},
        {"a = 1", SingleEntry(), Bytes({0x00, 0x01, 0, 0, 0, 0x01, 0x61, 0x03, 0x09, 0x01, 0, 0, 0})},
        {"true", std::make_shared<JsonValue>(true), Bytes({0x02, 0x03, 0x01})},
        {"1.0", std::make_shared<JsonValue>(1.0), Bytes({0x03, 0x0E, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"1.5f", std::make_shared<JsonValue>(1.5f), Bytes({0x03, 0x0D, 0, 0, 0xC0, 0x3F})},
        {"uint64 max", std::make_shared<JsonValue>(std::numeric_limits<std::uint64_t>::max()),
         Bytes({0x03, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"abc", std::make_shared<JsonValue>(std::string("abc")), Bytes({0x04, 0x12, 0x03, 0x61, 0x62, 0x63})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Write(c.node), c.bytes) << c.name;
        // Equal text does not prove equal number types; the round-trip test below checks the type
        // codes.
        EXPECT_EQ(Minified(Read(c.bytes)), Minified(c.node)) << c.name;
    }
    // 200 one-byte characters take a two-byte length prefix.
    const std::string written = Write(std::make_shared<JsonValue>(std::string(200, 'x')));
    // The prefix holds seven bits per byte, lowest first: 200 = 72 + 1 * 128, so the first byte is
    // 72 with the high bit set (0xC8) and the second is 1.
    EXPECT_EQ(written.substr(0, 4), Bytes({0x04, 0x12, 0xC8, 0x01}));
    // One kind byte, one type code, two prefix bytes and 200 characters.
    EXPECT_EQ(written.size(), 204u);
}

TEST(JsonBinaryFormat, RoundTripKeepsTypesBitsOrderAndAbsentElements) {
    auto array = std::make_shared<JsonArray>();
    array->Add(nullptr);
    array->Add(std::make_shared<JsonValue>(std::int64_t{-5}));
    array->Add(std::make_shared<JsonValue>(std::uint32_t{7}));
    array->Add(std::make_shared<JsonValue>(std::numeric_limits<double>::quiet_NaN()));
    auto object = std::make_shared<JsonObject>();
    object->Set("z", std::string("last in name, first in order"));
    object->Set("list", array);
    object->Set("nothing", nullptr);
    // Three characters but five bytes, so a key length counted in characters would cut this key
    // short.
    object->Set("\xC3\xA9t\xC3\xA9", 0.1f);

    const JsonNodePtr back = Read(Write(object));
    // Stops the test here on a wrong root, before the reference below is taken from it.
    ASSERT_TRUE(back && back->AsObject());
    const JsonObject& o = back->ToObject();
    std::vector<std::string> keys;
    for (const auto& entry : o) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "list", "nothing", "\xC3\xA9t\xC3\xA9"}));
    // Find answers a pointer to the stored slot. The slot is there and holds null, so an absent
    // value survives as an entry instead of being dropped.
    EXPECT_EQ(*o.GetCollection().Find("nothing"), nullptr);
    const auto& elements = o.GetCollection().Find("list")->get()->ToArray().GetCollection();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0], nullptr);
    // The unchecked cast relies on the element being a JsonValue; element 0 is null and must not
    // be dereferenced this way.
    EXPECT_EQ(static_cast<const JsonValue&>(*elements[1]).ValueTypeCode(), TypeCode::Int64);
    EXPECT_EQ(static_cast<const JsonValue&>(*elements[2]).ValueTypeCode(), TypeCode::UInt32);
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(static_cast<const JsonValue&>(*elements[3]).DoubleValue()));
    const auto& single = static_cast<const JsonValue&>(**o.GetCollection().Find("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(single.ValueTypeCode(), TypeCode::Single);
    // Exact comparison on purpose: the value is written as a single and must come back with the
    // same bits.
    EXPECT_EQ(single.SingleValue(), 0.1f);
}

TEST(JsonBinaryFormat, LenientReads) {
    // A numeric kind byte over a String type code reads as the string.
    const JsonNodePtr text = Read(Bytes({0x03, 0x12, 0x02, 0x68, 0x69}));
    EXPECT_EQ(static_cast<const JsonValue&>(*text).ValueTypeCode(), TypeCode::String);
    EXPECT_EQ(text->ToString(), "hi");
    // Counts below zero are empty containers and nothing after them is read for them.
    std::size_t consumed = 0;
    // FB FF FF FF is -5 as a little-endian int32. The node takes one kind byte and four count
    // bytes, which gives the 5 below and leaves 0x99 unread.
    const JsonNodePtr empty = JsonBinaryFormatter().Deserialize(Bytes({0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0x99}), &consumed);
    EXPECT_EQ(Minified(empty), "{}");
    EXPECT_EQ(consumed, 5u);
    EXPECT_EQ(Minified(Read(Bytes({0x01, 0xFB, 0xFF, 0xFF, 0xFF}))), "[]");
    // Any non-zero boolean byte is true.
    EXPECT_TRUE(Read(Bytes({0x02, 0x03, 0x7F}))->ToBoolean());
    // A stream is left right after the node.
    std::istringstream stream(Bytes({0x02, 0x03, 0x01, 0x42}));
    // The boolean node takes three of the four bytes; reading ahead would swallow the 0x42.
    JsonBinaryFormatter().Deserialize(stream);
    EXPECT_EQ(stream.get(), 0x42);
}

TEST(JsonBinaryFormat, BadInputRaisesTheFormatsErrors) {
    struct Case {
        const char* name;
        std::string bytes;
        // End means that the data ran out, Format that the bytes present are not allowed,
        // Duplicate that a key came twice in one object.
        enum { End, Format, Duplicate } error;
    };
    // The two long string lengths differ in kind. FF FF FF FF 07 is 0x7FFFFFFF, the largest int32,
    // so it is a valid length and the data merely ends too early. With 0F as the fifth byte it is
    // 0xFFFFFFFF, which no int32 holds, so it is a format error. In the case with 0x10, that bit
    // would land at position 4 * 7 + 4 = 32, just outside a 32-bit length.
    const Case cases[] = {
        {"empty", "", Case::End},
        {"kind 5", Bytes({0x05}), Case::Format},
        {"type code 0", Bytes({0x04, 0x00}), Case::Format},
        {"truncated int", Bytes({0x03, 0x09, 0x01, 0x00}), Case::End},
        {"truncated count", Bytes({0x01, 0x01, 0x00}), Case::End},
        // Two billion elements promised, none there: refused before anything is made.
        {"forged array count", Bytes({0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x03, 0x01}), Case::End},
        {"forged object count", Bytes({0x00, 0x00, 0x00, 0x00, 0x40}), Case::End},
        {"forged string length", Bytes({0x04, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x61}), Case::End},
        {"length past int32", Bytes({0x04, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), Case::Format},
        {"six-byte prefix", Bytes({0x04, 0x12, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), Case::Format},
        // The fifth prefix byte may carry only the top four bits of a 32-bit length.
        {"fifth prefix byte past 32 bits", Bytes({0x04, 0x12, 0x81, 0x80, 0x80, 0x80, 0x10, 0x61}), Case::Format},
        {"duplicate key", Bytes({0x00, 0x02, 0, 0, 0, 0x01, 0x6B, 0x02, 0x03, 0x01, 0x01, 0x6B, 0x02, 0x03, 0x00}), Case::Duplicate},
    };
    for (const Case& c : cases) {
        // EXPECT_THROW needs its exception type at compile time, hence a switch over the enum
        // instead of a type kept in the table.
        switch (c.error) {
        case Case::End: EXPECT_THROW(Read(c.bytes), EndOfStreamException) << c.name; break;
        case Case::Format: EXPECT_THROW(Read(c.bytes), FormatException) << c.name; break;
        case Case::Duplicate: EXPECT_THROW(Read(c.bytes), DuplicateKeyException) << c.name; break;
        }
    }
}

TEST(JsonBinaryFormat, NestingIsBoundedBothWays) {
    // Builds arrays of one element each, one inside the other, with a single true in the
    // innermost. The bytes are joined directly, so building even 100000 levels needs no recursion.
    auto nest = [](int levels) {
        std::string bytes;
        for (int i = 0; i < levels; ++i) bytes += Bytes({0x01, 0x01, 0, 0, 0});
        bytes += Bytes({0x02, 0x03, 0x01});
        return bytes;
    };
    // The limit is inclusive: MAX_DEPTH arrays around a value still read, one more is refused.
    EXPECT_NO_THROW(Read(nest(JsonBinaryFormatter::MAX_DEPTH)));
    EXPECT_THROW(Read(nest(JsonBinaryFormatter::MAX_DEPTH + 1)), FormatException);
    EXPECT_THROW(Read(nest(100000)), FormatException);

    JsonNodePtr deep = std::make_shared<JsonArray>();
    JsonNodePtr root = deep;
    // The root counts as a level too, so MAX_DEPTH additions make MAX_DEPTH + 1 arrays, one over
    // the limit. root keeps the chain alive while deep moves down it.
    for (int i = 0; i < JsonBinaryFormatter::MAX_DEPTH; ++i) {
        auto next = std::make_shared<JsonArray>();
        deep->Add(next);
        deep = next;
    }
    EXPECT_THROW(Write(root), FormatException);
}

TEST(JsonBinaryFormat, IllFormedTextsAreRefusedOnWriteAndReadAsReplacements) {
    // An encoded lone surrogate (U+D800), a stray continuation byte, a truncated sequence:
    // the writer refuses each, in a value and in a key, before the text's length prefix.
    for (const std::string& bad : {std::string("a\xED\xA0\x80" "b"), std::string("b\x80"), std::string("\xC3")}) {
        // The first literal above is split before its "b" because a hex escape takes every hex
        // digit that follows, and b is one.
        std::ostringstream out;
        EXPECT_THROW(JsonBinaryFormatter().Serialize(out, std::make_shared<JsonValue>(bad)), EncodingException);
        // The kind byte and type code are already out when the text is refused, so after this
        // exception the stream holds an incomplete node.
        EXPECT_EQ(out.str(), Bytes({0x04, 0x12}));
        auto object = std::make_shared<JsonObject>();
        // Set accepts the ill-formed key; the check comes only when the object is written.
        object->Set(bad, true);
        EXPECT_THROW(Write(object), EncodingException);
    }
    // Stored invalid UTF-8 reads as replacement characters.
    EXPECT_EQ(Read(Bytes({0x04, 0x12, 0x02, 0xC3, 0x28}))->ToString(), "\xEF\xBF\xBD(");
    // Each of these three bytes becomes a replacement of its own. In the case above only 0xC3 is
    // replaced, and 0x28 stays as the "(" it is.
    EXPECT_EQ(Read(Bytes({0x04, 0x12, 0x03, 0xED, 0xA0, 0x80}))->ToString(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // A four-byte character stays as it is.
    EXPECT_EQ(Read(Write(std::make_shared<JsonValue>(std::string("\xF0\x9F\x99\x82"))))->ToString(), "\xF0\x9F\x99\x82");
}

// A stream buffer that cannot seek, like a pipe.
class PipeBuffer final : public std::streambuf {
public:
    // The read area spans the whole string. Neither underflow nor the seek functions are
    // overridden, so the base class reports the end after the last byte and answers -1 to any
    // seek.
    explicit PipeBuffer(std::string bytes) : _bytes(std::move(bytes)) { setg(_bytes.data(), _bytes.data(), _bytes.data() + _bytes.size()); }

private:
    // The read area points into this string, so it must not change while a stream reads from the
    // buffer.
    std::string _bytes;
};

TEST(JsonBinaryFormat, StreamThatCannotSeekKeepsWhatFollowsTheNode) {
    auto object = std::make_shared<JsonObject>();
    object->Set("k", std::string("v"));
    object->Set("n", std::int32_t{4});
    // Two nodes and a lone byte back to back: bytes read past a node could not be given back by
    // seeking, and the next read would start in the wrong place.
    PipeBuffer pipe(Write(object) + Write(std::make_shared<JsonValue>(std::string("second"))) + "\x42");
    std::istream stream(&pipe);
    // Makes sure the buffer really cannot seek; otherwise the test would pass without covering
    // that case.
    ASSERT_EQ(stream.tellg(), std::istream::pos_type(-1));
    EXPECT_EQ(Minified(JsonBinaryFormatter().Deserialize(stream)), Minified(object));
    EXPECT_EQ(JsonBinaryFormatter().Deserialize(stream)->ToString(), "second");
    EXPECT_EQ(stream.get(), 0x42);

    // Forged counts and lengths meet the end of the stream, not an allocation.
    for (const std::string& forged : {Bytes({0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x03, 0x01}),
                                      Bytes({0x04, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x61})}) {
        PipeBuffer buffer(forged);
        std::istream in(&buffer);
        EXPECT_THROW(JsonBinaryFormatter().Deserialize(in), EndOfStreamException);
    }
}

TEST(JsonBinaryFormat, UnwritableValuesFailAfterTheirLeadingBytes) {
    std::ostringstream out;
    auto object = std::make_shared<JsonObject>();
    // A default-constructed JsonValue holds no value. Set takes it, and only the write fails.
    object->Set("e", std::make_shared<JsonValue>());
    EXPECT_THROW(JsonBinaryFormatter().Serialize(out, object), FormatException);
    // The object header, the key and the type code 0 are out before the failure. Reading type code
    // 0 is a format error as well, as the bad input cases show.
    EXPECT_EQ(out.str(), Bytes({0x00, 0x01, 0, 0, 0, 0x01, 'e', 0x04, 0x00}));
    // The value is constructed inside the macro, so the exception counts whether the constructor
    // or the writer raises it.
    EXPECT_THROW(Write(std::make_shared<JsonValue>(static_cast<const char*>(nullptr))), std::invalid_argument);
}

} // namespace
