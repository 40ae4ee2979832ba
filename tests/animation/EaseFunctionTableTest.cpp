// The simulators' ease table: its shape (42 entries, Undefined absent), values at chosen
// points, the ends of every function, and the odd members (EndValue, the elastic starts,
// the sine InOut that equals its OutIn).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "animation/simulators/EaseFunctionPerformer.h"

namespace {

using Cairn::Simulators::EaseFunctionPerformer;
using Cairn::Simulators::EaseType;

TEST(EaseFunctionTable, HoldsEveryTypeButUndefinedInOrder) {
    const auto& table = EaseFunctionPerformer::Ease();
    ASSERT_EQ(table.size(), 42u);
    // The types are expected to run from 1 to 42 without a gap, in iteration order. The value 43
    // below is the first one past the end and has to be missing, just like Undefined.
    int expected = 1;
    for (const auto& [type, function] : table) {
        EXPECT_EQ(static_cast<int>(type), expected++);
        EXPECT_NE(function, nullptr);
    }
    EXPECT_THROW(table.at(EaseType::Undefined), std::out_of_range);
    EXPECT_THROW(table.at(static_cast<EaseType>(43)), std::out_of_range);
    EXPECT_EQ(table.at(EaseType::BackOutIn), &EaseFunctionPerformer::BackEaseOutIn);
    EXPECT_EQ(table.at(EaseType::ExpoOut), &EaseFunctionPerformer::ExpoOut);
}

struct PointCase {
    EaseType type;
    float t;
    float expected;
};

TEST(EaseFunctionTable, UnitRunValuesAtChosenPoints) {
    // The two-part curves can be checked against the single ones: QuadInOut at 0.25 is half of
    // QuadIn at 0.5, 0.25 / 2 = 0.125, and QuadOutIn there is half of QuadOut, 0.75 / 2 = 0.375.
    // In and Out mirror each other, as with BounceIn 1 - 0.765625 = 0.234375. ElasticIn does not
    // begin at 0.
    const PointCase cases[] = {
        {EaseType::Linear, 0.25f, 0.25f},
        {EaseType::QuadOut, 0.5f, 0.75f},
        {EaseType::QuadIn, 0.5f, 0.25f},
        {EaseType::QuadInOut, 0.25f, 0.125f},
        {EaseType::QuadInOut, 0.75f, 0.875f},
        {EaseType::QuadOutIn, 0.25f, 0.375f},
        {EaseType::QuadOutIn, 0.75f, 0.625f},
        {EaseType::CubicOut, 0.5f, 0.875f},
        {EaseType::CubicIn, 0.5f, 0.125f},
        {EaseType::CubicInOut, 0.25f, 0.0625f},
        {EaseType::QuartIn, 0.5f, 0.0625f},
        {EaseType::QuartOut, 0.5f, 0.9375f},
        {EaseType::QuintIn, 0.5f, 0.03125f},
        {EaseType::QuintOut, 0.5f, 0.96875f},
        {EaseType::ExpoIn, 0.5f, 0.03125f},
        {EaseType::ExpoOut, 0.5f, 0.96875f},
        {EaseType::ExpoOutIn, 0.5f, 0.5f},
        {EaseType::CircOut, 0.5f, 0.8660254f},
        {EaseType::CircInOut, 0.5f, 0.5f},
        {EaseType::SineOut, 0.5f, 0.70710677f},
        {EaseType::SineIn, 0.5f, 0.29289323f},
        {EaseType::ElasticIn, 0.0f, -0.00048828125f},
        {EaseType::ElasticOut, 1.0f, 1.0f},
        {EaseType::BounceOut, 0.5f, 0.765625f},
        {EaseType::BounceIn, 0.5f, 0.234375f},
        {EaseType::BounceOut, 0.2f, 0.3025f},
        {EaseType::BackIn, 0.5f, -0.0876975f},
        {EaseType::BackOut, 0.5f, 1.0876975f},
        {EaseType::BackInOut, 0.5f, 0.5f},
    };
    for (const PointCase& c : cases) {
        // The arguments are time, start, change and duration. With start 0 and the other two at 1,
        // the result is the bare curve value.
        const float got = EaseFunctionPerformer::Ease().at(c.type)(c.t, 0.0f, 1.0f, 1.0f);
        EXPECT_NEAR(got, c.expected, 2e-6f) << "type " << static_cast<int>(c.type) << " at " << c.t;
    }
}

// At t = 0 each function gives the start (but EndValue and two elastic ones); at t = d
// each gives start + change (but EndValue), on a run that is not the unit one.
TEST(EaseFunctionTable, EveryFunctionStartsAtStartAndEndsAtStartPlusChange) {
    // Three different values, none of them 0 or 1, expose swapped arguments or a time not divided
    // by the duration. Every curve in the loop must end at 2 + 3 = 5.
    const float b = 2.0f, c = 3.0f, d = 1.5f;
    for (const auto& [type, f] : EaseFunctionPerformer::Ease()) {
        // EndValue returns the change alone, here 3, which is neither the start nor the end, so it
        // cannot take part in either check.
        if (type == EaseType::EndValue) continue;
        const bool offStart = type == EaseType::ElasticIn || type == EaseType::ElasticInOut;
        if (!offStart) {
            EXPECT_NEAR(f(0.0f, b, c, d), b, 1e-5f) << static_cast<int>(type);
        }
        EXPECT_NEAR(f(d, b, c, d), b + c, 1e-5f) << static_cast<int>(type);
    }
    // Exact guards, not rounding.
    EXPECT_EQ(EaseFunctionPerformer::ExpoOut(d, b, c, d), b + c);
    EXPECT_EQ(EaseFunctionPerformer::ElasticOut(d, b, c, d), b + c);
    EXPECT_EQ(EaseFunctionPerformer::ExpoIn(0.0f, b, c, d), b);
    // The start is slightly off zero, and the tolerance is much smaller than that offset, so a
    // function that returned exactly 0 would fail here.
    EXPECT_NEAR(EaseFunctionPerformer::ElasticInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.0000848f, 2e-6f);
}

TEST(EaseFunctionTable, EndValueAnswersTheChangeAtEveryTime) {
    // The start of 0.25 is not added, so the answer is 0.5 and not 0.75, even at time 7, far
    // beyond the duration.
    for (float t : {0.0f, 0.3f, 1.0f, 7.0f}) EXPECT_EQ(EaseFunctionPerformer::EndValue(t, 0.25f, 0.5f, 1.0f), 0.5f);
}

TEST(EaseFunctionTable, SineInOutEqualsSineOutInAndBackOvershoots) {
    // Steps of 0.125 are exact in binary, so the loop also reaches the end of the run at 2.
    for (float t = 0.0f; t <= 2.0f; t += 0.125f)
        EXPECT_FLOAT_EQ(EaseFunctionPerformer::SineEaseInOut(t, 1.0f, 4.0f, 2.0f), EaseFunctionPerformer::SineEaseOutIn(t, 1.0f, 4.0f, 2.0f));
    // The limits begin at the ends of the normal range, so they move only if a curve really leaves
    // it: one dips about 0.1 below the start, the other rises as far above the end.
    float lowest = 0.0f, highest = 1.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        lowest = std::fmin(lowest, EaseFunctionPerformer::BackEaseIn(t, 0.0f, 1.0f, 1.0f));
        highest = std::fmax(highest, EaseFunctionPerformer::BackEaseOut(t, 0.0f, 1.0f, 1.0f));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
}

} // namespace
