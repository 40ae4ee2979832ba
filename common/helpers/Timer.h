// Timer: a countdown or looping timer with named one-shot events. It never advances by
// itself: its owner calls Update (or LoopUpdate) with the frame time from its own step.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

// A timer of one length that fires a completion callback, an event and named events.
class Timer {
public:
    using Callback = Engine::Delegate<void(Timer*)>;
    // Called on each counting step with the timer and that step's deltaTime.
    using UpdateCallback = Engine::Delegate<void(Timer*, float)>;

    // One named event of a run: fires once when the counted time reaches `time`.
    struct TimerEvent {
        bool isTriggered = false;
        float time = 0;
        Callback action;
    };

    // Any length is taken here; Create is the checked way.
    Timer(float maxTime, bool isLoop);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // A new timer, or null with the error "Create Timer ERROR : maxTime < 0!!!" (development
    // log) for a length that is negative or not a number.
    static std::unique_ptr<Timer> Create(float maxTime, bool isLoop);

    // "{0}:{1}:{2}" with hours, minutes and seconds, each floored, clamped to [0, 60] and
    // written with two digits at least; every negative input gives 00:00:00.
    static std::string GetTimeHHMMSS(float sec);

    bool IsLoop() const { return isLoop; }
    void SetIsLoop(bool loop) { isLoop = loop; }
    float MaxTime() const { return maxTime; }
    // Taken only when `value` is 0 or more.
    void SetMaxTime(float value);
    float CurrentTime() const { return currentTimer; }
    // Negative once the time has run over.
    float LeftTime() const { return maxTime - currentTimer; }
    bool IsStarted() const { return isStarted; }
    bool IsPaused() const { return isPaused; }
    bool IsFinished() const { return isFinished; }
    int LoopCount() const { return loopCount; }

    // currentTimer / maxTime clamped to [0, 1]; 0 for a length not above 0.
    virtual float CurrentT() const;
    // The position inside the current loop of LoopUpdate, in [0, 1]; 0 for a length not above 0.
    virtual float LoopCurrentT() const;

    // Starts a run at time 0 with every event re-armed and `onFinished` as the completion
    // callback (an empty one clears it). Ignored while a run is under way.
    virtual void Start(Callback onFinished = {});
    // Only while started and not finished.
    virtual void Pause();
    virtual void Resume();
    // Ends a run silently (no event, no callback); the stored callback stays. Only while
    // started and not finished.
    virtual void Stop();
    // The looping counter: time keeps growing across loops; each passed loop fires the events
    // still armed and OnFinished. Never finishes the timer nor calls the completion callback.
    // Does nothing for a length of 0 or less, where a loop has no size.
    virtual void LoopUpdate(float deltaTime);
    // Counts `deltaTime` while the time is within the length; the first call after the time
    // ran over ends the run (OnFinished, then the completion callback) and restarts it when
    // looping. The ending call adds no time and fires no events.
    virtual void Update(float deltaTime);

    // Adds an armed event; ignored for an empty or known name, an empty action, or a time
    // outside [0, maxTime].
    void AddEvent(const std::string& eventName, float time, Callback action);
    // A known event's time becomes `newTime` (0 or more; it may exceed maxTime).
    void SetEventTime(const std::string& eventName, float newTime);
    void SetEventAction(const std::string& eventName, Callback action);
    void RemoveEvent(const std::string& eventName);
    // Re-arms every event.
    void RefreshEvents();
    // The event of that name, or null.
    const TimerEvent* FindEvent(const std::string& eventName) const;

    // Raised each time a run ends.
    Engine::Event<Timer*> OnFinished;
    UpdateCallback OnUpdate;

private:
    TimerEvent* Find(const std::string& eventName);
    // Fires, in table order, the armed events whose time plus `offset` has been reached;
    // false when one of their actions destroyed the timer.
    bool FireDueEvents(float offset);

    float maxTime;
    float currentTimer = 0;
    bool isStarted = false;
    bool isPaused = false;
    bool isFinished = true;
    bool isLoop;
    // Kept in the order the events were added.
    std::vector<std::pair<std::string, TimerEvent>> timerEvents;
    int loopCount = 0;
    Callback onFinishedCallback;
    // Counts Start calls, so the end of a run can tell whether a callback started a new one.
    unsigned _runs = 0;
    // Cleared by the destructor; lets a step notice that a callback destroyed the timer.
    std::shared_ptr<bool> _alive;
};
