// The tutorial finger: its swipe in each direction, one cycle's timing (fade in, trail,
// move, fade out, pause), the type None, an empty sprite list, stopping for good and
// resuming with the last type.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/tweens/TweenManager.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "puzzle/TutorialFinger.h"

namespace {

using Engine::Vector3;

constexpr float FRAME = 1.0f / 60.0f;
// Three different coordinates away from the origin, so that swapped axes or a position never set
// would show.
const Vector3 kCenter(100.0f, 200.0f, 5.0f);

// Steps the tweens once per frame, as the game root does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

// Rounds to the nearest frame, so 0.35 s gives 21 frames even when the float quotient comes out
// just below 21.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

class TutorialFingerTest : public ::testing::Test {
protected:
    TutorialFingerTest() {
        TutorialFinger::RegisterTemplate();
        Engine::GameObject::Create("Tweens")->AddComponent<TweenDriver>();
        parent = Engine::GameObject::Create("Gameplay")->GetTransform();
    }

    // A finger from the template with a linear 0.5 s move and a 1 s pause.
    TutorialFinger* MakeFinger() {
        TutorialFinger* finger = TutorialFinger::Create(parent);
        finger->swipeDistance = 400.0f;
        finger->swipeDuration = 0.5f;
        finger->delayBeforeSwipe = 1.0f;
        // With a linear curve half the time of the move is half its distance, so positions on the
        // way can be worked out.
        finger->swipeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        sprite = finger->fingerSprites.at(0).Get();
        // Read before StartTutorial, while no fade has changed the colour yet, so this is the
        // opacity a fade-in has to return to.
        startAlpha = sprite->GetColor().a;
        finger->SetCenterPosition(kCenter);
        return finger;
    }

    static bool TrailOn(TutorialFinger* finger) { return finger->trailRenderer->GetGameObject()->ActiveSelf(); }
    static bool FingerOn(TutorialFinger* finger) { return finger->fingerObject->ActiveSelf(); }
    static Vector3 At(TutorialFinger* finger) { return finger->GetTransform()->Position(); }

    Engine::Harness harness;
    Engine::Transform* parent = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
    float startAlpha = 0.0f;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.z, b.z, 0.01f);
}

TEST_F(TutorialFingerTest, StartTutorial_SwipesAcrossTheCentreInTheTypesDirection) {
    // Half the swipe distance of 400, scaled by the diagonal: (150, 126, 0), about 196 long where
    // a straight swipe has 200.
    const Vector3 d = Vector3(0.75f, 0.63f, 0.0f) * 200.0f;
    struct Case { TutorialType type; bool positive; Vector3 start; Vector3 target; };
    // A false flag turns LeftToRight and Diagonal round, while RightToLeft runs the same way with
    // either value.
    const Case cases[] = {
        {TutorialType::LeftToRight, true, kCenter - Vector3(200, 0, 0), kCenter + Vector3(200, 0, 0)},
        {TutorialType::LeftToRight, false, kCenter + Vector3(200, 0, 0), kCenter - Vector3(200, 0, 0)},
        {TutorialType::RightToLeft, true, kCenter + Vector3(200, 0, 0), kCenter - Vector3(200, 0, 0)},
        {TutorialType::RightToLeft, false, kCenter + Vector3(200, 0, 0), kCenter - Vector3(200, 0, 0)},
        {TutorialType::DownToUp, false, kCenter - Vector3(0, 200, 0), kCenter + Vector3(0, 200, 0)},
        {TutorialType::UpToDown, false, kCenter + Vector3(0, 200, 0), kCenter - Vector3(0, 200, 0)},
        // The diagonal is used as it stands, shorter than a unit vector.
        {TutorialType::Diagonal, true, kCenter - d, kCenter + d},
        {TutorialType::Diagonal, false, kCenter + d, kCenter - d},
    };
    for (const Case& c : cases) {
        // A failure inside ExpectNear is reported at the helper's own lines, so this trace is what
        // tells which row it belongs to.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << (c.positive ? " positive" : " reversed"));
        TutorialFinger* finger = MakeFinger();
        finger->SetIsPositiveDirection(c.positive);
        finger->StartTutorial(c.type);
        ExpectNear(At(finger), c.start);
        // 68 frames, two past the end of the move at 1.1 s. The finger then stays at the target
        // until the next swipe at 2.6 s.
        harness.Step(Frames(0.6f + 0.5f) + 2, FRAME);
        ExpectNear(At(finger), c.target);
        Engine::Object::Destroy(finger->GetGameObject());
        harness.Step(1, FRAME);
    }
}

