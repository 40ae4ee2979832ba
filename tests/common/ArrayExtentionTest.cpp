// The array toolbox: random subsets, resizing, removal, differences, filling order, and
// engine-object identity under which destroyed objects count as null.
#include <gtest/gtest.h>

#include <algorithm>
#include <forward_list>
#include <string>
#include <vector>

#include "common/extensions/ArrayExtensions.h"
#include "common/extensions/ArrayExtention.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"

namespace {

using Engine::GameObject;
using Engine::Ref;

// The requested count is held between 1 and the number of items: 0 and -3 both give one item, 50
// gives all five. An empty source wins over the minimum of 1 and gives an empty result even for a
// count of 0.
TEST(ArrayExtention_RandomObjects, CountIsClampedAndItemsAreDistinctPositions) {
    const std::vector<int> items = {1, 2, 3, 4, 5};
    EXPECT_EQ(ArrayExtention::RandomObjects(items, 0).size(), 1u);
    EXPECT_EQ(ArrayExtention::RandomObjects(items, -3).size(), 1u);
    std::vector<int> all = ArrayExtention::RandomObjects(items, 50);
    // The picks come in random order, so they are sorted before the comparison. Equality with the
    // source then proves that each position was taken exactly once.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, items);
    EXPECT_TRUE(ArrayExtention::RandomObjects(std::vector<int>{}, 0).empty());
    EXPECT_TRUE(ArrayExtention::RandomObjects(std::vector<int>{}, 3).empty());
    // Any sequence will do, also one that does not know its size.
    const std::forward_list<std::string> names = {"a", "b"};
    EXPECT_EQ(ArrayExtention::RandomObjects(names, 2).size(), 2u);
}

// The array is kept when its length equals the desired one, or exceeds it while atLeast is set.
// Otherwise the result is made of default values only and nothing is copied over: {1} with a
// desired length of 3 gives {0, 0, 0}, not {1, 0, 0}.
TEST(ArrayExtention_EnsureLength, KeepsAFittingArrayAndOtherwiseStartsAfresh) {
    struct Case {
        const char* name;
        std::vector<int> array;
        int desired;
        bool atLeast;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"longer, at least", {1, 2, 3, 4, 5}, 3, true, {1, 2, 3, 4, 5}},
        {"longer, exact", {1, 2, 3, 4, 5}, 3, false, {0, 0, 0}},
        {"equal", {1, 2, 3}, 3, false, {1, 2, 3}},
        {"shorter, at least", {1}, 3, true, {0, 0, 0}},
        {"unset array", {}, 2, true, {0, 0}},
    };
    // Each case is copied because the table is const; the copy gives EnsureLength an array that
    // may be changed.
    for (auto c : cases) {
        EXPECT_EQ(ArrayExtention::EnsureLength(c.array, c.desired, c.atLeast), c.expected) << c.name;
    }
}

// Valid indices run from 0 to size - 1, so 3 is already outside a list of three. An outside index
// returns the contents unchanged rather than failing.
TEST(ArrayExtention_RemoveAt, OutsideIndexKeepsEverythingInsideDropsOne) {
    const std::vector<int> source = {1, 2, 3};
    EXPECT_EQ(ArrayExtention::RemoveAt(source, -1), source);
    EXPECT_EQ(ArrayExtention::RemoveAt(source, 3), source);
    EXPECT_EQ(ArrayExtention::RemoveAt(source, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3}));
}

// The first list contributes 1, 2, 2, the second 4, 4, and the shared 3 disappears. Repeats are
// not collapsed, and items missing from the second list come before those missing from the first.
TEST(ArrayExtention_Diff, MissingFromEachSideInOrderWithDuplicates) {
    EXPECT_EQ(ArrayExtention::Diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{3, 4, 4}),
              (std::vector<int>{1, 2, 2, 4, 4}));
}

// The default is 0 for int and an empty string for std::string, so a caller cannot tell an empty
// list from one that really holds that value.
TEST(ArrayExtention_FirstLastObject, EmptyListGivesTheDefault) {
    EXPECT_EQ(ArrayExtention::FirstObject(std::vector<int>{}), 0);
    EXPECT_EQ(ArrayExtention::LastObject(std::vector<std::string>{}), "");
    EXPECT_EQ(ArrayExtention::FirstObject(std::vector<int>{4, 5}), 4);
    EXPECT_EQ(ArrayExtention::LastObject(std::vector<int>{4, 5}), 5);
    EXPECT_EQ(ArrayExtention::RandomObject(std::vector<int>{}), 0);
    EXPECT_EQ(ArrayExtention::RandomObject(std::vector<int>{8}), 8);
}

