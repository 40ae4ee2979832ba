// Out-of-line scalar helpers: list min/max, the damped spring, rounding and powers of two.
#include "engine/math/Mathf.h"

#include <climits>

namespace Engine::Mathf {

namespace {

// Converts an already integral double to int, saturating; NaN gives 0.
int SaturateToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Round half to even, independent of the floating-point rounding mode.
double RoundHalfEven(double v) {
    double r = std::floor(v + 0.5);
    if (r - v == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
    return r;
}

} // namespace

float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v < m ? v : m;
    return m;
}

int Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
}

float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v > m ? v : m;
    return m;
}

int Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // A paused frame must not move anything nor turn the velocity into 0/0.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Padé-style approximation of exp(-x), good over the range spring steps use.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Stop on the target rather than overshoot it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
int RoundToInt(float f) { return SaturateToInt(RoundHalfEven(f)); }
int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }

int NextPowerOfTwo(int value) {
    constexpr int kLargest = 1 << 30;
    if (value <= 1) return 1;
    if (value >= kLargest) return kLargest;
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    if (next < value) return next;  // saturated at 2^30
    return (value - previous < next - value) ? previous : next;
}

} // namespace Engine::Mathf
