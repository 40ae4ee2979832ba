// Edge flags of a rectangle: exact edges only, two flags at a corner.
#include <gtest/gtest.h>

#include "common/helpers/BoundsCheck.h"

namespace {

TEST(BoundsCheck_Check, FlagsEveryEdgeThePointLiesOn) {
    const Engine::Rect bounds(0, 0, 10, 10);
    struct Case {
        Engine::Vector2 point;
        int flags;
    };
    const Case cases[] = {
        {{0, 0}, BoundsCheck::LEFT | BoundsCheck::TOP},
        {{10, 10}, BoundsCheck::RIGHT | BoundsCheck::BOTTOM},
        {{5, 10}, BoundsCheck::BOTTOM},
        {{10, 5}, BoundsCheck::RIGHT},
        {{5, 5}, 0},
        {{0.0001f, 5}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoundsCheck::Check(c.point, bounds), c.flags) << c.point.x << ", " << c.point.y;
    }
    // The bare number pins LEFT | TOP to 5, which the table, written with the constants, would not
    // notice changing.
    EXPECT_EQ(BoundsCheck::Check({0, 0}, bounds), 5);
}

} // namespace
