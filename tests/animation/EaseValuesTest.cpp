// Ease decorators reshape the progress they pass on; the static equations compute eased
// values directly. Both are checked at chosen points against the curves they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "TweenTestSupport.h"
#include "animation/eases/EaseBack.h"
#include "animation/eases/EaseBounce.h"
#include "animation/eases/EaseCurve.h"
#include "animation/eases/EaseElastic.h"
#include "animation/eases/EaseEquations.h"
#include "animation/eases/EaseExponential.h"
#include "animation/eases/EaseRate.h"
#include "animation/eases/EaseSin.h"
#include "animation/tweens/TweenCurvesCollection.h"
#include "animation/tweens/TweenExceptions.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"

namespace {

using TweenTest::ProbeTween;
using MakeEase = std::function<std::shared_ptr<Tween::TweenEase>(std::shared_ptr<Tween::TweenInterval>)>;

// Returns a factory instead of a finished ease, because the case tables are built before the inner
// tween of a sample exists. The arguments are held by value, so one factory can be called
// repeatedly and gives a new ease each time.
template <class E, class... Args>
MakeEase Make(Args... args) {
    // Moves just the inner tween. The captured arguments are const inside this non-mutable lambda
    // and are copied into the constructor, which leaves them intact for the next call.
    return [=](std::shared_ptr<Tween::TweenInterval> inner) { return std::make_shared<E>(std::move(inner), args...); };
}

// The progress the ease hands its inner tween for progress f.
float Shape(const MakeEase& make, float f) {
    // A new probe and a new ease for each sample, so nothing from an earlier call can reach this
    // result. The probe stands in as the inner tween and records the progress it is given.
    auto probe = std::make_shared<ProbeTween>(1.0f);
    auto ease = make(probe);
    TweenTest::PlainTarget target;
    // The ease is started on a target before its first update, the same order in which a tween is
    // run. The target outlives both calls, as it is a local of this function.
    ease->Start(&target);
    ease->Update(f);
    return probe->Last();
}

// One sample of one ease. Several rows may share a name and differ in `f`, which is why failures
// print both.
struct EaseCase {
    const char* name;
    MakeEase make;
    float f;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name << " at " << c.f; }

class EaseShapeTest : public ::testing::TestWithParam<EaseCase> {};

// The expected literals carry about seven decimals, so 1e-5 leaves room for their rounding and for
// float arithmetic inside the ease.
TEST_P(EaseShapeTest, Ease_PassesShapedProgressToInnerTween) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Shape(c.make, c.f), c.expected, 1e-5f) << c.name << " at " << c.f;
}

// Pi / 4 as an elastic period makes 2 * pi / period equal 8. ElasticOut at 0.25 is then 2^-2.5 *
// sin((0.25 - 0.19635) * 8) + 1 = 0.17678 * 0.41614 + 1 = 1.07357.
const float kQuarterPi = 0.7853982f;

