// The log facade: sink replacement, capture for tests, context names, development-build
// switch and logging from several threads at once.
#include "engine/core/Log.h"

#include "engine/core/Object.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Debug;
using Engine::LogCapture;
using Engine::LogType;

// A concrete engine object to pass as log context.
class NamedObject : public Engine::Object {
public:
    explicit NamedObject(std::string name) : Object(std::move(name)) {}
};

TEST(Log, CaptureRecordsTypeAndMessageOfEachLevel) {
    LogCapture capture;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // For an exception the recorded message is its what() text.
    Debug::LogException(std::runtime_error("thrown"));

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Exception};
    const char* messages[] = {"plain", "careful", "broken", "thrown"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, types[i]) << i;
        EXPECT_EQ(entries[i].message, messages[i]) << i;
    }
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    // Contains looks for a substring, so "roke" matches "broken".
    EXPECT_TRUE(capture.Contains("roke"));
    EXPECT_FALSE(capture.Contains("absent"));

    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(Log, FormatVariantsFillPositionalItems) {
    LogCapture capture;
    Debug::LogWarningFormat("Scene Manager: Trying to unload not loaded scene ({0})!", "Result");
    // The 00 format pads to two digits, turning 3 into "03".
    Debug::LogFormat("{0}_{1:00}", "Gameplay", 3);
    EXPECT_TRUE(capture.Contains("Trying to unload not loaded scene (Result)!"));
    EXPECT_TRUE(capture.Contains("Gameplay_03"));
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

TEST(Log, NestedCapturesRestoreTheSinkBeforeThem) {
    LogCapture outer;
    {
        // The inner capture takes over the sink and its destructor puts the outer one back, so
        // each message reaches only the capture active at that moment. Captures have to end in
        // reverse order of creation.
        LogCapture inner;
        Debug::Log("inner only");
        EXPECT_TRUE(inner.Contains("inner only"));
    }
    Debug::Log("outer again");
    EXPECT_FALSE(outer.Contains("inner only"));
    EXPECT_TRUE(outer.Contains("outer again"));
}

TEST(Log, SinkReceivesContextAndDefaultSinkPrintsItsName) {
    NamedObject cube("Cube");
    const Engine::Object* seen = nullptr;
    // SetSink returns the sink it replaces. The lambda refers to a local, so the previous sink
    // must be put back before seen goes out of scope.
    const Engine::LogSink previous = Debug::SetSink(
        [&seen](LogType, const std::string&, const Engine::Object* context) { seen = context; });
    Debug::LogError("with context", &cube);
    Debug::SetSink(previous);
    EXPECT_EQ(seen, &cube);

    testing::internal::CaptureStderr();
    // DefaultSink is called directly, so the installed sink does not matter here. It writes the
    // level in brackets, the message, and the object's name in parentheses; a null context leaves
    // the parentheses out.
    Debug::DefaultSink(LogType::Warning, "low gems", &cube);
    Debug::DefaultSink(LogType::Log, "no context", nullptr);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[warning] low gems (Cube)\n[log] no context\n");
}

TEST(Log, SinkThatLogsDoesNotDeadlock) {
    LogCapture capture;
    // A message logged while the sink is running is passed to the default sink, which avoids both
    // endless recursion and waiting on a lock already held. Only the inner line reaches stderr,
    // since this sink prints nothing for "outer".
    const Engine::LogSink previous = Debug::SetSink([](LogType, const std::string& message, const Engine::Object*) {
        if (message == "outer") {
            Debug::Log("from inside the sink"); // goes to stderr instead of re-entering
        }
    });
    testing::internal::CaptureStderr();
    Debug::Log("outer");
    const std::string printed = testing::internal::GetCapturedStderr();
    Debug::SetSink(previous);
    EXPECT_EQ(printed, "[log] from inside the sink\n");
}

TEST(Log, SetSinkFromInsideASinkIsRefused) {
    LogCapture capture;
    bool refused = false;
    const Engine::LogSink previous = Debug::SetSink([&refused](LogType, const std::string&, const Engine::Object*) {
        // The exception is caught inside the sink so that it does not travel out through
        // Debug::Log; the flag carries the result to the test.
        try {
            Debug::ResetSink();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    Debug::Log("trigger");
    // Changing the sink is refused only while a sink is running, so the restore happens here,
    // after Log has returned.
    Debug::SetSink(previous);
    EXPECT_TRUE(refused);
}

TEST(Log, EntriesFromWorkerThreadsAreAllRecorded) {
    LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes t while earlier workers
        // are still running.
        workers.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                Debug::LogWarning("worker " + std::to_string(t));
            }
        });
    }
    // Joining before counting makes sure that all 4 * 200 = 800 warnings have been logged.
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(capture.Count(LogType::Warning), static_cast<std::size_t>(kThreads * kPerThread));
}

TEST(Log, DebugBuildSwitchCanBeChanged) {
    // The starting value follows the build: false with NDEBUG, true without. The switch is shared
    // by the whole process, so the value is put back at the end for the tests that follow.
    const bool original = Debug::IsDebugBuild();
#ifdef NDEBUG
    EXPECT_FALSE(original);
#else
    EXPECT_TRUE(original);
#endif
    Debug::SetDebugBuild(!original);
    EXPECT_EQ(Debug::IsDebugBuild(), !original);
    Debug::SetDebugBuild(original);
}

} // namespace
