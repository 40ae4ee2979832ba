// The posted actions are swapped out under the lock and run outside it, so an action may
// post again (it runs on the next Drain) and workers are never blocked by a slow action.
#include "engine/core/MainThreadQueue.h"

#include <exception>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) {
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    if (_draining) {
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_pending.empty()) {
            return 0;
        }
        _running.swap(_pending);
    }
    // Leaves the queue usable even if a log sink throws out of the handler below.
    struct DrainScope {
        MainThreadQueue& queue;
        explicit DrainScope(MainThreadQueue& q) : queue(q) { queue._draining = true; }
        ~DrainScope() {
            queue._running.clear();
            queue._draining = false;
        }
    } scope(*this);
    const std::size_t count = _running.size();
    for (std::function<void()>& action : _running) {
        GuardedCall("MainThreadQueue", action);
    }
    return count;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        dropped.swap(_pending);
    }
    // Destroyed outside the lock: a captured object's destructor may post again.
}

} // namespace Engine