TEST_F(TutorialFingerTest, OneCycle_FadesInMovesWithTheTrailFadesOutAndPauses) {
    sprite = nullptr;
    TutorialFinger* finger = MakeFinger();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(FingerOn(finger)) << "a centred finger is hidden";
    finger->StartTutorial(TutorialType::LeftToRight);
    const Vector3 start = At(finger);
    EXPECT_TRUE(FingerOn(finger));
    EXPECT_FALSE(TrailOn(finger));
    harness.Step(Frames(0.3f), FRAME);
    EXPECT_FALSE(TrailOn(finger));
    EXPECT_GT(sprite->GetColor().a, 0.0f);
    harness.Step(Frames(0.2f), FRAME);  // 0.5 s
    EXPECT_TRUE(TrailOn(finger)) << "the trail comes on at 0.4 s";
    // Gives the next check its meaning: with a starting opacity of 1, a fade up to full would pass
    // as well.
    EXPECT_LT(startAlpha, 1.0f) << "the template's finger is slightly see-through";
    EXPECT_NEAR(sprite->GetColor().a, startAlpha, 0.02f) << "faded in to the opacity it woke with";
    ExpectNear(At(finger), start);
    harness.Step(Frames(0.35f), FRAME);  // 0.85 s: halfway through the move
    // 0.25 s of the 0.5 s move have passed, so the finger is at the centre. It covers 800 units a
    // second, about 13 a frame, and the tolerance of 20 allows for one frame of drift.
    EXPECT_NEAR(At(finger).x, kCenter.x, 20.0f);
    harness.Step(Frames(0.35f), FRAME);  // 1.2 s: moved, fading out
    EXPECT_NEAR(At(finger).x, kCenter.x + 200.0f, 0.01f);
    EXPECT_TRUE(TrailOn(finger));
    harness.Step(Frames(0.15f), FRAME);  // 1.35 s
    EXPECT_FALSE(TrailOn(finger)) << "the trail goes 0.2 s after the move";
    EXPECT_TRUE(FingerOn(finger));
    EXPECT_FALSE(finger->IsDelay());
    harness.Step(Frames(0.3f), FRAME);  // 1.65 s: faded out, pausing
    EXPECT_TRUE(finger->IsDelay());
    EXPECT_FALSE(FingerOn(finger));
    EXPECT_NEAR(sprite->GetColor().a, 0.0f, 1e-4f);
    // One cycle: 0.4 + 0.2 + 0.5 + 0.5 + 1.0 = 2.6 s; then the next swipe starts over.
    harness.Step(Frames(0.9f), FRAME);  // 2.55 s
    EXPECT_TRUE(finger->IsDelay());
    harness.Step(Frames(0.1f), FRAME);  // 2.65 s
    EXPECT_FALSE(finger->IsDelay());
    EXPECT_TRUE(FingerOn(finger));
    ExpectNear(At(finger), start);
}

