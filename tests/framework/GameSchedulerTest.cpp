// The game scheduler over real engine frames: when delayed and repeating calls run, pausing
// and cancelling by target and action, scaled against unscaled time, a throwing action, and
// calls whose target has been destroyed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "framework/time/GameScheduler.h"

namespace {

// A frame time the engine does not clamp, and a repeat interval of one and a half frames.
constexpr float FRAME = 0.25f;
// Both this and the frame time are exact in binary, so sums of them carry no rounding error and
// the frame in which a call falls due is certain.
constexpr float ONE_AND_A_HALF_FRAMES = 0.375f;

// Records which frame each call ran in.
struct Recorder {
    // Holds entries such as "tick@3", the text and the frame number, so one comparison checks what
    // ran, when and in which order.
    std::vector<std::string> calls;
    // Raised by Frames and not by the engine; a call made before the first Frames would be
    // recorded with 0.
    int frame = 0;

    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(frame)); }
    // A member function gives an action with an identity, as the game's callers use.
    void Tick() { Note("tick"); }
    // A second member of the same object, so tests can check that actions are told apart by the
    // member and not just by the object.
    void Tock() { Note("tock"); }
};

// A running engine with the scheduler made and past its first frame, and one target.
class GameSchedulerTest : public ::testing::Test {
protected:
    // The scheduler is made first and one frame is run unnumbered, so its own start does not shift
    // the results. What a test schedules can then run in the frame recorded as 1.
    GameSchedulerTest() {
        scheduler = Scheduler::Instance();
        harness.Step(1, FRAME);
        target = Engine::GameObject::Create("Target");
        other = Engine::GameObject::Create("Other");
    }

    // Runs `frames` frames, numbering them from 1 on for the recorder.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step so that calls made during it carry the new number. Numbering
            // goes on between calls: Frames(1) and then Frames(2) cover frames 1, 2 and 3.
            ++recorder.frame;
            harness.Step(1, FRAME);
        }
    }

    // Wraps a text in an action. Tests that pause or cancel by action use Tick and Tock instead;
    // tasks made from this one are handled by their task or their target.
    SchedulerTask::Action Note(const std::string& what) {
        return [this, what] { recorder.Note(what); };
    }

    Engine::Harness harness;
    Scheduler* scheduler = nullptr;
    Engine::GameObject* target = nullptr;
    Engine::GameObject* other = nullptr;
    Recorder recorder;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(GameSchedulerTest, Instance_IsMadeOnceUnderTheAutoSingletonsRoot) {
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(Scheduler::Instance(), scheduler);
    EXPECT_EQ(scheduler->GetGameObject()->Name(), "Scheduler");
    Engine::Transform* parent = scheduler->GetTransform()->Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetGameObject()->Name(), "AutoSingletons");
}

// The first call runs in frame 1 and schedules the second from inside that step. With a delay of
// zero it could run at once, but it must wait for frame 2; otherwise an action that keeps
// rescheduling itself would hold the step forever.
TEST_F(GameSchedulerTest, DelayZero_RunsInTheNextStepNotInTheOneThatScheduledIt) {
    scheduler->CallMethodWithDelay(target, [this] {
        recorder.Note("first");
        scheduler->CallMethodWithDelay(target, Note("second"), 0.0f);
    }, 0.0f);
    Frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"first@1"}));
    // Frame 3 is included to show that a one-shot does not come back.
    Frames(2);
    EXPECT_EQ(recorder.calls, (Calls{"first@1", "second@2"}));
}

TEST_F(GameSchedulerTest, Delay_RunsOnceInTheFirstStepWhoseGatheredTimeReachesIt) {
    // A delay of 0.75 against frames of 0.25 gathers 0.25, 0.5 and 0.75, so the call falls due in
    // frame 3. After two frames 0.25 is left.
    auto task = scheduler->CallMethodWithDelay(target, Note("late"), 3 * FRAME);
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 3 * FRAME);
    Frames(2);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), FRAME);
    Frames(4);
    EXPECT_EQ(recorder.calls, (Calls{"late@3"}));
    EXPECT_TRUE(scheduler->ActiveTasks().empty());
}

