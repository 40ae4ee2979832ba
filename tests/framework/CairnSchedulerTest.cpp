// The framework scheduler: tasks asked once per step in order, delays in scaled time,
// and a list that stays consistent while tasks add and remove tasks during a step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "framework/time/Scheduler.h"
#include "framework/time/SchedulerTaskExtension.h"

namespace {

using Journal = std::vector<std::string>;

// A task that writes its name each time it is asked and answers what its body says.
class ScriptedTask : public Cairn::SchedulerTask {
public:
    // The journal is kept by reference, so it must live as long as the task is being asked. The
    // default body answers false, which means "not done": the task stays in the list and is asked
    // again on the next step.
    ScriptedTask(std::string name, Journal& journal, std::function<bool()> body = [] { return false; })
        : _name(std::move(name)), _journal(journal), _body(std::move(body)) {}

    bool Invoke() override {
        // Written before the body runs, so a task that throws or removes itself still leaves its
        // entry.
        _journal.push_back(_name);
        return _body();
    }

    // Lets a body capture the pointer that Add returns, which does not exist until the task has
    // been built.
    void SetBody(std::function<bool()> body) { _body = std::move(body); }

private:
    std::string _name;
    Journal& _journal;
    std::function<bool()> _body;
};

class CairnSchedulerTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedTask> Add(const std::string& name, std::function<bool()> body = [] { return false; }) {
        auto task = std::make_shared<ScriptedTask>(name, journal, std::move(body));
        scheduler.AddTask(task);
        return task;
    }

    // One frame of `delta` seconds, then one scheduler step, as the foundation runs it.
    void Frame(float delta = 1.0f / 60.0f) {
        // The harness goes first so that the scheduler sees this frame's delta when it counts
        // delays down.
        harness.Step(1, delta);
        scheduler.ProcessScheduledTasks();
    }

    Engine::Harness harness;
    Cairn::Scheduler scheduler;
    Journal journal;
};

TEST_F(CairnSchedulerTest, EmptySchedulerStepsWithoutEffect) {
    Engine::LogCapture capture;
    Frame();
    EXPECT_EQ(scheduler.TaskCount(), 0);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(CairnSchedulerTest, TasksAreAskedInOrderAndDoneOnesLeave) {
    int askedB = 0;
    Add("a");
    // Answers false on the first frame (1) and true on the second (2).
    Add("b", [&askedB] { return ++askedB == 2; });
    Add("c", [] { return true; });
    Frame();
    Frame();
    Frame();
    // Frame one asks a, b and c, and c leaves; frame two asks a and b, and b leaves; frame three
    // asks a alone.
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "a", "b", "a"}));
    EXPECT_EQ(scheduler.TaskCount(), 1);
}

TEST_F(CairnSchedulerTest, TaskAddedDuringAStepIsFirstAskedOnTheNextStep) {
    // The list grows and shrinks in one step: "a" appends "late", then leaves by answering true.
    Add("a", [this] {
        Add("late", [] { return true; });
        return true;
    });
    Add("b", [] { return true; });
    Frame();
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"a", "b", "late"}));
    EXPECT_EQ(scheduler.TaskCount(), 0);
}

TEST_F(CairnSchedulerTest, TaskRemovingALaterTaskKeepsItFromBeingAsked) {
    std::shared_ptr<ScriptedTask> later;
    // Captured by reference because "later" is only created below; it is set before the first
    // frame asks "a". Removing it moves "last" from index 2 to 1, and "last" must still be asked.
    Add("a", [this, &later] {
        scheduler.RemoveTask(later);
        return false;
    });
    later = Add("later");
    Add("last");
    Frame();
    EXPECT_EQ(journal, (Journal{"a", "last"}));
    EXPECT_EQ(scheduler.TaskCount(), 2);
}

TEST_F(CairnSchedulerTest, TaskRemovingItselfThenAnsweringTrueLeavesOnceAndTheNextIsAsked) {
    std::shared_ptr<ScriptedTask> self;
    Add("first");
    self = Add("self");
    self->SetBody([this, &self] {
        // Removal is requested twice, here and by the true answer. The second must not take a
        // neighbour along, so "first" and "next" make up the final count of 2.
        scheduler.RemoveTask(self);
        return true;
    });
    Add("next");
    Frame();
    EXPECT_EQ(journal, (Journal{"first", "self", "next"}));
    EXPECT_EQ(scheduler.TaskCount(), 2);
}

TEST_F(CairnSchedulerTest, TaskRemovingAnEarlierTaskDoesNotSkipTheNextOne) {
    std::shared_ptr<ScriptedTask> first = Add("first");
    Add("remover", [this, &first] {
        // Dropping index 0 while index 1 is running shifts "next" from 2 to 1. Without moving the
        // position back, the step would pass over it.
        scheduler.RemoveTask(first);
        return false;
    });
    Add("next");
    Frame();
    EXPECT_EQ(journal, (Journal{"first", "remover", "next"}));
}

