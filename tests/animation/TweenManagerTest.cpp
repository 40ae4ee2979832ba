// The manager's promises to callers: stopping by tag or instance, stopping and adding from
// inside a step, dropping destroyed targets, containing a failing tween, and taking back a
// tween whose start fails.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TweenTestSupport.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/testing/LogCapture.h"

namespace {

using TweenTest::ColorTarget;
using TweenTest::PlainTarget;
using TweenTest::ProbeTween;

class TweenManagerTest : public TweenTest::TweenFixture {};

std::shared_ptr<ProbeTween> Tagged(int tag, float duration = 1.0f) {
    auto probe = std::make_shared<ProbeTween>(duration);
    probe->Tag = tag;
    return probe;
}

TEST_F(TweenManagerTest, StopByTag_RemovesOnlyTheFirstTweenWithThatTag) {
    auto* target = MakeTarget();
    auto first = Tagged(7);
    auto untagged = std::make_shared<ProbeTween>(1.0f);
    auto second = Tagged(7);
    auto untaggedToo = std::make_shared<ProbeTween>(1.0f);
    // The order of running matters: the manager keeps tweens in the order added, and a stop by tag
    // takes the earliest match.
    for (auto& tween : {first, untagged, second, untaggedToo}) target->RunTween(tween);

    target->StopTween(7);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->stops, 0);

    // The untagged value is matched like any other tag, so this stops one tween without a tag and
    // not all of them.
    target->StopTween(Tween::BaseTween::UNTAGGED);
    EXPECT_EQ(untagged->stops, 1);
    EXPECT_EQ(untaggedToo->stops, 0);

    // The counts are read after a frame, since a stopped tween must also be out of the walk and
    // the two left must each step once.
    Frame(0.1f);
    EXPECT_EQ(first->steps, 0);
    EXPECT_EQ(untagged->steps, 0);
    EXPECT_EQ(second->steps, 1);
    EXPECT_EQ(untaggedToo->steps, 1);
}

TEST_F(TweenManagerTest, StopByInstanceOrUnknownTag_StopsOnlyThatTweenOrNothing) {
    auto* target = MakeTarget();
    auto a = std::make_shared<ProbeTween>(1.0f);
    auto b = std::make_shared<ProbeTween>(1.0f);
    target->RunTween(a);
    target->RunTween(b);
    // No tween carries this tag, and a stop that matches nothing must do nothing.
    target->StopTween(42);
    target->StopTween(b.get());
    // The second call finds the tween already taken out, so its stop count stays at 1.
    target->StopTween(b.get());
    EXPECT_EQ(a->stops, 0);
    EXPECT_EQ(b->stops, 1);
}

TEST_F(TweenManagerTest, StopAllFromInsideStep_StopsEachOnceAndNextTargetStillSteps) {
    auto* first = MakeTarget("first");
    auto* second = MakeTarget("second");
    auto stopper = std::make_shared<ProbeTween>(1.0f);
    auto sibling = std::make_shared<ProbeTween>(1.0f);
    auto other = std::make_shared<ProbeTween>(1.0f);
    // The callback empties the list the manager is walking at that moment. The sibling is stopped
    // before its turn and must not step, and losing this target's tweens must not make the walk
    // skip the next target.
    stopper->onUpdate = [&](float) { first->StopAllTweens(); };
    first->RunTween(stopper);
    first->RunTween(sibling);
    second->RunTween(other);

    Frame(0.1f);
    EXPECT_EQ(stopper->stops, 1);
    EXPECT_EQ(sibling->stops, 1);
    EXPECT_EQ(sibling->steps, 0);
    EXPECT_EQ(other->steps, 1);
    // A second frame shows that nothing of the first target is left to step, while the other
    // target goes on as usual.
    Frame(0.1f);
    EXPECT_EQ(stopper->steps, 1);
    EXPECT_EQ(other->steps, 2);
}

