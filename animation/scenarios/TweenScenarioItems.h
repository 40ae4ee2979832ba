// Scenario steps that animate one value kind of an object over a duration through a tween
// simulator: floats, alphas, fill amounts, colours, 2-D and 3-D values, positions, sizes,
// scales and rotations. The simulator, and with it the provider lookup and the reading of
// the start values, is made when the step is played, not when it is built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "animation/scenarios/AsyncScenario.h"
#include "animation/simulators/TweenSimulator.h"
#include "framework/time/ITimeDependent.h"

namespace Cairn::Async::Scenarios::Impl {

// Runs a simulator from the time manager's frame times: the first step, inside Play,
// already counts the frame's time, and the last lands exactly on the duration. A duration
// of 0 applies the whole change inside Play. With no time manager any more (the app is
// closing) the step completes at once, leaving the value where it is.
class SimulatorScenarioItem : public IAsyncScenarioItem,
                              public TimeUtils::ITimeDependent,
                              public std::enable_shared_from_this<SimulatorScenarioItem> {
public:
    using SimulatorProvider = std::function<std::shared_ptr<Simulators::ISimulator>()>;

    // A null time manager means the framework's frame-time source, looked up when needed.
    SimulatorScenarioItem(SimulatorProvider simulatorProvider, float duration, TimeUtils::ITimeManager* timeManager = nullptr);

    void Play() override;
    void SetPause(bool pause) override;
    // Completes; the value stays where the last step left it.
    void Stop() override;
    bool IsComplete() const override { return _state == AsyncScenarioItemState::Complete; }

    TimeUtils::ITimeManager* TimeManager() const override;
    void SetTimeManager(TimeUtils::ITimeManager* timeManager) override { _timeManager = timeManager; }

protected:
    // The routine that steps the simulator.
    virtual Engine::Routine ProcessSimulate(std::shared_ptr<SimulatorScenarioItem> self);

    TimeUtils::ITimeManager* _timeManager;
    const SimulatorProvider _simulatorProvider;
    const float _duration;
    std::shared_ptr<Simulators::ISimulator> _simulator;
    float _curTime = 0.0f;
    AsyncScenarioItemState _state = AsyncScenarioItemState::Initialized;
    Engine::Coroutine _processSimulateInvoke;
};

// The shape of a tween step's run, from any of the forms a caller may give: a simulate
// function, an editor curve, an ease function, or a type of the ease table (looked up now:
// Undefined or a number outside the table raises std::out_of_range).
class SimulateShape {
public:
    template <class F, class = std::enable_if_t<std::is_base_of_v<Simulators::ISimulateFunction, F>>>
    SimulateShape(std::shared_ptr<F> function) : _function(std::move(function)) {}
    SimulateShape(const Engine::AnimationCurve& curve);
    SimulateShape(Simulators::EaseFunction ease);
    SimulateShape(Simulators::EaseType easeType);

