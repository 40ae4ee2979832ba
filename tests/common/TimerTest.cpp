// Timer: a run ends on the step after its time ran over, events fire once per run at their
// time, stop and restart re-arm, looping restarts, a completion callback that starts a new
// run keeps the new callback, LoopUpdate counts loops, and the HH:MM:SS text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/helpers/Timer.h"
#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

// Counts what a timer reports.
struct Recorder {
    // Counted apart from the completion callback, because LoopUpdate raises OnFinished without
    // calling that callback.
    int finished = 0;
    int callbacks = 0;
    int updates = 0;
    std::vector<std::string> events;

    // The callback keeps a pointer to this recorder, so the recorder must neither move nor go away
    // while a timer may still call it.
    Timer::Callback Callback() {
        return Timer::Callback([this](Timer*) { ++callbacks; });
    }
    // The name is copied into the callback, so a temporary string may be passed in.
    Timer::Callback EventAction(std::string name) {
        return Timer::Callback([this, name](Timer*) { events.push_back(name); });
    }
    // OnFinished gains one more listener, while OnUpdate is assigned and loses what it held. The
    // completion callback is not set here; it goes in through Start.
    void Watch(Timer& timer) {
        timer.OnFinished.Add(Engine::Delegate<void(Timer*)>([this](Timer*) { ++finished; }));
        timer.OnUpdate = Timer::UpdateCallback([this](Timer*, float) { ++updates; });
    }
};

TEST(Timer, RunEndsOnTheStepAfterTheTimeRanOver) {
    Timer timer(1.0f, false);
    Recorder record;
    record.Watch(timer);
    timer.Start(record.Callback());

    // The fourth step brings the time to 1.2, past the length of 1.0, yet the run is still open.
    // Overrun is looked for at the start of a step, before time is added.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.2f};
    for (float time : expected) {
        timer.Update(0.3f);
        EXPECT_NEAR(timer.CurrentTime(), time, 1e-5f);
        EXPECT_FALSE(timer.IsFinished());
    }
    // The time left is not held at zero: 1.0 - 1.2 gives about -0.2.
    EXPECT_LT(timer.LeftTime(), 0.0f) << "the time ran over before the run ends";
    EXPECT_EQ(record.callbacks, 0);

    // This step finds 1.2 above 1.0 and closes the run instead of advancing it.
    timer.Update(0.3f);
    EXPECT_TRUE(timer.IsFinished());
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_EQ(record.callbacks, 1);
    EXPECT_EQ(record.finished, 1);
    EXPECT_EQ(record.updates, 4) << "the completing step calls no OnUpdate";
    EXPECT_NEAR(timer.CurrentTime(), 1.2f, 1e-5f) << "the completing step adds no time";

    timer.Update(0.3f);
    EXPECT_EQ(record.callbacks, 1) << "a finished timer ignores Update";
}

// The first step moves the time from 0 to 0.1, and the second finds it past the length of 0. Even
// a timer without length therefore never completes inside its first Update.
TEST(Timer, ZeroLengthCompletesOnSecondUpdate) {
    Timer timer(0.0f, false);
    Recorder record;
    timer.Start(record.Callback());
    timer.Update(0.1f);
    EXPECT_EQ(record.callbacks, 0);
    timer.Update(0.1f);
    EXPECT_EQ(record.callbacks, 1);
    // Progress is time divided by length, so a zero length needs its own answer: 0 and not a
    // division by zero.
    EXPECT_EQ(timer.CurrentT(), 0.0f) << "no length, no progress";
}

