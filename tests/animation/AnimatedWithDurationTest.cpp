// The animated-with-duration family over real engine frames: each kind jumps to its start
// and eases to where it woke (in) or to its end (out) and calls back; the begin-state hold;
// children played along; the controller's completion timed by the game scheduler, also
// before its Start and once the scheduler is gone; and the screen base.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/ScaleActions.h"
#include "animation/animated/AnimatedObjectsController.h"
#include "animation/animated/AnimatedWithDurationScreen.h"
#include "animation/animated/FadingAnimatedWithDuration.h"
#include "animation/animated/MovingAnimatedWithDuration.h"
#include "animation/animated/ScalingAnimatedWithDuration.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/TweenExceptions.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "framework/time/GameScheduler.h"

namespace {

// Seconds per test frame. A tween shows progress 0 on its first frame, so a run of 0.3 s needs
// four frames, and the tests add at least one to spare for float rounding.
constexpr float FRAME = 0.1f;

// Steps the tween manager in Update, as the game's root component does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    // Without this component in the scene no tween would advance, however many frames the harness
    // steps.
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

// With this curve the eased value equals the elapsed fraction, so expected positions can be worked
// out by plain interpolation. Each call makes a new curve, so parts never share one.
std::shared_ptr<Engine::AnimationCurve> Linear() {
    return std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
}

// Counts the calls of one completion callback.
struct Callback {
    int calls = 0;
    // The returned function points at this object, so the Callback must outlive every frame in
    // which it may still be called.
    std::function<void()> Fn() {
        return [this] { ++calls; };
    }
};

// Base of all tests here: a running engine with a tween driver and a scheduler, plus helpers that
// build parts as a loaded scene would. The harness is a member, so it is up before the constructor
// body creates the first object.
class AnimatedWithDurationTest : public ::testing::Test {
protected:
    AnimatedWithDurationTest() {
        Engine::GameObject::Create("TweenDriver")->AddComponent<TweenDriver>();
        // The scheduler exists before any test frame, as it does in the game.
        Scheduler::Instance();
        // Uses up one frame, so each test begins with the driver and the scheduler already
        // running.
        harness.Step(1, FRAME);
    }

    void Frames(int count) { harness.Step(count, FRAME); }

    // Adds T to a new object while it is inactive, lets `setUp` fill the editor fields, and
    // wakes it, as a scene or template builder would.
    template <class T>
    T* Make(const std::string& name, const std::function<void(T&)>& setUp = {}, Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // False keeps the local values as they are instead of preserving the world position.
        if (parent) object->GetTransform()->SetParent(parent, false);
        // Must come before AddComponent: on an active object the component would wake at once,
        // before its curves and fields are set.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        component->inCurve = Linear();
        component->outCurve = Linear();
        // Runs after the default curves are set, so a test can replace or remove them here.
        if (setUp) setUp(*component);
        // The part wakes here and remembers its current value as the one that AnimateIn returns
        // to.
        object->SetActive(true);
        return component;
    }

    // The in run changes only y (-500 to 20) and the out run only x (10 to 600), so a wrong end
    // point is easy to tell. `extra` runs last, while the object is still inactive.
    MovingAnimatedWithDuration* MakeMover(const std::string& name, Engine::Transform* parent = nullptr,
                                          const std::function<void(MovingAnimatedWithDuration&)>& extra = {}) {
        return Make<MovingAnimatedWithDuration>(
            name,
            [&](MovingAnimatedWithDuration& mover) {
                mover.GetTransform()->SetLocalPosition(Engine::Vector3(10.0f, 20.0f, 0.0f));
                mover.movingInStartPosition = Engine::Vector3(10.0f, -500.0f, 0.0f);
                mover.movingOutEndPosition = Engine::Vector3(600.0f, 20.0f, 0.0f);
                if (extra) extra(mover);
            },
            parent);
    }

