/*
 * Turns a setting's mode into one number, blending linearly by the caller's factor, so nothing
 * random is drawn here and equal arguments repeat the result while the settings stay unchanged.
 */
#include "engine/particles/MinMaxCurve.h"

namespace Engine {

float MinMaxCurve::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
    case ParticleSystemCurveMode::Constant: return constantMax;
    case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerpFactor;
    case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves: {
        const float low = curveMin.Evaluate(time);
        const float high = curveMax.Evaluate(time);
        return (low + (high - low) * lerpFactor) * curveMultiplier;
    }
    }
    // Reached only by a mode value outside the enum.
    return constantMax;
}

} // namespace Engine
