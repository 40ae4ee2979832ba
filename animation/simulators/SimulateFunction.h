// The shape of a simulator's run: an entry of the ease table or an editor curve, applied to
// a start and a target over a duration.
#pragma once

#include <cstdint>

#include "animation/simulators/EaseFunctionPerformer.h"
#include "engine/math/AnimationCurve.h"

namespace Cairn::Simulators {

// The value at `time` of a run from `startValue` to the target `endValue` over `duration`.
class ISimulateFunction {
public:
    virtual ~ISimulateFunction() = default;
    virtual float Invoke(float time, float startValue, float endValue, float duration) const = 0;
};

// The two kinds of simulate function.
enum class SimulateFunctionType : std::int32_t { Undefined = 0, Easing = 1, Curve = 2 };

// An ease of the table, always shown a unit run (start 0, change 1, duration 1).
class EaseSimulateFunction final : public ISimulateFunction {
public:
    // std::invalid_argument for a null function.
    explicit EaseSimulateFunction(EaseFunction function);
    // A duration of 0 gives the target whatever the time.
    float Invoke(float time, float startValue, float endValue, float duration) const override;

private:
    const EaseFunction _function;
};

// An editor curve over 0..1; a curve that does not run from 0 to 1 is used as it is,
// with a warning for each end that is off.
class CurveSimulateFunction final : public ISimulateFunction {
public:
    static constexpr float TOLERANCE = 1e-05f;

    explicit CurveSimulateFunction(Engine::AnimationCurve curve);
    // A duration of 0 gives the target whatever the time.
    float Invoke(float time, float startValue, float endValue, float duration) const override;

private:
    const Engine::AnimationCurve _curve;
};

} // namespace Cairn::Simulators
