// Stepping of the framework scheduler.
#include "framework/time/Scheduler.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"

namespace Cairn {

void Scheduler::AddTask(TaskPtr task) {
    if (task) _scheduledTasks.Add(std::move(task));
}

void Scheduler::RemoveTask(const TaskPtr& task) { _scheduledTasks.Remove(task); }

void Scheduler::ProcessScheduledTasks() {
    if (_scheduledTasks.Count() == 0) return;
    _scheduledTasks.BeginEnum();
    // Held here, so a task that removes itself stays alive until its Invoke returns.
    TaskPtr task;
    while (_scheduledTasks.NextItem(task)) {
        bool done = false;
        // A task that throws is done.
        if (!Engine::GuardedCall("Scheduler", [&] { done = task->Invoke(); })) done = true;
        if (done) _scheduledTasks.Remove(task);
    }
    task.reset();
    _scheduledTasks.EndEnum();
}

} // namespace Cairn
