// The shared xorshift128 generator and the draws built on it.
#include "engine/math/Random.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace Engine {

namespace {

// The generator's whole state; seeded from the system the first time it is used.
struct Xorshift128 {
    std::uint32_t x, y, z, w;

    Xorshift128() { Seed(static_cast<std::uint32_t>(std::random_device{}())); }

    void Seed(std::uint32_t seed) {
        // Each word derives from the previous one, so no seed leaves the state all zero.
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    std::uint32_t Next() {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // Uniform in [0, span); span > 0.
    std::uint32_t Below(std::uint32_t span) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * span) >> 32);
    }
};

Xorshift128& Generator() {
    static Xorshift128 generator;
    return generator;
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

} // namespace

void Random::InitState(int seed) { Generator().Seed(static_cast<std::uint32_t>(seed)); }

float Random::Value() {
    // 23 random bits over 2^23 - 1 steps, so both 0 and 1 can come up.
    return static_cast<float>(Generator().Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    if (min == max) return min;
    float t = Value();
    float r = min * (1.0f - t) + max * t;
    // Keep rounding from stepping over either end.
    float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
    return Mathf::Clamp(r, lo, hi);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    std::int64_t lo = min, hi = max;
    if (min < max) return static_cast<int>(lo + Generator().Below(static_cast<std::uint32_t>(hi - lo)));
    return static_cast<int>(lo - Generator().Below(static_cast<std::uint32_t>(lo - hi)));
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float phi = Value() * kTwoPi;
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector2 Random::InsideUnitCircle() {
    float r = std::sqrt(Value());
    float theta = Value() * kTwoPi;
    return {r * std::cos(theta), r * std::sin(theta)};
}

Quaternion Random::Rotation() {
    // Shoemake's method: uniform over the rotation group, not just over Euler angles.
    float u1 = Value();
    float a = Value() * kTwoPi, b = Value() * kTwoPi;
    float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    return Quaternion::Normalize({s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)});
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    float h = Mathf::Lerp(hueMin, hueMax, Value());
    float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    float v = Mathf::Lerp(valueMin, valueMax, Value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, Value());
    return c;
}

} // namespace Engine
