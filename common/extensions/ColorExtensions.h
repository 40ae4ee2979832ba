// ColorExtensions: helpers over the engine's float colour: brightness, hue and saturation,
// a random opaque colour, shifting, hexadecimal text and copies with one component
// replaced. Nothing here changes its argument.
#pragma once

#include <string>

#include "engine/math/Color.h"

// Static helpers on Engine::Color.
namespace ColorExtensions {

// The tolerance of the hue and saturation tests.
inline constexpr float EPSILON = 0.000001f;

// (max(r, g, b) + min(r, g, b)) * 0.5; alpha ignored.
float GetBrightness(const Engine::Color& color);
// Hue in degrees in [0, 360); 0 for a grey.
float GetHue(const Engine::Color& color);
// 0 for a grey; else the HSL saturation of r, g and b.
float GetSaturation(const Engine::Color& color);
// An opaque colour whose r, g and b are three draws of Help::Random().NextDouble(), in that order.
Engine::Color Random();
// r, g and b each plus `shift`, clamped to [0, 1] (NaN gives 0); alpha unchanged.
Engine::Color Shift(const Engine::Color& c, float shift);
// The 32-bit conversion of `c` (clamp, * 255, truncate) as "#RRGGBBAA".
std::string ToHex(const Engine::Color& c);

// Copies with one component replaced, not clamped.
Engine::Color SetR(const Engine::Color& c, float r);
Engine::Color SetG(const Engine::Color& c, float g);
Engine::Color SetB(const Engine::Color& c, float b);
Engine::Color SetOpacity(const Engine::Color& c, float a);

} // namespace ColorExtensions