INSTANTIATE_TEST_SUITE_P(
    Eases, EaseShapeTest,
    ::testing::Values(EaseCase{"ExponentialIn", Make<Tween::EaseExponentialIn>(), 0.0f, 0.0f},
                      EaseCase{"ExponentialIn", Make<Tween::EaseExponentialIn>(), 0.5f, 0.03125f},
                      EaseCase{"ExponentialIn", Make<Tween::EaseExponentialIn>(), 1.0f, 1.0f},
                      EaseCase{"ExponentialOut", Make<Tween::EaseExponentialOut>(), 0.0f, 0.0f},
                      EaseCase{"ExponentialOut", Make<Tween::EaseExponentialOut>(), 0.5f, 0.96875f},
                      EaseCase{"ExponentialOut", Make<Tween::EaseExponentialOut>(), 1.0f, 1.0f},
                      EaseCase{"ExponentialInOut", Make<Tween::EaseExponentialInOut>(), 0.25f, 0.015625f},
                      EaseCase{"ExponentialInOut", Make<Tween::EaseExponentialInOut>(), 0.75f, 0.984375f},
                      EaseCase{"SinIn", Make<Tween::EaseSinIn>(), 0.5f, 0.29289322f},
                      EaseCase{"SinOut", Make<Tween::EaseSinOut>(), 0.5f, 0.70710678f},
                      EaseCase{"SinInOut", Make<Tween::EaseSinInOut>(), 0.5f, 0.5f},
                      EaseCase{"SinInOut", Make<Tween::EaseSinInOut>(), 1.0f, 1.0f},
                      EaseCase{"RateIn", Make<Tween::EaseRateIn>(2.0f), 0.5f, 0.25f},
                      EaseCase{"RateOut is the square root", Make<Tween::EaseRateOut>(2.0f), 0.25f, 0.5f},
                      EaseCase{"RateInOut", Make<Tween::EaseRateInOut>(2.0f), 0.25f, 0.125f},
                      EaseCase{"RateInOut", Make<Tween::EaseRateInOut>(2.0f), 0.75f, 0.875f},
                      EaseCase{"BackIn dips below 0", Make<Tween::EaseBackIn>(), 0.5f, -0.0876975f},
                      EaseCase{"BackOut overshoots", Make<Tween::EaseBackOut>(), 0.6f, 1.0993517f},
                      EaseCase{"BackOut ends at 1", Make<Tween::EaseBackOut>(), 1.0f, 1.0f},
                      EaseCase{"BackInOut", Make<Tween::EaseBackInOut>(), 0.25f, -0.0996818f},
                      EaseCase{"BounceOut", Make<Tween::EaseBounceOut>(), 0.5f, 0.765625f},
                      EaseCase{"BounceIn", Make<Tween::EaseBounceIn>(), 0.5f, 0.234375f},
                      EaseCase{"BounceInOut", Make<Tween::EaseBounceInOut>(), 0.25f, 0.1171875f},
                      EaseCase{"BounceInOut", Make<Tween::EaseBounceInOut>(), 0.0f, 0.0f},
                      EaseCase{"ElasticOut", Make<Tween::EaseElasticOut>(kQuarterPi), 0.0f, 0.0f},
                      EaseCase{"ElasticOut", Make<Tween::EaseElasticOut>(kQuarterPi), 0.25f, 1.0735650f},
                      EaseCase{"ElasticOut", Make<Tween::EaseElasticOut>(kQuarterPi), 0.5f, 1.0204264f},
                      EaseCase{"ElasticOut", Make<Tween::EaseElasticOut>(kQuarterPi), 1.0f, 1.0f},
                      EaseCase{"ElasticIn negative default period", Make<Tween::EaseElasticIn>(), 0.5f, -0.0204264f},
                      EaseCase{"ElasticIn negative default period", Make<Tween::EaseElasticIn>(), 0.75f, -0.0735650f},
                      EaseCase{"ElasticInOut", Make<Tween::EaseElasticInOut>(), 0.25f, -0.0102132f},
                      EaseCase{"ElasticInOut", Make<Tween::EaseElasticInOut>(), 0.75f, 1.0102132f},
                      // A period of 0 falls back to 0.45 for all three elastic eases.
                      EaseCase{"ElasticOut period 0", Make<Tween::EaseElasticOut>(0.0f), 0.5f, 0.9760611f},
                      EaseCase{"ElasticIn period 0", Make<Tween::EaseElasticIn>(0.0f), 0.5f, 0.0239389f}));

// The elastic formula divides by the period, so a zero that reached it would give NaN or infinity.
// Comparing with an explicit 0.45 also pins which period replaces the zero.
TEST(EaseElasticTest, EaseElastic_PeriodZeroGivesFiniteValuesEqualToPeriod045) {
    // Both arrays list in, out, in-out in the same order, since `kind` indexes them together. A
    // kind added to one must be added to the other, and to the loop bound.
    const MakeEase withZero[] = {Make<Tween::EaseElasticIn>(0.0f), Make<Tween::EaseElasticOut>(0.0f),
                                 Make<Tween::EaseElasticInOut>(0.0f)};
    const MakeEase withFallback[] = {Make<Tween::EaseElasticIn>(0.45f), Make<Tween::EaseElasticOut>(0.45f),
                                     Make<Tween::EaseElasticInOut>(0.45f)};
    for (int kind = 0; kind < 3; ++kind) {
        for (float f : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const float value = Shape(withZero[kind], f);
            // Checked apart from the comparison below, so that a NaN is reported as such and not
            // just as a mismatch.
            EXPECT_TRUE(std::isfinite(value)) << "kind " << kind << " at " << f;
            EXPECT_FLOAT_EQ(value, Shape(withFallback[kind], f)) << "kind " << kind << " at " << f;
        }
    }
}

