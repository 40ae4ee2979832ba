// Utils: turns the position of an item in a sequence into a position counted in cells,
// where each item before it may span several cells.
#pragma once

#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Utils {

// Sums increment(item) (or 1 when increment is empty) over the items before the first one
// that satisfies `match`, and answers that sum; 0 when no item matches.
template <class Collection,
          class T = std::remove_cvref_t<decltype(*std::begin(std::declval<const Collection&>()))>>
int GetCurrentIndexFrom(const Collection& collection,
                        const std::type_identity_t<std::function<bool(const T&)>>& match,
                        const std::type_identity_t<std::function<int(const T&)>>& increment = {}) {
    int index = 0;
    for (const T& item : collection) {
        if (match(item)) return index;
        index += increment ? increment(item) : 1;
    }
    return 0;
}

} // namespace Utils
