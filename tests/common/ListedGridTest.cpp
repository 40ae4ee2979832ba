// ListedGrid: writes grow rows on demand, reads outside the grid name the failing index,
// and the text form lists rows in order.
#include <gtest/gtest.h>

#include <string>

#include "common/helpers/ListedGrid.h"

namespace {

// These tests write cells by column i and row j, then check the size, the contents and the errors
// of the grid. This helper turns a failed read into the parameter text carried by the exception,
// so that a test can tell which index was rejected; a read that succeeds yields "no error".
std::string ParamOfFailedRead(const ListedGrid<int>& grid, int i, int j) {
    try {
        grid.Get(i, j);
    } catch (const ListedGridOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "ListedGrid: Argument out of range!");
        return error.ParamName();
    }
    return "no error";
}

TEST(ListedGrid_Write, CreatesRowsUpToTheWrittenOneWithDefaultCells) {
    ListedGrid<int> grid(2);
    EXPECT_EQ(grid.Height(), 0);
    // Row index 3 needs rows 0 to 3, hence a height of 4.
    grid.Set(1, 3, 9);
    EXPECT_EQ(grid.Height(), 4);
    EXPECT_EQ(grid.Width(), 2);
    EXPECT_EQ(grid.Get(1, 3), 9);
    EXPECT_EQ(grid.Get(0, 2), 0);
    // The width stays fixed at 2, so column 2 throws instead of widening the grid.
    EXPECT_THROW(grid.Set(2, 0, 1), ListedGridOutOfRangeException);
    EXPECT_EQ(grid.Height(), 4);
}

TEST(ListedGrid_Read, OutsideTheGridNamesTheIndex) {
    ListedGrid<int> grid(2);
    grid.Set(1, 3, 9);
    EXPECT_EQ(ParamOfFailedRead(grid, 2, 0), "i = 2");
    EXPECT_EQ(ParamOfFailedRead(grid, 0, 4), "j = 4");
    EXPECT_EQ(ParamOfFailedRead(grid, -1, 0), "i = -1");
    EXPECT_EQ(ParamOfFailedRead(grid, 0, -1), "j = -1");
}

TEST(ListedGrid_ToString, ListsRowsOrSaysEmpty) {
    ListedGrid<int> grid(2);
    EXPECT_EQ(grid.ToString(), "[Empty grid]");
    grid.Set(0, 0, 1);
    // This adds row 1, whose unwritten first cell prints as 0.
    grid.Set(1, 1, 5);
    EXPECT_EQ(grid.ToString(), "0: [1, 0]\n1: [0, 5]\n");
}

} // namespace
