// State of an engine service that lives once per runtime: what would be a process-wide static
// lives in the current runtime's services instead, made on first use and destroyed with the
// runtime, so a fresh runtime (every test harness) is a fresh world and no reset is needed.
#pragma once

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace detail {
// Holds one T as a runtime service. A type with a private constructor befriends its slot.
template <class T>
struct ServiceSlot {
    ServiceSlot() = default;
    explicit ServiceSlot(Runtime&) {}
    T value{};
};
} // namespace detail

// The current runtime's T, made with its defaults on first use. Without a runtime, a detached
// copy that lives for the process; nothing a runtime does ever lands there. Main thread only.
template <class T>
T& ServiceState() {
    if (Runtime* runtime = Runtime::Instance()) return runtime->GetService<detail::ServiceSlot<T>>().value;
    static detail::ServiceSlot<T> detached;
    return detached.value;
}

} // namespace Engine
