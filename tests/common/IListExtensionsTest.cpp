// List helpers that change their list: the shuffle's exact draws from the shared
// generator, exclusive adds and inserts, refills and the last item.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/extensions/IListExtensions.h"
#include "common/extensions/ListQueueExtension.h"
#include "common/helpers/Help.h"

namespace {

// These tests run the list helpers on std::vector values and compare the whole list afterwards, so
// order and length are checked along with the return value. The shuffle tests depend on the
// process-wide generator behind Help::Random(): each copies it first, lets the helper draw from
// the original, then compares the next number from both. The copy has to be taken before the call,
// or the two sequences would no longer start at the same point.
TEST(IListExtensions_Shuffle, IsFisherYatesFromTheEndOverTheSharedGenerator) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    SubtractiveRandom replay = Help::Random();
    std::vector<int> expected = list;
    // With ten elements the first swap pairs index Next(10) with index 9 and the last pairs
    // Next(2) with index 1, which makes nine draws. The order of the draws matters as much as
    // their number, because each one has a different upper bound.
    for (int n = 10; n > 1; --n) std::swap(expected[replay.Next(n)], expected[n - 1]);

    IListExtensions::Shuffle(list);

    EXPECT_EQ(list, expected);
    // Exactly Count - 1 draws: the shared generator now stands where the replay stands.
    EXPECT_EQ(Help::Random().Next(), replay.Next());
}

TEST(IListExtensions_Shuffle, EmptyAndSingleListsDrawNothing) {
    std::vector<int> empty;
    std::vector<int> single = {42};
    SubtractiveRandom before = Help::Random();
    IListExtensions::Shuffle(empty);
    IListExtensions::Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{42});
    // A single hidden draw by either call would put the shared generator one step ahead of the
    // copy, and these two numbers would come from different positions.
    EXPECT_EQ(Help::Random().Next(), before.Next());
}

// The index is limited to 0 through the list's size: -5 inserts at the front, while 99 becomes 3
// and appends.
TEST(IListExtensions_InsertExclusive, ClampsTheIndexAndRefusesDuplicates) {
    struct Case {
        int idx;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {-5, {"x", "a", "b", "c"}},
        {1, {"a", "x", "b", "c"}},
        {3, {"a", "b", "c", "x"}},
        {99, {"a", "b", "c", "x"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> list = {"a", "b", "c"};
        EXPECT_TRUE(IListExtensions::InsertExclusive(list, c.idx, std::string("x"))) << c.idx;
        EXPECT_EQ(list, c.expected) << c.idx;
    }
    std::vector<std::string> list = {"a", "b"};
    // "b" already sits at index 1, so the call returns false and leaves the list as it was, even
    // though index 0 is valid.
    EXPECT_FALSE(IListExtensions::InsertExclusive(list, 0, std::string("b")));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
}

TEST(IListExtensions_AddExclusive, AppendsOnlyNewElements) {
    std::vector<int> list = {1, 2};
    EXPECT_FALSE(IListExtensions::AddExclusive(list, 2));
    EXPECT_TRUE(IListExtensions::AddExclusive(list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(IListExtensions_InitWith, ClearsThenFillsByValueGeneratorOrIndex) {
    std::vector<int> list = {9, 9, 9, 9, 9};
    // Five old elements shrink to two, which shows that the list is cleared and not just
    // overwritten from the front.
    EXPECT_EQ(IListExtensions::InitWith(list, 7, 2), (std::vector<int>{7, 7}));
    int calls = 0;
    // The generator runs once per element in list order, so the counter yields 1, 2, 3.
    EXPECT_EQ(IListExtensions::InitWith(list, [&calls] { return ++calls; }, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(IListExtensions::InitWith(list, [](int i) { return i * i; }, 4), (std::vector<int>{0, 1, 4, 9}));
    EXPECT_TRUE(IListExtensions::InitWith(list, 1, 0).empty());
}

TEST(IListExtensions_LastItem, EmptyListIsAnErrorUnlessADefaultIsGiven) {
    const std::vector<int> empty;
    EXPECT_THROW(IListExtensions::LastItem(empty), std::out_of_range);
    EXPECT_EQ(IListExtensions::LastItemOrDefault(empty, -1), -1);
    // A list with elements ignores the fallback: both forms return 2 here, and -1 appears only for
    // the empty list.
    EXPECT_EQ(IListExtensions::LastItem(std::vector<int>{1, 2}), 2);
    EXPECT_EQ(IListExtensions::LastItemOrDefault(std::vector<int>{1, 2}, -1), 2);
}

TEST(ListQueueExtension_Queue, FirstInFirstOutAndEmptyIsAnError) {
    std::vector<int> queue;
    ListQueueExtension::Enqueue(queue, 1);
    ListQueueExtension::Enqueue(queue, 2);
    EXPECT_EQ(ListQueueExtension::Peek(queue), 1);
    EXPECT_EQ(ListQueueExtension::Dequeue(queue), 1);
    EXPECT_EQ(ListQueueExtension::Dequeue(queue), 2);
    EXPECT_THROW(ListQueueExtension::Dequeue(queue), std::out_of_range);
    EXPECT_THROW(ListQueueExtension::Peek(queue), std::out_of_range);
}

} // namespace
