// Trees made by the text reader share one block of memory per document: parts of a
// tree must stay valid and changeable on their own, on any thread, and a failed read
// must leave nothing behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storage/json/JsonArray.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

// Ids run from seed to seed + count - 1, so Records(2, 10) holds ids 10 and 11, with names to
// match, and a count of 0 gives "[]". Keys and tags are left unquoted, which the reader accepts.
std::string Records(int count, int seed) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += "{id:" + std::to_string(seed + i) + ", name: \"record number " + std::to_string(seed + i) +
                "\", tags: [a, b], pos: {x: 1.5, y: -2}}";
    }
    return text + "]";
}

} // namespace

TEST(JsonTextTreeLifetime, SubtreeOutlivesItsRootAndKeepsGrowing) {
    JsonNodePtr inner;
    {
        const JsonNodePtr root = JsonNode::ParseJsonString("{outer: {inner: {a: 1, list: [1, 2, 3]}}}");
        // The pointer has to be copied out while root is alive. The closing brace then drops the
        // root, and inner is the one part of the tree still held.
        inner = *root->OptObject("outer")->GetCollection().Find("inner");
    }
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->OptInt32("a", 0), 1);
    // A hundred new keys make the object outgrow whatever room it was read into, at a time when
    // the root is already gone.
    for (int i = 0; i < 100; ++i) inner->Set("key" + std::to_string(i), i);
    inner->Set("a", "replaced");
    EXPECT_EQ(inner->OptString("a", ""), "replaced");
    EXPECT_EQ(inner->OptInt32("key99", 0), 99);
    JsonNodePtr list = *inner->ToObject().GetCollection().Find("list");
    for (int i = 0; i < 100; ++i) list->Add(std::make_shared<JsonValue>(i));
    // 3 elements from the text plus the 100 added here.
    EXPECT_EQ(list->ToArray().GetCollection().size(), 103u);
}

TEST(JsonTextTreeLifetime, PartsOfOneTreeMayBeDroppedOnDifferentThreads) {
    for (int round = 0; round < 20; ++round) {
        JsonNodePtr root = JsonNode::ParseJsonString(Records(200, round));
        std::vector<JsonNodePtr> halves[2];
        const auto& records = root->ToArray().GetCollection();
        // Each half takes shared ownership of alternate records, so neighbours in the document end
        // up on different threads. The records reference must not be used once root is reset
        // below.
        for (std::size_t i = 0; i < records.size(); ++i) halves[i % 2].push_back(records[i]);
        root.reset();
        // Moving the half into the closure leaves the thread as its owner, so the nodes are
        // released by clear() there and not on the test's own thread. The lambda is mutable
        // because clear() changes the captured vector.
        std::thread first([part = std::move(halves[0])]() mutable { part.clear(); });
        std::thread second([part = std::move(halves[1])]() mutable { part.clear(); });
        first.join();
        second.join();
    }
}

TEST(JsonTextTreeLifetime, DocumentsReadOneAfterAnotherKeepTheirOwnValues) {
    std::vector<JsonNodePtr> kept;
    for (int round = 0; round < 30; ++round) {
        JsonNodePtr tree = JsonNode::ParseJsonString(Records(50 + round * 20, round * 1000));
        // Rounds 0, 3, 6 up to 27 are kept. The other trees die at the end of their round, so
        // later documents are read while older ones are alive and memory has been given back in
        // between.
        if (round % 3 == 0) kept.push_back(tree);
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // Turns the index back into its round: k = 2 is round 6, with 50 + 6 * 20 = 170 records
        // and ids from 6000 to 6169.
        const int round = static_cast<int>(k) * 3;
        const auto& records = kept[k]->ToArray().GetCollection();
        ASSERT_EQ(records.size(), static_cast<std::size_t>(50 + round * 20));
        EXPECT_EQ(records.back()->OptInt32("id", -1), round * 1000 + static_cast<int>(records.size()) - 1);
        EXPECT_EQ(records.front()->OptString("name", ""), "record number " + std::to_string(round * 1000));
        // OptSingle takes "pos.x" as one plain key, finds none and answers the default. The path
        // form on the next line steps into pos and finds 1.5.
        EXPECT_EQ(records.front()->OptSingle("pos.x", 0), 0);
        EXPECT_EQ(records.front()->ToObject().OptSingleFromPath("pos.x", 0), 1.5f);
    }
}

TEST(JsonTextTreeLifetime, FailedReadsLeaveNothingBehind) {
    // Leaks would show in the sanitizer's report at exit.
    const std::string good = Records(100, 0);
    // The longest cut drops the last record's own brace and the closing bracket. Of the two braces
    // added, the first then closes that record and the second stands where the array expects a
    // comma or its end.
    for (std::size_t cut : {good.size() / 3, good.size() / 2, good.size() - 2}) {
        EXPECT_THROW(JsonNode::ParseJsonString(good.substr(0, cut) + "}}"), FormatException);
    }
    // The repeated key sits three containers deep, so a finished sibling and several half-built
    // containers exist when the error is raised.
    EXPECT_THROW(JsonNode::ParseJsonString("[{a:1}, {b: [1, {c:1, c:2}]}]"), DuplicateKeyException);
}

