// The effect controls over an object's active hierarchy: particle systems and clip
// animations played, stopped, reset to their start pose and sped up together; inactive
// objects are left alone.
#include <gtest/gtest.h>

#include <memory>

#include "common/extensions/SceneObjectAnimationExtension.h"
#include "engine/animation/Animation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

// Drives the effect controls against a small tree that the constructor builds: an animated root,
// an active child with a particle system and an inactive child with an animation of its own. Both
// animations use the same clip, whose height equals its time in seconds, so the root's local y
// tells how much clip time has been applied. The tests call a control, advance the harness in
// quarter-second frames and compare height, play state and particle count.
class SceneObjectFxTest : public ::testing::Test {
protected:
    SceneObjectFxTest() {
        root = GameObject::Create("fx");
        // The keys run from (0, 0) to (4, 4) with slopes of 1, so y follows time exactly: 1 after
        // one second, 2 after two.
        clip.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve({{0, 0, 1, 1}, {4, 4, 1, 1}}));
        animation = AddAnimated(root);
        auto* child = GameObject::Create("sparks");
        child->GetTransform()->SetParent(root->GetTransform(), false);
        particles = child->AddComponent<ParticleSystem>();
        // Stopped and cleared before the tests run, so that particles counted later come from the
        // control being tested.
        particles->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        particles->Main().startSpeed = 0.0f;
        particles->Emission().rateOverTime = 10.0f;
        hidden = GameObject::Create("hidden");
        hidden->GetTransform()->SetParent(root->GetTransform(), false);
        hiddenAnimation = AddAnimated(hidden);
        hidden->SetActive(false);
    }

    Animation* AddAnimated(GameObject* go) {
        auto* added = go->AddComponent<Animation>();
        // With automatic play off, IsPlaying turns true only through a control.
        added->SetPlayAutomatically(false);
        added->SetClip(&clip);
        return added;
    }
    float Y() const { return root->GetTransform()->LocalPosition().y; }

    // Declared ahead of the other members, so it exists before the constructor body creates any
    // object.
    Harness harness;
    AnimationClip clip{"rise"};
    GameObject* root;
    GameObject* hidden;
    Animation* animation;
    Animation* hiddenAnimation;
    ParticleSystem* particles;
};

TEST_F(SceneObjectFxTest, PlayAndStopReachParticlesAndAnimationsOfActiveObjects) {
    SceneObjectAnimationExtension::PlayFX(root);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FALSE(hiddenAnimation->IsPlaying()) << "inactive objects are left alone";
    harness.Step(4, 0.25f);
    EXPECT_NEAR(Y(), 1.0f, 1e-4f);
    EXPECT_GT(particles->ParticleCount(), 0);

    SceneObjectAnimationExtension::StopFX(root, true);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(particles->IsStopped());
    EXPECT_EQ(particles->ParticleCount(), 0);
    SceneObjectAnimationExtension::PlayFX(nullptr);
}

TEST_F(SceneObjectFxTest, SpeedReachesEveryAnimationStateAndTheParticles) {
    SceneObjectAnimationExtension::PlayFX(root);
    SceneObjectAnimationExtension::SpeedFX(root, 2.0f);
    EXPECT_EQ(particles->Main().simulationSpeed, 2.0f);
    EXPECT_EQ(animation->GetState("rise")->Speed(), 2.0f);
    EXPECT_EQ(hiddenAnimation->GetState("rise")->Speed(), 1.0f);
    harness.Step(4, 0.25f);
    // Four frames of 0.25 s at speed 2 give 2 s of clip time, hence y = 2.
    EXPECT_NEAR(Y(), 2.0f, 1e-4f);
    EXPECT_NEAR(particles->PlaybackTime(), 2.0f, 1e-4f);
}

TEST_F(SceneObjectFxTest, ResetToStartAppliesTheFirstPoseAndResetPlaysAgain) {
    SceneObjectAnimationExtension::PlayFX(root);
    harness.Step(8, 0.25f);
    EXPECT_NEAR(Y(), 2.0f, 1e-4f);
    SceneObjectAnimationExtension::ResetAnimationToStart(root);
    EXPECT_NEAR(Y(), 0.0f, 1e-4f);
    EXPECT_FALSE(animation->IsPlaying());

    SceneObjectAnimationExtension::ResetFX(root);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animation->GetState("rise")->Time(), 0.0f);
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_TRUE(particles->IsPlaying());
    // Two frames of 0.25 s counted from a rewound clip give y = 0.5.
    harness.Step(2, 0.25f);
    EXPECT_NEAR(Y(), 0.5f, 1e-4f);
}

} // namespace
