/*
 * Converts between RGB and hue, saturation and luminosity, which are held as fractions of one. RGB
 * input ends in the float SetRGB, while both engine conversions and ToRGBString read back through
 * GetRGB. The 240 scale is applied only at the outer face, so the arithmetic in between never sees
 * it.
 */
#include "common/helpers/HSLColor.h"

#include <algorithm>

#include "common/extensions/ColorExtensions.h"
#include "common/extensions/NumericExtensions.h"
#include "engine/core/Format.h"

namespace Cairn {

namespace {
// Truncates toward zero; values outside 0..255 (from an unclamped conversion) saturate
// instead of overflowing the byte.
std::uint8_t TruncatedByte(float component) {
    return static_cast<std::uint8_t>(NumericExtensions::Clamp(component * 255.0f, 0.0f, 255.0f));
}
} // namespace

HSLColor::HSLColor(const Engine::Color& color) { SetRGB(color.r, color.g, color.b); }

HSLColor::HSLColor(const Engine::Color32& color)
    : HSLColor(Engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f)) {}

// The argument type picks the meaning: three ints are RGB, three floats are hue, saturation and
// luminosity. HSLColor(120.0f, 240.0f, 120.0f) is therefore cyan, not a green.
HSLColor::HSLColor(int red, int green, int blue) { SetRGB(red, green, blue); }

HSLColor::HSLColor(float hue, float saturation, float luminosity)
    : _hue(CheckRange(hue / _scale)), _saturation(CheckRange(saturation / _scale)),
      _luminosity(CheckRange(luminosity / _scale)) {}

void HSLColor::SetRGB(float red, float green, float blue) {
    const Engine::Color color(red, green, blue, 1.0f);
    const float max = std::max({red, green, blue});
    const float min = std::min({red, green, blue});
    // Kept as a fraction of a turn, so 120 degrees becomes one third.
    _hue = ColorExtensions::GetHue(color) / 360.0f;
    _saturation = ColorExtensions::GetSaturation(color);
    _luminosity = (max + min) * 0.5f;
}

void HSLColor::SetRGB(int red, int green, int blue) {
    SetRGB(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f);
}

std::string HSLColor::ToString() const {
    return Engine::Format("H: {0:#0.##} S: {1:#0.##} L: {2:#0.##}", Hue(), Saturation(), Luminosity());
}

std::string HSLColor::ToRGBString() const {
    float r, g, b;
    GetRGB(*this, r, g, b);
    return Engine::Format("R: {0:#0.##} G: {1:#0.##} B: {2:#0.##}", r, g, b);
}

HSLColor::operator Engine::Color() const {
    float r, g, b;
    GetRGB(*this, r, g, b);
    return {r, g, b, 1.0f};
}

HSLColor::operator Engine::Color32() const {
    float r, g, b;
    GetRGB(*this, r, g, b);
    return {TruncatedByte(r), TruncatedByte(g), TruncatedByte(b), 255};
}

float HSLColor::CheckRange(float value) { return NumericExtensions::Clamp(value, 0.0f, 1.0f); }

void HSLColor::GetRGB(const HSLColor& hslColor, float& r, float& g, float& b) {
    if (hslColor._luminosity == 0.0f) {
        r = g = b = 0;
        return;
    }
    // Without saturation temp1 and temp2 would both equal the luminosity, so the hue has no say.
    if (hslColor._saturation == 0.0f) {
        r = g = b = hslColor._luminosity;
        return;
    }
    // temp2 is the highest and temp1 the lowest value a component can take, with the luminosity
    // midway: luminosity 0.25 and saturation 0.5 give 0.375 and 0.125.
    const float temp2 = GetTemp2(hslColor);
    const float temp1 = 2.0f * hslColor._luminosity - temp2;
    r = GetColorComponent(temp1, temp2, hslColor._hue + 1.0f / 3.0f);
    g = GetColorComponent(temp1, temp2, hslColor._hue);
    b = GetColorComponent(temp1, temp2, hslColor._hue - 1.0f / 3.0f);
}

float HSLColor::GetTemp2(const HSLColor& hslColor) {
    const float l = hslColor._luminosity;
    const float s = hslColor._saturation;
    return l < 0.5f ? l * (1.0f + s) : l + s - l * s;
}

// One curve over the turn serves all three components: it climbs during the first sixth, holds
// temp2 up to a half, falls until two thirds and then rests at temp1. With 0.125 and 0.375, a
// temp3 of 1/12 gives 0.25.
float HSLColor::GetColorComponent(float temp1, float temp2, float temp3) {
    temp3 = MoveIntoRange(temp3);
    if (temp3 < 1.0f / 6.0f) return temp1 + (temp2 - temp1) * 6.0f * temp3;
    if (temp3 < 0.5f) return temp2;
    if (temp3 < 2.0f / 3.0f) return temp1 + (temp2 - temp1) * (2.0f / 3.0f - temp3) * 6.0f;
    return temp1;
}

// A single step is enough because a hue in [0, 1] shifted by a third stays between -1/3 and 4/3.
float HSLColor::MoveIntoRange(float temp3) {
    if (temp3 < 0.0f) return temp3 + 1.0f;
    if (temp3 > 1.0f) return temp3 - 1.0f;
    return temp3;
}

} // namespace Cairn
