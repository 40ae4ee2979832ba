// Sequences, unions, repeats and the callback and destroy steps: which child runs when,
// which callbacks fire on long frames, and what survives a callback that stops everything.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/PositionActions.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/DestroyObject.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Repeat.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/TweenExceptions.h"
#include "animation/tweens/Union.h"

namespace {

using TweenTest::PlainTarget;
using TweenTest::ProbeTween;

class CompositeTweenTest : public TweenTest::TweenFixture {};

// The log is captured by reference and must outlive the action, while the name is copied into it.
// Unless reusable is set, the action fires once in its life, even when it is placed in several
// sequences.
std::shared_ptr<Tween::InvokeAction<>> Call(std::vector<std::string>& log, std::string name, bool reusable = false) {
    return std::make_shared<Tween::InvokeAction<>>([&log, name] { log.push_back(name); }, reusable);
}

// A sequence that counts the Stop calls it receives.
class CountingSequence : public Tween::Sequence {
public:
    using Sequence::Sequence;
    // Counts calls before passing them on, so a second Stop is visible even if the base class
    // would ignore it.
    int stops = 0;
    void Stop() override {
        ++stops;
        Sequence::Stop();
    }
};

// The children last 0.25, 0 and 0.25 s, 0.5 s in all. The first frame only shows the start and
// adds no time. At 0.2 s progress is 0.4, which is 0.4 / 0.5 = 0.8 of the move. At 0.3 s it is
// 0.6, so the move is finished, the callback fires and the fade gets (0.6 - 0.5) / 0.5 = 0.2.
TEST_F(CompositeTweenTest, Sequence_LongFramePassesChildFiresCallbackAndStartsNextWithItsShare) {
    auto* target = MakeTarget();
    std::vector<std::string> log;
    auto move = std::make_shared<ProbeTween>(0.25f);
    auto fade = std::make_shared<ProbeTween>(0.25f);
    float seenWhenFadeStarted = -1.0f;
    // Reading the move's last value at the moment the fade starts proves the order: the first
    // child must have been shown 1 before the next one begins.
    fade->onStart = [&] { seenWhenFadeStarted = move->Last(); };
    target->RunTween(std::make_shared<Tween::Sequence>(move, Call(log, "done moving"), fade));

    Frame(0.1f);
    Frame(0.2f);  // progress 0.4
    EXPECT_NEAR(move->Last(), 0.8f, 1e-5f);
    EXPECT_TRUE(log.empty());
    Frame(0.1f);  // progress 0.6
    EXPECT_FLOAT_EQ(move->Last(), 1.0f);
    EXPECT_EQ(move->stops, 1);
    EXPECT_EQ(log, std::vector<std::string>{"done moving"});
    EXPECT_FLOAT_EQ(seenWhenFadeStarted, 1.0f);
    ASSERT_EQ(fade->updates.size(), 1u);
    EXPECT_NEAR(fade->updates[0], 0.2f, 1e-5f);
}

TEST(CompositeUpdateTest, Sequence_CallbackFiresOnlyWhenReached) {
    PlainTarget target;
    std::vector<std::string> log;
    auto first = std::make_shared<ProbeTween>(1.0f);
    auto second = std::make_shared<ProbeTween>(1.0f);
    Tween::Sequence sequence(first, Call(log, "between"), second);
    sequence.Start(&target);
    // Progress 0.5 lies exactly on the boundary and still belongs to the first child, which is
    // shown its end. The callback and the second child wait until progress goes beyond it.
    sequence.Update(0.5f);
    EXPECT_FLOAT_EQ(first->Last(), 1.0f);
    EXPECT_EQ(second->starts, 0);
    EXPECT_TRUE(log.empty());
    sequence.Update(0.75f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(second->Last(), 0.5f);

    // A callback at the very end has no span of its own. Progress 0.99 must not trigger it, so the
    // log still holds just the earlier entry; exactly 1 must.
    Tween::Sequence ending(std::make_shared<ProbeTween>(1.0f), Call(log, "end"));
    ending.Start(&target);
    ending.Update(0.99f);
    EXPECT_EQ(log.size(), 1u);
    ending.Update(1.0f);
    EXPECT_EQ(log.back(), "end");
}

// Progress set directly, forwards, backwards, on a boundary and past either end: each value
// reaches the child whose span holds it, with that child's share of the progress.
TEST(CompositeUpdateTest, Sequence_ProgressJumpsReachTheChildWhoseSpanHoldsThem) {
    PlainTarget target;
    auto first = std::make_shared<ProbeTween>(1.0f);   // spans progress 0 to 0.25
    auto second = std::make_shared<ProbeTween>(3.0f);  // spans 0.25 to 1
    Tween::Sequence sequence(first, second);
    sequence.Start(&target);
    struct Case {
        float f;
        int child;
        float shown;
    };
    // The order of the cases matters, since each jump starts from the child the previous one left
    // active. Values outside 0 to 1 are not clamped: -0.5 gives the first child -0.5 / 0.25 = -2,
    // and 1.5 gives the second (1.5 - 0.25) / 0.75 = 5/3.
    const Case cases[] = {
        {0.1f, 0, 0.4f},   {0.25f, 0, 1.0f}, {0.5f, 1, 1.0f / 3.0f}, {0.1f, 0, 0.4f}, {0.0f, 0, 0.0f},
        {-0.5f, 0, -2.0f}, {1.0f, 1, 1.0f},  {0.75f, 1, 2.0f / 3.0f}, {1.5f, 1, 5.0f / 3.0f},
    };
    for (const Case& c : cases) {
        sequence.Update(c.f);
        const ProbeTween& shownTo = c.child == 0 ? *first : *second;
        EXPECT_NEAR(shownTo.Last(), c.shown, 1e-5f) << "progress " << c.f;
    }
    // Passing a boundary stops the child left and starts the one reached, both ways.
    EXPECT_EQ(first->starts, 2);
    // The first child is left at 0.5 and again at 1.0. The second is left only on the way back to
    // 0.1 and is still active after the last case, so it has one stop fewer than starts.
    EXPECT_EQ(first->stops, 2);
    EXPECT_EQ(second->starts, 2);
    EXPECT_EQ(second->stops, 1);
    // Leaving the second child backwards showed it 0 first, leaving the first showed it 1.
    EXPECT_FLOAT_EQ(second->updates[1], 0.0f);
    // The first child saw 0.4, then 1 on the boundary, then 1 once more as it was left, which is
    // index 2.
    EXPECT_FLOAT_EQ(first->updates[2], 1.0f);
}

TEST_F(CompositeTweenTest, SequenceOfCallbacksOnly_RunsAllInOrderOnFirstStep) {
    auto* target = MakeTarget();
    std::vector<std::string> log;
    auto sequence = std::make_shared<Tween::Sequence>(Call(log, "a"), Call(log, "b"), Call(log, "c"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.0f);
    target->RunTween(sequence);
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    // A finished tween has no target, so this shows that the one frame not only ran the callbacks
    // but also ended the sequence.
    EXPECT_EQ(sequence->Target(), nullptr);
}

TEST_F(CompositeTweenTest, CallbackStoppingAllTweens_SequenceStopsOnceAndLaterChildrenNeverStart) {
    auto* target = MakeTarget();
    auto before = std::make_shared<ProbeTween>(0.2f);
    auto after = std::make_shared<ProbeTween>(0.2f);
    auto stopAll = std::make_shared<Tween::InvokeAction<>>([target] { target->StopAllTweens(); });
    auto sequence = std::make_shared<CountingSequence>(before, stopAll, after);
    // The first frame adds no time and the second brings progress to 0.3 / 0.4 = 0.75, past the
    // boundary at 0.5. The callback therefore stops all tweens while the sequence is still inside
    // its own update, and that update must not go on to start the last child.
    target->RunTween(sequence);
    Frame(0.1f);
    Frame(0.3f);
    EXPECT_EQ(sequence->stops, 1);
    EXPECT_EQ(after->starts, 0);
    // One more frame checks that the target has let go of the sequence and does not stop it a
    // second time.
    Frame(0.1f);
    EXPECT_EQ(sequence->stops, 1);
}

TEST(CompositeUpdateTest, Union_ShorterChildRunsAtOwnSpeedThenHoldsOne) {
    PlainTarget target;
    auto longer = std::make_shared<ProbeTween>(1.0f);
    auto shorter = std::make_shared<ProbeTween>(0.5f);
    std::vector<std::string> log;
    // The group lasts as long as its longest child, and each child's progress is scaled by group
    // duration / own duration. At 0.25 the shorter child is shown 0.25 * 1.0 / 0.5 = 0.5.
    Tween::Union group(longer, shorter, Call(log, "instant"));
    EXPECT_FLOAT_EQ(group.Duration(), 1.0f);
    group.Start(&target);
    group.Update(0.0f);
    EXPECT_EQ(log.size(), 1u);
    group.Update(0.25f);
    EXPECT_FLOAT_EQ(longer->Last(), 0.25f);
    EXPECT_FLOAT_EQ(shorter->Last(), 0.5f);
    // The shorter child reaches its end at 0.5. At 0.8 the scaled value would be 1.6, so it has to
    // be held at 1 while the longer child follows the group.
    for (float f : {0.5f, 0.8f, 1.0f}) {
        group.Update(f);
        EXPECT_FLOAT_EQ(shorter->Last(), 1.0f) << f;
        EXPECT_FLOAT_EQ(longer->Last(), f) << f;
    }
    group.Stop();
    EXPECT_EQ(longer->stops, 1);
    EXPECT_EQ(shorter->stops, 1);
}

TEST_F(CompositeTweenTest, RepeatOfMove_AddsUpOverRepetitionsAndRestartsInnerTween) {
    auto* target = MakeTarget();
    auto move = std::make_shared<Tween::PositionBy>(Engine::Vector3(10, 0, 0), 1.0f);
    target->RunTween(std::make_shared<Tween::Repeat>(move, 3));
    // The opening frame shows the start and adds no time, so the twelve frames after it make 3 s,
    // three full moves of 10 units. Each restart has to take the position reached so far as its
    // new origin for the sum to be 30.
    Frame(0.1f);
    Frames(12, 0.25f);
    EXPECT_NEAR(target->LocalPosition().x, 30.0f, 1e-4f);
    EXPECT_EQ(move->Target(), nullptr);

    auto probe = std::make_shared<ProbeTween>(1.0f);
    PlainTarget plain;
    Tween::Repeat repeat(probe, 3);
    repeat.Start(&plain);
    // A single jump from start to end passes all three repetitions, and each one must still be
    // started, since a relative move would otherwise lose distance.
    repeat.Update(1.0f);
    EXPECT_EQ(probe->starts, 3);
}

TEST_F(CompositeTweenTest, RepeatOfAZeroLengthTween_IsInstantWhateverTheCount) {
    // The largest int would keep a loop over the repetitions busy for a very long time, so a
    // zero-length inner tween must be run once, with a single update of 1, whatever the count.
    for (int times : {2147483647, 3}) {
        SCOPED_TRACE(times);
        auto probe = std::make_shared<ProbeTween>(0.0f);
        auto repeat = std::make_shared<Tween::Repeat>(probe, times);
        EXPECT_EQ(repeat->Duration(), 0.0f);
        PlainTarget plain;
        repeat->Start(&plain);
        repeat->Step(0.25f);
        EXPECT_TRUE(repeat->Done());
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->updates, (std::vector<float>{1.0f}));
    }
    // In a sequence it takes no time either.
    auto* target = MakeTarget();
    auto after = std::make_shared<ProbeTween>(0.5f);
    target->RunTween(std::make_shared<Tween::Sequence>(std::vector<std::shared_ptr<Tween::TweenFiniteTime>>{
        std::make_shared<Tween::Repeat>(std::make_shared<ProbeTween>(0.0f)), after}));
    // The frames stand for 0, 0.25 and 0.5 s, just enough for the second child to finish if the
    // repeat in front of it takes no time.
    Frames(3, 0.25f);
    EXPECT_EQ(after->updates.back(), 1.0f);
}

TEST(CompositeUpdateTest, Repeat_TimesAtOrBelowZeroThrowsAtConstruction) {
    for (int times : {0, -1}) {
        // The message is part of the check, so the exception is caught by hand. FAIL does not
        // throw, so the catch block cannot hide a construction that succeeded.
        try {
            Tween::Repeat repeat(std::make_shared<ProbeTween>(1.0f), times);
            FAIL() << times;
        } catch (const Tween::ArgumentException& error) {
            EXPECT_STREQ(error.what(),
                         "The value of argument 'times' must be greater than zero. Perhaps you have wanted to use TweenRepeatForever?");
        }
    }
}

TEST_F(CompositeTweenTest, RepeatForever_CarriesOverrunIntoNextRoundAndNeverEnds) {
    auto* target = MakeTarget();
    auto probe = std::make_shared<ProbeTween>(0.5f);
    auto forever = std::make_shared<Tween::RepeatForever>(probe);
    target->RunTween(forever);
    Frame(0.1f);
    Frame(0.3f);
    // The updates so far are 0, then 0.3 / 0.5 = 0.6, then 1 for the finished round, 0 for the new
    // one and 0.1 / 0.5 = 0.2 for the overrun.
    Frame(0.3f);  // elapsed 0.6: done, restarted, shown 0 and then the 0.1 s overrun
    ASSERT_GE(probe->updates.size(), 5u);
    EXPECT_FLOAT_EQ(probe->updates[2], 1.0f);
    EXPECT_FLOAT_EQ(probe->updates[3], 0.0f);
    EXPECT_NEAR(probe->updates[4], 0.2f, 1e-5f);
    EXPECT_EQ(probe->starts, 2);
    // Another 3 s are six more rounds of 0.5 s, after which the tween must still be attached. Only
    // the explicit stop ends it, and that stop has to release the inner tween too.
    Frames(10, 0.3f);
    EXPECT_EQ(forever->Target(), target);
    target->StopTween(forever.get());
    EXPECT_EQ(probe->Target(), nullptr);
}

TEST_F(CompositeTweenTest, InvokeAction_FiresOnceInItsLifeUnlessReusable) {
    auto* target = MakeTarget();
    std::vector<std::string> log;
    auto once = Call(log, "once");
    auto every = Call(log, "every", true);
    EXPECT_TRUE(every->Reusable());
    // Both rounds build new sequences around the same two actions, so the difference in the log
    // comes from the actions themselves, not from the sequences that carry them.
    for (int run = 0; run < 2; ++run) {
        target->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<ProbeTween>(0.1f), once));
        target->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<ProbeTween>(0.1f), every));
        Frames(3, 0.1f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"once", "every", "every"}));
    EXPECT_TRUE(once->Invoked());
}