    Engine::Harness harness;
};

// ---------------------------------------------------------------------------------------
// The three kinds
// ---------------------------------------------------------------------------------------

using State = std::array<float, 4>;

// One kind: how to make it with its start (S), woken (D) and end (E) values, and how to
// read the element's state, which is `initial` until something animates it.
struct KindCase {
    // Also becomes the suffix of the test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<BaseAnimatedWithDuration*(AnimatedWithDurationTest&)> make;
    std::function<State(BaseAnimatedWithDuration*)> read;
    // Differs from `woken` only for fading, where the object has alpha 0.5 but AnimateIn ends at
    // alpha 1.
    State initial;
    State start;
    State woken;
    State end;
};

// GoogleTest finds this by its name and uses it to print the parameter; otherwise it would dump
// the struct's raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.name; }

// Vectors are padded with 0, so the fourth component always matches and one comparison serves all
// the kinds.
State Of(const Engine::Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
State Of(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The tolerance is absolute. It leaves room for float rounding even at positions around 500, where
// neighbouring floats are about 0.00003 apart.
void ExpectState(const State& actual, const State& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " component " << i;
}

// Runs each TEST_P body once per kind. Make is made public again because the lambdas in Kinds are
// not members and could not call a protected method.
class AnimatedKindTest : public AnimatedWithDurationTest, public ::testing::WithParamInterface<KindCase> {
public:
    using AnimatedWithDurationTest::Make;
};

// Evaluated when the tests are registered, before any harness exists, so the cases hold only
// functions and plain numbers; engine objects are made later, inside `make`.
const std::vector<KindCase>& Kinds() {
    static const std::vector<KindCase> kinds = {
        {"Fading",
         [](AnimatedWithDurationTest& test) -> BaseAnimatedWithDuration* {
             // Valid because `make` is only called from AnimatedKindTest bodies, which pass
             // themselves.
             auto& self = static_cast<AnimatedKindTest&>(test);
             return self.Make<FadingAnimatedWithDuration>("label", [](FadingAnimatedWithDuration& fading) {
                 // Added before the part wakes, because the fading part looks for its target then;
                 // the test without a target shows the error logged at wake.
                 auto* target = fading.GetGameObject()->AddComponent<TweenTest::ColorTarget>();
                 // The woken colour is taken with alpha 1.
                 target->color = Engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
                 fading.startInColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
                 fading.endOutColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
             });
         },
         [](BaseAnimatedWithDuration* part) { return Of(part->GetGameObject()->GetComponent<TweenTest::ColorTarget>()->color); },
         {0.2f, 0.4f, 0.6f, 0.5f},
         {1.0f, 1.0f, 1.0f, 0.0f},
         {0.2f, 0.4f, 0.6f, 1.0f},
         {0.0f, 0.0f, 0.0f, 0.0f}},
        {"Scaling",
         [](AnimatedWithDurationTest& test) -> BaseAnimatedWithDuration* {
             auto& self = static_cast<AnimatedKindTest&>(test);
             return self.Make<ScalingAnimatedWithDuration>("button", [](ScalingAnimatedWithDuration& scaling) {
                 scaling.GetTransform()->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 1.0f));
                 scaling.scaleInStartValue = Engine::Vector3(0.0f, 0.0f, 0.0f);
                 // Three different values, so mixed-up axes would fail the comparison.
                 scaling.scaleOutEndValue = Engine::Vector3(3.0f, 4.0f, 5.0f);
             });
         },
         [](BaseAnimatedWithDuration* part) { return Of(part->GetTransform()->LocalScale()); },
         {2.0f, 2.0f, 1.0f, 0.0f},
         {0.0f, 0.0f, 0.0f, 0.0f},
         {2.0f, 2.0f, 1.0f, 0.0f},
         {3.0f, 4.0f, 5.0f, 0.0f}},
        {"Moving",
         [](AnimatedWithDurationTest& test) -> BaseAnimatedWithDuration* {
             auto& self = static_cast<AnimatedKindTest&>(test);
             return self.Make<MovingAnimatedWithDuration>("panel", [](MovingAnimatedWithDuration& moving) {
                 moving.GetTransform()->SetLocalPosition(Engine::Vector3(10.0f, 20.0f, 0.0f));
                 moving.movingInStartPosition = Engine::Vector3(10.0f, -500.0f, 0.0f);
                 // Unlike in MakeMover, z changes too, so all three axes are covered on the way
                 // out.
                 moving.movingOutEndPosition = Engine::Vector3(600.0f, 20.0f, 3.0f);
             });
         },
         [](BaseAnimatedWithDuration* part) { return Of(part->GetTransform()->LocalPosition()); },
         {10.0f, 20.0f, 0.0f, 0.0f},
         {10.0f, -500.0f, 0.0f, 0.0f},
         {10.0f, 20.0f, 0.0f, 0.0f},
         {600.0f, 20.0f, 3.0f, 0.0f}},
    };
    return kinds;
}

TEST_P(AnimatedKindTest, AnimateIn_JumpsToStartEasesToWokenValueAndCallsBackOnceAtTheEnd) {
    const KindCase& kind = GetParam();
    BaseAnimatedWithDuration* part = kind.make(*this);
    ExpectState(kind.read(part), kind.initial, "after wake");
    Callback done;

    part->AnimateIn(0.5f, done.Fn());
    // No frame has run yet: the jump to the start value happens inside the AnimateIn call.
    ExpectState(kind.read(part), kind.start, "at once");
    // The first frame shows progress 0, then five frames of 0.1 s reach the end.
    Frames(3);
    State halfway;
    // Three frames count as 0.2 s of 0.5 s, a fraction of 0.4. For the moving kind y is -500 + 520
    // * 0.4 = -292; for fading, alpha is 0.4.
    for (int i = 0; i < 4; ++i) halfway[i] = kind.start[i] + (kind.woken[i] - kind.start[i]) * 0.4f;
    ExpectState(kind.read(part), halfway, "after two counted frames");
    EXPECT_EQ(done.calls, 0);
    // One frame to spare: five float steps of 0.1 may add up to a hair below 0.5.
    Frames(4);
    ExpectState(kind.read(part), kind.woken, "at the end");
    EXPECT_EQ(done.calls, 1);
    // Further frames show that the finished run does not call back again.
    Frames(5);
    EXPECT_EQ(done.calls, 1);
}

// Unlike AnimateIn there is no start value to jump to, so fading leaves from alpha 0.5, the
// object's own value, and not from the woken 1.
TEST_P(AnimatedKindTest, AnimateOut_EasesFromWhereItIsToTheEndValue) {
    const KindCase& kind = GetParam();
    BaseAnimatedWithDuration* part = kind.make(*this);
    Callback done;

    part->AnimateOut(0.3f, done.Fn());
    ExpectState(kind.read(part), kind.initial, "no jump");
    Frames(5);
    ExpectState(kind.read(part), kind.end, "at the end");
    EXPECT_EQ(done.calls, 1);
}

TEST_P(AnimatedKindTest, BeginStateHold_KeepsStartAgainstOtherTweensUntilAnimateIn) {
    const KindCase& kind = GetParam();
    BaseAnimatedWithDuration* part = kind.make(*this);
    // No AnimateIn has run yet: this call alone puts the part at its start value and keeps it
    // there.
    part->SetBeginStateImmediate(true);
    // Something else keeps scaling the object (and a fade target keeps its own colour).
    Tween::TransformTargetExtension::RunTween(part->GetTransform(), std::make_shared<Tween::ScaleTo>(7.0f, 7.0f, 7.0f, 1.0f));
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // Checked after each frame, so a single frame in which the other tween shows through would
        // fail.
        ExpectState(kind.read(part), kind.start, "held frame " + std::to_string(i));
    }
    // The hold has to end here, or it would pin the part to its start value during its own run.
    // The flag is down as soon as the call returns, with no frame needed.
    part->AnimateIn(0.2f, nullptr);
    EXPECT_FALSE(part->IsNeedHardBeginState());
}