TEST_F(TweenManagerTest, TweenThatStopsItselfInItsStep_IsStoppedOnceAndOutlivesTheStep) {
    auto* target = MakeTarget();
    std::weak_ptr<ProbeTween> watch;
    int stops = 0;
    {
        auto self = std::make_shared<ProbeTween>(1.0f);
        watch = self;
        // The callback holds a raw pointer, because a shared one to its own tween would be a cycle
        // and the tween could never expire.
        ProbeTween* raw = self.get();
        self->onUpdate = [target, raw, &stops](float) {
            target->StopTween(raw);
            // Copied to a local of the test, since the tween itself is gone by the time it is
            // checked.
            stops = raw->stops;
            // Still alive: the manager held it until the step returned.
            raw->updates.push_back(99.0f);
        };
        // Handing the pointer over leaves no strong reference in the test, so the tween's life
        // depends on the manager alone.
        target->RunTween(std::move(self));
    }
    Frame(0.1f);
    EXPECT_EQ(stops, 1);
    // Once the step has returned, the manager has to let go too; a reference kept anywhere would
    // show here.
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenManagerTest, TweensAddedDuringUpdate_SteppedThisFrameUnlessTheirTargetAlreadyPassed) {
    auto* passed = MakeTarget("passed");
    auto* stepping = MakeTarget("stepping");
    auto* later = MakeTarget("later");
    auto* fresh = MakeTarget("fresh");
    auto onPassed = std::make_shared<ProbeTween>(1.0f);
    auto onSame = std::make_shared<ProbeTween>(1.0f);
    auto onLater = std::make_shared<ProbeTween>(1.0f);
    auto onFresh = std::make_shared<ProbeTween>(1.0f);
    auto spawner = std::make_shared<ProbeTween>(1.0f);
    spawner->onStart = nullptr;
    bool spawned = false;
    spawner->onUpdate = [&](float) {
        // Spawns once only; without the flag the second frame would add the same four tweens
        // again.
        if (spawned) return;
        spawned = true;
        passed->RunTween(onPassed);
        stepping->RunTween(onSame);
        later->RunTween(onLater);
        fresh->RunTween(onFresh);
    };
    // These calls set the walk order: passed, stepping, later. The fresh target gets no tween
    // here, so its entry is first made during the walk and goes to the end.
    passed->RunTween(std::make_shared<ProbeTween>(1.0f));
    stepping->RunTween(spawner);
    later->RunTween(std::make_shared<ProbeTween>(1.0f));

    Frame(0.1f);
    // The walk is already beyond this target when its tween is added, so the tween waits for the
    // next frame. The other three are still ahead of the walk, or in the list being walked, and
    // step in this one.
    EXPECT_EQ(onPassed->steps, 0);
    EXPECT_EQ(onSame->steps, 1);
    EXPECT_EQ(onLater->steps, 1);
    EXPECT_EQ(onFresh->steps, 1);
    Frame(0.1f);
    EXPECT_EQ(onPassed->steps, 1);
    EXPECT_EQ(onSame->steps, 2);
}

TEST_F(TweenManagerTest, TargetRemovedAndAddedAgainDuringWalk_IsSteppedAgainAtTheEnd) {
    auto* target = MakeTarget();
    auto replacement = std::make_shared<ProbeTween>(1.0f);
    auto first = std::make_shared<ProbeTween>(1.0f);
    first->onUpdate = [&](float) {
        // The replacement counts its starts, so this branch runs once even if the callback were
        // called again.
        if (replacement->starts) return;
        // Stopping the target's only tween takes the target out of the walk. The run that follows
        // enters it anew at the end, where the same frame still reaches it.
        target->StopAllTweens();
        target->RunTween(replacement);
    };
    target->RunTween(first);
    Frame(0.1f);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(replacement->steps, 1);
}

