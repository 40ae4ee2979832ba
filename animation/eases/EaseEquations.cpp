/*
 * Computes eased values as plain functions of elapsed time t, start value b, total change c and
 * duration d. The formulas divide by d, so it must not be zero, and t is meant to run from 0 to d.
 * Out forms work on time measured back from the end, and in-out forms join two half-size curves at
 * d / 2. No state is kept between calls, so the same arguments give the same value.
 */
#include "animation/eases/EaseEquations.h"

#include <cmath>

namespace Ease {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kSpring = 7.5625f;

float Pow5(float x) { return x * x * x * x * x; }
} // namespace

// --- Back ---

float Back::EaseIn(float t, float b, float c, float d, float s) {
    const float x = t / d;
    return c * x * x * ((s + 1.0f) * x - s) + b;
}

float Back::EaseOut(float t, float b, float c, float d, float s) {
    const float y = t / d - 1.0f;
    return c * (y * y * ((s + 1.0f) * y + s) + 1.0f) + b;
}

float Back::EaseInOut(float t, float b, float c, float d, float s) {
    // The overshoot is enlarged because each half covers only half the change. The default-style
    // factor 1.70158 becomes about 2.595.
    const float s2 = s * 1.525f;
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * (u * u * ((s2 + 1.0f) * u - s2)) + b;
    const float y = u - 2.0f;
    return c / 2.0f * (y * y * ((s2 + 1.0f) * y + s2) + 2.0f) + b;
}

// --- Bounce ---

float Bounce::EaseOut(float t, float b, float c, float d) {
    float x = t / d;
    if (x < 0.36363637f) return c * (kSpring * x * x) + b;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return c * (kSpring * x * x + 0.75f) + b;
    }
    if (x < 0.90909094f) {
        x -= 0.8181818f;
        return c * (kSpring * x * x + 0.9375f) + b;
    }
    x -= 0.95454544f;
    return c * (kSpring * x * x + 0.984375f) + b;
}

// The out curve played backwards and flipped. It is asked for a start of 0 so that b is added just
// once, here.
float Bounce::EaseIn(float t, float b, float c, float d) { return c - EaseOut(d - t, 0.0f, c, d) + b; }

float Bounce::EaseInOut(float t, float b, float c, float d) {
    // The half curve is computed from 0 before it is halved; with b = 10, passing b in would halve
    // it too and add 5 too much.
    if (t < d / 2.0f) return EaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

// --- Circ ---

float Circ::EaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    // t beyond d would make the root's argument negative and the result NaN.
    return -c * (std::sqrt(1.0f - x * x) - 1.0f) + b;
}

float Circ::EaseOut(float t, float b, float c, float d) {
    const float x = t / d - 1.0f;
    return c * std::sqrt(1.0f - x * x) + b;
}

float Circ::EaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + b;
    const float y = u - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - y * y) + 1.0f) + b;
}

// --- Cubic ---

float Cubic::EaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x + b;
}

float Cubic::EaseOut(float t, float b, float c, float d) {
    const float x = t / d - 1.0f;
    // x runs from -1 to 0, and an odd power keeps its sign, so adding 1 gives 0 to 1.
    return c * (x * x * x + 1.0f) + b;
}

float Cubic::EaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u * u + b;
    const float y = u - 2.0f;
    return c / 2.0f * (y * y * y + 2.0f) + b;
}

// --- Elastic ---

float Elastic::EaseIn(float t, float b, float c, float d) { return EaseIn(t, b, c, d, 0.0f, 0.0f); }
// The zeros ask for defaults: an amplitude equal to the change, and a period derived from the
// duration.
float Elastic::EaseOut(float t, float b, float c, float d) { return EaseOut(t, b, c, d, 0.0f, 0.0f); }
float Elastic::EaseInOut(float t, float b, float c, float d) { return EaseInOut(t, b, c, d, 0.0f, 0.0f); }

namespace {
// The amplitude and the phase shift of the spring for change c, amplitude a and period p.
void Spring(float c, float a, float p, float& amplitude, float& shift) {
    // An amplitude smaller than the change could not span it, so the change itself is used, with a
    // quarter-period shift that puts the sine at -1 when its time is 0.
    if (a == 0.0f || a < std::fabs(c)) {
        amplitude = c;
        shift = p / 4.0f;
    } else {
        amplitude = a;
        // The shift makes amplitude times sine equal -c at time 0. For c = 1 and a = 2, asin(0.5)
        // gives p / 12, the sine is -0.5 and the product is -1.
        shift = p / EaseBase::TWO_PI * std::asin(c / a);
    }
}
} // namespace

float Elastic::EaseIn(float t, float b, float c, float d, float a, float p) {
    if (t == 0.0f) return b;
    const float x = t / d;
    if (x == 1.0f) return b + c;
    if (p == 0.0f) p = d * 0.3f;
    float amplitude;
    float s;
    Spring(c, a, p, amplitude, s);
    const float y = x - 1.0f;
    // At y = 0 the product is -c, and the leading minus turns it into the full change. This meets
    // the value returned above for x = 1.
    return -(amplitude * std::pow(2.0f, 10.0f * y) * std::sin((y * d - s) * TWO_PI / p)) + b;
}

