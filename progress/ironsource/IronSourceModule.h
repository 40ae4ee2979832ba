// The ad kinds of the IronSource mediation SDK as bit flags; the settings keep the set the
// build carries.
#pragma once

#include <cstdint>

// One ad kind, or a set of them (combine with | and test with HasModule).
enum class IronSourceModule : std::int32_t { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4, Offerwall = 8 };

constexpr IronSourceModule operator|(IronSourceModule a, IronSourceModule b) {
    return static_cast<IronSourceModule>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr IronSourceModule operator&(IronSourceModule a, IronSourceModule b) {
    return static_cast<IronSourceModule>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Whether every bit of `module` is in `modules`.
constexpr bool HasModule(IronSourceModule modules, IronSourceModule module) { return (modules & module) == module; }
