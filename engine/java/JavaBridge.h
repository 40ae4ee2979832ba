// The registry behind the Java bridge: which Java classes exist (C++ handlers registered by
// full class name: the desktop's own Java side, or a test's fakes), and a call log that never
// shows a value marked secret.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace Engine {

// Static registry of Java classes and the bridge's call log. Safe from any thread.
class JavaBridge {
public:
    // Makes `className` (e.g. "org.cairn.foundation.Foundation") answer through `handler`,
    // replacing any handler registered before. Class handles made earlier keep the handler
    // they were made with. Throws std::invalid_argument for an empty name or a null handler.
    static void RegisterClass(const std::string& className, std::shared_ptr<JavaClassHandler> handler);
    // True when the class was registered.
    static bool UnregisterClass(const std::string& className);
    // Forgets every class, empties the call log and switches it off (tests).
    static void Reset();

    // Whether any Java class is registered.
    static bool IsAvailable();
    // The handler of `className`; throws AndroidJavaException
    // ("java.lang.ClassNotFoundException: <className>") when it is not registered.
    static std::shared_ptr<JavaClassHandler> FindClass(const std::string& className);

    // The call log: when on, every call, construction and field access through the bridge
    // adds one entry such as "org.cairn.foundation.Log.setLevel(3)" or
    // "org.cairn.foundation.Foundation.start()"; secret values read "***".
    static void SetCallLog(bool enabled);
    // While the log is on, also writes each entry to the engine log as "Java: <entry>" (the
    // desktop's development switch).
    static void SetCallLogEcho(bool enabled);
    static std::vector<std::string> CallLog();
    static void ClearCallLog();

    // --- used by the class, object and proxy handles ---

    // "<target>.<member>(<arg>, <arg>)" with secrets masked.
    static std::string DescribeCall(std::string_view target, std::string_view member, const std::vector<JavaValue>& args);
    // Adds an entry to the call log when it is on.
    static void Record(std::string entry);
    // From inside a catch block: throws the caught error again as an AndroidJavaException whose
    // message has the plain text of every secret in `args` replaced by "***". Errors that are
    // not Java exceptions become "java.lang.RuntimeException: <what>".
    [[noreturn]] static void RethrowMasked(const std::vector<JavaValue>& args);
    // `text` with the plain text of every secret in `args` replaced by "***".
    static std::string MaskSecrets(std::string text, const std::vector<JavaValue>& args);
};

} // namespace Engine
