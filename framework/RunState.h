// State the framework keeps once per run: what would be a process-wide static in a game with
// one engine lives once per engine runtime instead, so every run (and every test harness)
// starts from a fresh copy and nothing of a finished run leaks into the next.
#pragma once

#include "engine/runtime/Runtime.h"

namespace Cairn {

namespace detail {
// Holds one T as a runtime service; made on first use, destroyed with the runtime.
template <class T>
struct RunStateSlot {
    explicit RunStateSlot(Engine::Runtime&) {}
    T value{};
};
} // namespace detail

// The current run's T, made with its defaults on first use. Without a runtime, a detached
// copy that lives for the process; nothing of a run ever lands there. Main thread only.
template <class T>
T& RunState() {
    if (Engine::Runtime* runtime = Engine::Runtime::Instance()) return runtime->GetService<detail::RunStateSlot<T>>().value;
    static T detached{};
    return detached;
}

} // namespace Cairn
