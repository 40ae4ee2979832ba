// A grid of element indices that places elements in reading order, for the gallery's strips
// of cells two high.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// An integer grid of width columns by capacity rows; -1 marks a free cell, any other value
// is an element index. The first coordinate is the column, the second the row.
class GridMatrix {
public:
    GridMatrix(int width, int capacity);

    int Width() const { return _width; }
    int Capacity() const { return _capacity; }

    // Whether the cell holds no element (its value is below 0). Outside the grid: false.
    bool IsFreeCell(int column, int row) const;
    // Writes or reads one cell; outside the grid a write does nothing and a read gives -1.
    void SetCell(int column, int row, int value);
    int GetCell(int column, int row) const;
    // Writes the 2 by 2 block of columns column and column + 1, rows row and row + 1 (the
    // parts outside the grid are skipped).
    void SetBigCell(int column, int row, int value);
    // Writes index into the first free cell, rows ascending and columns ascending within a
    // row; a full grid is left unchanged.
    void AddElement(int index);
    // The first cell, in the same order, that holds index, as (column, row); (-1, -1) when
    // none does.
    std::pair<int, int> GetElementPosition(int index) const;
    // The first row whose cells are all free (the rows in use when elements were added in
    // order); 0 for a grid of width 0; -1 when no row is free.
    int GetNumberOfRows() const;

private:
    bool Inside(int column, int row) const { return column >= 0 && column < _width && row >= 0 && row < _capacity; }
    int& At(int column, int row) { return _matrix[static_cast<std::size_t>(row) * _width + column]; }
    int At(int column, int row) const { return _matrix[static_cast<std::size_t>(row) * _width + column]; }

    int _width;
    int _capacity;
    // Row-major: the cells of a row lie next to each other, as the scans read them.
    std::vector<int> _matrix;
    // No row before this one has a free cell: AddElement starts its scan here.
    int _firstOpenRow = 0;
};
