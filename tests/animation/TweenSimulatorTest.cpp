// Tween simulators stepped over frames of uneven length: end-value meanings, integer
// rounding, the shorter way round for rotations, values changed behind a simulator's back,
// null providers, zero durations and curves that do not run from 0 to 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/simulators/TransformValueProviders.h"
#include "animation/simulators/TweenSimulator.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace Cairn::Simulators;
using Cairn::ValueProviders::IValueProvider;
using Cairn::ValueProviders::ProxyValueProvider;

// A float held by the test, with every write recorded.
template <class T>
struct Held {
    // Stays the first member so that Held<float>{2.0f} sets the starting value by aggregate
    // initialisation and leaves the list of writes empty.
    T value{};
    std::vector<T> writes{};
    // The provider's two lambdas capture this Held by pointer, so the Held must stay where it is
    // for as long as a simulator may use the provider. The tests declare it before the simulator
    // for that reason.
    std::shared_ptr<IValueProvider<T>> Provider() {
        return std::make_shared<ProxyValueProvider<T>>([this] { return value; }, [this](T v) {
            value = v;
            writes.push_back(v);
        });
    }
};

std::shared_ptr<ISimulateFunction> Ease(EaseType type) {
    return std::make_shared<EaseSimulateFunction>(EaseFunctionPerformer::Ease().at(type));
}

// Frame times that do not divide the duration evenly, ending exactly on it.
const std::vector<float> UNEVEN_TIMES{0.016f, 0.05f, 0.051f, 0.3f, 0.71f, 0.999f, 1.0f};

TEST(TweenSimulator, EndValueTypesOverUnevenFrames) {
    struct Case {
        TweenEndValueType type;
        float expected;
    };
    // Each case starts at 2 with an end value of 5. To and On finish at 5 itself, while Shift adds
    // the 5 to the start and finishes at 7.
    for (const Case& c : {Case{TweenEndValueType::To, 5.0f}, Case{TweenEndValueType::On, 5.0f}, Case{TweenEndValueType::Shift, 7.0f}}) {
        Held<float> held{2.0f};
        std::vector<std::shared_ptr<IValueProvider<float>>> providers{held.Provider()};
        FloatTweenSimulator simulator(providers, 5.0f, 1.0f, Ease(EaseType::QuadInOut), c.type);
        float previous = 2.0f;
        for (float t : UNEVEN_TIMES) {
            simulator.Simulate(t);
            // Starting previous at 2 also catches a first step that falls below the start value.
            // The 1e-6 leaves room for float rounding between close steps.
            EXPECT_GE(held.value, previous - 1e-6f) << "a monotone ease never steps back";
            previous = held.value;
        }
        EXPECT_NEAR(held.value, c.expected, 1e-5f) << static_cast<int>(c.type);
    }
}

// Checks the list of writes rather than just the last value, so a wrong step on the way shows.
// Times are absolute, giving 0.75, 1.5, 2.25 and 3, which round to 1, 2, 2 and 3. If the rounded 2
// were carried on instead, adding 0.75 would give 3 at the third step. Four entries also mean that
// building the simulator writes nothing and that an unchanged 2 is written again.
TEST(TweenSimulator, IntegerValuesRunInFloatAndRoundHalfToEven) {
    Held<std::int32_t> held{0};
    std::vector<std::shared_ptr<IValueProvider<std::int32_t>>> providers{held.Provider()};
    IntTweenSimulator simulator(providers, 3, 1.0f, Ease(EaseType::Linear), TweenEndValueType::To);
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) simulator.Simulate(t);
    EXPECT_EQ(held.writes, (std::vector<std::int32_t>{1, 2, 2, 3}));
}