// Samples 0.01 to 0.99 and leaves out both ends, which the table expects to be exact. At 1 the
// bare formula would give 1 + 2^-10 * sin(6.4292), about 1.00014, so the end has to be a case of
// its own.
TEST(EaseElasticTest, EaseElasticOut_OscillatesAroundOneBetweenExactEnds) {
    const MakeEase out = Make<Tween::EaseElasticOut>(kQuarterPi);
    bool above = false;
    bool below = false;
    for (int i = 1; i < 100; ++i) {
        const float value = Shape(out, static_cast<float>(i) / 100.0f);
        // Strict comparisons, so a sample of exactly 1 counts for neither side. The flags gather
        // over the whole loop and do not record the order of the crossings.
        above |= value > 1.0f;
        below |= value < 1.0f;
    }
    EXPECT_TRUE(above && below);
}

TEST(EaseCurveTest, EaseCurve_FollowsCurveBeyondOneAndBack) {
    // Both samples below fall on keys, so the expected values do not depend on how the curve
    // interpolates between them.
    auto curve = std::make_shared<Engine::AnimationCurve>(
        std::vector<Engine::Keyframe>{{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 0.0f}});
    // Make cannot be used here: it passes the inner tween first, while EaseCurve takes the curve
    // first. The curve is captured as a shared pointer, so both calls use the same one.
    const MakeEase ease = [curve](std::shared_ptr<Tween::TweenInterval> inner) {
        return std::make_shared<Tween::EaseCurve>(curve, std::move(inner));
    };
    // The value 1.5 arrives unclamped, and at full progress the inner tween is handed 0, not 1.
    // The curve alone decides where the tween ends.
    EXPECT_FLOAT_EQ(Shape(ease, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(Shape(ease, 1.0f), 0.0f);
}

TEST(EaseCurveTest, EaseCurve_WithoutCurveOrUnknownTagFailsAtConstruction) {
    Engine::Harness harness; // the curves asset is loaded through the runtime's resources
    auto inner = std::make_shared<ProbeTween>(1.0f);
    try {
        // The typed empty pointer selects the constructor that takes a curve, not the one that
        // takes a tag. The try block is used in place of EXPECT_THROW so that the error's contents
        // can be read. FAIL ends the test if the constructor returns.
        Tween::EaseCurve ease(std::shared_ptr<Engine::AnimationCurve>(), inner);
        FAIL() << "no error";
    } catch (const Tween::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "curve");
    }
    try {
        // The tag is resolved while the ease is being built, so a misspelt one shows up here and
        // not at the first update. The message quotes the tag.
        Tween::EaseCurve ease(std::string("wobble"), inner);
        FAIL() << "no error";
    } catch (const Tween::MissingMemberException& error) {
        EXPECT_STREQ(error.what(), "There is no tween curve with tag 'wobble'");
    }
}

TEST(EaseCurveTest, EaseCurve_ByTagSharesTheCollectionsCurve) {
    Engine::Harness harness;
    auto* collection = Engine::ScriptableObject::CreateInstance<Tween::TweenCurvesCollection>();
    auto curve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.25f));
    // Two items share the tag, and the second is added without a curve. The 0.25 expected below
    // shows that the first match is used.
    collection->Add(std::make_shared<Tween::TweenCurvesCollectionItem>("flat", curve));
    collection->Add(std::make_shared<Tween::TweenCurvesCollectionItem>("flat"));
    ASSERT_TRUE(Engine::Resources::Register(Tween::TweenCurvesCollection::ASSET_PATH, collection));
    // Stops the test if another collection is in place, because the lookups by tag below would
    // then read the wrong curves.
    ASSERT_EQ(Tween::TweenCurvesCollection::Instance(), collection);

    const MakeEase ease = [](std::shared_ptr<Tween::TweenInterval> inner) {
        return std::make_shared<Tween::EaseCurve>(std::string("flat"), std::move(inner));
    };
    EXPECT_FLOAT_EQ(Shape(ease, 0.9f), 0.25f);
    // Edits the curve after it was added. A single key gives 0.75 at 0.9 too, and the next ease
    // sees it because the collection holds the same curve object, not a copy.
    curve->SetKeys({{0.0f, 0.75f}});
    EXPECT_FLOAT_EQ(Shape(ease, 0.9f), 0.75f);
    // Replaces the test's collection on this path, so that later tests asking for the curves asset
    // do not meet the "flat" items.
    Engine::Resources::Register(Tween::TweenCurvesCollection::ASSET_PATH, nullptr);
}

