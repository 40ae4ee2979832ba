/*
 * Serves remote-config reads from a table of defaults that the start call fills, and hands out an
 * instance id kept in the preferences. CallStatic checks the argument kinds before acting. Reads
 * are answered at once: DefaultOf fetches the text under the mutex and a Read function converts
 * it. The start and the id request answer through AnswerLater instead, which runs the proxy from
 * the main-thread queue. Reads made before a start find an empty table and give the zero value of
 * their kind.
 */
#include "platform/desktop/DesktopFirebase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "platform/firebase/FirebaseParameterText.h"

namespace QKDesktop {

namespace {

using Engine::JavaType;
using Engine::JavaValue;

bool Kinds(const std::vector<JavaValue>& args, std::initializer_list<JavaType> kinds) {
    if (args.size() != kinds.size()) return false;
    std::size_t i = 0;
    for (const JavaType kind : kinds) {
        const JavaType type = args[i++].Type();
        // A null is a valid String, String[] or proxy.
        const bool nullable = kind == JavaType::String || kind == JavaType::StringArray || kind == JavaType::Proxy;
        // A null passes for the three kinds above but not for a number or boolean: {Null, Int}
        // fits (String, int), while {String, Null} does not.
        if (type != kind && !(nullable && type == JavaType::Null)) return false;
    }
    return true;
}

[[noreturn]] void WrongArguments(const std::string& method) {
    throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
}

// Calls the proxy's "OnCallback" with `args` from the main-thread queue; nothing without a
// runtime or a proxy.
void AnswerLater(std::shared_ptr<Engine::AndroidJavaProxy> proxy, std::vector<JavaValue> args, const char* what) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime || !proxy) return;
    // The closure owns the proxy and the arguments, but `what` stays a bare pointer, so callers
    // must pass text that outlives the queue, such as a string literal.
    runtime->MainThread().Post([proxy = std::move(proxy), args = std::move(args), what] {
        try {
            proxy->Invoke("OnCallback", args);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("DesktopFirebase: the ") + what + " callback failed: " + error.what());
        }
    });
}

std::string NewInstanceId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Each digit is drawn on its own from 0 to 15 and indexes the hex alphabet, so leading zeros
    // are kept and the length is 32 in every case.
    for (int i = 0; i < 32; ++i) id.push_back("0123456789abcdef"[digit(device)]);
    return id;
}

} // namespace

JavaValue DesktopFirebase::CallStatic(const std::string& method, const std::vector<JavaValue>& args) {
    if (method == "QKFirebaseInit") {
        if (!Kinds(args, {JavaType::Long, JavaType::Bool, JavaType::Proxy, JavaType::Int, JavaType::StringArray,
                          JavaType::StringArray}))
            WrongArguments(method);
        const std::vector<std::string> keys = args[4].AsStringArray();
        const std::vector<std::string> values = args[5].AsStringArray();
        const int n = args[3].AsInt();
        // Checked before the table is cleared, so a start with a bad count leaves the earlier
        // defaults in place. Arrays longer than n are fine: n = 2 with three keys ignores the
        // third.
        if (n < 0 || static_cast<std::size_t>(n) > keys.size() || static_cast<std::size_t>(n) > values.size())
            throw Engine::AndroidJavaException("java.lang.ArrayIndexOutOfBoundsException: " + method + " with " +
                                               std::to_string(n) + " defaults");
        {
            std::lock_guard lock(_mutex);
            _defaults.clear();
            // When a key occurs twice among the first n, the later value wins.
            for (int i = 0; i < n; ++i) _defaults[keys[static_cast<std::size_t>(i)]] = values[static_cast<std::size_t>(i)];
        }
        // Posted after the defaults are stored and the lock is released, so the callback can read
        // the new values without blocking on this call.
        AnswerLater(args[2].AsProxy(), {FETCH_FAILURE}, "remote-config fetch");
        return {};
    }
    if (method == "QKFirebaseFetchInstanceId") {
        if (!Kinds(args, {JavaType::Proxy})) WrongArguments(method);
        // The id is looked up, or made and saved, during this call; only its delivery waits for
        // the queue.
        AnswerLater(args[0].AsProxy(), {InstanceId()}, "instance id");
        return {};
    }
    if (method == "QKFirebaseGetRemoteConfigInt" || method == "QKFirebaseGetRemoteConfigFloat" ||
        method == "QKFirebaseFetchRemoteConfigBool" || method == "QKFirebaseFetchRemoteConfigString") {
        if (!Kinds(args, {JavaType::String})) WrongArguments(method);
        // DefaultOf returns a copy, so the conversion below runs outside the lock.
        const std::string text = DefaultOf(args[0].AsString());
        if (method == "QKFirebaseGetRemoteConfigInt") return ReadInt(text);
        if (method == "QKFirebaseGetRemoteConfigFloat") return ReadFloat(text);
        if (method == "QKFirebaseFetchRemoteConfigBool") return ReadBool(text);
        return text;
    }
    if (method == "QKFirebaseSetUserConsent") {
        if (!Kinds(args, {JavaType::Bool})) WrongArguments(method);
        return {};
    }
    if (method == "QKFirebaseLogEvent") {
        if (!Kinds(args, {JavaType::String})) WrongArguments(method);
        return {};
    }
    if (method == "QKFirebaseLogEventInt") {
        if (!Kinds(args, {JavaType::String, JavaType::Int})) WrongArguments(method);
        return {};
    }
    if (method == "QKFirebaseLogEventParams") {
        if (!Kinds(args, {JavaType::String, JavaType::String})) WrongArguments(method);
        const std::string text = args[1].AsString();
        // The text is parsed only to test it; the call succeeds either way.
        if (!QKFirebase::ReadParameterText(text))
            Engine::Debug::LogWarning("DesktopFirebase: the parameters of \"" + args[0].AsString() +
                                      "\" do not read back: " + text);
        return {};
    }
    if (method == "QKFirebaseSetUserProperty" || method == "QKFirebaseSetCurrentScreen") {
        if (!Kinds(args, {JavaType::String, JavaType::String})) WrongArguments(method);
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

std::string DesktopFirebase::InstanceId() {
    std::string id = Engine::PlayerPrefs::GetString(INSTANCE_ID_KEY);
    // An empty stored value counts as no id and is replaced.
    if (!id.empty()) return id;
    id = NewInstanceId();
    Engine::PlayerPrefs::SetString(INSTANCE_ID_KEY, id);
    Engine::PlayerPrefs::Save();
    return id;
}

int DesktopFirebase::ReadInt(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12abc", "1.5", " 7" and the empty text all give 0, as does
    // a value beyond 64 bits.
    if (read.ec != std::errc() || read.ptr != end) return 0;
    // Reading into 64 bits first lets values just outside int saturate: "3000000000" gives
    // 2147483647 and not 0.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

float DesktopFirebase::ReadFloat(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = Engine::FromChars(text.data(), end, value);
    // As with ints, trailing text spoils the read, so "1.5x" gives 0. A parse that ends in
    // infinity or NaN gives 0 too.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return 0.0f;
    return static_cast<float>(value);
}

bool DesktopFirebase::ReadBool(const std::string& text) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a signed char can hold for non-ASCII bytes.
    for (const char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

std::string DesktopFirebase::DefaultOf(const std::string& key) const {
    std::lock_guard lock(_mutex);
    const auto found = _defaults.find(key);
    // A missing key and a key whose default is empty look the same to the caller.
    return found == _defaults.end() ? std::string() : found->second;
}

} // namespace QKDesktop