float Elastic::EaseOut(float t, float b, float c, float d, float a, float p) {
    if (t == 0.0f) return b;
    const float x = t / d;
    if (x == 1.0f) return b + c;
    if (p == 0.0f) p = d * 0.3f;
    float amplitude;
    float s;
    Spring(c, a, p, amplitude, s);
    // The wave starts at -c, which cancels + c and leaves b, then decays around b + c.
    return amplitude * std::pow(2.0f, -10.0f * x) * std::sin((x * d - s) * TWO_PI / p) + c + b;
}

float Elastic::EaseInOut(float t, float b, float c, float d, float a, float p) {
    if (t == 0.0f) return b;
    const float u = t / (d / 2.0f);
    // t equal to d gives exactly 2 here. The early return is needed because the decaying wave has
    // not quite reached zero by then.
    if (u == 2.0f) return b + c;
    if (p == 0.0f) p = d * (0.3f * 1.5f);
    float amplitude;
    float s;
    Spring(c, a, p, amplitude, s);
    const float v = u - 1.0f;
    if (u < 1.0f) return -0.5f * (amplitude * std::pow(2.0f, 10.0f * v) * std::sin((v * d - s) * TWO_PI / p)) + b;
    // At v = 0 this is -c / 2 + c, the same midpoint that the first half reaches.
    return amplitude * std::pow(2.0f, -10.0f * v) * std::sin((v * d - s) * TWO_PI / p) * 0.5f + c + b;
}

// --- Expo ---

float Expo::EaseIn(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    return c * std::pow(2.0f, 10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}

float Expo::EaseOut(float t, float b, float c, float d) {
    // The formula alone would stop at 1 - 2^-10 of the change, about 0.999, so the end is returned
    // directly.
    if (t == d) return b + c;
    return c * (1.0f - std::pow(2.0f, -10.0f * (t / d))) + b;
}

float Expo::EaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    const float u = t / (d / 2.0f);
    // Both halves give c / 2 at u = 1; the two early returns cover the ends, where the power
    // leaves a small remainder.
    if (u < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (u - 1.0f)) + b;
    return c / 2.0f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) + b;
}

// --- Linear ---

float Linear::EaseNone(float t, float b, float c, float d) { return c * t / d + b; }
// A constant rate has no distinct in or out phase, so the four forms share one formula.
float Linear::EaseIn(float t, float b, float c, float d) { return c * t / d + b; }
float Linear::EaseOut(float t, float b, float c, float d) { return c * t / d + b; }
float Linear::EaseInOut(float t, float b, float c, float d) { return c * t / d + b; }

// --- Quad ---

float Quad::EaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x + b;
}

float Quad::EaseOut(float t, float b, float c, float d) {
    const float x = t / d;
    return -c * x * (x - 2.0f) + b;
}

float Quad::EaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u + b;
    // At u = 1 the bracket is -1, giving c / 2; at u = 2 it is -2, giving the whole change.
    return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}

// --- Quart ---

float Quart::EaseIn(float t, float b, float c, float d) {
    const float x = t / d;
    return c * x * x * x * x + b;
}

float Quart::EaseOut(float t, float b, float c, float d) {
    const float x = t / d - 1.0f;
    // An even power loses the sign of x, so the curve is flipped with -c: x⁴ - 1 runs from -1 to
    // 0.
    return -c * (x * x * x * x - 1.0f) + b;
}

float Quart::EaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * u * u * u * u + b;
    const float y = u - 2.0f;
    return -c / 2.0f * (y * y * y * y - 2.0f) + b;
}

// --- Quint and Strong ---

float Quint::EaseIn(float t, float b, float c, float d) { return c * Pow5(t / d) + b; }

float Quint::EaseOut(float t, float b, float c, float d) { return c * (Pow5(t / d - 1.0f) + 1.0f) + b; }

float Quint::EaseInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * Pow5(u) + b;
    // u - 2 runs from -1 to 0, so the sum goes from 1 to 2 and the result from c / 2 to c.
    return c / 2.0f * (Pow5(u - 2.0f) + 2.0f) + b;
}

float Strong::EaseIn(float t, float b, float c, float d) { return Quint::EaseIn(t, b, c, d); }
// Strong has no curve of its own; a change to Quint changes it as well.
float Strong::EaseOut(float t, float b, float c, float d) { return Quint::EaseOut(t, b, c, d); }
float Strong::EaseInOut(float t, float b, float c, float d) { return Quint::EaseInOut(t, b, c, d); }

// --- Sine ---

float Sine::EaseIn(float t, float b, float c, float d) { return -c * std::cos(t / d * HALF_PI) + c + b; }

float Sine::EaseOut(float t, float b, float c, float d) { return c * std::sin(t / d * HALF_PI) + b; }

// The cosine falls from 1 to -1 over the duration, so a single expression covers both halves: at d
// / 2 it is 0 and the result is b + c / 2.
float Sine::EaseInOut(float t, float b, float c, float d) { return -c / 2.0f * (std::cos(kPi * (t / d)) - 1.0f) + b; }

} // namespace Ease
