// Vector helpers: translations keep the components they should, component setters
// replace exactly one, and the tolerant comparison is strict and NaN-safe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/extensions/VectorExtension.h"
#include "common/extensions/VectorsExtensions.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Compares with the few-ulp tolerance of EXPECT_FLOAT_EQ, not bit by bit. Each component has its
// own check, so a failure names the one that is off.
void ExpectExact(const Vector3& actual, const Vector3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(VectorsExtensions_Translate, MixedDimensionFormsTreatZAsDocumented) {
    // A 2-D delta leaves z; a 2-D vector lifted to 3-D takes dz as its z (not z + dz).
    ExpectExact(VectorsExtensions::Translate(Vector3(1, 2, 3), Vector2(10, 20)), Vector3(11, 22, 3));
    // The source has no z to add to, so the 5 is taken as it is.
    ExpectExact(VectorsExtensions::Translate(Vector2(1, 2), 10.0f, 20.0f, 5.0f), Vector3(11, 22, 5));
    ExpectExact(VectorsExtensions::Translate(Vector3(1, 2, 3), 1.0f, 1.0f, 1.0f), Vector3(2, 3, 4));
    const Vector2 moved = VectorsExtensions::Translate(Vector2(1, 2), Vector2(-1, -2));
    EXPECT_EQ(moved.x, 0.0f);
    EXPECT_EQ(moved.y, 0.0f);
}

TEST(VectorsExtensions_Set, ReplacesOnlyTheNamedComponent) {
    const Vector3 source(1, 2, 3);
    ExpectExact(VectorsExtensions::SetX(source, 9), Vector3(9, 2, 3));
    ExpectExact(VectorsExtensions::SetY(source, 9), Vector3(1, 9, 3));
    ExpectExact(VectorsExtensions::SetZ(source, 9), Vector3(1, 2, 9));
    // The setters return a changed copy, and the source still holds its first values after all
    // three calls.
    ExpectExact(source, Vector3(1, 2, 3));
    EXPECT_EQ(VectorsExtensions::SetY(Vector2(1, 2), 7).y, 7.0f);
    EXPECT_EQ(VectorsExtensions::SetY(Vector2(1, 2), 7).x, 1.0f);
}

// One row of the comparison table: two vectors and whether they should count as equal under the
// default tolerance.
struct CompareCase {
    const char* name;
    Vector3 a;
    Vector3 b;
    bool equal;
};

TEST(VectorsExtensions_CompareTo, DefaultToleranceIsStrictAndNaNNeverEqual) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A difference of about 5e-6 passes and one of about 2e-5 fails, so the default tolerance lies
    // between them. A NaN difference fails each comparison, so a vector holding NaN does not even
    // equal itself.
    const CompareCase cases[] = {
        {"within 5e-6", {1, 2, 3}, {1.000005f, 2, 3}, true},
        {"2e-5 apart in z", {1, 2, 3}, {1, 2, 3.00002f}, false},
        {"identical", {4, 5, 6}, {4, 5, 6}, true},
        {"NaN component", {nan, 0, 0}, {nan, 0, 0}, false},
        {"large apart in y", {0, 0, 0}, {0, 1, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VectorsExtensions::CompareTo(c.a, c.b), c.equal) << c.name;
    }
    // A difference equal to the tolerance is not below it.
    EXPECT_FALSE(VectorsExtensions::CompareTo(Vector2(0, 0), Vector2(0.5f, 0), 0.5f));
    // The tolerance is 0.5 here as well: 0.49 is below it, while the 0.5 before was not.
    EXPECT_TRUE(VectorsExtensions::CompareTo(Vector2(0, 0), Vector2(0.49f, 0), 0.5f));
}

TEST(VectorExtension_Clamp, EachComponentIsBoundedOnItsOwn) {
    // One component lies above the range, one below and one inside: 5 becomes 1, -5 becomes 0, and
    // 0.5 stays.
    ExpectExact(VectorExtension::Clamp(Vector3(5, -5, 0.5f), 0, 1), Vector3(1, 0, 0.5f));
    const Vector2 flat = VectorExtension::Clamp(Vector2(-3, 3), -1, 1);
    EXPECT_EQ(flat.x, -1.0f);
    EXPECT_EQ(flat.y, 1.0f);
}

TEST(VectorExtension_Conversions, DropAndZeroZ) {
    const Vector2 flat = VectorExtension::ToVector2(Vector3(1, 2, 3));
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 2.0f);
    ExpectExact(VectorExtension::ToVector3(Vector2(1, 2)), Vector3(1, 2, 0));
    // With a 2-D operand only x and y change, so z stays 3 here and in the subtraction after it.
    ExpectExact(VectorExtension::Add(Vector3(1, 2, 3), Vector2(1, 1)), Vector3(2, 3, 3));
    ExpectExact(VectorExtension::Sub(Vector3(1, 2, 3), Vector2(1, 1)), Vector3(0, 1, 3));
    // The 99 has no effect, because a 2-D vector has no z to subtract it from.
    EXPECT_EQ(VectorExtension::Sub(Vector2(1, 2), Vector3(1, 1, 99)).y, 1.0f);
}

TEST(VectorExtension_Same, IgnoresZAndIsStrict) {
    // The points are 100 apart in z, but only the 0.5 in x counts against the limit of 0.6.
    EXPECT_TRUE(VectorExtension::Same(Vector3(0, 0, 100), Vector2(0.5f, 0), 0.6f));
    // The limit applies to the distance, not to each component: 3 and 4 are both below 5, but the
    // distance is exactly 5, and that is not below the limit.
    EXPECT_FALSE(VectorExtension::Same(Vector3(0, 0, 0), Vector2(3, 4), 5.0f));
    EXPECT_TRUE(VectorExtension::Same(Vector3(0, 0, 0), Vector2(3, 4), 5.001f));
}

} // namespace