TEST(Timer, EventsFireOnceAtTheirTimeInTableOrder) {
    Timer timer(1.0f, false);
    Recorder record;
    // The events are added out of time order to show that the time decides when each one fires,
    // not its place in the list.
    timer.AddEvent("end", 1.0f, record.EventAction("end"));
    timer.AddEvent("start", 0.0f, record.EventAction("start"));
    timer.AddEvent("half", 0.5f, record.EventAction("half"));
    timer.Start();

    // The steps are quarters and halves, which floats add exactly, so the time lands on 0.5 and
    // 1.0 precisely. Steps of 0.1 would make the checks at the boundaries unreliable.
    timer.Update(0.25f);
    EXPECT_EQ(record.events, (std::vector<std::string>{"start"}));
    timer.Update(0.25f);
    EXPECT_EQ(record.events, (std::vector<std::string>{"start", "half"}));
    timer.Update(0.5f);
    EXPECT_EQ(record.events, (std::vector<std::string>{"start", "half", "end"}))
        << "an event at exactly maxTime fires in the step that reaches it";
    // The time stands at exactly 1.0, which is not above maxTime, so this step still advances, to
    // 1.5. The next one ends the run.
    timer.Update(0.5f);
    EXPECT_FALSE(timer.IsFinished()) << "reaching maxTime exactly is not running over";
    timer.Update(0.5f);
    EXPECT_TRUE(timer.IsFinished());
    EXPECT_EQ(record.events.size(), 3u) << "each event fired once in the run";
}

// AddEvent drops a bad request without an error, so the test looks the event up afterwards to see
// whether it was stored.
TEST(Timer, InvalidEventRequestsAreIgnored) {
    Timer timer(1.0f, false);
    Recorder record;
    timer.AddEvent("kept", 0.5f, record.EventAction("kept"));
    struct Case {
        const char* why;
        std::string name;
        float time;
        bool withAction;
    };
    // The NaN row matters because NaN is neither below 0 nor above maxTime: a check that only
    // looks for values outside the range would let it in.
    const Case cases[] = {
        {"empty name", "", 0.5f, true},
        {"duplicate name", "kept", 0.2f, true},
        {"no action", "silent", 0.5f, false},
        {"negative time", "early", -0.1f, true},
        {"time past maxTime", "late", 1.1f, true},
        {"NaN time", "nan", std::numeric_limits<float>::quiet_NaN(), true},
    };
    for (const Case& c : cases) {
        // A default-made Callback stands for a missing action.
        timer.AddEvent(c.name, c.time, c.withAction ? record.EventAction(c.name) : Timer::Callback());
        // The duplicate's name does find an event, the first one, so that row is judged after the
        // loop by its unchanged time of 0.5.
        if (c.name != "kept") {
            EXPECT_EQ(timer.FindEvent(c.name), nullptr) << c.why;
        }
    }
    ASSERT_NE(timer.FindEvent("kept"), nullptr);
    EXPECT_FLOAT_EQ(timer.FindEvent("kept")->time, 0.5f) << "a duplicate does not replace the first";

    // SetEventTime is looser than AddEvent: 1.1 was refused above for passing maxTime, but 2.0 is
    // taken here. Negative times are refused by both.
    timer.SetEventTime("kept", 2.0f);
    EXPECT_FLOAT_EQ(timer.FindEvent("kept")->time, 2.0f) << "a set time may exceed maxTime";
    timer.SetEventTime("kept", -1.0f);
    EXPECT_FLOAT_EQ(timer.FindEvent("kept")->time, 2.0f);
    timer.RemoveEvent("kept");
    EXPECT_EQ(timer.FindEvent("kept"), nullptr);
}

TEST(Timer, StopThenStartResetsTimeAndRearmsEvents) {
    Timer timer(1.0f, false);
    Recorder record;
    record.Watch(timer);
    timer.AddEvent("start", 0.0f, record.EventAction("start"));
    timer.Start(record.Callback());
    timer.Update(0.4f);
    // Stop ends the run early and puts the time back to 0. Neither OnFinished nor the completion
    // callback runs, so code waiting on them hears nothing.
    timer.Stop();
    EXPECT_TRUE(timer.IsFinished());
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
    EXPECT_EQ(record.finished, 0) << "Stop is silent";
    EXPECT_EQ(record.callbacks, 0);

    // The event at time 0 has already fired in the first run; its second entry shows that Start
    // arms the events again.
    timer.Start(record.Callback());
    timer.Update(0.1f);
    EXPECT_NEAR(timer.CurrentTime(), 0.1f, 1e-6f);
    EXPECT_EQ(record.events, (std::vector<std::string>{"start", "start"}));

    // Stop on a finished timer changes nothing.
    timer.Update(1.0f);
    // The step before brought the time to about 1.1, so this one finds the overrun and ends the
    // run.
    timer.Update(0.1f);
    ASSERT_TRUE(timer.IsFinished());
    const float time = timer.CurrentTime();
    // On a running timer Stop clears the time, but here the run is over, so the final time stays
    // readable.
    timer.Stop();
    EXPECT_EQ(timer.CurrentTime(), time);
}