TEST_F(CompositeTweenTest, InvokeDelegateAndEventHandler_ReceiveTargetAndStoredArguments) {
    auto* target = MakeTarget();
    Tween::ITarget* seen = nullptr;
    int value = 0;
    std::string sender;
    target->RunTween(std::make_shared<Tween::InvokeDelegate>([&](Tween::ITarget* t) { seen = t; }));
    target->RunTween(std::make_shared<Tween::InvokeAction<int>>([&](int v) { value = v; }, 7));
    // The arguments are stored as std::any, and any_cast needs the exact type. That is why the
    // sender is passed as a std::string; a plain literal would be stored as a pointer and the cast
    // in the handler would throw.
    target->RunTween(std::make_shared<Tween::InvokeEventHandler>(
        [&](const std::any& s, const std::any& args) { sender = std::any_cast<std::string>(s) + std::to_string(std::any_cast<int>(args)); },
        std::string("button"), 3));
    Frame(0.1f);
    EXPECT_EQ(seen, target);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(sender, "button3");
}

TEST_F(CompositeTweenTest, DestroyObject_FinishesAtOnceAndEngineDestroysAfterTheDelay) {
    auto* target = MakeTarget();
    auto* doomed = Engine::GameObject::Create("doomed");
    // The handle turns false once the engine has destroyed the object, so it can be tested later,
    // when the raw pointer must no longer be used.
    Engine::Ref<Engine::GameObject> handle(doomed);
    auto step = std::make_shared<Tween::DestroyObject>(doomed, 0.5f);
    target->RunTween(step);
    Frame(0.1f);
    EXPECT_EQ(step->Target(), nullptr);
    // The destruction is requested in the first frame and the tween ends there. Three more frames
    // make 0.3 s, short of the 0.5 s delay; the next three make 0.6 s and pass it.
    Frames(3, 0.1f);
    EXPECT_TRUE(handle);
    Frames(3, 0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(CompositeTweenTest, SequenceEndingInDestroy_RemovesItsOwnObject) {
    auto* target = MakeTarget();
    // The target sits on the object that the sequence destroys, so after the frames have run only
    // this handle may be used and target must not be touched.
    Engine::Ref<Engine::GameObject> handle(target->GetGameObject());
    target->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.2f),
                                                       std::make_shared<Tween::DestroyObject>(target->GetGameObject())));
    Frames(5, 0.1f);
    EXPECT_FALSE(handle);
}

} // namespace
