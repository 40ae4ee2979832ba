// Help: the shared pseudo-random generator, enumeration listing and the hand-made easing
// lerps. Help is a namespace so that the other families of its helpers can live in
// headers of their own.
#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

#include "common/helpers/SubtractiveRandom.h"

namespace Help {

// The one generator the game shuffles and picks with. Made on the first call, seeded from
// the millisecond tick count, and kept for the whole run. Main thread only.
SubtractiveRandom& Random();

// Every value of the enumeration T, ordered by their numbers taken as unsigned (so negative
// values come last). C++ cannot list an enumeration by itself: the enumeration's owner
// declares, next to it, `constexpr std::array<T, N> EnumValues(T)` (found by lookup in the
// enumeration's namespace) listing its values.
template <class T>
    requires std::is_enum_v<T>
std::vector<T> GetEnumValues() {
    const auto& declared = EnumValues(T{});
    std::vector<T> values(std::begin(declared), std::end(declared));
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
    std::stable_sort(values.begin(), values.end(), [](T a, T b) {
        return static_cast<Unsigned>(a) < static_cast<Unsigned>(b);
    });
    return values;
}

// Interpolations from a to b with an eased t; t is clamped to [0, 1] first.
// sin(t * pi / 2): fast start, gentle stop.
float LerpOut(float a, float b, float t);
// 1 - cos(t * pi / 2): gentle start, fast stop.
float LerpIn(float a, float b, float t);
// t^2 (3 - 2t): gentle at both ends.
float LerpInOut(float a, float b, float t);
// t^3 (t (6t - 15) + 10): gentle at both ends with a smooth second derivative.
float LerpInOutSmooth(float a, float b, float t);

} // namespace Help
