// The worker-thread job: its start, go and done cycle, a run refused while one is pending,
// exceptions on the worker reported as a failed run, and disposal that stops a running
// thread function before the job's memory goes. Also built under ThreadSanitizer.
#include "engine/core/ThreadedJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "support/BoundedWait.h"

namespace {

using TestSupport::WaitUntil;

// Shared with the test so it can be read after the job is gone.
struct Probe {
    std::atomic<int> runs{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    std::atomic<bool> sawCancel{false};
};

// What the thread function does on each run.
enum class Behaviour { Return, WaitForRelease, Throw, ThrowValue, Fail, WorkUntilCancelled };

class ProbeJob : public Engine::ThreadedJob {
public:
    explicit ProbeJob(std::shared_ptr<Probe> probe) : _probe(std::move(probe)) {}
    ~ProbeJob() override { Dispose(); }

    Behaviour behaviour = Behaviour::Return;
    std::vector<int> written; // the derived class's own field, written by the worker

protected:
    void ThreadFunction() override {
        _probe->runs.fetch_add(1);
        _probe->inside = true;
        switch (behaviour) {
        case Behaviour::Return: break;
        case Behaviour::WaitForRelease:
            WaitUntil([&] { return _probe->release.load() || CancelRequested(); });
            break;
        case Behaviour::Throw: throw std::runtime_error("boom");
        case Behaviour::ThrowValue: throw 42;
        case Behaviour::Fail: ReportFailure("no picture"); break;
        case Behaviour::WorkUntilCancelled:
            while (!CancelRequested()) {
                written.push_back(1);
                if (written.size() > 1000) written.clear();
            }
            _probe->sawCancel = true;
            break;
        }
        _probe->inside = false;
    }

private:
    std::shared_ptr<Probe> _probe;
};

TEST(ThreadedJob, RunsOncePerGoAndRefusesAGoWhileARunIsPending) {
    auto probe = std::make_shared<Probe>();
    ProbeJob job(probe);
    {
        Engine::LogCapture capture;
        EXPECT_FALSE(job.Go()) << "not started";
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
    }
    job.Start();
    job.Start(); // a second start changes nothing
    EXPECT_TRUE(job.IsStarted());
    EXPECT_FALSE(job.IsDone()) << "nothing ran yet";

    job.behaviour = Behaviour::WaitForRelease;
    ASSERT_TRUE(job.Go());
    ASSERT_TRUE(WaitUntil([&] { return probe->inside.load(); }));
    {
        Engine::LogCapture capture;
        EXPECT_FALSE(job.Go()) << "a run is pending";
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
    }
    EXPECT_FALSE(job.IsDone());
    probe->release = true;
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    EXPECT_FALSE(job.Failed());
    EXPECT_EQ(probe->runs.load(), 1);

    job.behaviour = Behaviour::Return;
    ASSERT_TRUE(job.Go());
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    EXPECT_EQ(probe->runs.load(), 2);
}

TEST(ThreadedJob, AFailedRunStillEndsDoneAndTheNextRunStartsClean) {
    const struct {
        Behaviour behaviour;
        const char* failure;
        Engine::LogType logged;
    } cases[] = {
        {Behaviour::Throw, "boom", Engine::LogType::Exception},
        {Behaviour::ThrowValue, "unknown error", Engine::LogType::Error},
    };
    for (const auto& c : cases) {
        auto probe = std::make_shared<Probe>();
        ProbeJob job(probe);
        job.Start();
        Engine::LogCapture capture;
        job.behaviour = c.behaviour;
        ASSERT_TRUE(job.Go());
        ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); })) << c.failure;
        EXPECT_TRUE(job.Failed()) << c.failure;
        EXPECT_EQ(job.FailureMessage(), c.failure);
        EXPECT_EQ(capture.Count(c.logged), 1u) << c.failure;

        job.behaviour = Behaviour::Return;
        ASSERT_TRUE(job.Go()) << "the worker survived the throw";
        ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
        EXPECT_FALSE(job.Failed());
        EXPECT_EQ(job.FailureMessage(), "");
    }

    auto probe = std::make_shared<Probe>();
    ProbeJob job(probe);
    job.Start();
    job.behaviour = Behaviour::Fail;
    ASSERT_TRUE(job.Go());
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    EXPECT_TRUE(job.Failed());
    EXPECT_EQ(job.FailureMessage(), "no picture");
}

TEST(ThreadedJob, DestroyingAJobStopsItsRunningWorkerFirst) {
    auto probe = std::make_shared<Probe>();
    {
        auto job = std::make_unique<ProbeJob>(probe);
        job->behaviour = Behaviour::WorkUntilCancelled;
        job->Start();
        ASSERT_TRUE(job->Go());
        ASSERT_TRUE(WaitUntil([&] { return probe->inside.load(); }));
        job.reset(); // writes into job->written must have stopped before its memory goes
    }
    EXPECT_TRUE(probe->sawCancel.load());
    EXPECT_FALSE(probe->inside.load()) << "the thread function had returned when the destructor did";
}

TEST(ThreadedJob, ADisposedJobNeverRunsAgain) {
    auto probe = std::make_shared<Probe>();
    ProbeJob job(probe);
    job.Start();
    job.Dispose();
    job.Dispose();
    EXPECT_FALSE(job.IsStarted());
    Engine::LogCapture capture;
    EXPECT_FALSE(job.Go());
    job.Start();
    EXPECT_FALSE(job.Go());
    EXPECT_EQ(probe->runs.load(), 0);

    ProbeJob neverStarted(probe); // disposes without a worker to join
}

} // namespace
