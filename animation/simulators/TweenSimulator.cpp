/*
 * Turns an eased offset into small steps applied through value providers. A constructor reads each
 * provider's starting value once and fixes one change per provider; Simulate then evaluates the
 * function from zero towards that change, adds what is new since the previous call to a running
 * value and hands the result to the provider. The state vectors run parallel to the provider list,
 * so one index serves them all. Plain values share the component template, while rotations keep
 * their change as angles and their running value as a quaternion.
 */
#include "animation/simulators/TweenSimulator.h"

#include <cmath>
#include <limits>

namespace Cairn::Simulators {

namespace {

// Component-wise arithmetic over the value types the simulators run.
float Eval(const ISimulateFunction& f, float time, float change, float duration) { return f.Invoke(time, 0.0f, change, duration); }
// The start passed to the function is 0, so the result is an offset from the starting value, not
// the value itself.
Engine::Vector2 Eval(const ISimulateFunction& f, float time, const Engine::Vector2& change, float duration) {
    return {f.Invoke(time, 0.0f, change.x, duration), f.Invoke(time, 0.0f, change.y, duration)};
}
Engine::Vector3 Eval(const ISimulateFunction& f, float time, const Engine::Vector3& change, float duration) {
    return {f.Invoke(time, 0.0f, change.x, duration), f.Invoke(time, 0.0f, change.y, duration), f.Invoke(time, 0.0f, change.z, duration)};
}
Engine::Color Eval(const ISimulateFunction& f, float time, const Engine::Color& change, float duration) {
    return {f.Invoke(time, 0.0f, change.r, duration), f.Invoke(time, 0.0f, change.g, duration), f.Invoke(time, 0.0f, change.b, duration),
            f.Invoke(time, 0.0f, change.a, duration)};
}

// For Color these overloads win over the templates below, so alpha is combined like the other
// channels and nothing is clamped here.
Engine::Color Add(const Engine::Color& a, const Engine::Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Engine::Color Sub(const Engine::Color& a, const Engine::Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
template <class V> V Add(const V& a, const V& b) { return a + b; }
template <class V> V Sub(const V& a, const V& b) { return a - b; }

template <class TCurrent> TCurrent Zero() { return TCurrent{}; }
// Spells out all four channels so that the first step's difference does not depend on what a
// default-made Color holds.
template <> Engine::Color Zero<Engine::Color>() { return Engine::Color(0.0f, 0.0f, 0.0f, 0.0f); }

// The running copy of a provider value, and the value written back.
template <class TCurrent, class TValue> TCurrent ToCurrent(const TValue& value) { return value; }
// Above 2^24 a float no longer holds every integer: 16777217 starts its run as 16777216.
template <> float ToCurrent<float, std::int32_t>(const std::int32_t& value) { return static_cast<float>(value); }
template <class TValue, class TCurrent> TValue FromCurrent(const TCurrent& value) { return value; }
// Round to nearest, an exact half to the even neighbour. A float cannot hold INT32_MAX (it
// rounds up to 2^31), so values beyond the integer's range are held at its ends rather than
// wrapping to the other sign; NaN gives 0.
template <> std::int32_t FromCurrent<std::int32_t, float>(const float& value) {
    const float rounded = std::nearbyint(value);
    // Must come before the cast: NaN fails both range tests below, and converting it to an integer
    // is undefined.
    if (std::isnan(rounded)) return 0;
    // The literal is exactly 2^31, the first float too large for the type, hence >=. The lower
    // limit is itself a valid integer, so the next test is strict.
    if (rounded >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

} // namespace

// The base constructor has already refused a null function when this body runs. Each provider is
// dereferenced here, so the list must arrive without null entries, as Lookup and DropNulls deliver
// it. An empty list gives a simulator whose steps do nothing.
template <class TValue, class TCurrent>
ComponentTweenSimulator<TValue, TCurrent>::ComponentTweenSimulator(std::vector<Provider> providers, const TCurrent& endValue, float duration,
                                                                   std::shared_ptr<ISimulateFunction> function,
                                                                   TweenEndValueType endValueType)
    : TweenSimulator<TValue>(std::move(providers), duration, std::move(function)) {
    const std::size_t count = this->_providers.size();
    _currentValues.reserve(count);
    _simulateEndValues.reserve(count);
    _simulatePreviosValues.assign(count, Zero<TCurrent>());
    for (const Provider& provider : this->_providers) {
        const TCurrent current = ToCurrent<TCurrent, TValue>(provider->Value());
        _currentValues.push_back(current);
        // With a current value of 10 and an end value of 25, To and On store a change of 15, while
        // Shift stores 25 and heads for 35.
        _simulateEndValues.push_back(endValueType == TweenEndValueType::Shift ? endValue : Sub(endValue, current));
    }
}

// The steps telescope: with a change of 10 and eased offsets of 4 and then 10, the calls add 4 and
// 6, so the total added equals the latest offset however many calls were made, apart from float
// rounding.
template <class TValue, class TCurrent>
void ComponentTweenSimulator<TValue, TCurrent>::Simulate(float time) {
    for (std::size_t i = 0; i < this->_providers.size(); ++i) {
        const TCurrent offset = Eval(*this->_function, time, _simulateEndValues[i], this->_duration);
        const TCurrent step = Sub(offset, _simulatePreviosValues[i]);
        // Stored only after the step is taken from the old offset; the other order would make
        // every step zero.
        _simulatePreviosValues[i] = offset;
        _currentValues[i] = Add(_currentValues[i], step);
        // Only the written value is rounded. For an integer starting at 0, steps of 0.4 leave 0.4,
        // 0.8 and 1.2 in the running copy and write 0, 1 and 1, so fractions are not lost between
        // calls.
        this->_providers[i]->SetValue(FromCurrent<TValue, TCurrent>(_currentValues[i]));
    }
}

// The member definitions live in this source file, so other units link against these
// instantiations. A new value type needs a line here, below the definitions, and must work with
// the Eval, Add, Sub and conversion helpers above.
template class ComponentTweenSimulator<float, float>;
template class ComponentTweenSimulator<std::int32_t, float>;
template class ComponentTweenSimulator<Engine::Color, Engine::Color>;
template class ComponentTweenSimulator<Engine::Vector2, Engine::Vector2>;
template class ComponentTweenSimulator<Engine::Vector3, Engine::Vector3>;

// --- the lookups by kind -----------------------------------------------------------------

FloatTweenSimulator::FloatTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, float endValue, float duration,
                                         std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType)
    : ComponentTweenSimulator(Lookup(obj, valueKind), endValue, duration, std::move(function),
                              tweenEndValueType) {}

// The target becomes a float before the change is computed, so the whole run stays in float until
// the write.
IntTweenSimulator::IntTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, std::int32_t endValue,
                                     float duration, std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType)
    : ComponentTweenSimulator(Lookup(obj, valueKind), static_cast<float>(endValue), duration,
                              std::move(function), tweenEndValueType) {}

ColorTweenSimulator::ColorTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind, const Engine::Color& endValue,
                                         float duration, std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType)
    : ComponentTweenSimulator(Lookup(obj, valueKind), endValue, duration, std::move(function),
                              tweenEndValueType) {}

// One end value serves all providers found: To brings them to the same vector, while Shift moves
// each by the same amount and keeps their spacing.
Vector2TweenSimulator::Vector2TweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind,
                                             const Engine::Vector2& endValue, float duration, std::shared_ptr<ISimulateFunction> function,
                                             TweenEndValueType tweenEndValueType)
    : ComponentTweenSimulator(Lookup(obj, valueKind), endValue, duration,
                              std::move(function), tweenEndValueType) {}

Vector3TweenSimulator::Vector3TweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind,
                                             const Engine::Vector3& endValue, float duration, std::shared_ptr<ISimulateFunction> function,
                                             TweenEndValueType tweenEndValueType)
    : ComponentTweenSimulator(Lookup(obj, valueKind), endValue, duration,
                              std::move(function), tweenEndValueType) {}

