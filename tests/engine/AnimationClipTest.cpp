// The clip animation component: a clip's curves sampled at chosen times onto the object and
// a child, playback over frames with speed, the wrap modes at and past the clip's end, and
// play, stop, rewind and sample.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

// A two-object scene and one clip serve all the tests: curves find their target by the child's
// path below the object that plays them, with an empty path for that object itself. A pose is
// written either by sampling the clip directly, by running frames, or by Sample() on the
// component. Time and pose are separate: changing a state's time moves nothing until the next
// sample, and stopping resets the time but leaves the pose.
class AnimationClipTest : public ::testing::Test {
protected:
    AnimationClipTest() {
        root = GameObject::Create("root");
        child = GameObject::Create("arm");
        child->GetTransform()->SetParent(root->GetTransform(), false);
        clip = std::make_unique<AnimationClip>("wave");
        // x runs 0 -> 2 over 2 s (linear), the arm turns 0 -> 90 degrees about z over 1 s.
        clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve({{0, 0, 1, 1}, {2, 2, 1, 1}}));
        // The last two numbers of a key are its slopes; 90 degrees over 1 s is a slope of 90,
        // which keeps the curve straight.
        clip->SetCurve("arm", AnimatedProperty::LocalEulerAnglesZ, AnimationCurve({{0, 0, 90, 90}, {1, 90, 90, 90}}));
        // No such child exists, so every use of this clip also checks that a curve without a
        // target is passed over.
        clip->SetCurve("missing/child", AnimatedProperty::LocalScaleY, AnimationCurve({{0, 5}}));
    }

    float X() const { return root->GetTransform()->LocalPosition().x; }
    float ArmZ() const { return child->GetTransform()->LocalEulerAngles().z; }

    Harness harness;
    GameObject* root;
    GameObject* child;
    // Owned by the fixture; the components are handed only a bare pointer, so the clip has to stay
    // alive while they play it.
    std::unique_ptr<AnimationClip> clip;
};

TEST_F(AnimationClipTest, SampledAtChosenTimes) {
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    struct Case {
        float time, x, armZ;
    };
    root->GetTransform()->SetLocalPosition({0, 7, 0});
    // The clip's length is that of its longest curve, 2 s. The arm's curve ends at 1 s and holds
    // 90 from then on, and time 3 holds the last value of both.
    for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 0.5f, 45}, Case{1, 1, 90}, Case{1.5f, 1.5f, 90}, Case{2, 2, 90}, Case{3, 2, 90}}) {
        clip->SampleAnimation(*root, c.time);
        EXPECT_NEAR(X(), c.x, 1e-4f) << c.time;
        EXPECT_NEAR(ArmZ(), c.armZ, 1e-3f) << c.time;
        EXPECT_EQ(root->GetTransform()->LocalPosition().y, 7.0f) << "values the clip does not drive stay";
    }
}

TEST_F(AnimationClipTest, PlaysOverFramesAtItsSpeedAndStopsAtTheEndOnce) {
    auto* animation = root->AddComponent<Animation>();
    animation->SetClip(clip.get());
    (*animation)["wave"]->SetSpeed(2.0f);
    // One frame of 0.25 s at speed 2 moves the clip 0.5 s, so x is 0.5 and the normalized time 0.5
    // / 2 = 0.25.
    harness.Step(1, 0.25f);
    EXPECT_TRUE(animation->IsPlaying()) << "plays automatically from its first frame";
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_NEAR((*animation)["wave"]->NormalizedTime(), 0.25f, 1e-5f);
    // Four more frames would bring the clip to 2.5 s, past its 2 s end.
    harness.Step(4, 0.25f);
    EXPECT_NEAR(X(), 2.0f, 1e-4f) << "the last pose stays";
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ((*animation)["wave"]->Time(), 0.0f) << "rewound once it ended";
}

TEST_F(AnimationClipTest, WrapModesPastTheEnd) {
    struct Case {
        WrapMode mode;
        float afterTwoAndAHalfSeconds;
        bool playing;
    };
    // Ten frames of 0.25 s make 2.5 s, half a second past the end: Loop starts over at 0.5,
    // PingPong comes back to 2 - 0.5 = 1.5, and the other two hold 2. ClampForever still counts as
    // playing, Once does not. These objects have no arm, so that curve is passed over too.
    for (const Case& c : {Case{WrapMode::Loop, 0.5f, true}, Case{WrapMode::PingPong, 1.5f, true}, Case{WrapMode::ClampForever, 2.0f, true},
                          Case{WrapMode::Once, 2.0f, false}}) {
        auto* go = GameObject::Create("wrapped");
        auto* animation = go->AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(clip.get(), "wave");
        animation->GetState("wave")->SetWrapMode(c.mode);
        ASSERT_TRUE(animation->Play("wave"));
        harness.Step(10, 0.25f);
        EXPECT_NEAR(go->GetTransform()->LocalPosition().x, c.afterTwoAndAHalfSeconds, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_EQ(animation->IsPlaying(), c.playing) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimationClipTest, StopRewindAndSample) {
    auto* animation = root->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->SetClip(clip.get());
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(animation->Play("no such clip"));
    animation->Play();
    harness.Step(3, 0.25f);
    EXPECT_NEAR(X(), 0.75f, 1e-4f);
    animation->Stop();
    EXPECT_NEAR(X(), 0.75f, 1e-4f) << "stopping keeps the pose";
    EXPECT_EQ((*animation)["wave"]->Time(), 0.0f);
    // Frames after a stop must not move the object, even though the state's time is back at 0.
    harness.Step(2, 0.25f);
    EXPECT_NEAR(X(), 0.75f, 1e-4f);

    // Play, rewind, sample, stop: the pose at time 0.
    animation->Play();
    animation->GetState("wave")->SetTime(1.0f);
    // Writes the pose at once, without a frame, so x becomes the 1.0 that belongs to time 1.
    animation->Sample();
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    // Rewind changes only the time; the Sample after it puts the object at time 0, and Stop then
    // keeps that pose.
    animation->Rewind();
    animation->Sample();
    animation->Stop();
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    EXPECT_NEAR(ArmZ(), 0.0f, 1e-3f);
}

TEST_F(AnimationClipTest, PlayingOneStateStopsTheOthersAndADestroyedClipIsPassedOver) {
    auto* animation = root->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    AnimationClip other("other");
    // Constant at 3, so the scale shows that this clip was applied whatever time the frame
    // reached.
    other.SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve({{0, 3}, {1, 3}}));
    animation->AddClip(clip.get(), "wave");
    animation->AddClip(&other, "other");
    EXPECT_EQ(animation->GetClipCount(), 2);
    animation->Play("wave");
    animation->Play("other");
    EXPECT_FALSE(animation->IsPlaying("wave"));
    EXPECT_TRUE(animation->IsPlaying("other"));
    harness.Step(1, 0.1f);
    EXPECT_EQ(root->GetTransform()->LocalScale().x, 3.0f);
    // Removed while playing, which ends playback; the first clip does not resume. It also detaches
    // the local clip before that goes out of scope.
    animation->RemoveClip("other");
    EXPECT_EQ(animation->GetState("other"), nullptr);
    EXPECT_FALSE(animation->IsPlaying());
}

} // namespace
