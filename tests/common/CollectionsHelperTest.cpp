// Index stepping that wraps at both ends, emptiness of sized and unsized sequences, and
// the joined text form of a collection.
#include <gtest/gtest.h>

#include <forward_list>
#include <string>
#include <vector>

#include "common/extensions/CollectionsHelper.h"
#include "common/helpers/Utils.h"

namespace {

// Only a step past the near end wraps; an index already outside is not brought back in every case.
// From 7 the next index is 0 but the previous is 6, and from -4 the previous is 2 but the next is
// -3.
TEST(CollectionsHelper_Indices, NextAndPreviousWrapAndEmptyGivesMinusOne) {
    const std::vector<int> three = {1, 2, 3};
    const std::vector<int> none;
    struct Case {
        int index, next, previous;
    };
    const Case cases[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {7, 0, 6}, {-4, -3, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(CollectionsHelper::GetNextIndex(three, c.index), c.next) << c.index;
        EXPECT_EQ(CollectionsHelper::GetPreviousIndex(three, c.index), c.previous) << c.index;
    }
    EXPECT_EQ(CollectionsHelper::GetNextIndex(none, 0), -1);
    EXPECT_EQ(CollectionsHelper::GetPreviousIndex(none, 0), -1);
    EXPECT_TRUE(CollectionsHelper::IsValidIndex(three, 2));
    EXPECT_FALSE(CollectionsHelper::IsValidIndex(three, 3));
    EXPECT_FALSE(CollectionsHelper::IsValidIndex(three, -1));
}

// std::forward_list has no size(), so emptiness must be found without asking for a count.
TEST(CollectionsHelper_IsEmpty, SizedAndUnsizedSequencesAndNull) {
    const std::forward_list<int> unsizedEmpty;
    const std::forward_list<int> unsizedFull = {1};
    EXPECT_TRUE(CollectionsHelper::IsEmpty(unsizedEmpty));
    EXPECT_FALSE(CollectionsHelper::IsEmpty(unsizedFull));
    EXPECT_TRUE(CollectionsHelper::IsEmpty(std::vector<int>{}));
    EXPECT_TRUE(CollectionsHelper::IsNullOrEmpty<std::vector<int>>(nullptr));
    const std::vector<int> full = {1};
    EXPECT_FALSE(CollectionsHelper::IsNullOrEmpty(&full));
}

TEST(CollectionsHelper_ToFormatedString, JoinsWithNothingAfterTheLastItem) {
    const std::vector<int> digits = {1, 2, 3};
    EXPECT_EQ(CollectionsHelper::ToFormatedString(digits), "1, 2, 3");
    // The second argument separates the items, while the third and fourth wrap each item, not the
    // whole text.
    EXPECT_EQ(CollectionsHelper::ToString(digits, "|", "<", ">"), "<1>|<2>|<3>");
    EXPECT_EQ(CollectionsHelper::ToFormatedString(std::vector<int>{}), "");
    // A converter replaces the default text of each item: 1, 2 and 3 become that many stars before
    // joining.
    EXPECT_EQ(CollectionsHelper::ToFormatedString(
                  digits, [](int d) { return std::string(static_cast<std::size_t>(d), '*'); }, "/"),
              "*/**/***");
    EXPECT_EQ(CollectionsHelper::ToFormatedString(std::vector<float>{0.5f, 2.0f}), "0.5, 2");
}

// The increments of "a" and "b" add up to 2 + 2 = 4, and the match itself adds nothing. Without an
// increment function each item counts 1, which gives the plain index 2.
TEST(Utils_GetCurrentIndexFrom, SumsIncrementsBeforeTheFirstMatch) {
    const std::vector<std::string> items = {"a", "b", "c"};
    const auto isC = [](const std::string& s) { return s == "c"; };
    EXPECT_EQ(Utils::GetCurrentIndexFrom(items, isC, [](const std::string&) { return 2; }), 4);
    EXPECT_EQ(Utils::GetCurrentIndexFrom(items, isC), 2);
    // No match gives 0 instead of the full sum of 3, so the result looks the same as a match on
    // the first item.
    EXPECT_EQ(Utils::GetCurrentIndexFrom(items, [](const std::string& s) { return s == "z"; }), 0);
}

} // namespace
