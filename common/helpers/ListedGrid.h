// ListedGrid: a grid of fixed width that grows downwards: rows are made on demand by
// writes, each row an array of `width` cells starting at T's default value.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"

// The error of a ListedGrid cell outside the grid; ParamName names the failing index.
class ListedGridOutOfRangeException : public std::out_of_range {
public:
    explicit ListedGridOutOfRangeException(std::string paramName)
        : std::out_of_range("ListedGrid: Argument out of range!"), _paramName(std::move(paramName)) {}

    // "i = " or "j = " followed by the index.
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// A grid addressed by column i and row j; reading outside it throws, writing below its last
// row appends rows.
template <class T>
class ListedGrid {
public:
    // Throws std::length_error for a negative width.
    explicit ListedGrid(int width) : width(width) {
        if (width < 0) throw std::length_error("ListedGrid: negative width");
    }

    int Width() const { return width; }
    int Height() const { return static_cast<int>(list.size()); }

    // The cell in column i of row j. Throws ListedGridOutOfRangeException ("i = " ...) for a
    // column outside [0, Width), then ("j = " ...) for a row outside [0, Height).
    T Get(int i, int j) const {
        CheckColumn(i);
        if (j < 0 || j >= Height()) throw ListedGridOutOfRangeException("j = " + std::to_string(j));
        return list[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
    }

    // Sets the cell in column i of row j, appending rows of default cells until row j exists.
    // Throws like Get for a column outside the grid or a negative row.
    void Set(int i, int j, const T& value) {
        CheckColumn(i);
        if (j < 0) throw ListedGridOutOfRangeException("j = " + std::to_string(j));
        while (Height() <= j) list.emplace_back(static_cast<std::size_t>(width));
        list[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = value;
    }

    // "[Empty grid]" without rows; otherwise one line per row: "j: [c0, c1, ...]\n".
    std::string ToString() const {
        if (list.empty()) return "[Empty grid]";
        std::string text;
        for (std::size_t j = 0; j < list.size(); ++j) {
            Engine::FormatTo(text, "{0}: [", static_cast<int>(j));
            for (std::size_t i = 0; i < list[j].size(); ++i) {
                if (i > 0) text += ", ";
                Engine::FormatTo(text, "{0}", list[j][i]);
            }
            text += "]\n";
        }
        return text;
    }

private:
    void CheckColumn(int i) const {
        if (i < 0 || i >= width) throw ListedGridOutOfRangeException("i = " + std::to_string(i));
    }

    std::vector<std::vector<T>> list;
    int width;
};