// --- rotation ----------------------------------------------------------------------------

QuaternionTweenSimulator::QuaternionTweenSimulator(const ValueProviders::ValueTarget& obj, const std::string& valueKind,
                                                   const Engine::Vector3& endValue, float duration,
                                                   std::shared_ptr<ISimulateFunction> function, TweenEndValueType tweenEndValueType)
    : QuaternionTweenSimulator(0, Lookup(obj, valueKind), endValue, duration,
                               std::move(function), tweenEndValueType) {}

// The unnamed int only tells this overload apart from the public one taking a provider list by
// reference; its value is unused. Both public constructors delegate here.
QuaternionTweenSimulator::QuaternionTweenSimulator(int, std::vector<Provider> providers, const Engine::Vector3& endValue, float duration,
                                                   std::shared_ptr<ISimulateFunction> function, TweenEndValueType endValueType)
    : TweenSimulator(std::move(providers), duration, std::move(function)) {
    const std::size_t count = _providers.size();
    _currentValues.reserve(count);
    _simulateEndValues.reserve(count);
    _simulatePreviosValues.assign(count, Engine::Vector3());
    for (const Provider& provider : _providers) {
        const Engine::Quaternion current = provider->Value();
        _currentValues.push_back(current);
        // Shift keeps the angles unreduced, so 720 on an axis means two full turns. Otherwise an
        // axis at 350 with a target of 10 gets a change of 20, not -340.
        _simulateEndValues.push_back(endValueType == TweenEndValueType::Shift ? endValue
                                                                                : CalculateShortestShiftAngle(current.EulerAngles(), endValue));
    }
}

