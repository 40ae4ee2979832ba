// Routines that resume over several frames, written as C++20 coroutines. A routine runs
// on a host component (`MonoBehaviour::StartCoroutine`); its first step runs at once inside
// that call, and it dies when its host is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/runtime/AsyncOperation.h"

namespace Engine {

struct RoutineEntry;

// The return type of a routine function: `Routine Blink() { co_await NextFrame(); }`.
// Awaiting a routine from another routine runs it nested and resumes when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) { Release(); _handle = std::exchange(other._handle, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle GetHandle() const { return _handle; }

    // Nested use: `co_await Inner();` inside another routine.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Release() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// A handle to a started routine, for StopCoroutine; id 0 means none was started.
struct Coroutine {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Coroutine a, Coroutine b) { return a.id == b.id; }
};

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Predicate, Operation };

namespace detail {
// Records the wait on the awaiting routine's entry; the runtime resumes it when due.
void SuspendFor(Routine::Handle awaiting, WaitKind kind, double seconds);
void SuspendUntil(Routine::Handle awaiting, std::function<bool()> predicate);
void SuspendOn(Routine::Handle awaiting, AsyncOperation operation);
} // namespace detail

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled time have passed.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Resume once `seconds` of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Resume on the first frame (from the next one on) on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendUntil(h, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Resume on the first frame (from the next one on) on which the predicate fails.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SuspendUntil(h, [p = std::move(predicate)] { return !p(); });
    }
    void await_resume() const noexcept {}
};

} // namespace Engine

// `co_await operation;` waits for an asynchronous operation inside a routine.
inline auto operator co_await(Engine::AsyncOperation operation) {
    struct Awaiter {
        Engine::AsyncOperation op;
        bool await_ready() const noexcept { return !op.IsValid() || op.IsDone(); }
        void await_suspend(Engine::Routine::Handle h) const { Engine::detail::SuspendOn(h, op); }
        void await_resume() const noexcept {}
    };
    return Awaiter{std::move(operation)};
}
