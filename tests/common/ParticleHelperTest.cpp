// The one-shot effect helper (kept while its system has not fired, removed once a fired
// system is empty or when there is no system, after its delay) and the effect controls over
// an object's particle systems.
#include <gtest/gtest.h>

#include "common/extensions/SceneObjectAnimationExtension.h"
#include "common/particles/ParticleHelper.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Steps a simulated engine through fixed slices of time and checks what becomes of an object once
// its particles are done. AddBurst builds the same short effect wherever a test needs one: both
// particles come at time 0 and are dead at 0.3 s, and the step counts are to be read against that.
// Objects that may be destroyed are held through Engine::Ref, which turns false once its target is
// gone, so a test can ask without touching a dead pointer.
class ParticleHelperTest : public ::testing::Test {
protected:
    Engine::Harness harness;

    // A one-shot system: two particles at the start of its cycle, living 0.3 s.
    static Engine::ParticleSystem* AddBurst(Engine::GameObject& go, bool playOnAwake) {
        auto* system = go.AddComponent<Engine::ParticleSystem>();
        system->SetUseAutoRandomSeed(false);
        Engine::MainModule& main = system->Main();
        main.playOnAwake = playOnAwake;
        main.loop = false;
        main.duration = 0.1f;
        main.startLifetime = 0.3f;
        main.startSpeed = 0.0f;
        system->Emission().rateOverTime = 0.0f;
        system->Emission().bursts = {Engine::Burst(0.0f, 2.0f)};
        // The system was enabled with the default play-on-awake before the settings above.
        if (!playOnAwake) system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        return system;
    }
};

TEST_F(ParticleHelperTest, SystemThatNeverEmits_KeepsTheObject) {
    auto* go = Engine::GameObject::Create("idle");
    AddBurst(*go, false);
    Engine::Ref<ParticleHelper> helper(go->AddComponent<ParticleHelper>());
    // 120 steps of 0.1 s make 12 s, far past the 0.3 s a burst would live, so time alone must not
    // remove the helper.
    harness.Step(120, 0.1f);
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->WasFired());
    EXPECT_NE(helper->System(), nullptr);
}

TEST_F(ParticleHelperTest, NoSystem_DestroysOnceTheDelayRanOut) {
    Engine::Ref<Engine::GameObject> go(Engine::GameObject::Create("empty"));
    auto* helper = go->AddComponent<ParticleHelper>();
    helper->SetDestroyDelay(0.5f);
    int calls = 0;
    // The counter is captured by reference and so has to outlive the helper. A final count of
    // exactly 1 also rules out a second call in the frames after the destruction.
    helper->SetOnDestroy([&calls] { ++calls; });
    // 0.3 s have passed here, short of the 0.5 s delay; the ten steps below bring the total to 1.3
    // s.
    harness.Step(3, 0.1f);
    EXPECT_TRUE(go);
    harness.Step(10, 0.1f);
    EXPECT_FALSE(go);
    EXPECT_EQ(calls, 1);
}

TEST_F(ParticleHelperTest, FiredSystem_DestroysTheObjectOnceItsParticlesDied) {
    Engine::Ref<Engine::GameObject> go(Engine::GameObject::Create("burst"));
    AddBurst(*go, true);
    Engine::Ref<ParticleHelper> helper(go->AddComponent<ParticleHelper>());
    int calls = 0;
    helper->SetOnDestroy([&calls] { ++calls; });
    // At 0.1 s the particles are still within their life, so the object must exist while the
    // helper already reports the shot. The 20 steps below reach 1.1 s, with the delay left at its
    // default.
    harness.Step(2, 0.05f);
    ASSERT_TRUE(go);
    EXPECT_TRUE(helper->WasFired());
    harness.Step(20, 0.05f);
    EXPECT_FALSE(go);
    EXPECT_EQ(calls, 1);
}

TEST_F(ParticleHelperTest, EffectControls_PlayStopAndResetTheActiveSystemsUnderAnObject) {
    auto* root = Engine::GameObject::Create("fx");
    auto* child = Engine::GameObject::Create("child");
    child->GetTransform()->SetParent(root->GetTransform());
    auto* inactive = Engine::GameObject::Create("off");
    inactive->GetTransform()->SetParent(root->GetTransform());
    Engine::ParticleSystem* own = AddBurst(*root, false);
    Engine::ParticleSystem* nested = AddBurst(*child, false);
    Engine::ParticleSystem* hidden = AddBurst(*inactive, false);
    inactive->SetActive(false);

    SceneObjectAnimationExtension::PlayFX(root);
    harness.Step(1, 0.05f);
    EXPECT_GT(own->ParticleCount(), 0);
    EXPECT_GT(nested->ParticleCount(), 0);
    EXPECT_TRUE(hidden->IsStopped());

    // No step follows, so the clearing has to take effect within the call itself.
    SceneObjectAnimationExtension::StopFX(root, true);
    EXPECT_EQ(own->ParticleCount(), 0);
    EXPECT_EQ(nested->ParticleCount(), 0);
    EXPECT_TRUE(own->IsStopped());

    SceneObjectAnimationExtension::ResetFX(root);
    EXPECT_TRUE(nested->IsPlaying());
    harness.Step(1, 0.05f);
    EXPECT_GT(nested->ParticleCount(), 0);

    // A null object must be accepted: the test passes if this call simply returns.
    SceneObjectAnimationExtension::StopFX(nullptr, true);
}

} // namespace
