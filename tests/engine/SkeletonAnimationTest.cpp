// The keyframed rig: animations set on tracks pose the skeleton's bones over time, once or
// looping, later tracks over earlier ones; unknown animations are refused.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace Engine;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>();
        root = GameObject::Create("Label");
        bone = GameObject::Create("Bone");
        bone->GetTransform()->SetParent(root->GetTransform(), false);
        skeleton = root->AddComponent<SkeletonAnimation>();
        // "animation": the bone rises from 0 to 10 over 1 s; "tilt": the bone turns 90 degrees
        // and rises to 50 over 2 s.
        auto* rise = harness->GetRuntime().Adopt(std::make_unique<AnimationClip>("rise"));
        rise->SetCurve("Bone", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 10));
        auto* tilt = harness->GetRuntime().Adopt(std::make_unique<AnimationClip>("tilt"));
        tilt->SetCurve("Bone", AnimatedProperty::LocalEulerAnglesZ, AnimationCurve::Linear(0, 0, 2, 90));
        tilt->SetCurve("Bone", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 2, 50));
        skeleton->AddAnimation("animation", rise);
        skeleton->AddAnimation("tilt", tilt);
    }

    float BoneY() const { return bone->GetTransform()->LocalPosition().y; }

    std::unique_ptr<Harness> harness;
    GameObject* root = nullptr;
    GameObject* bone = nullptr;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, Track_PlaysOnceAndHoldsOrLoops) {
    struct Case {
        bool loop;
        float y[6]; // after each step of 0.25 s, then after 1.5 s and 1.75 s
        bool complete;
    };
    const Case cases[] = {
        {false, {2.5f, 5.0f, 7.5f, 10.0f, 10.0f, 10.0f}, true},
        {true, {2.5f, 5.0f, 7.5f, 0.0f, 5.0f, 7.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        TrackEntry* entry = skeleton->AnimationState()->SetAnimation(0, "animation", c.loop);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->AnimationName(), "animation");
        const int steps[] = {1, 1, 1, 1, 2, 1};
        for (int i = 0; i < 6; ++i) {
            harness->Step(steps[i], 0.25f);
            EXPECT_NEAR(BoneY(), c.y[i], 1e-4f) << "sample " << i;
        }
        EXPECT_EQ(entry->IsComplete(), c.complete);
        EXPECT_EQ(skeleton->AnimationState()->GetCurrent(0), entry);
    }
}

TEST_F(SkeletonAnimationTest, SetAnimation_RestartsTheTrackAndLaterTracksPoseOverEarlierOnes) {
    SkeletonAnimationState* state = skeleton->AnimationState();
    state->SetAnimation(0, "animation", false);
    harness->Step(2, 0.25f);
    ASSERT_NEAR(BoneY(), 5.0f, 1e-4f);
    state->SetAnimation(0, "animation", false);
    harness->Step(1, 0.25f);
    EXPECT_NEAR(BoneY(), 2.5f, 1e-4f) << "set again: from the start";
    state->SetAnimation(1, "tilt", false);
    harness->Step(2, 0.25f);
    EXPECT_NEAR(BoneY(), 12.5f, 1e-4f) << "track 1 poses the bone's height over track 0";
    EXPECT_NEAR(bone->GetTransform()->LocalEulerAngles().z, 22.5f, 1e-3f);
    state->ClearTrack(1);
    harness->Step(1, 0.25f);
    EXPECT_NEAR(BoneY(), 10.0f, 1e-4f) << "track 0 alone again, at its end";
    EXPECT_EQ(state->GetCurrent(1), nullptr);
}

TEST_F(SkeletonAnimationTest, SetAnimation_RefusesAnUnknownNameOrTrackAndKeepsTheTrack) {
    SkeletonAnimationState* state = skeleton->AnimationState();
    TrackEntry* playing = state->SetAnimation(0, "animation", true);
    LogCapture log;
    EXPECT_EQ(state->SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state->SetAnimation(-1, "animation", false), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_EQ(state->GetCurrent(0), playing);
    EXPECT_EQ(state->GetCurrent(7), nullptr);
}

} // namespace
