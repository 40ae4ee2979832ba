/*
 * Measures float colours by their largest and smallest components and returns changed copies.
 * Alpha plays no part in brightness, hue or saturation. ToHex goes through the 32-bit colour, so
 * its text has that type's precision.
 */
#include "common/extensions/ColorExtensions.h"

#include <algorithm>
#include <cmath>

#include "common/extensions/Color32Extensions.h"
#include "common/extensions/NumericExtensions.h"
#include "common/helpers/Help.h"

namespace ColorExtensions {

float GetBrightness(const Engine::Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    return (max + min) * 0.5f;
}

float GetHue(const Engine::Color& color) {
    const float r = color.r, g = color.g, b = color.b;
    // Past this test two components differ by at least EPSILON, so delta is above zero and safe to
    // divide by.
    if (std::fabs(r - g) < EPSILON && std::fabs(g - b) < EPSILON) return 0;
    const float max = std::max({r, g, b});
    const float delta = max - std::min({r, g, b});
    float h = 0;
    // The largest component picks the sector, in units of 60 degrees: red is centred on 0, green
    // on 2, blue on 4. On a tie the earlier test wins.
    if (std::fabs(r - max) < EPSILON)
        h = (g - b) / delta;
    else if (std::fabs(g - max) < EPSILON)
        h = (b - r) / delta + 2;
    else if (std::fabs(b - max) < EPSILON)
        h = (r - g) / delta + 4;
    h *= 60;
    // Red largest with more blue than green comes out negative: {1, 0, 0.5} gives -0.5, then -30,
    // and wraps to 330.
    if (h < 0) h += 360;
    return h;
}

float GetSaturation(const Engine::Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    if (max - min < EPSILON) return 0;
    // The divisor changes at half brightness: {0.5, 0.25, 0.25} gives 0.25 / 0.75, about 0.33,
    // while {1, 0.5, 0.5} takes the line below and gives 0.5 / 0.5 = 1.
    if ((max + min) * 0.5f <= 0.5f) return (max - min) / (max + min);
    return (max - min) / (2 - max - min);
}

Engine::Color Random() {
    const float r = static_cast<float>(Help::Random().NextDouble());
    const float g = static_cast<float>(Help::Random().NextDouble());
    const float b = static_cast<float>(Help::Random().NextDouble());
    return {r, g, b, 1.0f};
}

Engine::Color Shift(const Engine::Color& c, float shift) {
    return {NumericExtensions::Clamp(c.r + shift, 0.0f, 1.0f), NumericExtensions::Clamp(c.g + shift, 0.0f, 1.0f),
            NumericExtensions::Clamp(c.b + shift, 0.0f, 1.0f), c.a};
}

std::string ToHex(const Engine::Color& c) { return Color32Extensions::ToHex(Engine::Color32(c)); }

Engine::Color SetR(const Engine::Color& c, float r) { return {r, c.g, c.b, c.a}; }
Engine::Color SetG(const Engine::Color& c, float g) { return {c.r, g, c.b, c.a}; }
Engine::Color SetB(const Engine::Color& c, float b) { return {c.r, c.g, b, c.a}; }
Engine::Color SetOpacity(const Engine::Color& c, float a) { return {c.r, c.g, c.b, a}; }

} // namespace ColorExtensions
