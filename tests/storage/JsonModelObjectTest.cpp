// Objects and arrays of the JSON document model: entry order, replacement, merging,
// keyed reads with defaults, misuse errors, and access through paths of keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

// Gives the keys in iteration order, so comparing the result checks order as well as content. The
// keys are copied and stay valid after the object changes.
std::vector<std::string> Keys(const JsonObject& object) {
    std::vector<std::string> keys;
    for (const auto& [key, node] : object) keys.push_back(key);
    return keys;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------------

TEST(JsonModelObject, AddOfAPresentKeyRaisesAndSetReplacesInPlace) {
    JsonObject object;
    object.Set("a", 1);
    object.Set("b", 2);
    object.Set("c", 3);
    // The refused Add must leave the object as it was; the checks below would also show a stray
    // entry or a moved key.
    EXPECT_THROW(object.Add("b", std::make_shared<JsonValue>(9)), DuplicateKeyException);
    object.Set("b", 9);
    // "b" keeps its middle place, which a Set made of a remove and an append would lose.
    EXPECT_EQ(Keys(object), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(object.OptInt32("b", 0), 9);
}

TEST(JsonModelObject, LargeObjectsKeepOrderAndFindEveryKey) {
    // Past a dozen entries the map switches to a hash index; order and lookup must hold.
    JsonObject object;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        // 7919 shares no factor with 1000, so the 300 remainders are all different, and they come
        // in scattered order: key0, key919, key838 and so on. A map that sorted its keys would
        // fail the order check.
        const std::string key = "key" + std::to_string((i * 7919) % 1000);
        object.Set(key, i);
        expected.push_back(key);
    }
    // key0 came from i = 0, so this hits the first entry, after the index has been built.
    object.Set("key0", -1); // replaced in place
    EXPECT_EQ(Keys(object), expected);
    EXPECT_EQ(object.OptInt32("key0", 0), -1);
    EXPECT_EQ(object.OptInt32(expected[299], 0), 299);
    // Remainders stop at 999, so this key cannot be present and the default 5 must come back.
    EXPECT_EQ(object.OptInt32("key1000", 5), 5);
    // The key alone decides: a null node is refused just like a real one when the key is taken.
    EXPECT_THROW(object.Add(expected[150], nullptr), DuplicateKeyException);
    object.Clear();
    EXPECT_EQ(object.GetCollection().Count(), 0u);
    // Clear has to empty the hash index together with the entries; a stale index would still lead
    // to a position that no longer exists.
    EXPECT_EQ(object.OptInt32(expected[150], 5), 5);
}

TEST(JsonModelObject, KeysCompareExactly) {
    JsonObject object;
    object.Set("Key", 1);
    object.Set("key", 2);
    // The length 3 keeps the zero byte in the key. Without it the key would be just "k", the Set
    // below would replace it, and the count would be 3 instead of 4.
    object.Set(std::string("k\0y", 3), 3);
    object.Set("k", 4);
    EXPECT_EQ(object.GetCollection().Count(), 4u);
    EXPECT_EQ(object.OptInt32("Key", 0), 1);
    EXPECT_EQ(object.OptInt32(std::string_view("k\0y", 3), 0), 3);
}

// Callers take entry keys as std::string, views and C strings; a key read from text and
// one set by code must serve them alike, also once their object has grown or been copied.
TEST(JsonModelObject, EntryKeysServeAsStringsWhereverTheyCameFrom) {
    // parsed owns the tree, so it has to stay alive as long as the reference to its object is
    // used.
    const JsonNodePtr parsed = JsonNode::ParseJsonString("{\"b\": 1, \"a key past the short length\": 2}");
    JsonObject& object = parsed->ToObject();
    object.Set("later", 3);
    // Takes the object well past the dozen entries at which the map changes its lookup, so keys
    // read from text are checked after that growth. Two parsed, one set and 40 grown entries make
    // the 43 expected below.
    for (int i = 0; i < 40; ++i) object.Set("grow" + std::to_string(i), i);
    std::vector<std::string> keys;
    for (const auto& [key, node] : object) {
        const std::string asString = key;
        const std::string_view asView = key;
        EXPECT_EQ(asString, asView);
        // A key taken from the parsed text must have its own terminator; otherwise c_str would run
        // on into the JSON that follows it.
        EXPECT_EQ(std::string(key.c_str()), asString) << "c_str ends where the key does";
        EXPECT_EQ(key.size(), asString.size());
        keys.push_back(key);
    }
    ASSERT_EQ(keys.size(), 43u);
    EXPECT_EQ(keys[0], "b");
    EXPECT_EQ(keys[1], "a key past the short length");
    EXPECT_EQ(keys[2], "later");
    const JsonOrderedMap::Entry& first = object.GetCollection()[0];
    // Each comparison goes through a different right-hand type, and all of them must agree.
    EXPECT_TRUE(first.first == "b" && first.first == std::string("b") && first.first == std::string_view("b"));
    EXPECT_TRUE(first.first < object.GetCollection()[2].first);
    EXPECT_EQ("key " + first.first, "key b");
    std::ostringstream printed;
    printed << object.GetCollection()[1].first;
    EXPECT_EQ(printed.str(), "a key past the short length");
    // Copies whole entries out of the object, so the move below empties a copy and leaves the
    // object's own key alone.
    std::vector<JsonOrderedMap::Entry> copies(object.begin(), object.end());
    JsonOrderedMap::Entry moved = std::move(copies[1]);
    EXPECT_EQ(moved.first, "a key past the short length");
    // A moved-from key reads as empty. This is a rule of the key type that the test pins down,
    // since for standard strings the state after a move is unspecified.
    EXPECT_EQ(copies[1].first, "");
    // Assigns over an entry that already holds another key, a different path from the copy
    // construction above.
    copies[0] = moved;
    EXPECT_EQ(copies[0].first, moved.first);
}

TEST(JsonModelObject, OptInt32OfRequestIdGivesTheDefaultUnlessANumberIsThere) {
    struct Case {
        const char* name;
        std::function<void(JsonObject&)> fill;
        std::int32_t expected;
    };
    // Text is converted if it is a whole number, so "12" gives 12, while "4.5" gives the default
    // and is not cut to 4. The default -1 differs from every stored number, so a fallback cannot
    // pass for a read.
    const Case cases[] = {
        {"missing key", [](JsonObject&) {}, -1},
        {"absent node", [](JsonObject& o) { o.Set("requestId", nullptr); }, -1},
        {"array", [](JsonObject& o) { o.Set("requestId", std::make_shared<JsonArray>()); }, -1},
        {"object", [](JsonObject& o) { o.Set("requestId", std::make_shared<JsonObject>()); }, -1},
        {"text 12", [](JsonObject& o) { o.Set("requestId", "12"); }, 12},
        {"text 4.5", [](JsonObject& o) { o.Set("requestId", "4.5"); }, -1},
        {"number 3", [](JsonObject& o) { o.Set("requestId", 3); }, 3},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so no requestId is left over from the one before.
        JsonObject object;
        c.fill(object);
        EXPECT_EQ(object.OptInt32("requestId", -1), c.expected) << c.name;
    }
}

TEST(JsonModelObject, TypedSetsStoreTheArgumentsType) {
    JsonObject object;
    // A string literal is a pointer, and C++ prefers turning a pointer into bool over building a
    // string class from it. Set therefore has to take C strings explicitly, or this would be
    // stored as a Boolean.
    object.Set("text", "hello");
    object.Set("string", std::string("s"));
    object.Set("flag", true);
    // 2^63 is one more than the largest int64, so only an unsigned 64-bit value can hold it.
    object.Set("big", std::uint64_t{1} << 63);
    object.Set("real", 0.5f);
    object.Set("none", nullptr);
    const auto& entries = object.GetCollection();
    EXPECT_EQ(static_cast<const JsonValue&>(**entries.Find("text")).ValueTypeCode(), TypeCode::String);
    EXPECT_EQ(object.OptString("text", ""), "hello");
    EXPECT_EQ(static_cast<const JsonValue&>(**entries.Find("flag")).ValueTypeCode(), TypeCode::Boolean);
    EXPECT_EQ(static_cast<const JsonValue&>(**entries.Find("big")).ValueTypeCode(), TypeCode::UInt64);
    EXPECT_EQ(static_cast<const JsonValue&>(**entries.Find("real")).ValueTypeCode(), TypeCode::Single);
    // Two levels of null: Find answers null for a missing key, while a key set to nullptr gives a
    // valid pointer to an empty slot. The assertion has to come before the dereference.
    ASSERT_NE(entries.Find("none"), nullptr);
    EXPECT_EQ(*entries.Find("none"), nullptr);
}

TEST(JsonModelObject, OptReadsOfNestedContainersGiveTheDefault) {
    JsonObject object;
    object.Set("o", std::make_shared<JsonObject>());
    object.Set("a", std::make_shared<JsonArray>());
    EXPECT_EQ(object.OptString("o", "d"), "d");
    EXPECT_EQ(object.OptDouble("a", 2.5), 2.5);
    EXPECT_NE(object.OptObject("o"), nullptr);
    // OptObject answers null for a node of another kind just as for a missing key, so callers
    // cannot tell the two apart from the result.
    EXPECT_EQ(object.OptObject("a"), nullptr);
    EXPECT_EQ(object.OptObject("missing"), nullptr);
}

TEST(JsonModelObject, AddRangeSetsEntriesInTheSourcesOrder) {
    JsonObject target;
    target.Set("a", 1);
    target.Set("b", 9);
    JsonObject source;
    source.Set("b", 2);
    source.Set("c", 3);
    // "b" is replaced where it stands, going from 9 to 2, and only "c" is appended. A key present
    // in both is no error here, unlike with Add.
    target.AddRange(source);
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(target.OptInt32("b", 0), 2);
    EXPECT_THROW(target.AddRange(JsonArray()), InvalidCastException);
}

TEST(JsonModelObject, AddRangeSharesChildNodes) {
    auto child = std::make_shared<JsonObject>();
    JsonObject source;
    source.Set("child", child);
    JsonObject target;
    target.AddRange(source);
    // The child is changed after AddRange. A deep copy in target would still lack "x" and read 0.
    child->Set("x", 1);
    EXPECT_EQ(target.OptObject("child")->OptInt32("x", 0), 1);
}

TEST(JsonModelObject, MisuseOfANodeKindRaisesInvalidCast) {
    JsonObject object;
    JsonArray array;
    JsonValue value(1);
    // Add without a key belongs to arrays; an object needs the key.
    EXPECT_THROW(object.Add(std::make_shared<JsonValue>(1)), InvalidCastException);
    EXPECT_THROW(object.ToArray(), InvalidCastException);
    EXPECT_THROW(object.ToString(), InvalidCastException);
    EXPECT_THROW(object.ToInt32(), InvalidCastException);
    EXPECT_THROW(array.Set("k", 1), InvalidCastException);
    EXPECT_THROW(array.ToObject(), InvalidCastException);
    EXPECT_THROW(value.Set("k", 1), InvalidCastException);
    EXPECT_THROW(value.Clear(), InvalidCastException);
    EXPECT_THROW(value.AddRange(array), InvalidCastException);
    // Reads with a default do not raise on the wrong kind of node; they answer the default.
    EXPECT_EQ(array.OptInt32("k", 4), 4);
    // AsObject asks and answers null where ToObject raises, so it suits callers that do not know
    // the kind yet.
    EXPECT_EQ(array.AsObject(), nullptr);
    EXPECT_EQ(object.AsObject(), &object);
    // With a default given, the conversion that raised above answers the default instead.
    EXPECT_EQ(object.ToInt32(3), 3);
}

// ---------------------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------------------

TEST(JsonModelArray, AddRangeAppendsTheSameNodesAndDoublesItself) {
    JsonArray array;
    auto shared = std::make_shared<JsonObject>();
    array.Add(shared);
    array.Add(nullptr);
    JsonArray other;
    other.AddRange(array);
    ASSERT_EQ(other.GetCollection().size(), 2u);
    // Compares pointers: the array takes over the same node, not an equal copy.
    EXPECT_EQ(other.GetCollection()[0], shared);
    EXPECT_EQ(other.GetCollection()[1], nullptr);

    // Source and target are the same array here. AddRange must stop after the original two
    // elements, and growing the storage must not spoil what it is still reading; element 2 is then
    // element 0 again.
    array.AddRange(array);
    EXPECT_EQ(array.GetCollection().size(), 4u);
    EXPECT_EQ(array.GetCollection()[2], shared);
    EXPECT_THROW(array.AddRange(JsonObject()), InvalidCastException);
}

// ---------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------

TEST(JsonModelPath, WriteCreatesNestedObjects) {
    JsonObject root;
    // Only the steps before the last key become objects: "a" and "b" are created, and "c" holds
    // the 5.
    root.SetInt32ToPath("a.b.c", 5);
    const JsonObject* a = root.OptObject("a");
    ASSERT_NE(a, nullptr);
    const JsonObject* b = a->OptObject("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->OptInt32("c", 0), 5);
    EXPECT_EQ(root.OptInt32FromPath("a/b/c", 0), 5);
}

TEST(JsonModelPath, WriteReplacesAValueOnTheWay) {
    JsonObject root;
    root.Set("a", 3);
    // The path has to pass through "a", so its value 3 is dropped and an object takes its place. A
    // write can thus destroy data higher up the path.
    root.SetInt32ToPath("a/b", 1);
    ASSERT_NE(root.OptObject("a"), nullptr);
    EXPECT_EQ(root.OptObject("a")->OptInt32("b", 0), 1);
}

TEST(JsonModelPath, ReadThroughAnArrayGivesTheDefaultAndLeavesIt) {
    JsonObject root;
    root.Set("a", std::make_shared<JsonArray>());
    EXPECT_EQ(root.OptInt32FromPath("a.x", 9), 9);
    // A read must not do what a write does, namely put an object in place of whatever is in the
    // way.
    EXPECT_EQ((*root.GetCollection().Find("a"))->NodeType(), JsonNodeType::Array);
}

TEST(JsonModelPath, BothSeparatorsAndEmptySegmentsAddressTheSameEntries) {
    JsonObject root;
    root.SetBooleanToPath("Player.MusicEnabled", true);
    EXPECT_TRUE(root.OptBooleanFromPath("Player/MusicEnabled", false));

    // The empty path is valid and means one empty key in the root itself; only a null path is an
    // error.
    root.SetStringToPath("", "root");
    EXPECT_EQ(root.OptString("", "-"), "root");

    // Two separators in a row enclose an empty segment, so the steps are "x", "" and "y". "x/.y"
    // below gives the same three steps with mixed separators.
    root.SetDoubleToPath("x..y", 2.5);
    const JsonObject* x = root.OptObject("x");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->OptObject(""), nullptr);
    EXPECT_EQ(x->OptObject("")->OptDouble("y", 0), 2.5);
    EXPECT_EQ(root.OptDoubleFromPath("x/.y", 0), 2.5);
}

TEST(JsonModelPath, TypedReadsConvertAndFallBackToDefaults) {
    JsonObject root;
    root.SetStringToPath("s.count", "42");
    root.SetInt64ToPath("s.big", std::int64_t{1} << 40);
    root.SetUInt32ToPath("s.u", 7u);
    root.SetUInt64ToPath("s.uu", 8u);
    root.SetSingleToPath("s.f", 0.25f);
    EXPECT_EQ(root.OptInt32FromPath("s.count", 0), 42);
    // 2^40 does not fit an int32, so the default is given. Plain truncation would yield 0, and the
    // default -1 makes that mistake visible.
    EXPECT_EQ(root.OptInt32FromPath("s.big", -1), -1);
    EXPECT_EQ(root.OptInt64FromPath("s.big", 0), std::int64_t{1} << 40);
    EXPECT_EQ(root.OptUInt32FromPath("s.u", 0), 7u);
    EXPECT_EQ(root.OptUInt64FromPath("s.uu", 0), 8u);
    EXPECT_EQ(root.OptSingleFromPath("s.f", 0), 0.25f);
    // 0.25 is exact in binary, so its text has no rounding digits.
    EXPECT_EQ(root.OptStringFromPath("s.f", ""), "0.25");
    EXPECT_EQ(root.OptStringFromPath("s.missing", "none"), "none");
    // Here even the first step is missing, while "s.missing" fails only at the last key.
    EXPECT_EQ(root.OptStringFromPath("t.missing", "none"), "none");
    // All writes went below "s", so a second entry could only come from the read of "t.missing".
    EXPECT_EQ(root.GetCollection().Count(), 1u); // reads create nothing
}

TEST(JsonModelPath, ParsePathAnswersTheParentAndTheLastKey) {
    JsonObject root;
    JsonObject* parent = nullptr;
    std::string_view key;
    // With false for the second argument a missing step ends the search, and "a" is not created.
    EXPECT_FALSE(root.ParsePath("a.b", false, parent, key));
    ASSERT_TRUE(root.ParsePath("a.b", true, parent, key));
    // parent points at the object inside root and does not own it, so it is valid only while root
    // keeps that node.
    EXPECT_EQ(parent, root.OptObject("a"));
    EXPECT_EQ(key, "b");
}

TEST(JsonModelPath, MissingPathIsAFormatError) {
    JsonObject root;
    JsonObject* parent = nullptr;
    std::string_view key;
    // A typed null, so the calls below receive a const char* as from a caller whose C string is
    // missing.
    const char* missing = nullptr;
    EXPECT_THROW(root.ParsePath(missing, true, parent, key), FormatException);
    EXPECT_THROW(root.OptInt32FromPath(missing, 0), FormatException);
    // Written as try and catch because the message is checked as well; an exception of another
    // type would leave the test body and fail it.
    try {
        root.SetStringToPath(missing, "x");
        FAIL() << "no error";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Invalid path");
    }
}
