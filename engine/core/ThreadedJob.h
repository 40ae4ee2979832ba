// A job that owns one long-lived worker thread: the owner starts it once, signals a run with
// Go, polls IsDone, and disposes it. The worker runs the job's thread function once per
// signal and never touches engine objects; results go back through the derived class's
// own fields, read by the owner only once IsDone answers true.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// Base of worker-thread jobs. Every member is called from the owning thread; only
// ThreadFunction (and CancelRequested, ReportFailure inside it) runs on the worker.
//
// A derived class must call Dispose() in its own destructor: the worker may be inside
// ThreadFunction, reading the derived class's fields, until Dispose has joined it.
class ThreadedJob {
public:
    ThreadedJob() = default;
    virtual ~ThreadedJob();
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;

    // Starts the worker, which waits for Go. A second call, or one after Dispose, does nothing.
    void Start();
    // Signals one run of ThreadFunction and clears the done flag and the last failure.
    // False (with an error in the log) when the job is not started, is disposed, or a run
    // is still pending: the owner must wait for IsDone before the next run.
    bool Go();
    // True once the signalled run has ended, however it ended; read under the job's lock.
    // False before the first Go.
    bool IsDone() const;
    // After IsDone: whether the run failed (its thread function threw, reported a failure,
    // or was cancelled), and why. Empty while no run has failed.
    bool Failed() const;
    std::string FailureMessage() const;
    bool IsStarted() const;

    // Asks a running thread function to stop at its next check of CancelRequested, then
    // joins the worker. The worker is gone when this returns; the job cannot run again.
    // Safe to call more than once.
    void Dispose();

protected:
    // One run's work, on the worker thread. An exception is caught by the job, written to
    // the error log and reported as the run's failure; the run still ends done.
    virtual void ThreadFunction() = 0;
    // For ThreadFunction: true once Dispose was called; the function should return soon.
    bool CancelRequested() const { return _cancel.load(std::memory_order_relaxed); }
    // The flag itself, for code that polls it without knowing the job.
    const std::atomic<bool>& CancelFlag() const { return _cancel; }
    // For ThreadFunction: marks the current run as failed with `message` (the first one wins).
    void ReportFailure(const std::string& message);

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _signal;
    std::thread _worker;
    std::atomic<bool> _cancel{false};
    bool _started = false;
    bool _disposed = false;
    bool _go = false;      // a run is signalled and not yet taken by the worker
    bool _pending = false; // a run is signalled and not yet done
    bool _done = false;
    std::string _failure;
    bool _failed = false;
};

} // namespace Engine
