// Log sink storage and the stderr sink. One mutex serialises sink calls so lines from
// worker threads never interleave; a thread-local flag catches logging from inside a sink.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "engine/core/Object.h"

namespace Engine {

namespace {

#ifdef NDEBUG
constexpr bool kDefaultDebugBuild = false;
#else
constexpr bool kDefaultDebugBuild = true;
#endif

// Shared state of the log, built on first use so logging works during static start-up.
struct LogState {
    std::mutex mutex;
    LogSink sink = &Debug::DefaultSink;
    std::atomic<bool> debugBuild{kDefaultDebugBuild};
};

LogState& State() {
    static LogState state;
    return state;
}

thread_local bool tInsideSink = false;

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Log:
        return "[log] ";
    case LogType::Warning:
        return "[warning] ";
    case LogType::Error:
        return "[error] ";
    case LogType::Exception:
        return "[exception] ";
    }
    return "";
}

} // namespace

void Debug::DefaultSink(LogType type, const std::string& message, const Object* context) {
    std::string line = Prefix(type);
    line += message;
    if (context) {
        line += " (";
        line += context->Name();
        line += ')';
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void Debug::Emit(LogType type, const std::string& message, const Object* context) {
    if (tInsideSink) {
        // A sink that logs would deadlock on the mutex or recurse forever; its own lines go
        // straight to stderr instead.
        DefaultSink(type, message, context);
        return;
    }
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    tInsideSink = true;
    try {
        state.sink(type, message, context);
    } catch (...) {
        tInsideSink = false;
        throw;
    }
    tInsideSink = false;
}

void Debug::Log(const std::string& message, const Object* context) {
    Emit(LogType::Log, message, context);
}

void Debug::LogWarning(const std::string& message, const Object* context) {
    Emit(LogType::Warning, message, context);
}

void Debug::LogError(const std::string& message, const Object* context) {
    Emit(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Emit(LogType::Exception, exception.what(), context);
}

LogSink Debug::SetSink(LogSink sink) {
    if (tInsideSink) {
        throw std::logic_error("Debug::SetSink called from inside a log sink");
    }
    if (!sink) {
        sink = &Debug::DefaultSink;
    }
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

void Debug::ResetSink() {
    SetSink(nullptr);
}

bool Debug::IsDebugBuild() {
    return State().debugBuild.load(std::memory_order_relaxed);
}

void Debug::SetDebugBuild(bool debugBuild) {
    State().debugBuild.store(debugBuild, std::memory_order_relaxed);
}

} // namespace Engine
