/*
 * Keeps one process-wide table of class handlers and the call log, both behind a single mutex. The
 * object code finds a handler with FindClass, writes a DescribeCall text through Record and, from
 * its catch block, ends in RethrowMasked. FindClass hands out a shared reference, so a handler can
 * run with the lock released and survives being unregistered meanwhile.
 */
#include "engine/java/JavaBridge.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"

namespace Engine {

namespace {

// The registered classes and the call log.
struct BridgeState {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<JavaClassHandler>> classes;
    bool logging = false;
    bool echo = false;
    std::vector<std::string> log;
};

// Built on first use, so a static initializer in another source file can register a class before
// main; the language makes that first construction thread-safe.
BridgeState& State() {
    static BridgeState state;
    return state;
}

} // namespace

void JavaBridge::RegisterClass(const std::string& className, std::shared_ptr<JavaClassHandler> handler) {
    if (className.empty()) throw std::invalid_argument("JavaBridge::RegisterClass: the class name is empty");
    if (!handler) throw std::invalid_argument("JavaBridge::RegisterClass: no handler for " + className);
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.classes[className] = std::move(handler);
}

bool JavaBridge::UnregisterClass(const std::string& className) {
    std::shared_ptr<JavaClassHandler> removed; // released outside the lock
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto found = state.classes.find(className);
    if (found == state.classes.end()) return false;
    removed = std::move(found->second);
    state.classes.erase(found);
    return true;
}

void JavaBridge::Reset() {
    std::unordered_map<std::string, std::shared_ptr<JavaClassHandler>> removed;
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The local map is declared before the lock and so destroyed after it: the handlers are
    // released with the mutex free.
    removed.swap(state.classes);
    state.logging = false;
    state.echo = false;
    state.log.clear();
}

bool JavaBridge::IsAvailable() {
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return !state.classes.empty();
}

std::shared_ptr<JavaClassHandler> JavaBridge::FindClass(const std::string& className) {
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto found = state.classes.find(className);
    if (found == state.classes.end()) throw AndroidJavaException::ClassNotFound(className);
    return found->second;
}

void JavaBridge::SetCallLog(bool enabled) {
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.logging = enabled;
}

std::vector<std::string> JavaBridge::CallLog() {
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.log;
}

void JavaBridge::ClearCallLog() {
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.log.clear();
}

std::string JavaBridge::DescribeCall(std::string_view target, std::string_view member, const std::vector<JavaValue>& args) {
    std::string text;
    text.append(target).append(".").append(member).append("(");
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i].Describe();
    }
    return text + ")";
}

void JavaBridge::SetCallLogEcho(bool enabled) {
    BridgeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.echo = enabled;
}

void JavaBridge::Record(std::string entry) {
    BridgeState& state = State();
    bool echo = false;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.logging) return;
        echo = state.echo;
        if (echo) state.log.push_back(entry);
        else state.log.push_back(std::move(entry));
    }
    // Written with the mutex free, so a log sink that calls back into the bridge would not
    // deadlock on it.
    if (echo) Debug::Log("Java: " + entry);
}

std::string JavaBridge::MaskSecrets(std::string text, const std::vector<JavaValue>& args) {
    std::vector<std::string> secrets;
    for (const JavaValue& arg : args) {
        if (!arg.IsSecret()) continue;
        // PlainText gives nothing for an array, so each entry is masked by itself; null entries
        // arrive as empty strings and are skipped below.
        if (arg.Type() == JavaType::StringArray) {
            for (std::string& item : arg.AsStringArray()) secrets.push_back(std::move(item));
        } else {
            secrets.push_back(arg.PlainText());
        }
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // With the secrets "abc" and "abcdef", the text "key abcdef" becomes "key ***"; taking the
    // shorter one first would leave "key ***def".
    for (const std::string& secret : secrets) {
        // An empty secret would match at every position, and the loop would insert "***" forever.
        if (secret.empty()) continue;
        // The search resumes after the three asterisks just written, so a secret such as "*" is
        // not found again in its own mask.
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

void JavaBridge::RethrowMasked(const std::vector<JavaValue>& args) {
    try {
        // Throws the exception being handled again so that its type can be sorted out here; with
        // none active this ends the program through std::terminate.
        throw;
    } catch (const AndroidJavaException& error) {
        // AndroidJavaException is itself a std::exception, so it must be caught first or its
        // message would gain a second Java class name.
        throw AndroidJavaException(MaskSecrets(error.what(), args));
    } catch (const std::exception& error) {
        throw AndroidJavaException("java.lang.RuntimeException: " + MaskSecrets(error.what(), args));
    } catch (...) {
        throw AndroidJavaException("java.lang.RuntimeException: unknown error");
    }
}

} // namespace Engine
