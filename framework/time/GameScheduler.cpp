#include "framework/time/GameScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

// ---- SchedulerTask ----------------------------------------------------------------------

SchedulerTask::SchedulerTask(Engine::Object* target, Action method, float interval, bool isNeedUnscaledDeltaTime)
    : SchedulerTask(target, std::move(method), interval, isNeedUnscaledDeltaTime, false) {}

SchedulerTask::SchedulerTask(Engine::Object* target, Action method, float interval, bool isNeedUnscaledDeltaTime,
                             bool autoremove)
    : Target(target),
      Method(std::move(method)),
      Interval(interval),
      Autoremove(autoremove),
      isNeedUnscaledDeltaTime(isNeedUnscaledDeltaTime) {}

float SchedulerTask::GetRemainingTime() const {
    // Written as max-then-min so a negative interval gives 0 rather than an inverted range.
    return std::min(std::max(Interval - Elapsed, 0.0f), std::max(Interval, 0.0f));
}

// ---- Scheduler: scheduling --------------------------------------------------------------

namespace {

bool Matches(const SchedulerTask& task, const Engine::Object* target, const SchedulerTask::Action* selector) {
    return task.Target.Get() == target && (selector == nullptr || task.Method == *selector);
}

// The text form of an action in the interval log line: the delegate's type, as the
// original runtime printed an action.
const std::string& ActionText() {
    static const std::string text = Engine::DemangledTypeName(typeid(SchedulerTask::Action));
    return text;
}

} // namespace

template <class Visit>
void Scheduler::ForEachMatching(Engine::Object* target, const Action* selector, Visit visit) {
    for (const TaskPtr& task : mSchedulers)
        if (Matches(*task, target, selector)) visit(task);
    for (const TaskPtr& task : addList)
        if (Matches(*task, target, selector)) visit(task);
}

Scheduler::TaskPtr Scheduler::CallMethodWithDelay(Engine::Object* target, Action selector, float delay,
                                                  bool isNeedUnscaledDeltaTime) {
    auto task = std::make_shared<SchedulerTask>(target, std::move(selector), delay, isNeedUnscaledDeltaTime, true);
    addList.push_back(task);
    return task;
}

void Scheduler::ScheduleMethod(Engine::Object* target, Action selector, float pInterval, bool isNeedUnscaledDeltaTime) {
    bool found = false;
    ForEachMatching(target, &selector, [&](const TaskPtr& task) {
        // Only a live repeating task is the same request: a one-shot of the same action stays
        // a one-shot, and a task on its way out (cancelled, or a one-shot that has run) is gone.
        if (task->Autoremove || std::find(removeList.begin(), removeList.end(), task) != removeList.end()) return;
        found = true;
        CustomDebug::LogFormat("Scheduler: update interval for method {0} from: {1} to: {2}", ActionText(),
                               task->Interval, pInterval);
        task->Interval = pInterval;
    });
    if (found) return;
    addList.push_back(std::make_shared<SchedulerTask>(target, std::move(selector), pInterval, isNeedUnscaledDeltaTime));
}

void Scheduler::ScheduleMethod(Engine::Object* target, Action selector) {
    ScheduleMethod(target, std::move(selector), 0.0f, false);
}

void Scheduler::UnscheduleTask(const TaskPtr& task) {
    if (task) removeList.push_back(task);
}

void Scheduler::UnscheduleMethod(Engine::Object* target, const Action& selector) {
    ForEachMatching(target, &selector, [this](const TaskPtr& task) { removeList.push_back(task); });
}

void Scheduler::UnscheduleAllMethodForTarget(Engine::Object* target) {
    ForEachMatching(target, nullptr, [this](const TaskPtr& task) { removeList.push_back(task); });
}

void Scheduler::PauseMethod(Engine::Object* target, const Action& selector) {
    ForEachMatching(target, &selector, [](const TaskPtr& task) { task->Paused = true; });
}

void Scheduler::UnpauseMethod(Engine::Object* target, const Action& selector) {
    ForEachMatching(target, &selector, [](const TaskPtr& task) { task->Paused = false; });
}

void Scheduler::PauseAllMethodForTarget(Engine::Object* target) {
    ForEachMatching(target, nullptr, [](const TaskPtr& task) { task->Paused = true; });
}

void Scheduler::UnpauseAllMethodForTarget(Engine::Object* target) {
    ForEachMatching(target, nullptr, [](const TaskPtr& task) { task->Paused = false; });
}

// ---- Scheduler: stepping ----------------------------------------------------------------

void Scheduler::Update() { Step(); }

void Scheduler::Step() {
    if (!addList.empty()) {
        mSchedulers.insert(mSchedulers.end(), addList.begin(), addList.end());
        addList.clear();
    }
    if (!removeList.empty()) {
        for (const TaskPtr& task : removeList) {
            const auto it = std::find(mSchedulers.begin(), mSchedulers.end(), task);
            if (it != mSchedulers.end()) mSchedulers.erase(it);
        }
        removeList.clear();
    }
    // A dead target never comes back, so its tasks would only ever be skipped.
    std::erase_if(mSchedulers, [](const TaskPtr& task) { return !task->IsTargetAlive(); });

    const float scaled = Engine::Time::DeltaTime();
    const float unscaled = Engine::Time::UnscaledDeltaTime();
    // Actions only ever add to addList and removeList, so the active list keeps its size
    // and order for the whole loop.
    for (std::size_t i = 0, count = mSchedulers.size(); i < count; ++i) {
        const TaskPtr& task = mSchedulers[i];
        Advance(task, task->isNeedUnscaledDeltaTime ? unscaled : scaled);
    }
}

void Scheduler::Advance(const TaskPtr& task, float deltaTime) {
    if (!task->IsTargetAlive() || !task->Method || task->Paused) return;
    task->Elapsed += deltaTime;
    if (!(task->Elapsed >= task->Interval)) return;
    task->Elapsed -= task->Interval;
    if (task->Autoremove) UnscheduleTask(task);
    Engine::GuardedCall("Scheduler", [&] { task->Method(); }, this);
}

