// The routine executor and its helpers: the order in which a nest of step-wise routines runs
// (hand-over and return each take a step of their own), Current at each step, stopping by
// Reset, a throwing sub-routine, running a nest within one call, and the time-sliced engine
// routine that spends a budget of real time per frame.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/time/CoroutineExecutor.h"
#include "framework/time/CoroutineHelper.h"

namespace {

using Cairn::CoroutineExecutor;
using Cairn::Enumerator;
using Cairn::EnumeratorPtr;

using Trace = std::vector<std::string>;

Enumerator Steps(Trace& trace, std::string name, int count) {
    for (int i = 1; i <= count; ++i) {
        trace.push_back(name + std::to_string(i));
        co_yield i;
    }
}

// "p1", then the sub-routine "s" of `subSteps` steps, then the parent ends.
Enumerator Parent(Trace& trace, int subSteps) {
    trace.push_back("p1");
    co_yield Steps(trace, "s", subSteps);
    trace.push_back("p-end");
}

// One entry per step call: whether it answered more, and what Current showed.
struct Step {
    bool more;
    std::string current;
    friend bool operator==(const Step&, const Step&) = default;
};

std::string Describe(const std::any& value) {
    if (!value.has_value()) return "none";
    if (const int* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (Cairn::AsEnumerator(value)) return "routine";
    return "other";
}

std::vector<Step> RunSteps(CoroutineExecutor& executor, int calls) {
    std::vector<Step> steps;
    for (int i = 0; i < calls; ++i) {
        const bool more = executor.MoveNext();
        steps.push_back({more, Describe(executor.Current())});
    }
    return steps;
}

TEST(CoroutineExecutor, SubRoutineOfTwoSteps_HandOverAndReturnTakeAStepEach) {
    Trace trace;
    CoroutineExecutor executor(Parent(trace, 2).Share());
    const std::vector<Step> steps = RunSteps(executor, 6);
    EXPECT_EQ(steps, (std::vector<Step>{{true, "routine"},  // the parent hands over
                                        {true, "1"},        // the sub-routine's two steps
                                        {true, "2"},
                                        {true, "routine"},  // back to the parent, showing its last value
                                        {false, "none"},    // the parent ends
                                        {false, "none"}}));
    EXPECT_EQ(trace, (Trace{"p1", "s1", "s2", "p-end"}));
}

Enumerator Nested(Trace& trace) {
    trace.push_back("outer");
    co_yield Parent(trace, 1);
    trace.push_back("outer-end");
}

TEST(CoroutineExecutor, DeeperNest_RunsDepthFirstInOrder) {
    Trace trace;
    CoroutineExecutor executor(Nested(trace).Share());
    int calls = 0;
    while (executor.MoveNext()) ++calls;
    EXPECT_EQ(trace, (Trace{"outer", "p1", "s1", "p-end", "outer-end"}));
    // Two hand-overs, one sub-step, two returns.
    EXPECT_EQ(calls, 5);
}

TEST(CoroutineExecutor, Reset_StopsTheWholeNest) {
    Trace trace;
    CoroutineExecutor executor(Parent(trace, 3).Share());
    executor.MoveNext();
    executor.MoveNext();
    executor.Reset();
    EXPECT_FALSE(executor.MoveNext());
    EXPECT_FALSE(executor.Current().has_value());
    EXPECT_EQ(trace, (Trace{"p1", "s1"}));
}

TEST(CoroutineExecutor, NullRoutine_IsFinishedAtOnce) {
    CoroutineExecutor executor(nullptr);
    EXPECT_FALSE(executor.MoveNext());
    EXPECT_FALSE(executor.Current().has_value());
}

Enumerator Throws(Trace& trace) {
    trace.push_back("t1");
    co_yield 1;
    throw std::runtime_error("broken step");
}

Enumerator ParentOfThrowing(Trace& trace) {
    co_yield Throws(trace);
    trace.push_back("parent-after");
}

TEST(CoroutineExecutor, ThrowingSubRoutine_ReachesTheCallerAndCountsAsEnded) {
    Trace trace;
    CoroutineExecutor executor(ParentOfThrowing(trace).Share());
    EXPECT_TRUE(executor.MoveNext());
    EXPECT_TRUE(executor.MoveNext());
    EXPECT_THROW(executor.MoveNext(), std::runtime_error);
    EXPECT_TRUE(executor.MoveNext());  // the return to the parent
    EXPECT_FALSE(executor.MoveNext());
    EXPECT_EQ(trace, (Trace{"t1", "parent-after"}));
}

// ---------------------------------------------------------------------------------------
// CoroutineHelper
// ---------------------------------------------------------------------------------------

Enumerator Waits(Trace& trace) {
    trace.push_back("before");
    co_yield Engine::WaitForSeconds(30.0f);
    co_yield Steps(trace, "s", 2);
    co_yield Engine::NextFrame();
    trace.push_back("after");
}

TEST(CoroutineHelper, ExecuteSynchronously_RunsEveryStepWithinTheCallIgnoringWaits) {
    Trace trace;
    Cairn::CoroutineHelper::ExecuteCoroutineSynchronously(Waits(trace).Share());
    EXPECT_EQ(trace, (Trace{"before", "s1", "s2", "after"}));
}

// A host for the time-sliced routine.
class Host : public Engine::MonoBehaviour {};

class TimeSlicedTest : public ::testing::Test {
protected:
    TimeSlicedTest() { host = Engine::GameObject::Create("host")->AddComponent<Host>(); }

    // Steps that each cost `cost` seconds of real time, logging the frame they ran in.
    Enumerator Costly(int count, double cost) {
        for (int i = 0; i < count; ++i) {
            framesOfSteps.push_back(Engine::Time::FrameCount());
            harness.AdvanceRealtime(cost);
            co_yield nullptr;
        }
    }

    // How many steps ran in each frame, starting with the frame of the start call.
    std::vector<int> StepsPerFrame() const {
        std::vector<int> counts;
        for (int frame : framesOfSteps) {
            const int index = frame - firstFrame;
            if (index >= static_cast<int>(counts.size())) counts.resize(index + 1, 0);
            ++counts[index];
        }
        return counts;
    }

    Engine::Harness harness;
    Host* host = nullptr;
    std::vector<int> framesOfSteps;
    int firstFrame = 0;
};

TEST_F(TimeSlicedTest, Budget_StepsUntilTheThresholdIsSpentThenWaitsAFrame) {
    firstFrame = Engine::Time::FrameCount();
    // 10 ms per step and a 25 ms budget: three steps fit before the budget is spent.
    Engine::Coroutine handle = Cairn::CoroutineHelper::StartCoroutine(host, Costly(8, 0.010).Share(), 0.025f);
    EXPECT_TRUE(handle);
    harness.Step(4);
    EXPECT_EQ(StepsPerFrame(), (std::vector<int>{3, 3, 2}));
}

TEST_F(TimeSlicedTest, ZeroThreshold_OneStepPerFrame) {
    firstFrame = Engine::Time::FrameCount();
    Cairn::CoroutineHelper::StartCoroutine(host, Costly(3, 0.0).Share(), 0.0f);
    harness.Step(5);
    EXPECT_EQ(StepsPerFrame(), (std::vector<int>{1, 1, 1}));
}

TEST_F(TimeSlicedTest, CheapSteps_RunTheWholeRoutineInTheStartingCall) {
    Trace trace;
    Cairn::CoroutineHelper::StartCoroutine(host, Waits(trace).Share(), 0.5f);
    EXPECT_EQ(trace, (Trace{"before", "s1", "s2", "after"}));
}

TEST_F(TimeSlicedTest, StoppingTheHandle_StopsTheRoutine) {
    firstFrame = Engine::Time::FrameCount();
    Engine::Coroutine handle = Cairn::CoroutineHelper::StartCoroutine(host, Costly(5, 0.0).Share(), 0.0f);
    harness.Step(1);
    host->StopCoroutine(handle);
    harness.Step(4);
    EXPECT_EQ(StepsPerFrame(), (std::vector<int>{1, 1}));
}

TEST_F(TimeSlicedTest, NullTarget_Throws) {
    EXPECT_THROW(Cairn::CoroutineHelper::StartCoroutine(nullptr, Costly(1, 0.0).Share(), 0.0f), Engine::NullReferenceException);
}

} // namespace