// Returning true from the callback ends the walk. The matching item itself has been visited by
// then, so 2 is recorded while 3 and 4 are not.
TEST(ArrayExtention_ForEach, StopsAfterTheFirstTrue) {
    std::vector<int> seen;
    ArrayExtention::ForEach(std::vector<int>{1, 2, 3, 4}, [&seen](const int& item) {
        seen.push_back(item);
        return item == 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // A null callback is accepted; the test only needs the call to return.
    ArrayExtention::ForEach(std::vector<int>{1}, nullptr);
}

TEST(ArrayExtention_FillWith, TwoDimensionalVisitsSecondIndexInTheOuterLoop) {
    std::vector<std::vector<int>> grid(2, std::vector<int>(3));
    int order = 0;
    // The counter exposes the visiting order: [0][0] gets 0, [1][0] gets 1, then [0][1] gets 2. A
    // generator that keeps state depends on this order.
    ArrayExtention::FillWith(grid, [&order] { return order++; });
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{0, 2, 4}, {1, 3, 5}}));
    // A callable with two parameters receives the first and second index, so [1][2] becomes 1 * 10
    // + 2 = 12.
    ArrayExtention::FillWith(grid, [](int i, int j) { return i * 10 + j; });
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{0, 1, 2}, {10, 11, 12}}));
    ArrayExtention::FillWith(grid, 7);
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{7, 7, 7}, {7, 7, 7}}));
}

// Fill also returns the filled array, which lets the first check compare the call itself. The
// generator without parameters runs once per element in ascending order, giving 1, 2, 3.
TEST(ArrayExtensions_Fill, ValueGeneratorAndIndexGeneratorFromIndexZero) {
    std::vector<float> values(3);
    EXPECT_EQ(ArrayExtensions::Fill(values, 0.5f), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    float next = 0.0f;
    ArrayExtensions::Fill(values, [&next] { return next += 1.0f; });
    EXPECT_EQ(values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    ArrayExtensions::Fill(values, [](int i) { return static_cast<float>(i) * 2.0f; });
    EXPECT_EQ(values, (std::vector<float>{0.0f, 2.0f, 4.0f}));
}

// Scene objects for the identity tests; destroyed ones must read as null.
class ArrayExtentionObjects : public ::testing::Test {
protected:
    // Declared before the objects so that it is constructed before their Create calls run, and
    // destroyed last.
    Engine::Harness harness;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
};

TEST_F(ArrayExtentionObjects, ArrayContainsMatchesLiveObjectsOnly) {
    const std::vector<Ref<GameObject>> array = {a, b};
    EXPECT_TRUE(ArrayExtention::ArrayContains(&array, b));
    EXPECT_FALSE(ArrayExtention::ArrayContains(&array, c));
    EXPECT_FALSE(ArrayExtention::ArrayContains(&array, nullptr));
    // A bare nullptr carries no element type, so the template argument has to be spelled out.
    EXPECT_FALSE(ArrayExtention::ArrayContains<GameObject>(nullptr, a));

    const Ref<GameObject> handle = b;
    Engine::Object::Destroy(b);
    harness.Step();
    // The array still has a slot for b, yet neither the handle of the destroyed object nor a plain
    // null matches it: a dead slot is not found by searching for null.
    EXPECT_FALSE(ArrayExtention::ArrayContains(&array, handle.Get()));
    EXPECT_FALSE(ArrayExtention::ArrayContains(&array, nullptr));
}

TEST_F(ArrayExtentionObjects, ArrayEqualSkipsDestroyedItemsOfTheFirstList) {
    const std::vector<Ref<GameObject>> first = {a, b, c};
    const std::vector<Ref<GameObject>> same = {a, b, c};
    const std::vector<Ref<GameObject>> otherMiddle = {a, c, c};
    const std::vector<Ref<GameObject>> shorter = {a, b};
    EXPECT_TRUE(ArrayExtention::ArrayEqual(&first, &same));
    EXPECT_FALSE(ArrayExtention::ArrayEqual(&first, &otherMiddle));
    EXPECT_FALSE(ArrayExtention::ArrayEqual(&first, &shorter));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((ArrayExtention::ArrayEqual<GameObject, GameObject>(&first, nullptr)));

    Engine::Object::Destroy(b);
    harness.Step();
    // Index 1 of the first list is now null and is not compared; the other way round it is.
    EXPECT_TRUE(ArrayExtention::ArrayEqual(&first, &otherMiddle));
    // Here index 1 of the first list is the live c, so it is compared with the destroyed b and
    // differs. Swapping the arguments can therefore change the answer.
    EXPECT_FALSE(ArrayExtention::ArrayEqual(&otherMiddle, &first));
}

} // namespace
