// Conversions between RGB and hue / saturation / value.
#include "engine/math/Color.h"

#include <cmath>

namespace Engine {

// The largest channel picks which third of the hue circle the colour lies in, and the difference
// of the other two gives the offset. For (1, 0, 0.5) the offset is -0.5, wrapped to 5.5 sixths, so
// h is about 0.917.
void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float maxC = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = maxC - minC;
    v = maxC;
    if (delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    float sixths;
    if (maxC == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
        if (sixths < 0.0f) sixths += 6.0f;
    } else if (maxC == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sixths / 6.0f;
    // Adding 6 to a tiny negative offset can round to exactly 6, which would give hue 1 instead of
    // 0.
    if (h >= 1.0f) h -= 1.0f;
}

// A hue of 0.25 with s and v at 1 is 1.5 sixths: sector 1, f 0.5, q 0.5, giving (0.5, 1, 0).
Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    h -= std::floor(h);
    float sixths = h * 6.0f;
    int sector = static_cast<int>(sixths);
    if (sector > 5) sector = 5;  // h just below 1 can round up to 6
    float f = sixths - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
    case 0: c = {v, t, p}; break;
    case 1: c = {q, v, p}; break;
    case 2: c = {p, v, t}; break;
    case 3: c = {p, q, v}; break;
    case 4: c = {t, p, v}; break;
    default: c = {v, p, q}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

} // namespace Engine
