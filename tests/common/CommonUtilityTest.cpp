// Plane geometry, the quadratic solver and rounding to multiples.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/helpers/CommonUtility.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct QuadraticCase {
    const char* name;
    float a, b, c;
    // When this is false both expected roots are -1, the value the solver writes on failure.
    bool solved;
    float minRoot, maxRoot;
};

TEST(CommonUtility_SolveQuadraticEquation, RootsOrderedAndFailuresLeaveMinusOne) {
    // In the second row dividing by a negative 2a reverses the order of the two roots, so the
    // solver has to put them back in order. With a = 0 the equation 2x - 4 = 0 has one root, 2,
    // reported as both minimum and maximum.
    const QuadraticCase cases[] = {
        {"two roots", 1, -3, 2, true, 1, 2},
        {"negative a keeps min <= max", -1, 3, -2, true, 1, 2},
        {"no real root", 1, 0, 1, false, -1, -1},
        {"linear", 0, 2, -4, true, 2, 2},
        {"constant", 0, 0, 1, false, -1, -1},
        {"NaN coefficient", NAN, 1, 1, false, -1, -1},
    };
    for (const auto& c : cases) {
        // The odd starting values show that the solver writes both outputs even when it fails.
        float minRoot = 123.0f, maxRoot = 456.0f;
        EXPECT_EQ(CommonUtility::SolveQuadraticEquation(c.a, c.b, c.c, minRoot, maxRoot), c.solved) << c.name;
        EXPECT_FLOAT_EQ(minRoot, c.minRoot) << c.name;
        EXPECT_FLOAT_EQ(maxRoot, c.maxRoot) << c.name;
    }
}

TEST(CommonUtility_RoundToValue, RoundsUpToTheNextMultiple) {
    EXPECT_FLOAT_EQ(CommonUtility::RoundToValue(7.2f, 0.5f), 7.5f);
    // Up means towards positive infinity, not away from zero: -7.2 / 0.5 = -14.4 goes up to -14,
    // which gives -7.
    EXPECT_FLOAT_EQ(CommonUtility::RoundToValue(-7.2f, 0.5f), -7.0f);
    EXPECT_FLOAT_EQ(CommonUtility::RoundToValue(7.5f, 0.5f), 7.5f);
    struct Case {
        int source, step, expected;
    };
    // A value already on a multiple stays there, -7 goes up to -5, and a step of 0 answers 0
    // instead of dividing by it.
    const Case cases[] = {{7, 5, 10}, {10, 5, 10}, {-7, 5, -5}, {0, 5, 0}, {7, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CommonUtility::RoundToValue(c.source, c.step), c.expected) << c.source << " to " << c.step;
    }
}

TEST(CommonUtility_Rotate, TurnsCounterClockwiseThenMovesByAnchor) {
    // The anchor comes first and the vector to turn second: (1, 0) turned by 90 degrees is (0, 1),
    // and adding (10, 10) gives (10, 11).
    const Vector2 turned = CommonUtility::Rotate(Vector2(10, 10), Vector2(1, 0), 90.0f);
    EXPECT_NEAR(turned.x, 10.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 11.0f, 1e-5f);
    const Vector3 lifted = CommonUtility::Rotate(Vector3(10, 10, 7), Vector3(1, 0, 99), 90.0f);
    EXPECT_NEAR(lifted.x, 10.0f, 1e-5f);
    EXPECT_NEAR(lifted.y, 11.0f, 1e-5f);
    // The turn happens in the plane only, so z comes from the anchor and the vector's 99 is
    // dropped.
    EXPECT_EQ(lifted.z, 7.0f);
}

TEST(CommonUtility_DirectionToAngleInDegrees, CoversBothHalfPlanes) {
    EXPECT_FLOAT_EQ(CommonUtility::DirectionToAngleInDegrees(Vector2(0, -1)), -90.0f);
    // Straight left reads as 180 and not -180.
    EXPECT_FLOAT_EQ(CommonUtility::DirectionToAngleInDegrees(Vector2(-1, 0)), 180.0f);
    EXPECT_FLOAT_EQ(CommonUtility::DirectionToAngleInDegrees(Vector2(1, 1)), 45.0f);
}

// This type is local to the test, so the averaging helpers can take it only as templates over the
// element type.
struct Contact {
    Vector2 point;
    Vector2 normal;
};

TEST(CommonUtility_GetAverageContactPoint, AveragesAndEmptyGivesNaN) {
    const std::vector<Contact> contacts = {{{0, 0}, {0, 1}}, {{2, 4}, {0, 1}}};
    const Vector2 average = CommonUtility::GetAverageContactPoint(contacts);
    EXPECT_FLOAT_EQ(average.x, 1.0f);
    EXPECT_FLOAT_EQ(average.y, 2.0f);
    EXPECT_FLOAT_EQ(CommonUtility::GetAverageNormal(contacts).y, 1.0f);
    // An empty list gives NaN on both axes and no exception, so callers that may have no contacts
    // need to test for it.
    const Vector2 none = CommonUtility::GetAverageContactPoint(std::vector<Contact>{});
    EXPECT_TRUE(std::isnan(none.x));
    EXPECT_TRUE(std::isnan(none.y));
}

TEST(CommonUtility_Checks, IndexExistsAndRealNumbersCompareWithinEpsilon) {
    const std::vector<int> list = {1, 2, 3};
    EXPECT_TRUE(CommonUtility::IsIndexExist(list, 2));
    EXPECT_FALSE(CommonUtility::IsIndexExist(list, 3));
    // A negative index is a valid question with the answer false.
    EXPECT_FALSE(CommonUtility::IsIndexExist(list, -1));
    EXPECT_TRUE(CommonUtility::IsEqualRealNumbers(0.1f, 0.1f));
    // The next float after 1 is 2^-23 larger, and even that smallest step counts as different.
    EXPECT_FALSE(CommonUtility::IsEqualRealNumbers(1.0f, std::nextafter(1.0f, 2.0f)));
    const Vector2 clamped = CommonUtility::Clamp(Vector2(-5, 5), Vector2(0, 0), Vector2(1, 1));
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_EQ(clamped.y, 1.0f);
}

} // namespace
