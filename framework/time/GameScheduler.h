// The game's service for delayed and repeating calls (not the framework's task list,
// Cairn::Scheduler): a call belongs to a target object and runs only while it is alive,
// after a delay or at an interval, in scaled or unscaled time, and can be paused, resumed
// and cancelled by target and action.
#pragma once

#include <memory>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// One timed call of the game Scheduler.
class SchedulerTask {
public:
    using Action = Engine::Delegate<void()>;

    // A repeating task.
    SchedulerTask(Engine::Object* target, Action method, float interval, bool isNeedUnscaledDeltaTime);
    SchedulerTask(Engine::Object* target, Action method, float interval, bool isNeedUnscaledDeltaTime,
                  bool autoremove);

    // Interval minus Elapsed, clamped to 0..Interval.
    float GetRemainingTime() const;

    // Whether the task may run: its target is set and not destroyed.
    bool IsTargetAlive() const { return Target.Get() != nullptr; }

    // The owner; once it is destroyed the task never runs again.
    Engine::Ref<Engine::Object> Target;
    Action Method;
    // The delay, or the period of a repeating task, in seconds.
    float Interval;
    // Time gathered since the last run.
    float Elapsed = 0.0f;
    // True for a one-shot task.
    bool Autoremove;
    bool Paused = false;
    // Counts the engine's unscaled frame time instead of the scaled one.
    bool isNeedUnscaledDeltaTime;
};

// The game's delayed-call manager component, reached through Instance() (made on first use
// under "AutoSingletons"; null once the run's last scheduler was destroyed). Main thread only.
//
// Changes made while it steps (new tasks, cancellations) take effect at the start of the
// next step, so actions may schedule and cancel freely. An action that throws is logged and
// the step goes on with the next task; a one-shot task is unscheduled before its action
// runs, so a throwing one-shot never runs twice. Tasks whose target has been destroyed are
// dropped at the start of the next step.
class Scheduler : public SingletonSceneComponent<Scheduler> {
public:
    using Action = SchedulerTask::Action;
    using TaskPtr = std::shared_ptr<SchedulerTask>;

    // A one-shot task that runs `selector` once `delay` seconds have gathered, counted from
    // the next step on (delay 0: the next step). The scheduler keeps it; the caller may keep
    // it too, to cancel it with UnscheduleTask.
    TaskPtr CallMethodWithDelay(Engine::Object* target, Action selector, float delay,
                                bool isNeedUnscaledDeltaTime = false);

    // A repeating task that runs `selector` every `pInterval` seconds, at most once per
    // step; a remainder beyond the interval carries over. When repeating tasks of this target
    // and this action exist already (active or waiting, not cancelled), each takes the new
    // interval instead; one-shot tasks and cancelled ones are never matched.
    void ScheduleMethod(Engine::Object* target, Action selector, float pInterval,
                        bool isNeedUnscaledDeltaTime = false);
    // Runs `selector` once per step, in scaled time.
    void ScheduleMethod(Engine::Object* target, Action selector);

    // Cancellations take effect at the next step.
    void UnscheduleTask(const TaskPtr& task);
    void UnscheduleMethod(Engine::Object* target, const Action& selector);
    void UnscheduleAllMethodForTarget(Engine::Object* target);

    // Pausing freezes the gathered time at once; unpausing continues from there.
    void PauseMethod(Engine::Object* target, const Action& selector);
    void UnpauseMethod(Engine::Object* target, const Action& selector);
    void PauseAllMethodForTarget(Engine::Object* target);
    void UnpauseAllMethodForTarget(Engine::Object* target);

    // Active tasks, in the order they became active (for inspection).
    const std::vector<TaskPtr>& ActiveTasks() const { return mSchedulers; }

protected:
    // One step per frame while the component is active.
    void Update() override;

private:
    // Takes in the new tasks, drops the cancelled ones and those of dead targets, then
    // advances every active task by this frame's scaled or unscaled time.
    void Step();
    // Advances one task by `deltaTime`, running its action when its interval has gathered.
    void Advance(const TaskPtr& task, float deltaTime);
    // Calls `visit` on every task, active or waiting, that matches target (and selector).
    template <class Visit>
    void ForEachMatching(Engine::Object* target, const Action* selector, Visit visit);

    std::vector<TaskPtr> mSchedulers;
    std::vector<TaskPtr> addList;
    std::vector<TaskPtr> removeList;
};