    const std::shared_ptr<Simulators::ISimulateFunction>& Function() const { return _function; }
    // The jump to the end of the instant forms.
    static SimulateShape Instant() { return SimulateShape(Simulators::EaseType::EndValue); }

private:
    std::shared_ptr<Simulators::ISimulateFunction> _function;
};

// A tween step over simulator TSimulator with end values of type TEnd.
template <class TSimulator, class TEnd>
class TypedTweenScenarioItem : public SimulatorScenarioItem {
protected:
    TypedTweenScenarioItem(ValueProviders::ValueTarget obj, std::string valueKind, TEnd endValue, float duration, const SimulateShape& shape,
                           Simulators::TweenEndValueType endValueType)
        : SimulatorScenarioItem(
              [obj = std::move(obj), valueKind = std::move(valueKind), endValue, duration, function = shape.Function(), endValueType] {
                  return std::make_shared<TSimulator>(obj, valueKind, endValue, duration, function, endValueType);
              },
              duration) {}
};

using Simulators::TweenEndValueType;
using Simulators::TweenSpace;
using ValueProviders::ValueTarget;

// A float of the given kind (or, without a kind, an object that is itself a float
// provider or a list of them).
class FloatTweenScenarioItem : public TypedTweenScenarioItem<Simulators::FloatTweenSimulator, float> {
public:
    // Instant: the end at once.
    FloatTweenScenarioItem(ValueTarget obj, std::string valueKind, float endValue, TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, 0.0f, SimulateShape::Instant(), endValueType) {}
    FloatTweenScenarioItem(ValueTarget obj, std::string valueKind, float endValue, float duration, const SimulateShape& shape,
                           TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
    FloatTweenScenarioItem(ValueTarget obj, float endValue, float duration, const SimulateShape& shape, TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::string(), endValue, duration, shape, endValueType) {}
};

// "Float_MainColorAlpha".
class AlphaTweenScenarioItem final : public FloatTweenScenarioItem {
public:
    AlphaTweenScenarioItem(ValueTarget obj, float endValue, TweenEndValueType endValueType)
        : FloatTweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Float_MainColorAlpha, endValue, endValueType) {}
    AlphaTweenScenarioItem(ValueTarget obj, float endValue, float duration, const SimulateShape& shape, TweenEndValueType endValueType)
        : FloatTweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Float_MainColorAlpha, endValue, duration, shape, endValueType) {}
    AlphaTweenScenarioItem(ValueTarget obj, std::string valueKind, float endValue, float duration, const SimulateShape& shape,
                           TweenEndValueType endValueType)
        : FloatTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// "Float_FillAmount".
class SpriteFillTweenScenarioItem final : public FloatTweenScenarioItem {
public:
    SpriteFillTweenScenarioItem(ValueTarget obj, float endValue, TweenEndValueType endValueType)
        : FloatTweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Float_FillAmount, endValue, endValueType) {}
    SpriteFillTweenScenarioItem(ValueTarget obj, float endValue, float duration, const SimulateShape& shape, TweenEndValueType endValueType)
        : FloatTweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Float_FillAmount, endValue, duration, shape, endValueType) {}
    SpriteFillTweenScenarioItem(ValueTarget obj, std::string valueKind, float endValue, float duration, const SimulateShape& shape,
                                TweenEndValueType endValueType)
        : FloatTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// "Color_Main", or the given kind.
class ColorTweenScenarioItem final : public TypedTweenScenarioItem<Simulators::ColorTweenSimulator, Engine::Color> {
public:
    ColorTweenScenarioItem(ValueTarget obj, const Engine::Color& endValue, TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Color_Main, endValue, 0.0f, SimulateShape::Instant(), endValueType) {}
    ColorTweenScenarioItem(ValueTarget obj, const Engine::Color& endValue, float duration, const SimulateShape& shape,
                           TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Color_Main, endValue, duration, shape, endValueType) {}
    ColorTweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Color& endValue, float duration, const SimulateShape& shape,
                           TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// A 2-D value of the given kind.
class Vector2TweenScenarioItem : public TypedTweenScenarioItem<Simulators::Vector2TweenSimulator, Engine::Vector2> {
public:
    Vector2TweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector2& endValue, float duration, const SimulateShape& shape,
                             TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// "Vector2_RectPosition".
class MoveRectPositionTweenScenarioItem final : public Vector2TweenScenarioItem {
public:
    // The space is not used.
    MoveRectPositionTweenScenarioItem(ValueTarget obj, const Engine::Vector2& endValue, TweenSpace, TweenEndValueType endValueType)
        : Vector2TweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Vector2_RectPosition, endValue, 0.0f, SimulateShape::Instant(),
                                   endValueType) {}
    MoveRectPositionTweenScenarioItem(ValueTarget obj, const Engine::Vector2& endValue, float duration, const SimulateShape& shape,
                                      TweenEndValueType endValueType)
        : Vector2TweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Vector2_RectPosition, endValue, duration, shape, endValueType) {}
    MoveRectPositionTweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector2& endValue, float duration,
                                      const SimulateShape& shape, TweenEndValueType endValueType)
        : Vector2TweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// "Vector2_LocalSize".