TEST_P(AnimatedKindTest, MissingCurve_AnimateInThrowsTheCurveArgumentError) {
    const KindCase& kind = GetParam();
    BaseAnimatedWithDuration* part = kind.make(*this);
    // Removed after waking, so the missing curve is met by AnimateIn itself.
    part->inCurve.reset();
    try {
        part->AnimateIn(0.5f, nullptr);
        FAIL() << "AnimateIn without a curve must throw";
    } catch (const Tween::ArgumentNullException& error) {
        // The name shows that the curve was refused and not some other null argument. An exception
        // of another type passes the catch and fails the test.
        EXPECT_EQ(error.ParamName(), "curve");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimatedKindTest, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Starting the out run does not cancel the in run: both go on over the same frames, both report
// completion, and the out run decides the final place.
TEST_F(AnimatedWithDurationTest, Moving_OutRightAfterInRunsBothEndsAtEndPointAndCallsBothBack) {
    MovingAnimatedWithDuration* mover = MakeMover("panel");
    Callback in, out;
    mover->AnimateIn(0.3f, in.Fn());
    mover->AnimateOut(0.3f, out.Fn());
    Frames(6);
    EXPECT_EQ(mover->GetTransform()->LocalPosition(), mover->movingOutEndPosition);
    EXPECT_EQ(in.calls, 1);
    EXPECT_EQ(out.calls, 1);
}

// No frame is stepped, so both jumps must happen inside the calls. ForceAnimateIn goes to the
// remembered position, not to movingInStartPosition.
TEST_F(AnimatedWithDurationTest, Moving_ForceOperationsJumpToWokenAndEndPoints) {
    MovingAnimatedWithDuration* mover = MakeMover("panel");
    mover->ForceAnimateOut();
    EXPECT_EQ(mover->GetTransform()->LocalPosition(), mover->movingOutEndPosition);
    mover->ForceAnimateIn();
    EXPECT_EQ(mover->GetTransform()->LocalPosition(), Engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(AnimatedWithDurationTest, Fading_WithoutTweenTarget_LogsAtWakeAndThrowsOnAnimate) {
    // Must be listening before the part is made, since the error is logged while it wakes.
    Engine::LogCapture log;
    auto* fading = Make<FadingAnimatedWithDuration>("bare");
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    // At wake the engine logs the exception, but here it reaches the caller. The curves are set by
    // Make, so the missing target is the only cause.
    EXPECT_THROW(fading->AnimateIn(0.5f, nullptr), Engine::NullReferenceException);
    EXPECT_THROW(fading->SetBeginStateImmediate(true), Engine::NullReferenceException);
}

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------

TEST_F(AnimatedWithDurationTest, Children_PlayedWithParentsDurationWithoutCallbackAndInactiveLeftOut) {
    // The movers first wake under this separate root and are then hung below the parent, two
    // levels down, so the search has to go deeper than direct children.
    Engine::GameObject* root = Engine::GameObject::Create("root");
    MovingAnimatedWithDuration* child = MakeMover("child", root->GetTransform());
    MovingAnimatedWithDuration* hidden = MakeMover("hidden", root->GetTransform());
    // Switched off by its own flag, so waking the parent does not bring it back.
    hidden->GetGameObject()->SetActive(false);
    Callback done;
    MovingAnimatedWithDuration* parent = MakeMover("parent", nullptr, [&](MovingAnimatedWithDuration& p) {
        p.isNeedToAnimateChildren = true;
        root->GetTransform()->SetParent(p.GetTransform(), false);
    });
    // The inactive mover is left out, and the parent does not count itself.
    EXPECT_EQ(parent->AnimatedChildrenCount(), 1u);

    parent->AnimateIn(0.2f, done.Fn());
    // The child jumps to its start within the parent's call, without waiting for a frame.
    EXPECT_EQ(child->GetTransform()->LocalPosition(), child->movingInStartPosition);
    Frames(4);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Engine::Vector3(10.0f, 20.0f, 0.0f));
    // Would be 2 if the callback were passed on to the child as well.
    EXPECT_EQ(done.calls, 1);
}

TEST_F(AnimatedWithDurationTest, Children_DestroyedChildIsSkipped) {
    MovingAnimatedWithDuration* parent = MakeMover("parent", nullptr, [&](MovingAnimatedWithDuration& p) {
        p.isNeedToAnimateChildren = true;
        Engine::GameObject* child = Engine::GameObject::Create("child");
        child->GetTransform()->SetParent(p.GetTransform(), false);
        child->AddComponent<ScalingAnimatedWithDuration>();
    });
    // Shows that the child was collected first; otherwise the calls below would prove nothing
    // about skipping it.
    ASSERT_EQ(parent->AnimatedChildrenCount(), 1u);
    Engine::Object::Destroy(parent->GetTransform()->GetChild(0)->GetGameObject());
    // Destroy takes effect at the end of the frame, so one frame must pass before the child is
    // really gone.
    Frames(1);
    EXPECT_NO_THROW(parent->AnimateIn(0.2f, nullptr));
    EXPECT_NO_THROW(parent->AnimateOut(0.2f, nullptr));
}

// ---------------------------------------------------------------------------------------
// AnimatedObjectsController
// ---------------------------------------------------------------------------------------

class ControllerTest : public AnimatedWithDurationTest {
protected:
    ControllerTest() {
        controllerObject = Engine::GameObject::Create("screen");
        common = MakeMover("common", controllerObject->GetTransform());
        special = MakeMover("special", controllerObject->GetTransform());
        // Added to an active object, so it wakes before the fields below are filled. Its Start
        // comes with the next frame and already sees them.
        controller = controllerObject->AddComponent<AnimatedObjectsController>();
        controller->animationTime = 0.5f;
        controller->animatedObjects = {common};
        // The special part takes 0.8 s against the common 0.5 s, so the tests can tell which of
        // the two the completion waits for.
        controller->specialAnimatedObjectInfos = {{special, 0.8f}};
    }

    // The number of callbacks seen after each of `frames` frames.
    std::vector<int> CallsPerFrame(const Callback& done, int frames) {
        std::vector<int> seen;
        // Index i is the count after i + 1 frames, so seen[6] is the state after 0.7 s.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen.push_back(done.calls);
        }
        return seen;
    }

    // Borrowed pointers; the engine owns the objects. A test that destroys one must not use its
    // pointer after the next frame.
    Engine::GameObject* controllerObject = nullptr;
    MovingAnimatedWithDuration* common = nullptr;
    MovingAnimatedWithDuration* special = nullptr;
    AnimatedObjectsController* controller = nullptr;
};

TEST_F(ControllerTest, AnimateIn_CallsBackOnceAfterTheLongestSpecialDuration) {
    Frames(1);  // Start has run.
    EXPECT_FLOAT_EQ(controller->MaxSpecialAnimatedTime(), 0.8f);
    Callback done;
    controller->AnimateIn(done.Fn());
    // seen[7] is left unchecked: eight float steps of 0.1 may land on either side of 0.8, so the
    // callback may come on that frame or the next.
    const std::vector<int> seen = CallsPerFrame(done, 12);
    EXPECT_EQ(seen[6], 0) << "not at the common 0.5 s, nor at 0.7 s";
    EXPECT_EQ(seen[8], 1) << "by 0.9 s";
    EXPECT_EQ(seen.back(), 1);
}

// No frame has passed since the controller was made, so its Start has not run. If the wait relied
// on a maximum found only there, the callback would come after the common 0.5 s and seen[6] would
// be 1.
TEST_F(ControllerTest, AnimateIn_OnTheFrameItIsMade_StillWaitsForTheSpecial) {
    Callback done;
    controller->AnimateIn(done.Fn());
    const std::vector<int> seen = CallsPerFrame(done, 12);
    EXPECT_EQ(seen[6], 0);
    EXPECT_EQ(seen.back(), 1);
}

TEST_F(ControllerTest, AnimateIn_PlaysCommonPartsWithCommonDurationAndSpecialsWithTheirOwn) {
    Frames(1);
    controller->AnimateIn(nullptr);
    // One frame shows 0, then 0.6 s: the common part (0.5 s) is home, the special (0.8 s)
    // still on its way.
    Frames(7);
    EXPECT_EQ(common->GetTransform()->LocalPosition(), Engine::Vector3(10.0f, 20.0f, 0.0f));
    // At 0.6 s of 0.8 s the fraction is 0.75, so y is about -500 + 520 * 0.75 = -110.
    EXPECT_LT(special->GetTransform()->LocalPosition().y, 19.0f);
    Frames(4);
    EXPECT_EQ(special->GetTransform()->LocalPosition(), Engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(ControllerTest, ElementError_StopsTheOperationAndSchedulesNothing) {
    MovingAnimatedWithDuration* broken = MakeMover("broken", controllerObject->GetTransform());
    broken->inCurve.reset();
    // The broken part stands first, so the untouched common part shows that the loop stopped at
    // the error.
    controller->animatedObjects = {broken, common};
    Callback done;
    EXPECT_THROW(controller->AnimateIn(0.2f, done.Fn()), Tween::ArgumentNullException);
    EXPECT_EQ(common->GetTransform()->LocalPosition(), Engine::Vector3(10.0f, 20.0f, 0.0f)) << "later parts are not played";
    // 1.2 s outlasts both the 0.2 s asked for and the special's 0.8 s, so a completion that had
    // been scheduled would have arrived.
    Frames(12);
    EXPECT_EQ(done.calls, 0);
}

// Listed parts are treated more strictly than collected children: a destroyed child is skipped,
// but a destroyed list entry makes the whole call throw.
TEST_F(ControllerTest, DestroyedPart_IsAnErrorThatStopsTheOperation) {
    controller->animatedObjects = {common, special};
    Engine::Object::Destroy(common->GetGameObject());
    Frames(1);
    Callback done;
    EXPECT_THROW(controller->AnimateOut(0.2f, done.Fn()), Engine::NullReferenceException);
    Frames(12);
    EXPECT_EQ(done.calls, 0);
}

TEST_F(ControllerTest, Rebuild_CollectsPartsBelowLeavingOutSpecials) {
    controller->animatedObjects.clear();
    // Only marks the list as stale. The rebuild happens in the next call, which also lowers the
    // flag.
    controller->SetIsNeedResetAnimatedObjects(true);
    controller->SetBeginStateImmediate(true);
    EXPECT_FALSE(controller->IsNeedResetAnimatedObjects());
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(controller->animatedObjects.size(), 1u);
    EXPECT_EQ(controller->animatedObjects[0].Get(), common);
    EXPECT_TRUE(common->IsNeedHardBeginState());
    // The special part is not in the rebuilt list, yet the hold reaches it through its own entry.
    EXPECT_TRUE(special->IsNeedHardBeginState());
}

TEST_F(ControllerTest, Rebuild_WithEmptyButtonLabelChangesNothing) {
    controller->updateAnimatedObjects.clear();
    // Emptied first, so a rebuild would be visible: the common part below the controller would be
    // collected again.
    controller->animatedObjects.clear();
    controller->RunEditorRebuild();
    EXPECT_TRUE(controller->animatedObjects.empty());
}

TEST_F(ControllerTest, ForceOperations_ReachCommonPartsOnly) {
    controller->ForceAnimateOut();
    EXPECT_EQ(common->GetTransform()->LocalPosition(), common->movingOutEndPosition);
    // Still at its woken position, since the force call goes through animatedObjects and not
    // through the special entries.
    EXPECT_EQ(special->GetTransform()->LocalPosition(), Engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(ControllerTest, CompletionCall_IsDroppedWhenTheControllerIsGone) {
    Callback done;
    controller->AnimateOut(0.2f, done.Fn());
    // Destroys only the component; its object, the parts and the scheduler live on, so the
    // completion is dropped because the controller itself is gone.
    Engine::Object::Destroy(controller);
    Frames(12);
    EXPECT_EQ(done.calls, 0);
}

TEST_F(ControllerTest, SchedulerGoneForGood_PartsStillPlayAndNothingCrashes) {
    Engine::Object::Destroy(Scheduler::Instance()->GetGameObject());
    Frames(1);
    // Precondition of the test: Instance gives null and does not make a new scheduler.
    ASSERT_EQ(Scheduler::Instance(), nullptr);
    Callback done;
    EXPECT_NO_THROW(controller->AnimateIn(0.2f, done.Fn()));
    EXPECT_NO_THROW(controller->AnimateOut(0.2f, done.Fn()));
    Frames(12);
    EXPECT_EQ(common->GetTransform()->LocalPosition(), common->movingOutEndPosition);
    // The parts play on the tween manager, but the completion is timed by the scheduler, so
    // without one it is never called.
    EXPECT_EQ(done.calls, 0);
}

// ---------------------------------------------------------------------------------------
// AnimatedWithDurationScreen
// ---------------------------------------------------------------------------------------

// A screen that records the duration its transitions handed on.
class RecordingScreen : public AnimatedWithDurationScreen {
public:
    std::vector<float> durations;
    // Records, then goes on to the base so that the callback still runs. This override would hide
    // the base's other AnimateIn forms, hence the using-declaration below.
    void AnimateIn(float duration, std::function<void()> onCompleted) override {
        durations.push_back(duration);
        AnimatedWithDurationScreen::AnimateIn(duration, std::move(onCompleted));
    }
    using AnimatedWithDurationScreen::AnimateIn;
};

TEST_F(AnimatedWithDurationTest, Screen_WithoutOverridesReportsInAndOutFinishedAtOnce) {
    auto* screen = Engine::GameObject::Create("Universal")->AddComponent<AnimatedWithDurationScreen>();
    Callback in, out;
    // Through the interface the forms that take only a callback are called, as in a screen
    // transition.
    Cairn::ISelfAnimatible& root = *screen;
    root.AnimateIn(in.Fn());
    root.AnimateOut(out.Fn());
    // No frame has been stepped, so the callbacks ran inside the calls. The screen was given no
    // controller here.
    EXPECT_EQ(in.calls, 1);
    EXPECT_EQ(out.calls, 1);
    EXPECT_NO_THROW(screen->ForceAnimateIn());
}

TEST_F(AnimatedWithDurationTest, Screen_TransitionFormsPassTheControllersAnimationTime) {
    Engine::GameObject* object = Engine::GameObject::Create("Achievements");
    auto* controller = object->AddComponent<AnimatedObjectsController>();
    controller->animationTime = 0.35f;
    auto* screen = object->AddComponent<RecordingScreen>();
    screen->animatedObjectsController = controller;
    Callback in;
    // The call without a duration must end in the virtual form that takes one, where
    // RecordingScreen notes the value.
    static_cast<Cairn::ISelfAnimatible&>(*screen).AnimateIn(in.Fn());
    ASSERT_EQ(screen->durations.size(), 1u);
    EXPECT_FLOAT_EQ(screen->durations[0], 0.35f);
    // The base reports completion at once even though 0.35 s was passed on; the duration is only
    // an offer to screens that override the method.
    EXPECT_EQ(in.calls, 1);
}

} // namespace
