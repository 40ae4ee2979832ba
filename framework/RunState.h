// State the framework keeps once per run: what would be a process-wide static in a game with
// one engine lives once per engine runtime instead, so every run (and every test harness)
// starts from a fresh copy and nothing of a finished run leaks into the next.
#pragma once

#include "engine/runtime/ServiceState.h"

namespace Cairn {

// The current run's T, made with its defaults on first use (Engine::ServiceState). Without a
// runtime, a detached copy that lives for the process. Main thread only.
template <class T>
T& RunState() {
    return Engine::ServiceState<T>();
}

} // namespace Cairn