class SizeTweenScenarioItem final : public Vector2TweenScenarioItem {
public:
    SizeTweenScenarioItem(ValueTarget obj, const Engine::Vector2& endValue, TweenEndValueType endValueType)
        : Vector2TweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Vector2_LocalSize, endValue, 0.0f, SimulateShape::Instant(),
                                   endValueType) {}
    SizeTweenScenarioItem(ValueTarget obj, const Engine::Vector2& endValue, float duration, const SimulateShape& shape,
                          TweenEndValueType endValueType)
        : Vector2TweenScenarioItem(std::move(obj), ValueProviders::ValueKind::Vector2_LocalSize, endValue, duration, shape, endValueType) {}
    SizeTweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector2& endValue, float duration, const SimulateShape& shape,
                          TweenEndValueType endValueType)
        : Vector2TweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// A 3-D value of the given kind.
class Vector3TweenScenarioItem : public TypedTweenScenarioItem<Simulators::Vector3TweenSimulator, Engine::Vector3> {
public:
    Vector3TweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector3& endValue, float duration, const SimulateShape& shape,
                             TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}
};

// The local position with Local, the world position with any other space.
class MoveTweenScenarioItem final : public Vector3TweenScenarioItem {
public:
    MoveTweenScenarioItem(ValueTarget obj, const Engine::Vector3& endValue, TweenSpace space, TweenEndValueType endValueType)
        : Vector3TweenScenarioItem(std::move(obj), GetValueKindBySpace(space), endValue, 0.0f, SimulateShape::Instant(), endValueType) {}
    MoveTweenScenarioItem(ValueTarget obj, const Engine::Vector3& endValue, float duration, const SimulateShape& shape, TweenSpace space,
                          TweenEndValueType endValueType)
        : Vector3TweenScenarioItem(std::move(obj), GetValueKindBySpace(space), endValue, duration, shape, endValueType) {}
    MoveTweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector3& endValue, float duration, const SimulateShape& shape,
                          TweenEndValueType endValueType)
        : Vector3TweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}

private:
    static std::string GetValueKindBySpace(TweenSpace space);
};

// The local scale with Local, the world scale with any other space.
class ScaleTweenScenarioItem final : public Vector3TweenScenarioItem {
public:
    ScaleTweenScenarioItem(ValueTarget obj, const Engine::Vector3& endValue, TweenSpace space, TweenEndValueType endValueType)
        : Vector3TweenScenarioItem(std::move(obj), GetValueKindBySpace(space), endValue, 0.0f, SimulateShape::Instant(), endValueType) {}
    ScaleTweenScenarioItem(ValueTarget obj, const Engine::Vector3& endValue, float duration, const SimulateShape& shape, TweenSpace space,
                           TweenEndValueType endValueType)
        : Vector3TweenScenarioItem(std::move(obj), GetValueKindBySpace(space), endValue, duration, shape, endValueType) {}
    ScaleTweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector3& endValue, float duration, const SimulateShape& shape,
                           TweenEndValueType endValueType)
        : Vector3TweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}

private:
    static std::string GetValueKindBySpace(TweenSpace space);
};

// The local rotation with Local, the world rotation with any other space; the end value is
// Euler angles in degrees.
class RotateTweenScenarioItem final : public TypedTweenScenarioItem<Simulators::QuaternionTweenSimulator, Engine::Vector3> {
public:
    RotateTweenScenarioItem(ValueTarget obj, const Engine::Vector3& endValue, TweenSpace space, TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), GetValueKindBySpace(space), endValue, 0.0f, SimulateShape::Instant(), endValueType) {}
    RotateTweenScenarioItem(ValueTarget obj, const Engine::Vector3& endValue, float duration, const SimulateShape& shape, TweenSpace tweenSpace,
                            TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), GetValueKindBySpace(tweenSpace), endValue, duration, shape, endValueType) {}
    RotateTweenScenarioItem(ValueTarget obj, std::string valueKind, const Engine::Vector3& endValue, float duration, const SimulateShape& shape,
                            TweenEndValueType endValueType)
        : TypedTweenScenarioItem(std::move(obj), std::move(valueKind), endValue, duration, shape, endValueType) {}

private:
    static std::string GetValueKindBySpace(TweenSpace space);
};

// Not a step: kept as an empty holder.
class NumberLabelTransformScenarioItem {
public:
    NumberLabelTransformScenarioItem() = default;
};

} // namespace Cairn::Async::Scenarios::Impl
