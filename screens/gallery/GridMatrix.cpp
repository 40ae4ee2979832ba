/*
 * Keeps a grid of fixed width in which each cell holds an element's index or a negative value when
 * free. Big elements are set at a chosen place, and single ones then fill the gaps row by row from
 * a remembered first open row.
 */
#include "screens/gallery/GridMatrix.h"

#include <algorithm>

// Negative sizes become 0. _matrix is sized from the other two members, so they must be declared
// before it.
GridMatrix::GridMatrix(int width, int capacity)
    : _width(std::max(width, 0)), _capacity(std::max(capacity, 0)),
      _matrix(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_capacity), -1) {}

bool GridMatrix::IsFreeCell(int column, int row) const { return Inside(column, row) && At(column, row) < 0; }

void GridMatrix::SetCell(int column, int row, int value) {
    if (!Inside(column, row)) return;
    At(column, row) = value;
    // A cell freed above the scan start moves the start back to it.
    if (value < 0) _firstOpenRow = std::min(_firstOpenRow, row);
}

int GridMatrix::GetCell(int column, int row) const { return Inside(column, row) ? At(column, row) : -1; }

void GridMatrix::SetBigCell(int column, int row, int value) {
    for (int c = column; c <= column + 1; ++c)
        for (int r = row; r <= row + 1; ++r) SetCell(c, r, value);
}

// With width 3 and a big cell at (1, 0), the next two elements land at (0, 0) and (0, 1). A full
// grid takes no more.
void GridMatrix::AddElement(int index) {
    for (int row = _firstOpenRow; row < _capacity; ++row) {
        bool full = true;
        for (int column = 0; column < _width; ++column) {
            if (At(column, row) >= 0) continue;
            At(column, row) = index;
            // The row stays the scan start unless that was its last free cell.
            for (int rest = column + 1; rest < _width && full; ++rest) full = At(rest, row) >= 0;
            _firstOpenRow = full ? row + 1 : row;
            return;
        }
        _firstOpenRow = row + 1;
    }
}

std::pair<int, int> GridMatrix::GetElementPosition(int index) const {
    for (int row = 0; row < _capacity; ++row)
        for (int column = 0; column < _width; ++column)
            if (At(column, row) == index) return {column, row};
    return {-1, -1};
}

// The index of the first empty row, or -1 when no row is empty.
int GridMatrix::GetNumberOfRows() const {
    if (_width == 0) return 0;
    for (int row = 0; row < _capacity; ++row) {
        bool free = true;
        for (int column = 0; column < _width && free; ++column) free = At(column, row) < 0;
        if (free) return row;
    }
    return -1;
}