TEST_F(TweenManagerTest, DestroyedTarget_TweensStoppedWithoutAnotherStep) {
    auto* target = MakeTarget();
    auto probe = std::make_shared<ProbeTween>(5.0f);
    target->RunTween(probe);
    Frame(0.1f);
    Engine::Object::Destroy(target->GetGameObject());
    Frame(0.1f);  // the destruction takes effect at the end of this frame's engine step
    EXPECT_EQ(probe->stops, 1);
    // A further frame checks that the tween was really taken out: the single step is the one from
    // before the destruction, and the stop is not repeated.
    Frame(0.1f);
    EXPECT_EQ(probe->steps, 1);
    EXPECT_EQ(probe->stops, 1);
}

// A target component of its own kind (like the text label): no destroy handler of the
// tween library, only the interface.
class LabelLikeTarget : public Engine::MonoBehaviour, public PlainTarget {};

TEST_F(TweenManagerTest, TargetDestroyedAtOnceInsideAStep_LaterTweensAreNotSteppedOnIt) {
    auto* label = Engine::GameObject::Create("label")->AddComponent<LabelLikeTarget>();
    auto destroyer = std::make_shared<ProbeTween>(1.0f);
    auto after = std::make_shared<ProbeTween>(1.0f);
    // DestroyImmediate removes the target while the manager is in the middle of its tweens. Unlike
    // Destroy, it leaves no rest of the frame in which the target is still there, so the walk has
    // to notice before the next tween.
    destroyer->onUpdate = [label](float) { Engine::Object::DestroyImmediate(label->GetGameObject()); };
    label->RunTween(destroyer);
    // Added after the destroyer, so its turn comes when the target is already gone. It must be
    // stopped but never stepped.
    label->RunTween(after);
    Frame(0.1f);
    EXPECT_EQ(destroyer->stops, 1);
    EXPECT_EQ(after->stops, 1);
    EXPECT_EQ(after->steps, 0);
    Frame(0.1f);
    EXPECT_EQ(after->steps, 0);
}

TEST_F(TweenManagerTest, ErrorInTween_LoggedDropsOnlyThatTweenAndPostponesItsTargetsLaterTweens) {
    auto* failing = MakeTarget("failing");
    auto* healthy = MakeTarget("healthy");
    auto thrower = std::make_shared<ProbeTween>(1.0f);
    thrower->onUpdate = [](float) { throw std::runtime_error("boom in a tween"); };
    auto behind = std::make_shared<ProbeTween>(1.0f);
    auto elsewhere = std::make_shared<ProbeTween>(1.0f);
    failing->RunTween(thrower);
    // Added behind the thrower, so that its turn would come after the error in the same frame.
    failing->RunTween(behind);
    healthy->RunTween(elsewhere);

    Engine::LogCapture log;
    Frame(0.1f);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("boom in a tween"));
    EXPECT_EQ(thrower->stops, 1);
    // The error ends this target's turn for the frame, so the tween behind waits. Other targets
    // are still walked, as the next check shows.
    EXPECT_EQ(behind->steps, 0);
    EXPECT_EQ(elsewhere->steps, 1);

    // The thrower has been taken out, so the second frame logs nothing new and the postponed tween
    // gets its step.
    Frame(0.1f);
    EXPECT_EQ(thrower->steps, 1);
    EXPECT_EQ(behind->steps, 1);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
}

