/*
 * Moves control between nested routines: awaiting one makes it the entry's current coroutine, and
 * its end makes the parent current again.
 */
#include "engine/routines/Routine.h"

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/runtime/BehaviourScheduler.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    RoutineEntry* entry = promise.entry;
    if (promise.parent && entry && !entry->stopped) {
        entry->current = promise.parent;
        return promise.parent;
    }
    if (entry) entry->done = true;
    // Nothing is left to continue, so control returns to whoever called resume.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrows the exception in flight so that GuardedCall can catch it.
    GuardedCall("A routine", [] { throw; });
    // The whole routine ends, nested parents included.
    if (entry) entry->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    promise_type& inner = _handle.promise();
    inner.entry = outer.promise().entry;
    inner.parent = outer;
    if (inner.entry) inner.entry->current = _handle;
    return _handle;
}

} // namespace Engine