TEST(TweenSimulator, IntegerValuesRunningToTheEndsOfTheRangeStayThere) {
    struct Case {
        std::int32_t start, end;
    };
    // INT32_MAX has no exact float: it becomes 2147483648, one above what an int32 can hold, so
    // converting back needs a limit. Floats just below that are 128 apart, so the start of
    // INT32_MAX - 100 is itself inexact. In the last pair the distance from start to end does not
    // fit an int32 either.
    const Case cases[] = {{0, INT32_MAX}, {INT32_MAX - 100, INT32_MAX}, {0, INT32_MIN}, {INT32_MAX, INT32_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        Held<std::int32_t> held{c.start};
        std::vector<std::shared_ptr<IValueProvider<std::int32_t>>> providers{held.Provider()};
        IntTweenSimulator simulator(providers, c.end, 1.0f, Ease(EaseType::Linear), TweenEndValueType::To);
        for (float t : {0.5f, 1.0f}) simulator.Simulate(t);
        EXPECT_EQ(held.value, c.end) << "the end of the range, not a wrap to the other sign";
    }
}

TEST(TweenSimulator, ValueChangedByOthersIsSetBackToTheRunningCopy) {
    Held<float> held{0.0f};
    std::vector<std::shared_ptr<IValueProvider<float>>> providers{held.Provider()};
    FloatTweenSimulator simulator(providers, 10.0f, 1.0f, Ease(EaseType::Linear), TweenEndValueType::To);
    simulator.Simulate(0.5f);
    // An outside write between two steps. Adding the last quarter to it would give 102.5, but the
    // simulator goes on from its own copy and writes 7.5.
    held.value = 100.0f;
    simulator.Simulate(0.75f);
    EXPECT_FLOAT_EQ(held.value, 7.5f);
}

TEST(TweenSimulator, NullProvidersAreDroppedFromTheCallersList) {
    Held<float> a{1.0f}, b{2.0f};
    // The null sits between two good entries, so the test also shows that the provider after it
    // keeps working. The simulator removes it from this very vector, which shrinks from three to
    // two.
    std::vector<std::shared_ptr<IValueProvider<float>>> providers{a.Provider(), nullptr, b.Provider()};
    FloatTweenSimulator simulator(providers, 1.0f, 0.5f, Ease(EaseType::Linear), TweenEndValueType::Shift);
    EXPECT_EQ(providers.size(), 2u);
    // 0.5 is the whole duration, so the full shift of 1 is applied to each provider from its own
    // start: 1 becomes 2 and 2 becomes 3.
    simulator.Simulate(0.5f);
    EXPECT_FLOAT_EQ(a.value, 2.0f);
    EXPECT_FLOAT_EQ(b.value, 3.0f);

    // Nothing left: stepping changes nothing and does not fail.
    std::vector<std::shared_ptr<IValueProvider<float>>> none{nullptr};
    FloatTweenSimulator empty(none, 1.0f, 0.5f, Ease(EaseType::Linear), TweenEndValueType::To);
    empty.Simulate(0.5f);
    EXPECT_TRUE(none.empty());
}

TEST(TweenSimulator, ZeroDurationAppliesTheWholeChangeAtOnce) {
    EaseSimulateFunction linear(EaseFunctionPerformer::Linear);
    // A zero duration yields the third argument exactly, whatever the time, with nothing of the
    // 1.0 added. Dividing 0.3 by the duration would give infinity.
    EXPECT_EQ(linear.Invoke(0.3f, 1.0f, 9.0f, 0.0f), 9.0f);
    Held<float> held{1.0f};
    std::vector<std::shared_ptr<IValueProvider<float>>> providers{held.Provider()};
    FloatTweenSimulator simulator(providers, 4.0f, 0.0f, Ease(EaseType::EndValue), TweenEndValueType::To);
    // Time 0 of duration 0 would be 0/0, a NaN, if it were divided. One step must land on 4
    // exactly.
    simulator.Simulate(0.0f);
    EXPECT_EQ(held.value, 4.0f);
}

TEST(TweenSimulator, CurveOffAtItsStartWarnsAndIsStillUsed) {
    Engine::LogCapture log;
    // The warning comes while the function is being built, so the log capture has to exist before
    // this line. The curve starts at 0.1 and ends at 1, and just the start is reported.
    CurveSimulateFunction curve(Engine::AnimationCurve({{0.0f, 0.1f, 0.9f, 0.9f}, {1.0f, 1.0f, 0.9f, 0.9f}}));
    EXPECT_TRUE(log.Contains("_curve is not normalized : _curve(0) != 0"));
    EXPECT_FALSE(log.Contains("_curve(1) != 1"));
    // The curve's 0.1 is used as it is: 0.1 of 10 gives 1 at time 0. At time 2 of 2 the curve is
    // read at its end and gives the full 10.
    EXPECT_NEAR(curve.Invoke(0.0f, 0.0f, 10.0f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(curve.Invoke(2.0f, 0.0f, 10.0f, 2.0f), 10.0f, 1e-5f);
}

TEST(TweenSimulator, ShortestShiftAndNormalizedAngles) {
    struct Case {
        float from, to, shift;
    };
    // Whole turns are dropped, so 720 to 5 is a shift of 5, and 350 to 10 goes forward by 20. For
    // angles exactly half a turn apart both ways are equally long, and the result takes the sign
    // opposite to the plain difference: 10 to 190 gives -180.
    for (const Case& c : {Case{350, 10, 20}, Case{10, 190, -180}, Case{190, 10, 180}, Case{0, 90, 90}, Case{-30, 30, 60},
                          Case{720, 5, 5}}) {
        EXPECT_FLOAT_EQ(QuaternionTweenSimulator::CalculateShortestShift(c.from, c.to), c.shift) << c.from << " -> " << c.to;
    }
    // Both ends of the range can come out: 360 stays 360, while -360 becomes 0. Code that compares
    // normalized angles must allow for two values of the same direction.
    EXPECT_EQ(QuaternionTweenSimulator::NormalizeAngle(360.0f), 360.0f);
    EXPECT_EQ(QuaternionTweenSimulator::NormalizeAngle(-360.0f), 0.0f);
    EXPECT_EQ(QuaternionTweenSimulator::NormalizeAngle(725.5f), 5.5f);
    EXPECT_EQ(QuaternionTweenSimulator::NormalizeAngle(-30.0f), 330.0f);
}

TEST(TweenSimulator, RotationTurnsTheShortWayOnATransform) {
    Engine::Harness harness;
    auto* go = Engine::GameObject::Create("turning");
    go->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0, 350, 0));
    QuaternionTweenSimulator simulator(go, "Quaternion_TransformLocalAngle", {0, 10, 0}, 1.0f, Ease(EaseType::Linear),
                                       TweenEndValueType::To);
    // Half of the 20 degree shift from 350 reaches 360, read back as 0. The long way round would
    // be at 180 here.
    simulator.Simulate(0.5f);
    EXPECT_NEAR(go->GetTransform()->LocalRotation().EulerAngles().y, 0.0f, 1e-3f);
    // These times start again at 0.016, before the 0.5 already simulated. That works because
    // Simulate takes the time since the start, not a frame's length.
    for (float t : UNEVEN_TIMES) simulator.Simulate(t);
    EXPECT_NEAR(go->GetTransform()->LocalRotation().EulerAngles().y, 10.0f, 1e-3f);

    // A Shift of more than a full turn is taken as it stands.
    go->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
    QuaternionTweenSimulator spin(go, "Quaternion_TransformLocalAngle", {0, 450, 0}, 1.0f, Ease(EaseType::Linear),
                                  TweenEndValueType::Shift);
    // Half of 450 is 225. Were the shift shortened to 90, this would read 45, yet the end would
    // still read 90, so the middle is what tells the two apart.
    spin.Simulate(0.5f);
    EXPECT_NEAR(go->GetTransform()->LocalRotation().EulerAngles().y, 225.0f, 1e-3f);
    spin.Simulate(1.0f);
    EXPECT_NEAR(go->GetTransform()->LocalRotation().EulerAngles().y, 90.0f, 1e-3f);
}

TEST(TweenSimulator, ColourAndVectorsMoveComponentByComponent) {
    Engine::Harness harness;
    auto* go = Engine::GameObject::Create("moving");
    go->GetTransform()->SetLocalPosition({1, 2, 3});
    Vector3TweenSimulator move(go, "Vector3_TransformLocalPosition", {4, 2, 0}, 2.0f, Ease(EaseType::Linear), TweenEndValueType::To);
    // Halfway through the 2 second duration: x goes from 1 to 2.5, z falls from 3 to 1.5, and y,
    // whose start and end agree, stays at 2.
    move.Simulate(1.0f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Engine::Vector3(2.5f, 2.0f, 1.5f));

    Held<Engine::Color> colour{{0, 0, 0, 1}};
    std::vector<std::shared_ptr<IValueProvider<Engine::Color>>> providers{colour.Provider()};
    // Alpha runs down from 1 to 0 while red and green run up, so one step checks both directions.
    // Green heads for 0.5 and is therefore at 0.25 halfway.
    ColorTweenSimulator fade(providers, {1, 0.5f, 0, 0}, 1.0f, Ease(EaseType::Linear), TweenEndValueType::To);
    fade.Simulate(0.5f);
    EXPECT_FLOAT_EQ(colour.value.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.value.g, 0.25f);
    EXPECT_FLOAT_EQ(colour.value.a, 0.5f);
}

} // namespace
