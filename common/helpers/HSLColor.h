// HSLColor: a mutable colour in hue, saturation and luminosity, read and written on a 0..240
// scale, with conversions to and from the engine's two colour kinds. The photo import uses
// it to lift the saturation and luminosity of polygon colours.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Cairn {

// Hue, saturation and luminosity kept in [0, 1] inside, 0..240 outside.
class HSLColor {
public:
    // Hue, saturation and luminosity all full (240).
    HSLColor() = default;
    // From r, g and b; alpha ignored. Implicit, like the conversion it stands for: the
    // values are taken as computed, not clamped.
    HSLColor(const Engine::Color& color);
    HSLColor(const Engine::Color32& color);
    // From r, g, b in 0..255.
    HSLColor(int red, int green, int blue);
    // From hue, saturation and luminosity on the 0..240 scale, each clamped.
    HSLColor(float hue, float saturation, float luminosity);

    float Hue() const { return _hue * _scale; }
    // Divided by 240 and clamped to [0, 1].
    void SetHue(float value) { _hue = CheckRange(value / _scale); }
    float Saturation() const { return _saturation * _scale; }
    void SetSaturation(float value) { _saturation = CheckRange(value / _scale); }
    float Luminosity() const { return _luminosity * _scale; }
    void SetLuminosity(float value) { _luminosity = CheckRange(value / _scale); }

    // Replaces all three from the opaque colour (red, green, blue), components 0..1.
    void SetRGB(float red, float green, float blue);
    // The same with components 0..255.
    void SetRGB(int red, int green, int blue);

    // "H: {0:#0.##} S: {1:#0.##} L: {2:#0.##}" on the 240 scale.
    std::string ToString() const;
    // "R: {0:#0.##} G: {1:#0.##} B: {2:#0.##}" of the converted colour, 0..1.
    std::string ToRGBString() const;

    // To an opaque colour (GetRGB).
    operator Engine::Color() const;
    // To an opaque 32-bit colour: each component * 255 truncated.
    operator Engine::Color32() const;

    // `value` clamped to [0, 1].
    static float CheckRange(float value);
    // The RGB of `hslColor`, by the standard HSL-to-RGB steps.
    static void GetRGB(const HSLColor& hslColor, float& r, float& g, float& b);
    static float GetTemp2(const HSLColor& hslColor);
    static float GetColorComponent(float temp1, float temp2, float temp3);
    // Adds or removes one turn when temp3 lies below 0 or above 1.
    static float MoveIntoRange(float temp3);

private:
    static constexpr float _scale = 240.0f;
    float _hue = 1.0f;
    float _saturation = 1.0f;
    float _luminosity = 1.0f;
};

} // namespace Cairn
