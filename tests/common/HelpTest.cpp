// Help: the easing lerps clamp t and hit both ends, enumerations list in unsigned order,
// and the shared generator is seeded from the millisecond tick count on first use.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/helpers/Help.h"
#include "common/helpers/SubtractiveRandom.h"
#include "engine/time/Clock.h"

namespace HelpTestEnums {

enum class Signed : int { Low = -1, Zero = 0, High = 7, Mid = 3 };
constexpr std::array<Signed, 4> EnumValues(Signed) { return {Signed::Low, Signed::Zero, Signed::High, Signed::Mid}; }

} // namespace HelpTestEnums

namespace {

struct LerpCase {
    const char* name;
    float (*lerp)(float, float, float);
    float atHalf;
};

TEST(Help_Lerps, ClampTAndReachBothEnds) {
    const LerpCase cases[] = {
        {"LerpOut", &Help::LerpOut, 0.70710677f},
        {"LerpIn", &Help::LerpIn, 0.29289322f},
        {"LerpInOut", &Help::LerpInOut, 0.5f},
        {"LerpInOutSmooth", &Help::LerpInOutSmooth, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.lerp(10.0f, 20.0f, 0.0f), 10.0f, 1e-5f) << c.name;
        EXPECT_NEAR(c.lerp(10.0f, 20.0f, 1.0f), 20.0f, 1e-5f) << c.name;
        EXPECT_NEAR(c.lerp(10.0f, 20.0f, -3.0f), 10.0f, 1e-5f) << c.name << " below 0";
        EXPECT_NEAR(c.lerp(10.0f, 20.0f, 4.0f), 20.0f, 1e-5f) << c.name << " above 1";
        EXPECT_NEAR(c.lerp(0.0f, 1.0f, 0.5f), c.atHalf, 1e-5f) << c.name;
    }
}

TEST(Help_GetEnumValues, SortsByUnsignedNumberSoNegativesComeLast) {
    using HelpTestEnums::Signed;
    const std::vector<Signed> expected = {Signed::Zero, Signed::Mid, Signed::High, Signed::Low};
    EXPECT_EQ(Help::GetEnumValues<Signed>(), expected);
}

// Runs in a fresh process, so this is the generator's first use.
void CheckRandomSeededFromTickCount() {
    Engine::ManualClock clock(Engine::DateTime(2020, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc), 987654);
    Engine::ScopedClock scoped(clock);
    SubtractiveRandom expected(987654);
    for (int i = 0; i < 8; ++i) {
        if (Help::Random().Next(1000) != expected.Next(1000)) {
            std::fprintf(stderr, "draw %d differs\n", i);
            std::exit(1);
        }
    }
    // Held for the whole run: a later tick count does not reseed it.
    clock.SetTickCount(5);
    if (&Help::Random() != &Help::Random() || Help::Random().Next() != expected.Next()) std::exit(2);
    std::fprintf(stderr, "seeded from tick count\n");
    std::exit(0);
}

TEST(Help_RandomDeathTest, SeededFromTheMillisecondTickCountOnFirstUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckRandomSeededFromTickCount(), ::testing::ExitedWithCode(0), "seeded from tick count");
}

} // namespace
