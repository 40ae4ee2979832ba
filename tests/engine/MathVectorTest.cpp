// Vectors, rectangles and boxes: approximate equality, normalisation of tiny vectors,
// angles (signed ones included), projections and the containment rules of Rect and Bounds.
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace Engine;

// Pins down the numeric rules of vectors, rectangles and boxes with small hand-worked inputs, each
// test building its own values. Vector equality is itself approximate, so EXPECT_EQ on vectors
// here tolerates small rounding differences. Rect and Bounds treat borders differently: a Rect
// leaves out its far edges and does not overlap a neighbour it only touches, while a Bounds
// contains its faces and does intersect a box it touches.
TEST(MathVector, Vector_EqualityIsApproximate) {
    // A gap of 5e-6 counts as equal and one of 1e-4 does not, so the threshold lies between them.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.0001f));
}

TEST(MathVector, Vector_NormalizedLeavesTinyVectorsAtZero) {
    // Length 1e-6 is treated as zero while 2e-5 still normalises, so callers must be ready for a
    // zero result from a very short vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2::Zero());
    EXPECT_NEAR(Vector3(2e-5f, 0, 0).Normalized().x, 1.0f, 1e-6f);
    Vector3 v(3, 4, 0);
    // Normalize changes the vector in place, whereas Normalized returns the result: 3 / 5 and 4 /
    // 5.
    v.Normalize();
    EXPECT_EQ(v, Vector3(0.6f, 0.8f, 0));
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Magnitude(), 13.0f);
}

TEST(MathVector, Vector_CrossIsLeftHandedInTheEnginesAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    // Operand order matters: swapping the two would give the opposite direction.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(MathVector, Vector_AnglesTable) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The axis decides the sign. In the second row the cross product of from and to points along
    // -y, against the axis, so the angle is -90. In the third row the vectors are opposite and
    // their cross product is zero, yet the result must be +180 and not 0.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90, 90},    // same sense as Euler(0, 90, 0)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 90, -90},
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 180, 180},
        {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}, 0, 0},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0},       // zero vector: no angle, no NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
}

TEST(MathVector, Vector2_SignedAngleIsCounterClockwisePositive) {
    // The tutorial's diagonal drag test measures from the screen's up direction.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Left()), 90.0f, 1e-3f);
    // Going from up to the upper right is clockwise, hence negative.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2(1, 1)), -45.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2(-1, -1)), 135.0f, 1e-3f);
    // Angle drops the sign; the signed result for this clockwise turn would be -135.
    EXPECT_NEAR(Vector2::Angle(Vector2::Up(), Vector2(1, -1)), 135.0f, 1e-3f);
}

TEST(MathVector, Vector_MoveTowardsClampMagnitudeAndLerp) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
    // The distance is 5 and the step 10, so the move stops on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), Vector3(3, 4, 0));
    // Start and target coincide, so there is no direction to normalise and the point must stay
    // put.
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 1), Vector2(1, 1));
    // Length 50 is cut to 5 by scaling with 0.1; the next vector, of length 0.5, is under the
    // limit and stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude({30, 40, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 5), Vector3(0.3f, 0.4f, 0));
    // The factor 2 is clamped to 1 here, while LerpUnclamped runs on to 20.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), Vector3(20, 0, 0));
}

TEST(MathVector, Vector_ProjectionsAndReflection) {
    // The axis need not be of unit length: dot 8 over squared length 4 gives 2, and 2 * (0, 2, 0)
    // is (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    // A zero axis gives zero, not a division by zero.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 3, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
}

TEST(MathVector, Vector_ConversionsDropOrZeroComponents) {
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    // The missing w becomes 0, so a matrix would treat the result as a direction.
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    // Going back simply drops w; nothing is divided by 4.
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    EXPECT_THROW(Vector3()[3], std::out_of_range);
}

TEST(MathRect, Rect_ContainsIsHalfOpenSoTilesNeverShareAPoint) {
    Rect left(0, 0, 10, 10), right(10, 0, 10, 10);
    Vector2 edge(10, 5);
    // The shared edge x = 10 belongs to the right tile alone.
    EXPECT_FALSE(left.Contains(edge));
    EXPECT_TRUE(right.Contains(edge));
    EXPECT_TRUE(left.Contains({0, 0}));
    EXPECT_FALSE(left.Contains({5, 10}));
    // A negative size counts as the mirrored rectangle.
    EXPECT_TRUE(Rect(10, 10, -10, -10).Contains({5, 5}));
}

TEST(MathRect, Rect_OverlapsNeedsSharedInterior) {
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));  // touching edges only
    // A rectangle lying wholly inside counts, even though no edges cross.
    EXPECT_TRUE(a.Overlaps({2, 2, 1, 1}));
}

TEST(MathRect, Rect_EdgeSettersKeepTheOppositeEdge) {
    Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    // Moving the left edge from 1 to 0 widens the rectangle from 4 to 5 and leaves the right edge
    // at 5.
    r.SetXMin(0);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.width, 5.0f);
    r.SetYMax(10);
    EXPECT_EQ(r.YMin(), 2.0f);
    // Setting the centre moves the rectangle without resizing it; the height of 8 comes from the
    // edges 2 and 10.
    r.SetCenter({0, 0});
    EXPECT_EQ(r.Center(), Vector2(0, 0));
    EXPECT_EQ(r.Size(), Vector2(5, 8));
}

TEST(MathBounds, Bounds_EncapsulateContainsAndClosestPoint) {
    // The arguments are centre and full size, so each side reaches 1 from the centre.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces are inside
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // Only x grows, from [-1, 1] to [-1, 3], which shifts the centre to 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    // The added box spans -5.5 to -4.5 in y, so only the lower y face moves.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Min(), Vector3(-1, -5.5f, -1));
    // Each axis is clamped on its own: x 10 to 3, z -10 to -1, while y is already inside.
    EXPECT_EQ(b.ClosestPoint({10, 0, -10}), Vector3(3, 0, -1));
    EXPECT_EQ(b.ClosestPoint({0, 0, 0}), Vector3(0, 0, 0));
    // The amount is added to the full size, so each face moves out by 1.
    b.Expand(2);
    EXPECT_EQ(b.Max(), Vector3(4, 2, 2));
}

TEST(MathBounds, Bounds_IntersectsIncludesTouching) {
    Bounds a({0, 0, 0}, {2, 2, 2});
    // The first box ends at x = 1 and this one starts there; at centre 2.1 the start is 1.1 and a
    // gap opens.
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
}
