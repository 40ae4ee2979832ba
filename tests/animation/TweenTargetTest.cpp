// Target components and the transform extension: one target component per object and kind,
// added on first use (stopping included), transform values through Euler degrees, and tweens
// stopped as soon as the component is destroyed.
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Sequence.h"
#include "engine/testing/LogCapture.h"

namespace {

using TweenTest::ProbeTween;

// Runs probe tweens on engine objects, either through the static transform extension or directly
// on a target component, and reads the probes' counters to see who was started and stopped. The
// fixture owns the engine: Frame steps it and then the tween manager, while harness.Step alone
// moves the engine and leaves the manager still. Tests about destruction depend on that
// difference.
class TweenTargetTest : public TweenTest::TweenFixture {};

TEST_F(TweenTargetTest, Extension_AddsOneTransformTargetAndReusesIt) {
    auto* object = Engine::GameObject::Create("button");
    Engine::Transform* transform = object->GetTransform();
    Tween::TransformTargetExtension::RunTween(transform, std::make_shared<ProbeTween>(1.0f));
    Tween::TransformTargetExtension::RunTween(transform, std::make_shared<ProbeTween>(1.0f));
    EXPECT_EQ(object->GetComponents<Tween::TransformTarget>().size(), 1u);
    EXPECT_EQ(Tween::TransformTargetExtension::GetTweenTarget(transform)->Target(), transform);
}

TEST_F(TweenTargetTest, ExtensionStopOnFreshObject_AddsTargetAndStopsNothing) {
    auto* object = Engine::GameObject::Create("idle");
    // No tween was run on this object, so tag 69 matches nothing, and the component found below
    // can only come from the stop call itself.
    Tween::TransformTargetExtension::StopTween(object->GetTransform(), 69);
    EXPECT_NE(object->GetComponent<Tween::TransformTarget>(), nullptr);
}

TEST_F(TweenTargetTest, ExtensionAndOtherTargetKind_AreSeparateTargets) {
    auto* colored = MakeTarget("both");
    auto viaTransform = std::make_shared<ProbeTween>(1.0f);
    auto viaColor = std::make_shared<ProbeTween>(1.0f);
    // The object already carries a ColorTarget, which is a TweenTarget too. The extension has to
    // look for TransformTarget exactly; if it settled for the other component, the stop below
    // would take both probes.
    Tween::TransformTargetExtension::RunTween(colored->GetTransform(), viaTransform);
    colored->RunTween(viaColor);
    Tween::TransformTargetExtension::StopAllTweens(colored->GetTransform());
    EXPECT_EQ(viaTransform->stops, 1);
    EXPECT_EQ(viaColor->stops, 0);
}

TEST_F(TweenTargetTest, DestroyingObject_StopsRunningSequenceBeforeNextManagerStep) {
    auto* target = MakeTarget();
    auto child = std::make_shared<ProbeTween>(2.0f);
    auto sequence = std::make_shared<Tween::Sequence>(child);
    target->RunTween(sequence);
    // One frame gets the sequence going, and 0.1 of the child's 2 seconds leaves it far from its
    // end, so the one stop counted later is not a normal finish.
    Frame(0.1f);
    Engine::Object::Destroy(target->GetGameObject());
    // Steps the engine without the manager: the stop has to come from the destruction of the
    // component, not from the manager noticing a dead target on its next update.
    harness.Step(1, 0.1f);
    EXPECT_EQ(child->stops, 1);
    EXPECT_EQ(sequence->Target(), nullptr);
}

TEST_F(TweenTargetTest, Visible_ReadsOwnFlagEvenUnderInactiveParent) {
    auto* parent = Engine::GameObject::Create("parent");
    auto* target = MakeTarget("child");
    target->GetTransform()->SetParent(parent->GetTransform());
    parent->SetActive(false);
    EXPECT_TRUE(target->Visible());
    target->SetVisible(false);
    EXPECT_FALSE(target->GetGameObject()->ActiveSelf());
}

TEST_F(TweenTargetTest, Rotation_ReadsAndWritesEulerDegreesInWorldAndLocalSpace) {
    auto* parent = Engine::GameObject::Create("parent");
    parent->GetTransform()->SetLocalEulerAngles(Engine::Vector3(0, 0, 30));
    auto* target = MakeTarget("child");
    // Passing false keeps the local values, so the child starts without rotation relative to its
    // parent, and world z is the parent's 30 plus whatever is set locally: 30 + 15 = 45.
    target->GetTransform()->SetParent(parent->GetTransform(), false);
    target->SetLocalRotation(Engine::Vector3(0, 0, 15));
    EXPECT_NEAR(target->LocalRotation().z, 15.0f, 1e-3f);
    EXPECT_NEAR(target->Rotation().z, 45.0f, 1e-3f);
    // Angles read back within 0 to 360: world -10 comes back as 350, and the local angle is 350 -
    // 30 = 320.
    target->SetRotation(Engine::Vector3(0, 0, -10));
    EXPECT_NEAR(target->Rotation().z, 350.0f, 1e-3f);
    EXPECT_NEAR(target->LocalRotation().z, 320.0f, 1e-3f);
}

TEST_F(TweenTargetTest, TransformTargetDimensions_WarnAndReadZero) {
    auto* target = Engine::GameObject::Create("sprite")->AddComponent<Tween::TransformTarget>();
    Engine::LogCapture log;
    EXPECT_EQ(target->Dimensions(), Engine::Vector2(0, 0));
    target->SetDimensions(Engine::Vector2(5, 5));
    // One warning is from the read and one from the write, so neither call is silent.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains("Dimensions is not supported by unspecified TweenTarget component on game object sprite"));
    EXPECT_EQ(target->Color(), Engine::Color::White());
}

} // namespace
