// Values of particle settings that are a constant, a random pick between two constants, a
// curve over a normalised time, or a random blend of two curves: start lifetime, speed, size
// and rotation, emission rate and the over-lifetime modules all take one.
#pragma once

#include <utility>

#include "engine/math/AnimationCurve.h"

namespace Engine {

// How a MinMaxCurve produces its value; the numbers are the original engine's.
enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

// A float setting that may vary over time or at random.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    // The value of a Constant curve.
    float constantMax = 0.0f;
    // Scales both curves (the curve modes only).
    float curveMultiplier = 1.0f;
    AnimationCurve curveMin;
    // The curve of the Curve mode.
    AnimationCurve curveMax;

    MinMaxCurve() = default;
    // A constant (implicit, so settings read `startSize = 2.0f`).
    MinMaxCurve(float constant) : constantMax(constant) {}
    // A random pick between two constants.
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    // A curve scaled by `multiplier`.
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}
    // A random blend of two curves scaled by `multiplier`.
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves), curveMultiplier(multiplier), curveMin(std::move(min)), curveMax(std::move(max)) {}

    // The value at normalised `time` (0..1 over a cycle or a lifetime) for the random blend
    // factor `lerpFactor` in [0, 1]; modes that do not vary ignore either argument. Allocates
    // nothing.
    float Evaluate(float time, float lerpFactor) const;
    float Evaluate(float time) const { return Evaluate(time, 1.0f); }
};

} // namespace Engine