TEST_F(GameSchedulerTest, Repeating_CarriesTheRemainderOverAndRunsAtMostOncePerStep) {
    // With an interval of 0.375, frame 2 has gathered 0.5, runs and keeps 0.125. Frame 3 reaches
    // 0.375 exactly, runs and keeps nothing, and frame 4 has just 0.25. The pattern then repeats,
    // giving 2, 3, 5 and 6.
    scheduler->ScheduleMethod(target, Note("beat"), ONE_AND_A_HALF_FRAMES);
    Frames(7);
    EXPECT_EQ(recorder.calls, (Calls{"beat@2", "beat@3", "beat@5", "beat@6"}));
}

// The order is that of scheduling, across different targets and across one-shots and repeating
// tasks alike.
TEST_F(GameSchedulerTest, Tasks_RunInTheOrderTheyBecameActive) {
    scheduler->ScheduleMethod(other, Note("b"));
    scheduler->CallMethodWithDelay(target, Note("a"), 0.0f);
    scheduler->ScheduleMethod(target, Note("c"));
    Frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"b@1", "a@1", "c@1"}));
}

TEST_F(GameSchedulerTest, ScheduleMethodTwice_KeepsOneTaskWithTheNewInterval) {
    const SchedulerTask::Action tick(&recorder, &Recorder::Tick);
    // The same target and action are passed twice, so the second call changes the interval of the
    // task already there. Were the 10 seconds kept, nothing would run in frame 1.
    scheduler->ScheduleMethod(target, tick, 10.0f);
    scheduler->ScheduleMethod(target, tick, FRAME);
    Frames(1);
    ASSERT_EQ(scheduler->ActiveTasks().size(), 1u);
    EXPECT_EQ(scheduler->ActiveTasks()[0]->Interval, FRAME);

    // Now the interval becomes 0.5 while the task is running: frame 2 gathers 0.25, frame 3
    // reaches 0.5 and runs, and so does frame 5.
    scheduler->ScheduleMethod(target, tick, 2 * FRAME);
    Frames(4);
    ASSERT_EQ(scheduler->ActiveTasks().size(), 1u);
    EXPECT_EQ(recorder.calls, (Calls{"tick@1", "tick@3", "tick@5"}));
}

TEST_F(GameSchedulerTest, ScheduleMethod_NeverMatchesCancelledTasksOrOneShots) {
    const SchedulerTask::Action tick(&recorder, &Recorder::Tick);
    const SchedulerTask::Action tock(&recorder, &Recorder::Tock);
    // Cancelled and scheduled again in one frame: the new request stands.
    scheduler->ScheduleMethod(target, tick, FRAME);
    Frames(1);
    // The cancelled task must not be taken for a match by the next call, or the new request would
    // vanish together with it.
    scheduler->UnscheduleMethod(target, tick);
    scheduler->ScheduleMethod(target, tick, FRAME);
    // A pending one-shot of the same action stays a one-shot beside the repeating task.
    scheduler->CallMethodWithDelay(target, tock, 2 * FRAME);
    // The one-shot falls due in frame 3 and the repeating task runs in frames 2, 3 and 4, hence
    // two "tock" entries in frame 3. Afterwards the two repeating tasks remain.
    scheduler->ScheduleMethod(target, tock, FRAME);
    Frames(3);
    EXPECT_EQ(recorder.calls, (Calls{"tick@1", "tick@2", "tock@2", "tick@3", "tock@3", "tock@3", "tick@4", "tock@4"}));
    EXPECT_EQ(scheduler->ActiveTasks().size(), 2u);
}