TEST(JsonTextTreeLifetime, KeysAndTextsOutliveTheirDocument) {
    JsonNodePtr inner;
    JsonOrderedMap::Entry copied;
    JsonKey assignedKey;
    std::optional<JsonKey> constructedKey;
    std::string keyText;
    // The first key and text hold no escapes. The second pair does, among them a surrogate pair,
    // so its decoded bytes differ from the source bytes.
    const std::string text = R"({"outer": {"a key longer than any short string": "a text longer than any short string",)"
                             R"( "esc\u00e9\tkey": "line\nnext \"quoted\" \ud83c\udfa8"}})";
    {
        const JsonNodePtr root = JsonNode::ParseJsonString(text);
        inner = *root->ToObject().GetCollection().Find("outer");
        const JsonOrderedMap& entries = inner->ToObject().GetCollection();
        // Takes the entry with the escapes, key and value together. The next lines take the plain
        // key by assignment, by construction and as a std::string, each a separate way for a key
        // to leave the tree.
        copied = entries[1];
        assignedKey = entries[0].first;
        constructedKey.emplace(entries[0].first);
        keyText = entries[0].first;
    }
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->OptString("a key longer than any short string", ""), "a text longer than any short string");
    EXPECT_EQ(keyText, "a key longer than any short string");
    inner.reset();
    // The copied entry holds its own key; its value keeps the rest of the document alive.
    EXPECT_EQ(copied.first, "esc\xC3\xA9\tkey");
    EXPECT_EQ(copied.second->ToString(), "line\nnext \"quoted\" \xF0\x9F\x8E\xA8");
    // With the last node gone, a copied key still reads, also once a document of the same
    // shape has been read into the memory the first one freed.
    copied.second.reset();
    // Swapping single letters keeps each length and position, so the second document needs the
    // same room. k, s and y occur in no escape sequence used here, so the text stays valid, and a
    // key still pointing into reused memory would now show the letter w.
    std::string sameShape = text;
    for (char& c : sameShape) {
        if (c == 'k' || c == 's' || c == 'y') c = 'w';
    }
    const JsonNodePtr reread = JsonNode::ParseJsonString(sameShape);
    EXPECT_EQ(assignedKey, "a key longer than any short string");
    EXPECT_EQ(*constructedKey, "a key longer than any short string");
    EXPECT_EQ(copied.first, "esc\xC3\xA9\tkey");
}

TEST(JsonTextTreeLifetime, PartsMovedBetweenDocumentsAreFreedOnce) {
    // Use after free, double frees and leaks show in the sanitizer's report.
    for (int order = 0; order < 4; ++order) {
        JsonNodePtr first = JsonNode::ParseJsonString(Records(40, 0));
        JsonNodePtr second = JsonNode::ParseJsonString("{list: [1, {deep: {x: \"a text longer than sixteen\"}}]}");
        auto heap = std::make_shared<JsonObject>();
        // From here both documents own parts of each other: list belongs to second, to heap and to
        // first, and record 5 of first also belongs to second. No node reaches itself, so the
        // counts can still fall to zero.
        const JsonNodePtr list = *second->ToObject().GetCollection().Find("list");
        heap->Set("from second", list);
        first->ToArray().GetCollection()[3]->Set("moved", heap);
        second->ToObject().Set("from first", first->ToArray().GetCollection()[5]);
        first->Add(list);
        heap.reset();
        // Bit 0 of order picks the document that is dropped first. Bit 1 matters in the other
        // branch, where order 2 empties first before releasing it and order 0 does not.
        if (order & 1) {
            first.reset();
            EXPECT_EQ(second->ToObject().OptObject("from first")->OptInt32("id", -1), 5);
            second.reset();
        } else {
            second.reset();
            const JsonObject* moved = first->ToArray().GetCollection()[3]->OptObject("moved");
            ASSERT_NE(moved, nullptr);
            // Compares pointers: the very node that was moved must come back, not an equal copy.
            EXPECT_EQ(*moved->GetCollection().Find("from second"), list);
            // The last element of first is the shared list, and its element 1 is the object that
            // holds deep.
            EXPECT_EQ(first->ToArray().GetCollection().back()->ToArray().GetCollection()[1]->ToObject().OptStringFromPath(
                          "deep.x", ""),
                      "a text longer than sixteen");
            if (order & 2) first->ToArray().Clear();
            first.reset();
        }
    }
}

TEST(JsonTextTreeLifetime, TextsAndKeysLargerThanAnyBlockAreKept) {
    // 3 MiB of text and a key of 1500 KiB, both in one object.
    const std::string longText(3 * 1024 * 1024, 'x');
    const std::string longKey(1500 * 1024, 'k');
    const JsonNodePtr root =
        JsonNode::ParseJsonString("[{\"" + longKey + "\": \"" + longText + "\", b: \"" + longText + "y\"}, 7]");
    const JsonObject& object = root->ToArray().GetCollection()[0]->ToObject();
    EXPECT_EQ(object.OptString(longKey, ""), longText);
    // The extra y gives the two long texts different lengths and endings, so a mix-up of their
    // storage would show.
    EXPECT_EQ(object.OptString("b", ""), longText + "y");
    // The small value after the large ones shows that reading went on correctly behind them.
    EXPECT_EQ(root->ToArray().GetCollection()[1]->ToInt32(), 7);
}
