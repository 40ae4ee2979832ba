// The grid that places elements in reading order: adding, finding, counting rows, the 2 by 2
// block and a full grid.
#include <gtest/gtest.h>

#include <utility>

#include "screens/gallery/GridMatrix.h"

namespace {

// With two columns, element i goes to column i % 2 and row i / 2, so element 3 stands at (1, 1).
// Element 9 was not added, and a failed search gives (-1, -1).
TEST(GridMatrixTest, GridMatrix_ElementsFillRowsInReadingOrder) {
    GridMatrix grid(2, 2000);
    EXPECT_EQ(grid.GetNumberOfRows(), 0) << "a new grid has no rows in use";
    for (int i = 0; i < 5; ++i) grid.AddElement(i);
    struct Case {
        int index, column, row;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 1, 1}, Case{4, 0, 2}, Case{9, -1, -1}})
        EXPECT_EQ(grid.GetElementPosition(c.index), std::make_pair(c.column, c.row)) << "element " << c.index;
    // A row counts as used with a single element in it: element 4 is alone in row 2.
    EXPECT_EQ(grid.GetNumberOfRows(), 3);
    EXPECT_FALSE(grid.IsFreeCell(0, 2));
    EXPECT_TRUE(grid.IsFreeCell(1, 2));
}

TEST(GridMatrixTest, GridMatrix_BigCellTakesTwoByTwoAndAddingSkipsIt) {
    GridMatrix grid(3, 4);
    grid.SetBigCell(0, 0, 7);
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}})
        EXPECT_EQ(grid.GetCell(column, row), 7) << column << "," << row;
    EXPECT_TRUE(grid.IsFreeCell(2, 0));
    // Adding takes the first free cell in reading order. The block leaves only column 2 free in
    // rows 0 and 1, so 8 and 9 go there.
    grid.AddElement(8);
    grid.AddElement(9);
    EXPECT_EQ(grid.GetElementPosition(8), std::make_pair(2, 0));
    EXPECT_EQ(grid.GetElementPosition(9), std::make_pair(2, 1));
    EXPECT_EQ(grid.GetNumberOfRows(), 2);
}

TEST(GridMatrixTest, GridMatrix_AFullGridIsLeftUnchangedAndHasNoFreeRow) {
    GridMatrix grid(2, 2000);
    for (int i = 0; i < 2000 * 2; ++i) grid.AddElement(i);
    // With no free row left the count is -1, not 2000, so callers must not take it as a size.
    EXPECT_EQ(grid.GetNumberOfRows(), -1);
    grid.AddElement(99999);
    EXPECT_EQ(grid.GetElementPosition(99999), std::make_pair(-1, -1));
    EXPECT_EQ(grid.GetCell(1, 1999), 3999);
    EXPECT_EQ(GridMatrix(0, 10).GetNumberOfRows(), 0) << "a grid without columns";
    // A cell freed again is filled first.
    grid.SetCell(1, 3, -1);
    grid.AddElement(5000);
    EXPECT_EQ(grid.GetElementPosition(5000), std::make_pair(1, 3));
}

} // namespace