TEST_F(GameSchedulerTest, OneShotThatSchedulesItsOwnActionAsRepeating_KeepsRunning) {
    // An action that, run as a one-shot, asks for itself to repeat from then on.
    struct Starter {
        Recorder& recorder;
        Scheduler& scheduler;
        Engine::GameObject* target;
        void Start() {
            recorder.Note("start");
            // Asked for while the one-shot is still running. It needs a task of its own, since
            // joining the one-shot would mean being removed with it. On later runs the call finds
            // the repeating task, so tasks do not pile up and each frame has one "start".
            scheduler.ScheduleMethod(target, SchedulerTask::Action(this, &Starter::Start), FRAME);
        }
    } starter{recorder, *scheduler, target};
    scheduler->CallMethodWithDelay(target, SchedulerTask::Action(&starter, &Starter::Start), 0.0f);
    Frames(3);
    EXPECT_EQ(recorder.calls, (Calls{"start@1", "start@2", "start@3"}));
}

TEST_F(GameSchedulerTest, Pause_FreezesTheGatheredTimeAndUnpauseGoesOnFromThere) {
    const SchedulerTask::Action tick(&recorder, &Recorder::Tick);
    scheduler->CallMethodWithDelay(target, tick, 4 * FRAME);
    Frames(2);
    scheduler->PauseMethod(target, tick);
    // Two of the four frames have been gathered before the pause, and frames 3 to 7 add nothing.
    // Frames 8 and 9 supply the missing two, hence "tick@9". Time gathered while paused would have
    // made it run in frame 8.
    Frames(5);
    EXPECT_TRUE(recorder.calls.empty());
    scheduler->UnpauseMethod(target, tick);
    Frames(3);
    EXPECT_EQ(recorder.calls, (Calls{"tick@9"}));
}

TEST_F(GameSchedulerTest, PauseAllForTarget_LeavesOtherTargetsRunning) {
    scheduler->ScheduleMethod(target, Note("paused"));
    scheduler->ScheduleMethod(other, Note("running"));
    // Pausing keeps the task's place in the order, which is why "paused" comes before "running" in
    // frame 3.
    scheduler->PauseAllMethodForTarget(target);
    Frames(2);
    scheduler->UnpauseAllMethodForTarget(target);
    Frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"running@1", "running@2", "paused@3", "running@3"}));
}

// Cancels in three ways: by the returned task, by target and action, and by target alone. The
// second must leave the other action of the same target running, and the third must leave the
// other target's task.
TEST_F(GameSchedulerTest, Unschedule_ByTaskByActionAndByTarget) {
    const SchedulerTask::Action tick(&recorder, &Recorder::Tick);
    const SchedulerTask::Action tock(&recorder, &Recorder::Tock);
    auto once = scheduler->CallMethodWithDelay(target, Note("once"), FRAME);
    scheduler->ScheduleMethod(target, tick);
    scheduler->ScheduleMethod(target, tock);
    scheduler->ScheduleMethod(other, Note("other"));
    scheduler->UnscheduleTask(once); // made and cancelled in one frame: never runs
    scheduler->UnscheduleMethod(target, tick);
    Frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"tock@1", "other@1"}));

    recorder.calls.clear();
    scheduler->UnscheduleAllMethodForTarget(target);
    Frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"other@2"}));
    EXPECT_EQ(scheduler->ActiveTasks().size(), 1u);
}

TEST_F(GameSchedulerTest, CancelDuringAStep_TakesEffectFromTheNextStep) {
    // The canceller runs before the victim in the same step, yet the victim still runs once in
    // frame 1. This differs from a destroyed target, whose calls stop within the step.
    scheduler->ScheduleMethod(target, [this] {
        recorder.Note("canceller");
        scheduler->UnscheduleAllMethodForTarget(other);
    });
    scheduler->ScheduleMethod(other, Note("victim"));
    Frames(2);
    EXPECT_EQ(recorder.calls, (Calls{"canceller@1", "victim@1", "canceller@2"}));
}

