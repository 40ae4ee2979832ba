// The engine's log: messages, warnings, errors and exceptions, each optionally tied to the
// object it concerns, sent to one replaceable sink (stderr by default). Safe to call from
// worker threads; the sink runs under a lock, one entry at a time.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace Engine {

class Object;

// Severity of a log entry.
enum class LogType { Log, Warning, Error, Exception };

// Receives every log entry; `context` may be null.
using LogSink = std::function<void(LogType type, const std::string& message, const Object* context)>;

// Static facade over the log sink and the development-build switch.
class Debug {
public:
    static void Log(const std::string& message, const Object* context = nullptr);
    static void LogWarning(const std::string& message, const Object* context = nullptr);
    static void LogError(const std::string& message, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);

    // Formatted variants: positional .NET-style items, see Format.h. A malformed format
    // throws FormatException before anything is logged.
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(Format(format, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Format(format, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(Format(format, args...));
    }

    // Replaces the sink and returns the one it replaced. An empty function restores the
    // stderr sink. Must not be called from inside a sink (throws std::logic_error).
    static LogSink SetSink(LogSink sink);
    static void ResetSink();

    // The stderr sink: "[warning] message (context name)".
    static void DefaultSink(LogType type, const std::string& message, const Object* context);

    // True in a development build; defaults to true unless NDEBUG is defined.
    static bool IsDebugBuild();
    static void SetDebugBuild(bool debugBuild);

private:
    static void Emit(LogType type, const std::string& message, const Object* context);
};

} // namespace Engine