TEST(Timer, PauseBeforeStartHasNoEffectAndPausedTimerKeepsItsTime) {
    Timer timer(1.0f, false);
    // A pause is not remembered for later: the Start that follows runs at once.
    timer.Pause();
    EXPECT_FALSE(timer.IsPaused());
    timer.Start();
    timer.Update(0.2f);
    timer.Pause();
    // The 0.5 passed while paused is lost and not made up on Resume, so the time ends at 0.2 + 0.5
    // = 0.7 and not at 1.2.
    timer.Update(0.5f);
    EXPECT_NEAR(timer.CurrentTime(), 0.2f, 1e-6f);
    timer.Resume();
    timer.Update(0.5f);
    EXPECT_NEAR(timer.CurrentTime(), 0.7f, 1e-6f);
}

TEST(Timer, StartWhileRunningIsIgnored) {
    Timer timer(1.0f, false);
    Recorder first, second;
    timer.Start(first.Callback());
    timer.Update(0.5f);
    // The second Start is dropped as a whole: neither the time nor the callback changes. A caller
    // who wants a fresh run has to stop the timer first.
    timer.Start(second.Callback());
    EXPECT_NEAR(timer.CurrentTime(), 0.5f, 1e-6f);
    // The time goes to 1.1 here, and the next step ends the run with the callback given first.
    timer.Update(0.6f);
    timer.Update(0.1f);
    EXPECT_EQ(first.callbacks, 1);
    EXPECT_EQ(second.callbacks, 0);
}

// One run takes three steps of 0.7: to 0.7, to 1.4, then the ending step. The new run starts at 0,
// not at 0.4, so a looping timer drifts behind real time.
TEST(Timer, LoopingTimerCallsBackEveryRunAndRestartsAtZero) {
    Timer timer(1.0f, true);
    Recorder record;
    timer.AddEvent("half", 0.5f, record.EventAction("half"));
    timer.Start(record.Callback());
    for (int run = 1; run <= 3; ++run) {
        timer.Update(0.7f);
        timer.Update(0.7f);  // 1.4: ran over
        timer.Update(0.7f);  // ends the run and restarts it
        EXPECT_EQ(record.callbacks, run);
        EXPECT_TRUE(timer.IsStarted());
        EXPECT_EQ(timer.CurrentTime(), 0.0f) << "the time that ran over is dropped";
    }
    EXPECT_EQ(record.events.size(), 3u) << "events re-arm on every run";
}

// Start is ignored on a running timer, so the run must already be closed when the callback is
// called. The timer must also not clear its stored callback afterwards, or the one just set would
// be lost.
TEST(Timer, CompletionCallbackThatStartsANewRunKeepsTheNewCallback) {
    Timer timer(0.5f, false);
    Recorder second;
    int firstCalls = 0;
    timer.Start(Timer::Callback([&](Timer* t) {
        ++firstCalls;
        t->Start(second.Callback());
    }));
    timer.Update(0.6f);
    timer.Update(0.1f);
    ASSERT_EQ(firstCalls, 1);
    ASSERT_TRUE(timer.IsStarted()) << "the callback started a new run";

    // The new run counts from 0 again: 0.6 is past 0.5, and the next step ends it.
    timer.Update(0.6f);
    timer.Update(0.1f);
    EXPECT_EQ(second.callbacks, 1) << "the new run ends with the callback it was started with";
    EXPECT_EQ(firstCalls, 1);
}

TEST(Timer, TimerDestroyedByItsOwnCallbackIsLeftAlone) {
    // Looping is on because a restart would normally follow the callback. Once the callback has
    // freed the timer, the step must leave without touching any member.
    auto timer = std::make_unique<Timer>(0.1f, true);
    int calls = 0;
    timer->Start(Timer::Callback([&](Timer*) {
        ++calls;
        timer.reset();
    }));
    timer->Update(0.2f);
    timer->Update(0.1f);  // ends the run; the callback frees the timer mid-step
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer, nullptr);
}