TEST(EaseCurveTest, EaseCurve_ByTagUsesTheCurvesAssetOfTheResources) {
    Engine::Harness harness;
    // Created before the first Instance() call, so that a message logged while the asset loads is
    // captured and fails the check below.
    Engine::LogCapture log;
    Tween::TweenCurvesCollection* collection = Tween::TweenCurvesCollection::Instance();
    ASSERT_NE(collection, nullptr) << "assets/Resources/TweenCurvesCollection.json";
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Tween::TweenCurvesCollection::Instance(), collection) << "loaded once and cached";
    // Each named curve must begin at 0 and end at 1, Overshoot included, so a tween eased by one
    // of them starts and finishes at its proper values.
    for (const char* tag : {"Linear", "EaseIn", "EaseOut", "EaseInOut", "Overshoot"}) {
        SCOPED_TRACE(tag);
        const auto item = collection->FindItem(tag);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->Curve()->Evaluate(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(item->Curve()->Evaluate(1.0f), 1.0f, 1e-6f);
    }
    const MakeEase ease = [](std::shared_ptr<Tween::TweenInterval> inner) {
        return std::make_shared<Tween::EaseCurve>(std::string("EaseInOut"), std::move(inner));
    };
    // Below the diagonal in the first half, on it at the middle and above it in the second: the
    // slow-fast-slow shape, checked without fixing exact curve values.
    EXPECT_LT(Shape(ease, 0.25f), 0.25f);
    EXPECT_NEAR(Shape(ease, 0.5f), 0.5f, 1e-5f);
    EXPECT_GT(Shape(ease, 0.75f), 0.75f);
}

// --- the static equations ---

struct EquationCase {
    const char* name;
    Ease::EaseDelegate ease;
    // Passed to `ease` in this order. With 1, 10, 100, 2 the "Quad in middle" row gives 10 + 100 *
    // (1 / 2)^2 = 35.
    float t, b, c, d;
    float expected;
};

void PrintTo(const EquationCase& c, std::ostream* os) { *os << c.name; }

class EaseEquationTest : public ::testing::TestWithParam<EquationCase> {};

// The tolerance is wider than for the ease decorators because results here reach about 110, where
// neighbouring floats are already some 7.6e-6 apart.
TEST_P(EaseEquationTest, Equation_GivesPennersValue) {
    const EquationCase& c = GetParam();
    EXPECT_NEAR(c.ease(c.t, c.b, c.c, c.d), c.expected, 1e-4f) << c.name;
}

// These three have the exact four-parameter form that EaseDelegate calls, and leave the overshoot
// to whatever Back uses when none is passed.
float BackInDefault(float t, float b, float c, float d) { return Ease::Back::EaseIn(t, b, c, d); }
float BackOutDefault(float t, float b, float c, float d) { return Ease::Back::EaseOut(t, b, c, d); }
float BackInOutDefault(float t, float b, float c, float d) { return Ease::Back::EaseInOut(t, b, c, d); }
// Fixes amplitude 200 and period 0.5. The shift is 0.5 / (2 * pi) * asin(100 / 200) = 0.0416667,
// so at 0.25 the result is 200 * 2^-2.5 * sin(2.617994) + 100 = 35.35534 * 0.5 + 100 = 117.67767.
float ElasticOutWide(float t, float b, float c, float d) { return Ease::Elastic::EaseOut(t, b, c, d, 200.0f, 0.5f); }

