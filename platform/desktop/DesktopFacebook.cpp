/*
 * Plays a login service in which no login succeeds. CallStatic picks the method by name, checks
 * the argument kinds and then either returns a fixed value at once or, for login and logout, posts
 * a false answer to the main-thread queue through AnswerNextFrame. Nothing is remembered between
 * calls, so their order does not matter; a logout is answered the same way with or without a login
 * before it.
 */
#include "platform/desktop/DesktopFacebook.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/runtime/Runtime.h"

namespace QKDesktop {

namespace {

using Engine::JavaType;

constexpr const char* METHOD_INIT = "QKFacebookInit";
constexpr const char* METHOD_LOGIN = "QKFacebookLogin";
constexpr const char* METHOD_LOGIN_WITH_GET_DATA = "QKFacebookLoginWithGetData";
constexpr const char* METHOD_LOGOUT = "QKFacebookLogout";
constexpr const char* METHOD_IS_LOGIN = "QKFacebookIsLogin";
constexpr const char* METHOD_GET_CURRENT_USER_TOKEN = "QKFacebookGetCurrentUserToken";
constexpr const char* METHOD_LOG_EVENT = "QKFacebookLogEvent";
constexpr const char* METHOD_LOG_EVENT_WITHOUT_VALUE = "QKFacebookLogEventWithEmptyValue";
constexpr const char* CALLBACK_METHOD = "OnCallback";

// The arguments before `from` are counted in the size test but their kinds are not looked at.
// Kinds match exactly, so a Null passes only where Null is listed.
bool IsKinds(const std::vector<Engine::JavaValue>& args, std::size_t from, std::initializer_list<JavaType> kinds) {
    if (args.size() != from + kinds.size()) return false;
    std::size_t i = from;
    for (JavaType kind : kinds)
        if (args[i++].Type() != kind) return false;
    return true;
}

[[noreturn]] void WrongArguments(const std::string& method) {
    throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
}

// The count, keys and values of an event starting at `from`: the arrays (String[] or null)
// hold `count` entries, or are null when it is 0.
void CheckParameters(const std::string& method, const std::vector<Engine::JavaValue>& args, std::size_t from) {
    // The list must end right after the two arrays: `from` 2 asks for five arguments in all,
    // `from` 1 for four.
    if (args.size() != from + 3 || args[from].Type() != JavaType::Int) WrongArguments(method);
    const std::int32_t count = args[from].AsInt();
    for (std::size_t i = from + 1; i < from + 3; ++i) {
        const Engine::JavaValue& array = args[i];
        // Null stands for an empty array only when the count is 0; with count 1 it fails the kind
        // test below.
        if (array.IsNull() && count == 0) continue;
        if (array.Type() != JavaType::StringArray) WrongArguments(method);
        // The cast turns a negative count into a huge number, so it ends in this exception as
        // well.
        if (array.AsNullableStringArray().size() != static_cast<std::size_t>(count))
            throw Engine::AndroidJavaException("java.lang.ArrayIndexOutOfBoundsException: " + method + " count " +
                                               std::to_string(count));
    }
}

std::shared_ptr<Engine::AndroidJavaProxy> ProxyAt(const std::string& method, const std::vector<Engine::JavaValue>& args,
                                                  std::size_t index) {
    std::shared_ptr<Engine::AndroidJavaProxy> proxy = args[index].AsProxy();
    // CallStatic has already turned away a Null argument by its kind; this covers a Proxy value
    // that yields no pointer.
    if (!proxy) throw Engine::AndroidJavaException("java.lang.NullPointerException: " + method + " needs a callback");
    return proxy;
}

// Answers `login` to the proxy at the start of the next frame, after the Java call returned,
// as the SDK's own login screen would.
void AnswerNextFrame(const std::string& method, std::shared_ptr<Engine::AndroidJavaProxy> proxy, bool login) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    // The Java call itself still succeeds when the answer is dropped, so the caller learns of it
    // only through the log.
    if (!runtime || runtime->HasQuit()) {
        Engine::Debug::LogWarning("DesktopFacebook: " + method + " is not answered: no running runtime");
        return;
    }
    // The closure owns the proxy, which keeps it alive until the queue runs it, even if the caller
    // has let go of its own reference.
    runtime->MainThread().Post([proxy = std::move(proxy), login] {
        Engine::GuardedCall("DesktopFacebook login callback", [&] { proxy->Invoke(CALLBACK_METHOD, {login}); });
    });
}

} // namespace

Engine::JavaValue DesktopFacebook::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == METHOD_LOGIN || method == METHOD_LOGOUT) {
        if (!IsKinds(args, 0, {JavaType::Proxy})) WrongArguments(method);
        AnswerNextFrame(method, ProxyAt(method, args, 0), false);
        return {};
    }
    if (method == METHOD_LOGIN_WITH_GET_DATA) {
        // The three middle arguments must be null: a String in one of them is a wrong argument
        // list. The last proxy has its kind checked but is not invoked.
        if (!IsKinds(args, 0, {JavaType::Proxy, JavaType::Null, JavaType::Null, JavaType::Null, JavaType::Proxy}))
            WrongArguments(method);
        AnswerNextFrame(method, ProxyAt(method, args, 0), false);
        return {};
    }
    if (method == METHOD_IS_LOGIN) {
        if (!args.empty()) WrongArguments(method);
        return false;
    }
    if (method == METHOD_GET_CURRENT_USER_TOKEN) {
        // The proxy is required by the signature, yet no answer is posted, so code waiting for a
        // token must not count on a callback.
        if (!IsKinds(args, 0, {JavaType::Proxy})) WrongArguments(method);
        return {};
    }
    if (method == METHOD_INIT) {
        if (!IsKinds(args, 0, {JavaType::String, JavaType::String, JavaType::String})) WrongArguments(method);
        return {};
    }
    if (method == METHOD_LOG_EVENT) {
        // The size test stands first so that the two reads after it stay in range; CheckParameters
        // then settles the full length.
        if (args.size() < 2 || args[0].Type() != JavaType::String || args[1].Type() != JavaType::Double) WrongArguments(method);
        CheckParameters(method, args, 2);
        return {};
    }
    if (method == METHOD_LOG_EVENT_WITHOUT_VALUE) {
        if (args.empty() || args[0].Type() != JavaType::String) WrongArguments(method);
        CheckParameters(method, args, 1);
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

} // namespace QKDesktop
