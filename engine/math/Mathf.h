// Scalar math helpers with the original engine's names and edge behaviour: clamped lerps,
// approximate float comparison, angle wrapping, banker's rounding and power-of-two helpers.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, as the original engine defines it (not FLT_EPSILON).
inline constexpr float Epsilon = 1.17549435e-38f;

// --- basic arithmetic ---
constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
constexpr int Abs(int v) { return v < 0 ? -v : v; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }
// The smallest / largest of a list; an empty list gives 0, as the original does.
float Min(std::initializer_list<float> values);
int Min(std::initializer_list<int> values);
float Max(std::initializer_list<float> values);
int Max(std::initializer_list<int> values);
// 1 for zero and positive values, -1 for negative ones (never 0).
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// --- interpolation ---
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}
// Hermite ease between from and to, t clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Critically damped spring towards target. Updates currentVelocity; the speed is capped at
// maxSpeed. A deltaTime <= 0 leaves current and the velocity untouched. Never overshoots.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);

// --- comparison ---
// True when a and b differ by less than a relative 1e-6 (or a tiny absolute floor).
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// --- rounding ---
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Rounds half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
float Round(float f);
// The *ToInt forms saturate outside the int range and give 0 for NaN.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// --- wrapping and angles (degrees) ---
// t wrapped into [0, length); length must be positive.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// The shortest signed difference from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Lerp that takes the short way round 360 degrees; t clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// MoveTowards for angles: goes the short way and lands exactly on target.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// --- elementary functions (float wrappers) ---
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float f) { return std::exp(f); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float f) { return std::sin(f); }
inline float Cos(float f) { return std::cos(f); }
inline float Tan(float f) { return std::tan(f); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }

// --- powers of two ---
// False for zero and negative values.
constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
// The smallest power of two >= value: 1 for value <= 1, saturating at 2^30.
int NextPowerOfTwo(int value);
// The nearest power of two (ties go up): 1 for value <= 1, saturating at 2^30.
int ClosestPowerOfTwo(int value);

} // namespace Engine::Mathf