TEST_F(GameSchedulerTest, UnscaledTasks_KeepRunningWhileTheTimeScaleIsZero) {
    scheduler->ScheduleMethod(target, Note("scaled"), FRAME);
    // The last argument makes this task count unscaled time, so it gathers 0.25 in each frame even
    // at a scale of zero. The scaled task gathers nothing in frames 1 and 2 and runs in frame 3.
    scheduler->ScheduleMethod(other, Note("unscaled"), FRAME, true);
    Engine::Time::SetTimeScale(0.0f);
    Frames(2);
    Engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(recorder.calls, (Calls{"unscaled@1", "unscaled@2", "scaled@3", "unscaled@3"}));
}

// The thrower is first in the order, so "after@1" shows that the exception did not end the step.
// One logged exception over three frames shows that the one-shot was removed although it threw.
TEST_F(GameSchedulerTest, ThrowingAction_IsLoggedRunsOnceAndTheRestOfTheStepGoesOn) {
    Engine::LogCapture log;
    scheduler->CallMethodWithDelay(target, [this] {
        recorder.Note("thrower");
        throw std::runtime_error("broken step");
    }, 0.0f);
    scheduler->ScheduleMethod(other, Note("after"));
    Frames(3);
    EXPECT_EQ(recorder.calls, (Calls{"thrower@1", "after@1", "after@2", "after@3"}));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("broken step"));
}

TEST_F(GameSchedulerTest, DestroyedTarget_SilencesItsCallsAndTheyAreDropped) {
    scheduler->CallMethodWithDelay(target, Note("delayed"), 3 * FRAME);
    scheduler->ScheduleMethod(target, Note("repeating"));
    scheduler->ScheduleMethod(other, Note("survivor"));
    // Freed at the end of the next frame, as game code destroys objects.
    Engine::Object::Destroy(target);
    // The target is still alive during frame 1, so the repeating call runs once more. The delayed
    // call would fall due in frame 3, when its target is gone; both tasks are dropped and the
    // survivor is left.
    Frames(4);
    EXPECT_EQ(recorder.calls, (Calls{"repeating@1", "survivor@1", "survivor@2", "survivor@3", "survivor@4"}));
    EXPECT_EQ(scheduler->ActiveTasks().size(), 1u);
}

TEST_F(GameSchedulerTest, TargetDestroyedByAnEarlierAction_IsSkippedInTheSameStep) {
    // The target is freed at once, between two actions of one step, so the scheduler has to look
    // at the target right before each call and not just at the start of the step.
    scheduler->CallMethodWithDelay(other, [this] { Engine::Object::DestroyImmediate(target); }, 0.0f);
    scheduler->ScheduleMethod(target, Note("victim"));
    Frames(2);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(scheduler->ActiveTasks().empty());
}

// A null target is treated like a destroyed one: the task is dropped without running.
TEST_F(GameSchedulerTest, MissingTarget_NeverRuns) {
    scheduler->CallMethodWithDelay(nullptr, Note("orphan"), 0.0f);
    Frames(2);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(scheduler->ActiveTasks().empty());
}

TEST(SchedulerTaskTest, RemainingTime_IsClampedToTheInterval) {
    // A bare task, with no engine running. Gathered time of 3 against an interval of 1 would leave
    // -2 and is raised to 0; gathered time of -2 would leave 3 and is lowered to 1.
    SchedulerTask task(nullptr, {}, 1.0f, false);
    EXPECT_FLOAT_EQ(task.GetRemainingTime(), 1.0f);
    task.Elapsed = 0.25f;
    EXPECT_FLOAT_EQ(task.GetRemainingTime(), 0.75f);
    task.Elapsed = 3.0f;
    EXPECT_FLOAT_EQ(task.GetRemainingTime(), 0.0f);
    task.Elapsed = -2.0f;
    EXPECT_FLOAT_EQ(task.GetRemainingTime(), 1.0f);
    EXPECT_FALSE(task.Autoremove);
    EXPECT_FALSE(task.Paused);
}