void QuaternionTweenSimulator::Simulate(float time) {
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        const Engine::Vector3 offset = Eval(*_function, time, _simulateEndValues[i], _duration);
        // The difference is taken between angles, before any quaternion is built: offsets of 30
        // and then 50 degrees give a step of 20.
        const Engine::Vector3 step = offset - _simulatePreviosValues[i];
        _simulatePreviosValues[i] = offset;
        // Quaternion products depend on operand order, so swapping the two sides would turn about
        // different axes once the running rotation is not the identity.
        _currentValues[i] = _currentValues[i] * Engine::Quaternion::Euler(step);
        _providers[i]->SetValue(_currentValues[i]);
    }
}

// Both angles are first brought into [0, 360], so their difference lies within one turn either way
// and a single correction of 360 is enough. From 10 to 350 the difference is 340, the alternative
// is -20, and -20 wins.
float QuaternionTweenSimulator::CalculateShortestShift(float from, float to) {
    const float a = NormalizeAngle(to) - NormalizeAngle(from);
    const float k = a > 0.0f ? -360.0f : 360.0f;
    // The strict comparison sends a tie to the corrected value, which is why half a turn changes
    // sign. Ends of 0 and 360 give 0, so keeping 360 as an angle adds no extra turn.
    return std::fabs(a) < std::fabs(a + k) ? a : a + k;
}

// Each axis is shortened independently of the other two.
Engine::Vector3 QuaternionTweenSimulator::CalculateShortestShiftAngle(const Engine::Vector3& from, const Engine::Vector3& to) {
    return {CalculateShortestShift(from.x, to.x), CalculateShortestShift(from.y, to.y), CalculateShortestShift(from.z, to.z)};
}

float QuaternionTweenSimulator::NormalizeAngle(float angle) {
    const bool negative = angle < 0.0f;
    float m = std::fabs(angle);
    // Whole turns are counted on the integer part: 725.5 holds 2, leaving 5.5. A magnitude of
    // exactly 360 skips this, so -360 ends as 0, whereas -720 is reduced to 0 and ends as 360.
    if (m > 360.0f) m -= 360.0f * static_cast<float>(static_cast<long long>(m) / 360);
    return negative ? 360.0f - m : m;
}

} // namespace Cairn::Simulators
