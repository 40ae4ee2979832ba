// Hand-over of work from any thread to the main thread: workers and platform callbacks
// post actions, the frame loop drains them once per frame on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A thread-safe queue of actions run in posting order by Drain on the main thread.
class MainThreadQueue {
public:
    // Queues `action`; callable from any thread. Empty functions are ignored.
    void Post(std::function<void()> action);

    // Runs, on the calling thread, every action posted before the call, in posting order
    // (per posting thread). Actions posted while draining wait for the next Drain. An action
    // that throws is logged and the rest still run. A Drain from inside an action does
    // nothing. Returns the number of actions run.
    std::size_t Drain();

    // Actions posted and not yet taken by a Drain.
    std::size_t Pending() const;

    // Drops every pending action without running it.
    void Clear();

    // Whether the caller runs on the thread that made this queue: the runtime's own queue is
    // made by the runtime's constructor, so that thread is the main thread. Any thread may ask.
    bool IsMainThread() const { return std::this_thread::get_id() == _owner; }

private:
    const std::thread::id _owner = std::this_thread::get_id();
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running; // reused by Drain so a warm queue does not allocate
    bool _draining = false;
};

} // namespace Engine
