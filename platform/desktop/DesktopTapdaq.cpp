/*
 * Stands in for two Java classes, an interstitial SDK and a promo fetcher, that accept their calls
 * but never have anything to show. Each CallStatic matches the method name, checks the argument
 * types with IsKinds and then gives a fixed answer. The one delayed effect is the shown callback,
 * which the interstitial class keeps from QKTapdaqSetCallbacks and posts to the main thread when a
 * show is requested.
 */
#include "platform/desktop/DesktopTapdaq.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/runtime/Runtime.h"

namespace QKDesktop {

namespace {

using Engine::JavaType;

// Types must match exactly and in order, with no conversion between them. Comparing the sizes
// first keeps the index in the loop within `args`.
bool IsKinds(const std::vector<Engine::JavaValue>& args, std::initializer_list<JavaType> kinds) {
    if (args.size() != kinds.size()) return false;
    std::size_t i = 0;
    for (JavaType kind : kinds)
        if (args[i++].Type() != kind) return false;
    return true;
}

// Java looks a method up by name and signature together, so wrong arguments are reported as a
// missing method.
[[noreturn]] void WrongArguments(const std::string& method) {
    throw Engine::AndroidJavaException::NoSuchMethod(method + " with these arguments");
}

} // namespace

Engine::JavaValue DesktopTapdaq::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == "QKTapdaqSetUserConsent") {
        if (!IsKinds(args, {JavaType::Bool})) WrongArguments(method);
        return {};
    }
    if (method == "QKTapdaqSetCallbacks") {
        if (!IsKinds(args, {JavaType::Proxy, JavaType::Proxy, JavaType::Proxy})) WrongArguments(method);
        // Only the first proxy is kept, since nothing is ever shown that could be dismissed or
        // clicked. A repeated call replaces it.
        _shown = args[0].AsProxy();
        return {};
    }
    if (method == "QKTapdaqInit") {
        if (!IsKinds(args, {JavaType::String, JavaType::String, JavaType::String, JavaType::Bool, JavaType::Bool}))
            WrongArguments(method);
        return {};
    }
    if (method == "QKTapdaqIsInterstitialAvailable") {
        if (!args.empty()) WrongArguments(method);
        return false;
    }
    if (method == "QKTapdaqShowInterstitial") {
        if (!args.empty()) WrongArguments(method);
        Engine::Runtime* runtime = Engine::Runtime::Instance();
        // Without a kept proxy or a running runtime the request ends silently, as there is nobody
        // to tell or no queue to tell them through.
        if (!_shown || !runtime || runtime->HasQuit()) return {};
        // The closure holds its own reference to the proxy, so a later QKTapdaqSetCallbacks
        // neither destroys it nor redirects an answer already queued.
        runtime->MainThread().Post([shown = _shown] {
            Engine::GuardedCall("DesktopTapdaq shown callback", [&] { shown->Invoke("OnCallback", {false}); });
        });
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

Engine::JavaValue DesktopPromoFetch::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    if (method == "QKPromoFetcherLinksRequest") {
        if (!IsKinds(args, {JavaType::String, JavaType::String})) WrongArguments(method);
        return {};
    }
    if (method == "QKPromoFetcherActiveUnit") {
        if (!IsKinds(args, {JavaType::String})) WrongArguments(method);
        return {};
    }
    if (method == "QKPromoFetcherVisitActiveUnit") {
        if (!IsKinds(args, {JavaType::Int, JavaType::String})) WrongArguments(method);
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

} // namespace QKDesktop
