// IListExtensions: the list helpers that change their list on purpose: the shared
// shuffle, adding and inserting without duplicates, refilling, and the last item.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/extensions/ArrayExtensions.h"
#include "common/extensions/NumericExtensions.h"
#include "common/helpers/Help.h"

namespace IListExtensions {

// Fisher-Yates in place from the end: for n = Count down to 2, swaps item n - 1 with the item
// at Help::Random().Next(n). Draws exactly Count - 1 numbers; 0 or 1 items draw nothing.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n) {
        const std::size_t k = static_cast<std::size_t>(Help::Random().Next(static_cast<int>(n)));
        using std::swap;
        swap(list[k], list[n - 1]);
    }
}

// Appends `element` unless the list already holds an equal one; true when appended.
template <class T>
bool AddExclusive(std::vector<T>& list, const T& element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    list.push_back(element);
    return true;
}

// Inserts `element` at `idx` clamped to [0, Count] unless the list already holds an equal
// one; true when inserted.
template <class T>
bool InsertExclusive(std::vector<T>& list, int idx, const T& element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    const int count = static_cast<int>(list.size());
    idx = NumericExtensions::Clamp(idx, 0, count);
    if (idx == count) {
        list.push_back(element);
    } else {
        list.insert(list.begin() + idx, element);
    }
    return true;
}

// Clears the list and appends `count` items: `with` itself, a fresh result of a generator,
// or a generator applied to the index 0 .. count - 1. Returns the list.
template <class T, class W>
std::vector<T>& InitWith(std::vector<T>& list, W&& with, int count) {
    list.clear();
    if (count <= 0) return list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if constexpr (ArrayExtensions::detail::Generator<W, T>) {
            list.push_back(with());
        } else if constexpr (ArrayExtensions::detail::IndexGenerator<W, T>) {
            list.push_back(with(i));
        } else {
            list.push_back(with);
        }
    }
    return list;
}

// The last item. Throws std::out_of_range for an empty list.
template <class T>
const T& LastItem(const std::vector<T>& list) {
    if (list.empty()) {
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return list.back();
}

// The last item, or defaultValue for an empty list.
template <class T>
T LastItemOrDefault(const std::vector<T>& list, const T& defaultValue) {
    return list.empty() ? defaultValue : list.back();
}

} // namespace IListExtensions