TEST_F(TweenManagerTest, StartThatThrows_ReachesCallerAndTheTweenIsTakenBackAndStopped) {
    auto* target = MakeTarget();
    auto running = std::make_shared<ProbeTween>(1.0f);
    target->RunTween(running);
    auto broken = std::make_shared<ProbeTween>(1.0f);
    broken->onStart = [] { throw std::logic_error("cannot start"); };
    // The exception goes to whoever ran the tween instead of the log. Before it gets there the
    // tween has been stopped and has lost its target, so nothing half started stays in the
    // manager.
    EXPECT_THROW(target->RunTween(broken), std::logic_error);
    EXPECT_EQ(broken->stops, 1);
    EXPECT_EQ(broken->Target(), nullptr);

    Engine::LogCapture log;
    Frames(2, 0.1f);
    EXPECT_EQ(broken->steps, 0);
    // The tween that was already running on the same target is not disturbed by the failed start.
    EXPECT_EQ(running->steps, 2);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(TweenManagerTest, EmptySequence_FailsAtRunAndIsNeverSteppedAfterwards) {
    auto* target = MakeTarget();
    auto empty = std::make_shared<Tween::Sequence>();
    // The empty sequence can be made; it is running it that throws. Two frames then show that it
    // left no entry behind that would throw again on every update.
    EXPECT_THROW(target->RunTween(empty), std::out_of_range);
    Engine::LogCapture log;
    Frames(2, 0.1f);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    // The target is usable as before.
    auto next = std::make_shared<ProbeTween>(1.0f);
    target->RunTween(next);
    Frame(0.1f);
    EXPECT_EQ(next->steps, 1);
}

TEST_F(TweenManagerTest, FinishedTween_CanBeRunAgainAndStartsOver) {
    auto* target = MakeTarget();
    auto probe = std::make_shared<ProbeTween>(0.2f);
    target->RunTween(probe);
    // The first step shows progress 0, the second 0.5 and the third 1, so a tween of 0.2 s needs
    // three frames of 0.1 s.
    Frames(3, 0.1f);
    // A tween without a target has been stopped and taken out, which is what allows it to be run
    // again.
    ASSERT_EQ(probe->Target(), nullptr);
    // Cleared so that the three updates below belong to the second run alone. They begin at 0
    // again, which shows that the elapsed time was reset.
    probe->updates.clear();
    target->RunTween(probe);
    Frames(3, 0.1f);
    ASSERT_EQ(probe->updates.size(), 3u);
    EXPECT_FLOAT_EQ(probe->updates[0], 0.0f);
    EXPECT_FLOAT_EQ(probe->updates[2], 1.0f);
    // One stop for each run.
    EXPECT_EQ(probe->stops, 2);
}

TEST_F(TweenManagerTest, PlainTargetGoingAway_TakesItsTweensOut) {
    // Made outside the block, so it outlives the target and can still be asked how often it was
    // stopped.
    auto probe = std::make_shared<ProbeTween>(1.0f);
    {
        PlainTarget target;
        target.RunTween(probe);
        Frame(0.1f);
    }
    // This target is no engine object, so no destruction event tells the manager. Leaving the
    // scope has to be enough to take its tweens out before the next frame.
    EXPECT_EQ(probe->stops, 1);
    Frame(0.1f);
    EXPECT_EQ(probe->steps, 1);
}

// Each runtime has a manager of its own: a new one steps nothing of the last, and a target
// that outlives its runtime's manager is let go of without reaching it again.
TEST(TweenManagerRuntimeTest, ANewRuntimeStepsNoTweenOfTheLastAndAnOutlivingTargetIsLetGo) {
    // Declared before both runtimes, so it is destroyed after them, when the manager it was added
    // to no longer exists.
    PlainTarget target;
    auto probe = std::make_shared<ProbeTween>(1.0f);
    {
        Engine::Harness first;
        target.RunTween(probe);
    }
    Engine::Harness second;
    // Updates the second runtime's manager directly. A list carried over from the first would step
    // the probe here.
    Tween::TweenManager::Instance().Update();
    EXPECT_EQ(probe->steps, 0);
}

TEST_F(TweenManagerTest, NullTargetOrTween_IsRefused) {
    PlainTarget target;
    // Both arguments are checked when the tween is added, so a null reaches the caller as an error
    // and never gets into the walk.
    EXPECT_THROW(Tween::TweenManager::Instance().AddTween(nullptr, std::make_shared<ProbeTween>(1.0f)), std::invalid_argument);
    EXPECT_THROW(Tween::TweenManager::Instance().AddTween(&target, nullptr), std::invalid_argument);
}

} // namespace
