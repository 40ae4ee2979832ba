// Colours: Color holds linear floats (usually 0..1, more for HDR); Color32 holds bytes for
// vertex colours and textures. Converting to bytes clamps and truncates, as the original does.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Color32;

// An RGBA colour in floats; the default is transparent black (0, 0, 0, 0).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Opaque unless alpha is given.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Each byte divided by 255. Defined in the Color32 part below.
    constexpr Color(const Color32& c);
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Channels by index 0..3 (r, g, b, a); throws std::out_of_range otherwise.
    constexpr float& operator[](int i) {
        if (i == 0) return r;
        if (i == 1) return g;
        if (i == 2) return b;
        if (i == 3) return a;
        throw std::out_of_range("Invalid Color index!");
    }
    constexpr float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The original's yellow is slightly warm, not pure (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Perceived brightness (Rec. 601 weights), alpha ignored.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value, each in [0, 1]; alpha ignored. Grey gives hue 0.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Opaque colour from hue (wrapped into [0, 1)), saturation and value. Without hdr the
    // channels are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, const Color& x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Approximate, like Vector4 ==.
constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// An RGBA colour in bytes; the default is transparent black.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Clamps each channel to [0, 1], scales by 255 and truncates (0.5 -> 127). NaN gives 0.
    constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Byte-wise lerp with t clamped to [0, 1]; each channel truncates.
    static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Unclamped t; each channel still saturates to a byte.
    static constexpr Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

private:
    static constexpr std::uint8_t ToByte(float f) {
        // Written so NaN fails the first test and lands on 0.
        return static_cast<std::uint8_t>(f > 0.0f ? (f < 1.0f ? f * 255.0f : 255.0f) : 0.0f);
    }
    static constexpr std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
        float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
        return static_cast<std::uint8_t>(v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f);
    }
};

// Exact, byte by byte.
constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

} // namespace Engine
