// The masks and choices the tween actions take: which vector components or colour channels
// an action writes, and which way a rotation turns. Plus the masked write they share.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace Tween {

// A bit mask over the x, y and z components.
enum class Axes : std::int32_t {
    None = 0,
    X = 1,
    Y = 2,
    Z = 4,
    XY = 3,
    All = 7,
};

// A bit mask over the r, g, b and a channels.
enum class ColorChannels : std::int32_t {
    None = 0,
    R = 1,
    G = 2,
    B = 4,
    A = 8,
    RGB = 7,
    RGBA = 15,
};

// Which way RotationTo turns each axis.
enum class RotationDirection : std::int32_t {
    Clockwise = 0,
    Counterclockwise = 1,
    ShortestArc = 2,
};

constexpr Axes operator|(Axes a, Axes b) { return static_cast<Axes>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b)); }
constexpr ColorChannels operator|(ColorChannels a, ColorChannels b) {
    return static_cast<ColorChannels>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasAxis(Axes mask, Axes axis) { return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(axis)) != 0; }
constexpr bool HasChannel(ColorChannels mask, ColorChannels channel) {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(channel)) != 0;
}

// The mask with the bit of every component whose delta is not 0.
constexpr Axes AxesFromNonZero(const Engine::Vector3& delta) {
    return (delta.x != 0.0f ? Axes::X : Axes::None) | (delta.y != 0.0f ? Axes::Y : Axes::None) |
           (delta.z != 0.0f ? Axes::Z : Axes::None);
}

// `current` with every selected component replaced by start + delta * f.
constexpr Engine::Vector3 MaskedLerp(Engine::Vector3 current, const Engine::Vector3& start, const Engine::Vector3& delta,
                                     float f, Axes axes) {
    if (HasAxis(axes, Axes::X)) current.x = start.x + delta.x * f;
    if (HasAxis(axes, Axes::Y)) current.y = start.y + delta.y * f;
    if (HasAxis(axes, Axes::Z)) current.z = start.z + delta.z * f;
    return current;
}

} // namespace Tween