TEST_F(CairnSchedulerTest, ThrowingTaskIsLoggedAndDroppedAndTheStepGoesOn) {
    Engine::LogCapture capture;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not convert to a function returning bool.
    Add("thrower", []() -> bool { throw std::runtime_error("task failed"); });
    Add("after");
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"thrower", "after", "after"}));
    // One exception over two frames shows that the thrower was not asked again.
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(capture.Contains("task failed"));
}

TEST_F(CairnSchedulerTest, DelaysRunOutInScaledFrameTime) {
    Journal ran;
    using Cairn::SchedulerActionTaskExtension::AddActionDelayedTask;
    // The longer delay is added first, so the order of running comes from the delays and not from
    // the list. Elapsed time goes 0.04, 0.08, 0.12: 0.05 runs out on the second frame and 0.1 on
    // the third.
    AddActionDelayedTask(scheduler, [&ran] { ran.push_back("0.1"); }, 0.1f);
    AddActionDelayedTask(scheduler, [&ran] { ran.push_back("0.05"); }, 0.05f);
    Frame(0.04f);
    EXPECT_TRUE(ran.empty());
    Frame(0.04f);
    EXPECT_EQ(ran, (Journal{"0.05"}));
    Frame(0.04f);
    EXPECT_EQ(ran, (Journal{"0.05", "0.1"}));
    EXPECT_EQ(scheduler.TaskCount(), 0);
}

TEST_F(CairnSchedulerTest, PausedTimeScaleHoldsDelayedTasks) {
    bool ran = false;
    Cairn::SchedulerActionTaskExtension::AddActionDelayedTask(scheduler, [&ran] { ran = true; }, 0.01f);
    Engine::Time::SetTimeScale(0.0f);
    Frame();
    Frame();
    EXPECT_FALSE(ran);
    Engine::Time::SetTimeScale(1.0f);
    // A default frame is about 0.0167 s, more than the 0.01 s delay, so one frame at normal scale
    // is enough.
    Frame();
    EXPECT_TRUE(ran);
}

TEST_F(CairnSchedulerTest, TaskWithoutActionIsDroppedOnItsFirstStep) {
    Cairn::SchedulerActionTaskExtension::AddActionTask(scheduler, nullptr);
    // The empty task is accepted and counted; it goes only when a step reaches it.
    EXPECT_EQ(scheduler.TaskCount(), 1);
    Frame();
    EXPECT_EQ(scheduler.TaskCount(), 0);
}

TEST_F(CairnSchedulerTest, ArgumentTasksPassTheirFixedArguments) {
    std::vector<int> values;
    std::vector<std::any> dynamicArgs;
    using namespace Cairn;
    SchedulerActionTaskExtension::AddActionTask<int>(scheduler, [&values](int v) { values.push_back(v); }, 7);
    SchedulerActionTaskExtension::AddActionDelayedTask<int>(scheduler, [&values](int v) { values.push_back(v); }, 0.2f,
                                                            8);
    // The string is built explicitly because any_cast needs the exact stored type; a bare literal
    // would be stored as a character pointer and the cast below would throw.
    SchedulerDynamicTaskExtension::AddTask(
        scheduler, [&dynamicArgs](const std::vector<std::any>& args) { dynamicArgs = args; },
        {std::any(std::string("x")), std::any(3)});
    Frame();
    EXPECT_EQ(values, (std::vector<int>{7}));
    ASSERT_EQ(dynamicArgs.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(dynamicArgs[0]), "x");
    // Brings the elapsed time to about 0.267 s, past the 0.2 s delay. The 7 is not repeated, so
    // the undelayed task ran once.
    Frame(0.25f);
    EXPECT_EQ(values, (std::vector<int>{7, 8}));
}

TEST_F(CairnSchedulerTest, HandedBackTaskCanBeRemovedBeforeItRuns) {
    bool ran = false;
    auto task = Cairn::SchedulerDynamicTaskExtension::AddDelayedTask(
        scheduler, [&ran](const std::vector<std::any>&) { ran = true; }, 0.02f);
    scheduler.RemoveTask(task);
    // Removing a task that has already left must have no effect.
    scheduler.RemoveTask(task);
    Frame(0.1f);
    EXPECT_FALSE(ran);
}

TEST(CairnScheduler_MutableList, ClearDuringAPassEndsIt) {
    Cairn::Scheduler::MutableList<int> list;
    list.Add(1);
    list.Add(2);
    list.Add(3);
    list.BeginEnum();
    int item = 0;
    ASSERT_TRUE(list.NextItem(item));
    EXPECT_EQ(list.CurrentIndex(), 0);
    list.Clear();
    // Two items were still ahead when the list was cleared; the pass must end instead of reading
    // them.
    EXPECT_FALSE(list.NextItem(item));
    list.EndEnum();
    // Outside a pass the index is -1, so it cannot be mistaken for the first item.
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
