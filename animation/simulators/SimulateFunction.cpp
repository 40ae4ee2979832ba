/*
 * Turns elapsed time into a value between a start and a target. Both kinds divide time by
 * duration, ask their ease or curve for a fraction, and scale the distance by it; neither limits
 * time to the duration.
 */
#include "animation/simulators/SimulateFunction.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace Cairn::Simulators {

EaseSimulateFunction::EaseSimulateFunction(EaseFunction function) : _function(function) {
    if (!_function) throw std::invalid_argument("function");
}

float EaseSimulateFunction::Invoke(float time, float startValue, float endValue, float duration) const {
    if (duration == 0.0f) return endValue;
    // The ease works on a unit run, so `endValue` stays a target here: from 10 to 30, a fraction
    // of 0.25 gives 20 * 0.25 + 10 = 15.
    return (endValue - startValue) * _function(time / duration, 0.0f, 1.0f, 1.0f) + startValue;
}

CurveSimulateFunction::CurveSimulateFunction(Engine::AnimationCurve curve) : _curve(std::move(curve)) {
    if (std::fabs(_curve.Evaluate(0.0f)) > TOLERANCE) Engine::Debug::LogWarning("_curve is not normalized : _curve(0) != 0");
    if (std::fabs(_curve.Evaluate(1.0f) - 1.0f) > TOLERANCE) Engine::Debug::LogWarning("_curve is not normalized : _curve(1) != 1");
}

float CurveSimulateFunction::Invoke(float time, float startValue, float endValue, float duration) const {
    if (duration == 0.0f) return endValue;
    return (endValue - startValue) * _curve.Evaluate(time / duration) + startValue;
}

} // namespace Cairn::Simulators
