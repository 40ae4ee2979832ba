/*
 * Runs a derived class's work on one worker thread that sleeps between runs. Go sets the flags and
 * wakes the worker; Run takes the signal, calls ThreadFunction without holding the lock and then
 * records the outcome for IsDone and Failed. The flags and failure text are guarded by _mutex,
 * while _cancel is atomic so the work can poll it without locking.
 */
#include "engine/core/ThreadedJob.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine {

ThreadedJob::~ThreadedJob() {
    // A derived class has disposed already; this only covers a job that was never started
    // or a base used on its own.
    Dispose();
}

void ThreadedJob::Start() {
    std::lock_guard lock(_mutex);
    if (_started || _disposed) return;
    _started = true;
    _worker = std::thread([this] { Run(); });
}

bool ThreadedJob::Go() {
    {
        std::lock_guard lock(_mutex);
        // _pending stays true until Run records the outcome, whereas _go drops as soon as the
        // worker takes the run, so a second Go during the work is refused.
        if (_started && !_disposed && !_pending) {
            _go = true;
            _pending = true;
            _done = false;
            _failed = false;
            _failure.clear();
            _signal.notify_one();
            return true;
        }
    }
    Debug::LogError("ThreadedJob: Go needs a started job with no run pending");
    return false;
}

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(_mutex);
    return _done;
}

bool ThreadedJob::Failed() const {
    std::lock_guard lock(_mutex);
    return _failed;
}

std::string ThreadedJob::FailureMessage() const {
    std::lock_guard lock(_mutex);
    return _failure;
}

bool ThreadedJob::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started && !_disposed;
}

void ThreadedJob::Dispose() {
    {
        std::lock_guard lock(_mutex);
        if (_disposed) return;
        _disposed = true;
        _cancel.store(true, std::memory_order_relaxed);
        _signal.notify_one();
    }
    // Joined after the lock is released, because the worker needs _mutex to leave its loop;
    // joining under it would deadlock.
    if (_worker.joinable()) _worker.join();
}

void ThreadedJob::ReportFailure(const std::string& message) {
    std::lock_guard lock(_mutex);
    if (_failed) return;
    _failed = true;
    _failure = message;
}

void ThreadedJob::Run() {
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _signal.wait(lock, [this] { return _go || _disposed; });
            // Disposal wins over a signalled run: with both flags set, the worker leaves without
            // calling ThreadFunction.
            if (_disposed) return;
            _go = false;
        }
        try {
            ThreadFunction();
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
            ReportFailure(exception.what());
        } catch (...) {
            Debug::LogError("ThreadedJob: the thread function threw a value that is not an exception");
            ReportFailure("unknown error");
        }
        std::lock_guard lock(_mutex);
        // A cancelled run counts as failed even if ThreadFunction returned normally, but a failure
        // reported earlier keeps its message.
        if (_cancel.load(std::memory_order_relaxed) && !_failed) {
            _failed = true;
            _failure = "cancelled";
        }
        _pending = false;
        _done = true;
    }
}

} // namespace Engine
