// NumericExtensions: the clamp every float and int of the game goes through, with a
// total order in which NaN sorts below every number, and a two-stage smoothing step.
#pragma once

#include <cmath>
#include <type_traits>

// Numeric helpers.
namespace NumericExtensions {

namespace detail {

// Three-way comparison: the ordinary order for numbers, with NaN below every number and
// equal to NaN, so a clamp never meets an unordered pair.
template <class T>
int CompareTo(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (a < b) return -1;
        if (a > b) return 1;
        if (a == b) return 0;
        const bool aNan = std::isnan(a);
        const bool bNan = std::isnan(b);
        if (aNan) return bNan ? 0 : -1;
        return 1;
    } else {
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }
}

} // namespace detail

// `min` when `val` compares below it; else `val` when it compares at or below `max`; else
// `max`. With min > max: below min gives min, anything else max. A NaN val gives min; a NaN
// min lets every number through at the bottom; a NaN max is given for every val >= min.
template <class T>
T Clamp(const T& val, const T& min, const T& max) {
    if (detail::CompareTo(val, min) < 0) return min;
    if (detail::CompareTo(val, max) <= 0) return val;
    return max;
}

// One smoothing step: s = 0.1 val + 0.9 prev; answers the midpoint of s and the old prev,
// and stores s in prev for the next step.
float Normalize(float val, float& prev);

} // namespace NumericExtensions
