// Keyframed curves: Hermite values between keys, held ends, steps from infinite tangents
// and the key bookkeeping (ordering, duplicate times, moves and removals).
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

using namespace Engine;

TEST(MathAnimationCurve, AnimationCurve_EvaluateTable) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    const Case cases[] = {
        {"linear middle", linear, 2.0f, 15.0f},
        {"linear quarter", linear, 1.5f, 12.5f},
        {"before first key holds", linear, -5.0f, 10.0f},
        {"after last key holds", linear, 99.0f, 20.0f},
        {"on the last key", linear, 3.0f, 20.0f},
        {"ease middle", ease, 1.0f, 0.5f},
        {"ease quarter is smoothstep", ease, 0.5f, 0.15625f},
        {"constant", AnimationCurve::Constant(0, 1, 4), 0.3f, 4.0f},
        {"single key", AnimationCurve({Keyframe(2, 7)}), 0.0f, 7.0f},
        {"empty", AnimationCurve(), 1.0f, 0.0f},
        // Slopes are per second: a 2 s segment with slope 1 out of the left key and flat into
        // the right one, h10 * m0 with m0 = 1 * 2 at t = 0.5 gives 0.25.
        {"tangent scaled by duration", AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0)}), 1.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(MathAnimationCurve, AnimationCurve_InfiniteTangentHoldsLeftValue) {
    AnimationCurve out({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, 0, 0)});
    EXPECT_EQ(out.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(out.Evaluate(1.0f), 5.0f);
    AnimationCurve in({Keyframe(0, 1, 0, 0), Keyframe(1, 5, Mathf::NegativeInfinity, 0)});
    EXPECT_EQ(in.Evaluate(0.5f), 1.0f);
}

TEST(MathAnimationCurve, AnimationCurve_KeysStaySortedAndTimesUnique) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already sits at t = 1
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c[1].value, 10.0f);
    c.SetKeys({Keyframe(5, 1), Keyframe(3, 2), Keyframe(5, 3)});
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c[0].time, 3.0f);
    EXPECT_EQ(c[1].value, 1.0f);  // of the keys sharing t = 5 the first stays
}

TEST(MathAnimationCurve, AnimationCurve_MoveKeyResortsAndAvoidsCollisions) {
    AnimationCurve c({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(c[2].value, 30.0f);
    // Moving onto an occupied time keeps the moved key's old time.
    int at = c.MoveKey(0, Keyframe(2, 11));
    EXPECT_EQ(c[at].time, 1.0f);
    EXPECT_EQ(c[at].value, 11.0f);
    EXPECT_EQ(c.Length(), 3);
}

TEST(MathAnimationCurve, AnimationCurve_BadIndicesThrow) {
    AnimationCurve c({Keyframe(0, 0)});
    EXPECT_THROW(c[1], std::out_of_range);
    EXPECT_THROW(c.RemoveKey(-1), std::out_of_range);
    EXPECT_THROW(c.MoveKey(3, Keyframe()), std::out_of_range);
    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 0);
}