TEST_F(TutorialFingerTest, StartTutorial_NoneStopsTheSwipeAndShowsNothing) {
    TutorialFinger* finger = MakeFinger();
    finger->StartTutorial(TutorialType::None);
    // Four seconds are longer than a whole cycle of 2.6 s, so a swipe that had started would be
    // noticed.
    harness.Step(Frames(4.0f), FRAME);
    EXPECT_FALSE(FingerOn(finger));
    ExpectNear(At(finger), kCenter);
    finger->StartTutorial(TutorialType::UpToDown);
    // This is 0.2 s into the move, 40 percent of the way: y has come down from 400 to about 240.
    // None then leaves the finger there and does not send it back to the start or the centre.
    harness.Step(Frames(0.8f), FRAME);
    const Vector3 stopped = At(finger);
    finger->StartTutorial(TutorialType::None);
    harness.Step(Frames(4.0f), FRAME);
    ExpectNear(At(finger), stopped);
    EXPECT_FALSE(finger->IsDelay());
    EXPECT_EQ(finger->CurrentType(), TutorialType::None);
}

TEST_F(TutorialFingerTest, WithoutSprites_TheFingerSwipesOnce) {
    TutorialFinger* finger = MakeFinger();
    finger->fingerSprites.clear();
    finger->StartTutorial(TutorialType::DownToUp);
    // With no sprite there is no fade whose end could start the pause, so the cycle does not
    // repeat. A repeating finger would be 0.8 s into its third cycle here, short of the target.
    harness.Step(Frames(6.0f), FRAME);
    EXPECT_FALSE(finger->IsDelay());
    ExpectNear(At(finger), kCenter + Vector3(0, 200, 0));
}

// A stop during the fade-out after a move ends that fade too: its end would otherwise start
// the pause and the next swipe of a finger that was told to stop.
TEST_F(TutorialFingerTest, StopTutorial_DuringTheFadeOutStaysStoppedUntilResumed) {
    TutorialFinger* finger = MakeFinger();
    // This wait applies to ResumeTutorial, not to StartTutorial: 1.3 s after the start below the
    // move is already over, which a wait of 1.5 s would rule out.
    finger->delayBeforeShow = 1.5f;
    finger->StartTutorial(TutorialType::RightToLeft);
    harness.Step(Frames(1.3f), FRAME);  // moved, fading out
    ASSERT_FALSE(finger->IsDelay());
    finger->StopTutorial(false);
    harness.Step(Frames(5.0f), FRAME);
    EXPECT_FALSE(finger->IsDelay());
    EXPECT_NEAR(sprite->GetColor().a, 0.0f, 1e-4f);
    ExpectNear(At(finger), kCenter - Vector3(200, 0, 0));  // no new swipe started

    finger->StartTutorial(TutorialType::LeftToRight);
    // The stop keeps the type for the resume, which has to bring back this latest LeftToRight and
    // not the earlier RightToLeft.
    finger->StopTutorial(false);
    finger->ResumeTutorial();
    // Counted from the resume, 1.4 s is still inside the wait of 1.5 s. At 1.6 s the swipe is 0.1
    // s old and the finger stands at its start, as the move begins 0.6 s in.
    harness.Step(Frames(1.4f), FRAME);
    EXPECT_TRUE(finger->IsShowDelay());
    harness.Step(Frames(0.2f), FRAME);
    EXPECT_FALSE(finger->IsShowDelay());
    EXPECT_EQ(finger->CurrentType(), TutorialType::LeftToRight) << "resumes with the last type";
    ExpectNear(At(finger), kCenter - Vector3(200, 0, 0));
    EXPECT_TRUE(FingerOn(finger));
    // Now the swipe is 1.3 s old: the move ended at 1.1 s and the pause has not begun.
    harness.Step(Frames(1.2f), FRAME);
    ExpectNear(At(finger), kCenter + Vector3(200, 0, 0));
}

TEST_F(TutorialFingerTest, StopTutorial_DestroysTheFingerWhenAsked) {
    TutorialFinger* finger = MakeFinger();
    // The raw pointer must not be used once the finger is destroyed; the Ref can still be asked
    // and then tests false.
    Engine::Ref<TutorialFinger> handle(finger);
    finger->StartTutorial(TutorialType::LeftToRight);
    harness.Step(3, FRAME);
    finger->StopTutorial(true);
    harness.Step(Frames(3.0f), FRAME);
    EXPECT_FALSE(handle);
}

} // namespace