// LoopUpdate never puts the time back. The loop count is the number of whole lengths passed and
// LoopCurrentT is the rest, so 1.2 gives one loop and 0.2.
TEST(Timer, LoopUpdateCountsLoopsAndFiresEventsPerLoop) {
    Timer timer(1.0f, false);
    Recorder record;
    record.Watch(timer);
    timer.AddEvent("half", 0.5f, record.EventAction("half"));
    timer.Start(record.Callback());

    timer.LoopUpdate(0.6f);  // 0.6: half fires
    EXPECT_EQ(record.events.size(), 1u);
    EXPECT_NEAR(timer.LoopCurrentT(), 0.6f, 1e-5f);
    timer.LoopUpdate(0.6f);  // 1.2: a loop passed
    EXPECT_EQ(timer.LoopCount(), 1);
    EXPECT_EQ(record.finished, 1);
    EXPECT_NEAR(timer.LoopCurrentT(), 0.2f, 1e-5f);
    // The passed loop armed the events again, so "half" fires a second time once the time goes
    // beyond 1.5.
    timer.LoopUpdate(0.4f);  // 1.6: half of the second loop
    EXPECT_EQ(record.events.size(), 2u);
    timer.LoopUpdate(0.5f);  // 2.1
    EXPECT_EQ(timer.LoopCount(), 2);
    EXPECT_EQ(record.finished, 2);

    EXPECT_FALSE(timer.IsFinished()) << "LoopUpdate never finishes the timer";
    EXPECT_EQ(record.callbacks, 0) << "nor calls the completion callback";
    EXPECT_NEAR(timer.CurrentTime(), 2.1f, 1e-5f);
}

// The constructor accepts a length of -1, unlike Create, so LoopUpdate itself has to cope with it.
// Without a positive length there is no loop to count, and even the time stays at 0.
TEST(Timer, LoopUpdateWithoutLengthDoesNothing) {
    for (float length : {0.0f, -1.0f}) {
        Timer timer(length, false);
        Recorder record;
        record.Watch(timer);
        timer.Start();
        timer.LoopUpdate(0.5f);
        timer.LoopUpdate(0.5f);
        EXPECT_EQ(timer.CurrentTime(), 0.0f) << length;
        EXPECT_EQ(timer.LoopCount(), 0) << length;
        EXPECT_EQ(record.finished, 0) << length;
        EXPECT_EQ(timer.LoopCurrentT(), 0.0f) << length;
    }
}

TEST(Timer, CreateRefusesNegativeAndNaNLengths) {
    {
        TestSupport::ScopedDebugBuild debugBuild(true);
        Engine::LogCapture log;
        EXPECT_EQ(Timer::Create(-1.0f, false), nullptr);
        EXPECT_EQ(Timer::Create(std::numeric_limits<float>::quiet_NaN(), false), nullptr);
        // One error is logged for each refused length, the NaN included.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
        EXPECT_TRUE(log.Contains("Create Timer ERROR : maxTime < 0!!!"));
        // Zero is a valid length; only negative and NaN lengths give null.
        EXPECT_NE(Timer::Create(0.0f, true), nullptr);
    }

    Timer timer(1.0f, false);
    // The setter keeps the old length on a bad value, where Create gives back nothing at all.
    timer.SetMaxTime(-2.0f);
    EXPECT_EQ(timer.MaxTime(), 1.0f) << "a negative length is ignored by the setter";
}

TEST(Timer, TimeHHMMSSClampsEachPartAndShowsNothingBelowZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 90061 is 25 * 3600 + 60 + 1, so the hours go on past 24 without wrapping. They are held at
    // 60, which turns 61 hours into 60:00:00. Fractions are cut: 59.9 shows 59 seconds.
    const Case cases[] = {
        {59.9f, "00:00:59"},   {3600.0f, "01:00:00"}, {90061.0f, "25:01:01"},
        {-5.0f, "00:00:00"},   {-3601.0f, "00:00:00"}, {61.0f * 3600.0f, "60:00:00"},
        {0.0f, "00:00:00"},    {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Timer::GetTimeHHMMSS(c.seconds), c.text) << c.seconds;
}

} // namespace
