// ArrayExtention: the general array and list toolbox: first, last and random picks,
// random subsets, differences, engine-object membership and equality, resizing, filling,
// removal by index and early-exit iteration. Only InitWith and AddRangeExclusive change
// their list; everything else leaves its arguments as they are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/extensions/ArrayExtensions.h"
#include "common/extensions/IListExtensions.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"

namespace ArrayExtention {

namespace detail {

// A fresh random 128-bit identifier, as two words; drawn from a generator of its own so
// that picking subsets never moves the game's shared sequences.
struct Identifier {
    std::uint64_t high;
    std::uint64_t low;
    friend bool operator<(const Identifier& a, const Identifier& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};
Identifier NewIdentifier();

template <class T>
const Engine::Object* LiveObject(const Engine::Ref<T>& element) {
    return element.Get();
}

} // namespace detail

// Item 0, or T{} for an empty list.
template <class T>
T FirstObject(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
}

// The last item, or T{} for an empty list.
template <class T>
T LastObject(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
}

// The item at Engine::Random::Range(0, Count), or T{} for an empty list.
template <class T>
T RandomObject(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

// k items from distinct positions of `sequence`, in random order, where k is elementsCount
// clamped to [1, number of items] (lower bound first, so an empty sequence gives nothing).
template <class Sequence>
auto RandomObjects(const Sequence& sequence, int elementsCount) {
    using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    // Items are copied, not pointed at: a sequence may hand out temporaries.
    std::vector<std::pair<detail::Identifier, T>> keyed;
    for (const auto& item : sequence) keyed.emplace_back(detail::NewIdentifier(), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int available = static_cast<int>(keyed.size());
    const int clamped = elementsCount < 1 ? 1 : (elementsCount > available ? available : elementsCount);
    const std::size_t take = static_cast<std::size_t>(std::min(clamped, available));
    std::vector<T> result;
    result.reserve(take);
    for (std::size_t i = 0; i < take; ++i) result.push_back(std::move(keyed[i].second));
    return result;
}

// The items of array1 missing from array2, in order, then those of array2 missing from
// array1, in order; duplicates stay.
template <class T>
std::vector<T> Diff(const std::vector<T>& array1, const std::vector<T>& array2) {
    std::vector<T> result;
    for (const T& item : array1) {
        if (std::find(array2.begin(), array2.end(), item) == array2.end()) result.push_back(item);
    }
    for (const T& item : array2) {
        if (std::find(array1.begin(), array1.end(), item) == array1.end()) result.push_back(item);
    }
    return result;
}

// Whether some element is the very engine object `value`. False for a null array or value;
// a destroyed object counts as null.
template <class T>
bool ArrayContains(const std::vector<Engine::Ref<T>>* array, const Engine::Object* value) {
    if (array == nullptr || value == nullptr) return false;
    for (const auto& element : *array) {
        if (detail::LiveObject(element) == value) return true;
    }
    return false;
}

// False for a null list or different counts. Otherwise false at the first index whose
// array1 item is a live object that is not the same object as array2's item there; indices
// whose array1 item is null or destroyed are not compared.
template <class T, class U>
bool ArrayEqual(const std::vector<Engine::Ref<T>>* array1, const std::vector<Engine::Ref<U>>* array2) {
    if (array1 == nullptr || array2 == nullptr || array1->size() != array2->size()) return false;
    for (std::size_t i = 0; i < array1->size(); ++i) {
        const Engine::Object* left = detail::LiveObject((*array1)[i]);
        if (left != nullptr && left != detail::LiveObject((*array2)[i])) return false;
    }
    return true;
}

// Leaves `array` as it is when its length equals desiredLength (with ensureAtLeast: is at
// least desiredLength); otherwise replaces it with desiredLength default elements, copying
// nothing. Returns the array. Throws std::length_error for a negative desiredLength.
template <class T>
std::vector<T>& EnsureLength(std::vector<T>& array, int desiredLength, bool ensureAtLeast) {
    if (desiredLength < 0) throw std::length_error("Arithmetic operation resulted in an overflow.");
    const std::size_t desired = static_cast<std::size_t>(desiredLength);
    const bool fits = ensureAtLeast ? array.size() >= desired : array.size() == desired;
    if (!fits) array = std::vector<T>(desired);
    return array;
}

// The same three rules as ArrayExtensions::Fill.
template <class T, class W>
std::vector<T>& FillWith(std::vector<T>& array, W&& with) {
    return ArrayExtensions::Fill(array, std::forward<W>(with));
}

// Fills a two-dimensional array array[i][j] with a value, a fresh generator result, or a
// generator of (i, j). The second index runs in the outer loop. Rows shorter than the first
// are filled as far as they reach.
template <class T, class W>
std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, W&& with) {
    const std::size_t rows = array.size();
    const std::size_t columns = rows == 0 ? 0 : array[0].size();
    for (std::size_t j = 0; j < columns; ++j) {
        for (std::size_t i = 0; i < rows; ++i) {
            if (j >= array[i].size()) continue;
            if constexpr (ArrayExtensions::detail::Generator<W, T>) {
                array[i][j] = with();
            } else if constexpr (std::invocable<W&, int, int>) {
                array[i][j] = with(static_cast<int>(i), static_cast<int>(j));
            } else {
                array[i][j] = with;
            }
        }
    }
    return array;
}

// The same rules as IListExtensions::InitWith.
template <class T, class W>
std::vector<T>& InitWith(std::vector<T>& list, W&& with, int count) {
    return IListExtensions::InitWith(list, std::forward<W>(with), count);
}

// A copy of `source` without the element at `index`; an index outside [0, length) gives an
// unchanged copy.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& source, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= source.size()) return source;
    std::vector<T> result;
    result.reserve(source.size() - 1);
    result.insert(result.end(), source.begin(), source.begin() + index);
    result.insert(result.end(), source.begin() + index + 1, source.end());
    return result;
}

// IListExtensions::AddExclusive for each of `elements`, in order.
template <class T>
void AddRangeExclusive(std::vector<T>& list, const std::vector<T>& elements) {
    for (const T& element : elements) IListExtensions::AddExclusive(list, element);
}

// Calls breakFunc with the items in order and stops after the first call that answers
// true; an empty breakFunc does nothing.
template <class T>
void ForEach(const std::vector<T>& list, const std::type_identity_t<std::function<bool(const T&)>>& breakFunc) {
    if (!breakFunc) return;
    for (const T& item : list) {
        if (breakFunc(item)) return;
    }
}

} // namespace ArrayExtention
