// The tasks of the framework scheduler: each is asked once per step whether it is done.
// The action tasks wait out a delay in scaled time, then call their action once.
#pragma once

#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "engine/time/Time.h"

namespace Cairn {

// A pending task; Invoke answers true when it is done and leaves the list.
class SchedulerTask {
public:
    virtual ~SchedulerTask() = default;
    virtual bool Invoke() = 0;
};

namespace detail {

// Takes this frame's scaled time off the remaining delay; true once it has run out.
inline bool DelayElapsed(float& delayTime) {
    delayTime -= Engine::Time::DeltaTime();
    return !(delayTime > 0.0f);
}

} // namespace detail

template <class T = void>
class SchedulerActionTask;

// Calls an action (which may be empty) once its delay has passed.
template <>
class SchedulerActionTask<void> : public SchedulerTask {
public:
    explicit SchedulerActionTask(std::function<void()> action, float delayTime = 0.0f)
        : _delegate(std::move(action)), _delayTime(delayTime) {}

    bool Invoke() override {
        if (!detail::DelayElapsed(_delayTime)) return false;
        if (_delegate) _delegate();
        return true;
    }

private:
    std::function<void()> _delegate;
    float _delayTime;
};

// Calls an action with a fixed argument once its delay has passed.
template <class T>
class SchedulerActionTask : public SchedulerTask {
public:
    SchedulerActionTask(std::function<void(T)> action, float delayTime, T args)
        : _delegate(std::move(action)), _args(std::move(args)), _delayTime(delayTime) {}

    bool Invoke() override {
        if (!detail::DelayElapsed(_delayTime)) return false;
        if (_delegate) _delegate(_args);
        return true;
    }

private:
    std::function<void(T)> _delegate;
    T _args;
    float _delayTime;
};

// Calls any callable with a fixed argument list once its delay has passed.
class SchedulerDynamicTask : public SchedulerTask {
public:
    using Callable = std::function<void(const std::vector<std::any>& args)>;

    SchedulerDynamicTask(Callable callable, float delayTime, std::vector<std::any> args)
        : _delegate(std::move(callable)), _args(std::move(args)), _delayTime(delayTime) {}

    bool Invoke() override {
        if (!detail::DelayElapsed(_delayTime)) return false;
        if (_delegate) _delegate(_args);
        return true;
    }

private:
    Callable _delegate;
    std::vector<std::any> _args;
    float _delayTime;
};

} // namespace Cairn
