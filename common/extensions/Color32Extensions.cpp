/*
 * Builds, packs, shifts and prints 32-bit colours byte by byte, returning new values and leaving
 * the colour passed in as it was. Brightness, hue and saturation have no arithmetic here: the
 * colour is converted to the float colour and ColorExtensions does the work. Random draws from the
 * generator that Help::Random() hands out, so each call moves that sequence on by three.
 */
#include "common/extensions/Color32Extensions.h"

#include "common/extensions/ColorExtensions.h"
#include "common/extensions/NumericExtensions.h"
#include "common/helpers/Help.h"
#include "engine/core/Format.h"

namespace Color32Extensions {

namespace {
std::uint8_t ShiftByte(std::uint8_t value, int shift) {
    // In 64 bits, so no shift overflows before the clamp.
    const long long shifted = static_cast<long long>(value) + shift;
    // The clamp must come before the narrowing cast, which would wrap: 250 shifted by 10 is 260,
    // stored as 255 rather than 4.
    return static_cast<std::uint8_t>(NumericExtensions::Clamp(shifted, 0LL, 255LL));
}
} // namespace

Engine::Color32 Random() {
    const auto r = static_cast<std::uint8_t>(Help::Random().Next(0, 256));
    const auto g = static_cast<std::uint8_t>(Help::Random().Next(0, 256));
    const auto b = static_cast<std::uint8_t>(Help::Random().Next(0, 256));
    return {r, g, b, 255};
}

Engine::Color32 SetR(const Engine::Color32& c, std::uint8_t r) { return {r, c.g, c.b, c.a}; }
Engine::Color32 SetG(const Engine::Color32& c, std::uint8_t g) { return {c.r, g, c.b, c.a}; }
Engine::Color32 SetB(const Engine::Color32& c, std::uint8_t b) { return {c.r, c.g, b, c.a}; }
Engine::Color32 SetOpacity(const Engine::Color32& c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

std::uint32_t ToUInt(const Engine::Color32& color) {
    // Each byte is widened to unsigned before its shift, because an alpha of 128 or more moved up
    // 24 bits would not fit a signed 32-bit int. Opaque red {255, 0, 0, 255} packs to 0xFFFF0000.
    return (static_cast<std::uint32_t>(color.a) << 24) | (static_cast<std::uint32_t>(color.r) << 16) |
           (static_cast<std::uint32_t>(color.g) << 8) | static_cast<std::uint32_t>(color.b);
}

Engine::Color32 ToColor32(std::uint32_t color) {
    return {static_cast<std::uint8_t>((color >> 16) & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 24) & 0xFF)};
}

float GetBrightness(const Engine::Color32& color) { return ColorExtensions::GetBrightness(Engine::Color(color)); }
float GetHue(const Engine::Color32& color) { return ColorExtensions::GetHue(Engine::Color(color)); }
float GetSaturation(const Engine::Color32& color) { return ColorExtensions::GetSaturation(Engine::Color(color)); }

Engine::Color32 Shift(const Engine::Color32& c, int shift) {
    return {ShiftByte(c.r, shift), ShiftByte(c.g, shift), ShiftByte(c.b, shift), c.a};
}

std::string ToHex(const Engine::Color32& c) {
    return Engine::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}

} // namespace Color32Extensions
