// Additive tween simulators: each moves the values of one or more providers from where they
// stand when the simulator is made by a change fixed at that moment, shaped by a simulate
// function. Every step adds the difference between this step's eased offset and the last
// one to the simulator's own running copy and writes the copy; nothing is read back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "animation/simulators/SimulateFunction.h"
#include "animation/simulators/ValueProviderFactory.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Cairn::Simulators {

// What the end value given to a simulator means.
enum class TweenEndValueType : std::int32_t {
    To = 0,    // the target
    Shift = 1, // the change
    On = 2,    // the target, as To
};

// Which transform value a tween item animates.
enum class TweenSpace : std::int32_t { Local = 1, Global = 2 };

// Something driven by the time since the start of its run.
class ISimulator {
public:
    virtual ~ISimulator() = default;
    // Sets every value for `time` seconds into the run; owners pass non-decreasing times
    // and exactly the duration last.
    virtual void Simulate(float time) = 0;
};

// The base of the typed simulators: the providers (null entries dropped), the function and
// the duration.
template <class T>
class TweenSimulator : public ISimulator {
public:
    using Provider = std::shared_ptr<ValueProviders::IValueProvider<T>>;

protected:
    // `providers` without null entries. std::invalid_argument for a null function.
    TweenSimulator(std::vector<Provider> providers, float duration, std::shared_ptr<ISimulateFunction> function)
        : _providers(std::move(providers)), _function(std::move(function)), _duration(duration) {
        if (!_function) throw std::invalid_argument("function");
    }

    // The providers of `valueKind` on `obj`, null entries dropped.
    static std::vector<Provider> Lookup(const ValueProviders::ValueTarget& obj, const std::string& valueKind) {
        std::vector<Provider> providers = ValueProviders::ValueProviderFactory::Instance().GetProviders<T>(valueKind, obj);
        std::erase(providers, nullptr);
        return providers;
    }
    // Removes the null entries of the caller's list in place and answers a copy of the rest.
    static std::vector<Provider> DropNulls(std::vector<Provider>& providers) {
        std::erase(providers, nullptr);
        return providers;
    }

    const std::vector<Provider> _providers;
    const std::shared_ptr<ISimulateFunction> _function;
    const float _duration;
};

// A simulator whose values add and subtract component by component. TValue is what the
// providers hold, TCurrent the running copy (float for integer values).
template <class TValue, class TCurrent>
class ComponentTweenSimulator : public TweenSimulator<TValue> {
public:
    using typename TweenSimulator<TValue>::Provider;

    void Simulate(float time) override;

protected:
    ComponentTweenSimulator(std::vector<Provider> providers, const TCurrent& endValue, float duration,
                            std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType);

    std::vector<TCurrent> _currentValues;
    std::vector<TCurrent> _simulateEndValues;
    std::vector<TCurrent> _simulatePreviosValues;
};

// One float value.
class FloatTweenSimulator final : public ComponentTweenSimulator<float, float> {
public:
    FloatTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, float endValue, float duration,
                        std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType);
    FloatTweenSimulator(std::vector<Provider>& providers, float endValue, float duration, std::shared_ptr<ISimulateFunction> function,
                        TweenEndValueType endValueType)
        : ComponentTweenSimulator(DropNulls(providers), endValue, duration, std::move(function), endValueType) {}
};

// One integer value, run in float and written rounded to the nearest (halves to even).
class IntTweenSimulator final : public ComponentTweenSimulator<std::int32_t, float> {
public:
    IntTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, std::int32_t endValue, float duration,
                      std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType);
    IntTweenSimulator(std::vector<Provider>& providers, std::int32_t endValue, float duration, std::shared_ptr<ISimulateFunction> function,
                      TweenEndValueType endValueType)
        : ComponentTweenSimulator(DropNulls(providers), static_cast<float>(endValue), duration, std::move(function), endValueType) {}
};

// A colour, channel by channel.
class ColorTweenSimulator final : public ComponentTweenSimulator<Engine::Color, Engine::Color> {
public:
    ColorTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, const Engine::Color& endValue, float duration,
                        std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType);
    ColorTweenSimulator(std::vector<Provider>& providers, const Engine::Color& endValue, float duration,
                        std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType)
        : ComponentTweenSimulator(DropNulls(providers), endValue, duration, std::move(function), endValueType) {}
};

// A 2-D vector, axis by axis.
class Vector2TweenSimulator final : public ComponentTweenSimulator<Engine::Vector2, Engine::Vector2> {
public:
    Vector2TweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, const Engine::Vector2& endValue,
                          float duration, std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType);
    Vector2TweenSimulator(std::vector<Provider>& providers, const Engine::Vector2& endValue, float duration,
                          std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType)
        : ComponentTweenSimulator(DropNulls(providers), endValue, duration, std::move(function), endValueType) {}
};

// A 3-D vector, axis by axis.
class Vector3TweenSimulator final : public ComponentTweenSimulator<Engine::Vector3, Engine::Vector3> {
public:
    Vector3TweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, const Engine::Vector3& endValue,
                          float duration, std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType);
    Vector3TweenSimulator(std::vector<Provider>& providers, const Engine::Vector3& endValue, float duration,
                          std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType)
        : ComponentTweenSimulator(DropNulls(providers), endValue, duration, std::move(function), endValueType) {}
};

// A rotation, driven through Euler angles in degrees: each step turns the running rotation
// by the rotation of that step's angles (the running rotation on the left). With To or On
// each axis takes the shorter way round; with Shift the angles are the turn as given.
class QuaternionTweenSimulator final : public TweenSimulator<Engine::Quaternion> {
public:
    QuaternionTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, const Engine::Vector3& endValue,
                             float duration, std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType);
    QuaternionTweenSimulator(std::vector<Provider>& providers, const Engine::Vector3& endValue, float duration,
                             std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType)
        : QuaternionTweenSimulator(0, DropNulls(providers), endValue, duration, std::move(function), endValueType) {}

    void Simulate(float time) override;

    // The turn from `from` to `to` in degrees, at most half a turn either way; a difference
    // of exactly half a turn flips its sign (180 gives -180, -180 gives 180).
    static float CalculateShortestShift(float from, float to);
    static Engine::Vector3 CalculateShortestShiftAngle(const Engine::Vector3& from, const Engine::Vector3& to);
    // `angle` brought into [0, 360]: 360 stays 360, -360 gives 0, 725.5 gives 5.5.
    static float NormalizeAngle(float angle);

protected:
    QuaternionTweenSimulator(int, std::vector<Provider> providers, const Engine::Vector3& endValue, float duration,
                             std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType);

    std::vector<Engine::Quaternion> _currentValues;
    std::vector<Engine::Vector3> _simulateEndValues;
    std::vector<Engine::Vector3> _simulatePreviosValues;
};

// No members; kept as the namespace's utility holder.
class TweenUtils {
public:
    TweenUtils() = delete;
};

} // namespace Cairn::Simulators
