// Color32Extensions: helpers over the engine's 32-bit colour: a random opaque colour,
// copies with one byte replaced, packing into a 32-bit number and back, brightness, hue and
// saturation through the float colour, shifting and hexadecimal text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

// Static helpers on Engine::Color32.
namespace Color32Extensions {

// An opaque colour whose r, g and b are three draws of Help::Random().Next(0, 256), in that order.
Engine::Color32 Random();

// Copies with one byte replaced.
Engine::Color32 SetR(const Engine::Color32& c, std::uint8_t r);
Engine::Color32 SetG(const Engine::Color32& c, std::uint8_t g);
Engine::Color32 SetB(const Engine::Color32& c, std::uint8_t b);
Engine::Color32 SetOpacity(const Engine::Color32& c, std::uint8_t a);

// a << 24 | r << 16 | g << 8 | b: alpha in the top byte, blue in the bottom one.
std::uint32_t ToUInt(const Engine::Color32& color);
// The inverse of ToUInt.
Engine::Color32 ToColor32(std::uint32_t color);

// The float colour's brightness, hue and saturation (ColorExtensions).
float GetBrightness(const Engine::Color32& color);
float GetHue(const Engine::Color32& color);
float GetSaturation(const Engine::Color32& color);

// r, g and b each plus `shift`, clamped to [0, 255]; alpha unchanged.
Engine::Color32 Shift(const Engine::Color32& c, int shift);
// "#RRGGBBAA" in upper-case hexadecimal.
std::string ToHex(const Engine::Color32& c);

} // namespace Color32Extensions
