// Waiting for another thread in tests without sleeping: spins (yielding) until a condition
// holds or a deadline passes, so a hung worker fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <thread>

namespace TestSupport {

// True as soon as `condition()` holds; false once `timeout` has passed without it.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace TestSupport
