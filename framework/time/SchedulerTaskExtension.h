// Shortcuts that make a task calling an action (with or without a delay and fixed
// arguments), add it to a framework scheduler and hand it back, so the caller can remove
// it early.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/time/Scheduler.h"
#include "framework/time/SchedulerTask.h"

namespace Cairn {

namespace SchedulerActionTaskExtension {

// An action without arguments, run on the first step that reaches it.
inline std::shared_ptr<SchedulerActionTask<>> AddActionTask(Scheduler& scheduler, std::function<void()> action) {
    auto task = std::make_shared<SchedulerActionTask<>>(std::move(action), 0.0f);
    scheduler.AddTask(task);
    return task;
}

// An action without arguments, run once delayTime seconds of scaled time have passed.
inline std::shared_ptr<SchedulerActionTask<>> AddActionDelayedTask(Scheduler& scheduler, std::function<void()> action,
                                                                   float delayTime) {
    auto task = std::make_shared<SchedulerActionTask<>>(std::move(action), delayTime);
    scheduler.AddTask(task);
    return task;
}

template <class T>
std::shared_ptr<SchedulerActionTask<T>> AddActionTask(Scheduler& scheduler,
                                                      std::type_identity_t<std::function<void(T)>> action, T args) {
    auto task = std::make_shared<SchedulerActionTask<T>>(std::move(action), 0.0f, std::move(args));
    scheduler.AddTask(task);
    return task;
}

template <class T>
std::shared_ptr<SchedulerActionTask<T>> AddActionDelayedTask(Scheduler& scheduler,
                                                             std::type_identity_t<std::function<void(T)>> action,
                                                             float delayTime, T args) {
    auto task = std::make_shared<SchedulerActionTask<T>>(std::move(action), delayTime, std::move(args));
    scheduler.AddTask(task);
    return task;
}

} // namespace SchedulerActionTaskExtension

namespace SchedulerDynamicTaskExtension {

inline std::shared_ptr<SchedulerDynamicTask> AddTask(Scheduler& scheduler, SchedulerDynamicTask::Callable callable,
                                                     std::vector<std::any> args = {}) {
    auto task = std::make_shared<SchedulerDynamicTask>(std::move(callable), 0.0f, std::move(args));
    scheduler.AddTask(task);
    return task;
}

inline std::shared_ptr<SchedulerDynamicTask> AddDelayedTask(Scheduler& scheduler,
                                                            SchedulerDynamicTask::Callable callable, float delayTime,
                                                            std::vector<std::any> args = {}) {
    auto task = std::make_shared<SchedulerDynamicTask>(std::move(callable), delayTime, std::move(args));
    scheduler.AddTask(task);
    return task;
}

} // namespace SchedulerDynamicTaskExtension

} // namespace Cairn