// Expo in subtracts 0.001 of the change, so it ends at 10 + 100 * 0.999 = 109.9 instead of 110.
// Its start needs a case of its own: 2^-10 - 0.001 would give about 9.9977, outside the tolerance.
// Strong shares Quint's curve, 10 + 100 / 32 = 13.125 at the middle.
INSTANTIATE_TEST_SUITE_P(
    Equations, EaseEquationTest,
    ::testing::Values(
        // Start and end of each family with b = 10, c = 100, d = 2.
        EquationCase{"Linear end", Ease::Linear::EaseNone, 2, 10, 100, 2, 110},
        EquationCase{"Quad in middle", Ease::Quad::EaseIn, 1, 10, 100, 2, 35},
        EquationCase{"Quad out middle", Ease::Quad::EaseOut, 1, 10, 100, 2, 85},
        EquationCase{"Quad in-out end", Ease::Quad::EaseInOut, 2, 10, 100, 2, 110},
        EquationCase{"Cubic in middle", Ease::Cubic::EaseIn, 1, 10, 100, 2, 22.5f},
        EquationCase{"Cubic out middle", Ease::Cubic::EaseOut, 1, 10, 100, 2, 97.5f},
        EquationCase{"Cubic in-out quarter", Ease::Cubic::EaseInOut, 0.5f, 10, 100, 2, 16.25f},
        EquationCase{"Quart in middle", Ease::Quart::EaseIn, 1, 10, 100, 2, 16.25f},
        EquationCase{"Quart out end", Ease::Quart::EaseOut, 2, 10, 100, 2, 110},
        EquationCase{"Quint in-out three quarters", Ease::Quint::EaseInOut, 1.5f, 10, 100, 2, 108.4375f},
        EquationCase{"Strong is Quint", Ease::Strong::EaseIn, 1, 10, 100, 2, 13.125f},
        EquationCase{"Sine in middle", Ease::Sine::EaseIn, 1, 10, 100, 2, 39.289322f},
        EquationCase{"Sine in-out is the half cosine", Ease::Sine::EaseInOut, 0.5f, 10, 100, 2, 24.644661f},
        EquationCase{"Circ in-out middle", Ease::Circ::EaseInOut, 1, 10, 100, 2, 60},
        EquationCase{"Circ out end", Ease::Circ::EaseOut, 2, 10, 100, 2, 110},
        EquationCase{"Expo in start exact", Ease::Expo::EaseIn, 0, 10, 100, 1, 10},
        EquationCase{"Expo in end carries the offset", Ease::Expo::EaseIn, 1, 10, 100, 1, 109.9f},
        EquationCase{"Expo out end exact", Ease::Expo::EaseOut, 1, 10, 100, 1, 110},
        EquationCase{"Expo in-out middle", Ease::Expo::EaseInOut, 0.5f, 10, 100, 1, 60},
        EquationCase{"Bounce out middle", Ease::Bounce::EaseOut, 0.5f, 0, 1, 1, 0.765625f},
        EquationCase{"Bounce in middle", Ease::Bounce::EaseIn, 0.5f, 0, 1, 1, 0.234375f},
        EquationCase{"Bounce in-out end", Ease::Bounce::EaseInOut, 1, 0, 1, 1, 1},
        EquationCase{"Back in middle", BackInDefault, 0.5f, 0, 1, 1, -0.0876975f},
        EquationCase{"Back out end", BackOutDefault, 1, 0, 1, 1, 1},
        EquationCase{"Back in-out uses 1.525 s", BackInOutDefault, 0.25f, 0, 1, 1, -0.0996818f},
        EquationCase{"Elastic out start exact", Ease::Elastic::EaseOut, 0, 10, 100, 1, 10},
        EquationCase{"Elastic in end exact", Ease::Elastic::EaseIn, 1, 10, 100, 1, 110},
        EquationCase{"Elastic out without change stays", Ease::Elastic::EaseOut, 0.37f, 10, 0, 1, 10},
        EquationCase{"Elastic in-out end exact", Ease::Elastic::EaseInOut, 1, 10, 100, 1, 110},
        // Amplitude 200 above |c|: the phase shift comes from asin(c / a).
        EquationCase{"Elastic out with amplitude", ElasticOutWide, 0.25f, 0, 100, 1, 117.67767f}));

// With 0, 1, 1 as the last three arguments the static equation returns plain eased progress, which
// can be compared with what the wrapper hands on. The samples cover both halves of the curve, so
// the two defaults cannot drift apart unnoticed.
TEST(EaseEquationTest, BackInOut_DefaultMatchesTweenWrapperDefault) {
    const MakeEase wrapper = Make<Tween::EaseBackInOut>();
    for (float f : {0.1f, 0.3f, 0.6f, 0.9f}) EXPECT_NEAR(Ease::Back::EaseInOut(f, 0, 1, 1), Shape(wrapper, f), 1e-5f) << f;
}

} // namespace
