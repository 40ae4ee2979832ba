// ArrayExtensions: fills an array in place with one value, a generator, or a generator of
// the index, and hands the same array back for chaining.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace ArrayExtensions {

namespace detail {

// How Fill reads its `with`: a generator of no arguments, a generator of the index, or a
// plain value copied into every element (checked in that order).
template <class W, class T>
concept Generator = std::invocable<W&> && std::convertible_to<std::invoke_result_t<W&>, T>;

template <class W, class T>
concept IndexGenerator = !Generator<W, T> && std::invocable<W&, int> &&
                         std::convertible_to<std::invoke_result_t<W&, int>, T>;

} // namespace detail

// Fills every element of `array` (any indexable container with size()) and returns it. A
// generator is called once per element, from index 0 upward.
template <class Array, class W>
Array& Fill(Array& array, W&& with) {
    using T = std::remove_cvref_t<decltype(array[0])>;
    const std::size_t count = array.size();
    if constexpr (detail::Generator<W, T>) {
        for (std::size_t i = 0; i < count; ++i) array[i] = with();
    } else if constexpr (detail::IndexGenerator<W, T>) {
        for (std::size_t i = 0; i < count; ++i) array[i] = with(static_cast<int>(i));
    } else {
        for (std::size_t i = 0; i < count; ++i) array[i] = with;
    }
    return array;
}

} // namespace ArrayExtensions
