// Routines over frames: the first step runs inside StartCoroutine, waits resume on the
// right frame, nesting resumes the outer routine, and routines die with their host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using namespace Engine;

// Each routine writes to the log as it goes, most entries with the frame number at that moment, so
// a test can compare both the order of steps and the frames they ran on.
class Host : public MonoBehaviour {
public:
    std::vector<std::string> log;

    Routine Frames() {
        log.push_back("step0@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        log.push_back("step1@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        log.push_back("step2@" + std::to_string(Time::FrameCount()));
    }

    Routine Inner() {
        log.push_back("inner-start");
        co_await NextFrame();
        log.push_back("inner-end@" + std::to_string(Time::FrameCount()));
    }

    Routine Outer() {
        log.push_back("outer-start");
        // Inner starts at once, within the same call, and Outer goes on only after Inner has
        // ended.
        co_await Inner();
        log.push_back("outer-end@" + std::to_string(Time::FrameCount()));
    }

    Routine Seconds(float scaled, float real) {
        co_await WaitForSeconds(scaled);
        log.push_back("scaled@" + std::to_string(Time::FrameCount()));
        // The real-time wait begins only when the scaled one is over, so the two durations add up.
        co_await WaitForSecondsRealtime(real);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }

    // Logs once when started and once per frame after that, and never ends by itself, so the log
    // size tells how many times it has run.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }

    Routine Throws() {
        // Waiting first moves the exception out of StartCoroutine and into a later frame.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

    // The operation is taken by value, so the routine keeps its own handle while suspended.
    // Completing the caller's handle still wakes it.
    Routine WaitsFor(AsyncOperation op) {
        co_await op;
        log.push_back("op-done@" + std::to_string(Time::FrameCount()));
    }
};

using Log = std::vector<std::string>;

TEST(Routine, FirstStepRunsInsideStartAndLaterStepsOnLaterFrames) {
    Harness harness;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartCoroutine(host->Frames());
    EXPECT_EQ(host->log, (Log{"step0@0"}));
    // One frame more than the routine needs, to show that it adds nothing after its end and is no
    // longer counted as running.
    harness.Step(3);
    EXPECT_EQ(host->log, (Log{"step0@0", "step1@1", "step2@2"}));
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), 0);
}

TEST(Routine, NestedRoutineResumesOuterWhenItEnds) {
    Harness harness;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->log, (Log{"outer-start", "inner-start"}));
    harness.Step();
    // Both ends carry frame 1: the outer routine resumes in the frame where the inner one
    // finishes, not one later.
    EXPECT_EQ(host->log, (Log{"outer-start", "inner-start", "inner-end@1", "outer-end@1"}));
}

TEST(Routine, WaitsForScaledAndRealSeconds) {
    Harness harness;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(0.5f);
    // At half speed a 0.1 s step adds 0.05 s of scaled time, so the first wait takes 10 steps. The
    // second ignores the scale and takes 5; if it were scaled too, it would last until frame 20.
    host->StartCoroutine(host->Seconds(0.5f, 0.5f));
    harness.Step(9, 0.1f);  // 0.45 s scaled
    EXPECT_TRUE(host->log.empty());
    harness.Step(1, 0.1f);  // 0.5 s scaled at frame 10
    EXPECT_EQ(host->log, (Log{"scaled@10"}));
    harness.Step(5, 0.1f);  // real time 0.5 s later: frame 15
    EXPECT_EQ(host->log, (Log{"scaled@10", "real@15"}));
}

TEST(Routine, DiesWhenHostIsDeactivatedButNotWhenDisabled) {
    Harness harness;
    GameObject* go = GameObject::Create("h");
    Host* host = go->AddComponent<Host>();
    host->StartCoroutine(host->Forever());
    host->SetEnabled(false);
    harness.Step(2);
    // One tick from the start and one from each of the two frames.
    EXPECT_EQ(host->log.size(), 3u);  // disabling keeps it running
    go->SetActive(false);
    harness.Step(2);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), 0);
}

TEST(Routine, DiesWithDestroyedHost) {
    Harness harness;
    GameObject* go = GameObject::Create("h");
    Host* host = go->AddComponent<Host>();
    host->StartCoroutine(host->Forever());
    // The host goes with its object, so after the steps only the runtime's count is read and not
    // the host's log.
    Object::Destroy(go);
    harness.Step(3);
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), 0);
}

TEST(Routine, StopCoroutineAndRefusalOnInactiveHost) {
    Harness harness;
    GameObject* go = GameObject::Create("h");
    Host* host = go->AddComponent<Host>();
    Coroutine c = host->StartCoroutine(host->Forever());
    host->StopCoroutine(c);
    harness.Step(2);
    // Only the tick from inside StartCoroutine is there.
    EXPECT_EQ(host->log.size(), 1u);

    go->SetActive(false);
    // A refused start gives back a Coroutine that tests false.
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
}

TEST(Routine, ExceptionEndsOnlyThatRoutine) {
    Harness harness;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartCoroutine(host->Throws());
    host->StartCoroutine(host->Forever());
    // The exception is thrown during the first of these frames. It must not escape Step, and the
    // other routine still reaches its three ticks.
    harness.Step(2);
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), 1);
    EXPECT_EQ(host->log.size(), 3u);
}

TEST(Routine, AwaitsAnAsyncOperation) {
    Harness harness;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    AsyncOperation op = AsyncOperation::Make();
    host->StartCoroutine(host->WaitsFor(op));
    harness.Step(3);
    EXPECT_TRUE(host->log.empty());
    op.Complete();
    // Completing the operation does not resume the routine on the spot: it wakes in the next step,
    // which is frame 4 and not 3.
    harness.Step();
    EXPECT_EQ(host->log, (Log{"op-done@4"}));
}

}  // namespace
