// Steps of a sequence that call back instead of animating: with no argument, with one
// stored value, with the tween's target, or as an event handler with sender and arguments.
#pragma once

#include <any>
#include <functional>
#include <utility>

#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// A callback that receives the target of the tween that calls it.
using TweenDelegate = std::function<void(ITarget* target)>;
// An event handler in the sender-and-arguments form.
using TweenEventHandler = std::function<void(const std::any& sender, const std::any& args)>;

// An instant that calls back on update: once in its life, or on every update when reusable.
class InvokeBase : public TweenInstant {
public:
    // Fired (and not reusable): later updates do nothing, restarting does not re-arm it.
    bool Invoked() const { return _invoked < 0; }
    bool Reusable() const { return _invoked == 1; }

    void Update(float f) override;

protected:
    explicit InvokeBase(bool reusable) : _invoked(reusable ? 1 : 0) {}
    // Calls the callback when one is set.
    virtual void Invoke() = 0;

private:
    // 1 reusable, 0 not yet fired, -1 fired.
    int _invoked;
};

// Calls an action; InvokeAction<> takes none, InvokeAction<T> passes the stored value.
template <class T = void>
class InvokeAction : public InvokeBase {
public:
    InvokeAction(std::function<void(T)> action, T val, bool reusable = false)
        : InvokeBase(reusable), _action(std::move(action)), _val(std::move(val)) {}

protected:
    void Invoke() override {
        if (_action) _action(_val);
    }

private:
    std::function<void(T)> _action;
    T _val;
};

// The argument-less action.
template <>
class InvokeAction<void> : public InvokeBase {
public:
    explicit InvokeAction(std::function<void()> action, bool reusable = false)
        : InvokeBase(reusable), _action(std::move(action)) {}

protected:
    void Invoke() override {
        if (_action) _action();
    }

private:
    std::function<void()> _action;
};

// Calls a delegate with the target of the tween.
class InvokeDelegate : public InvokeBase {
public:
    explicit InvokeDelegate(TweenDelegate d, bool reusable = false) : InvokeBase(reusable), _delegate(std::move(d)) {}

protected:
    void Invoke() override {
        if (_delegate) _delegate(_target);
    }

private:
    TweenDelegate _delegate;
};

// Calls an event handler with the stored sender and arguments.
class InvokeEventHandler : public InvokeBase {
public:
    InvokeEventHandler(TweenEventHandler hdl, std::any sender, std::any args, bool reusable = false)
        : InvokeBase(reusable), _delegate(std::move(hdl)), _sender(std::move(sender)), _args(std::move(args)) {}

protected:
    void Invoke() override {
        if (_delegate) _delegate(_sender, _args);
    }

private:
    TweenEventHandler _delegate;
    std::any _sender;
    std::any _args;
};

} // namespace Tween
