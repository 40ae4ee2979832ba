// The framework's generic answers from its Java side: Java-interface proxies with one method,
// "onComplete", taking 0 to 8 values. A callback proxy hands the values to a callback; a
// handler proxy hands them to a handler together with the proxy itself, whose attachment
// lets the handler find its context again.
//
// Delivery: the callback or handler runs inside the Java call, before it returns; nothing is
// queued here. (The engine's proxy still moves a call made on a thread other than the main
// one to the main loop, so game code never runs on a Java thread.)
//
// Values arrive boxed; each type parameter says how its value is read: bool, int,
// long long, float, double, std::string (a Java null reads as ""), std::optional<std::string>
// (a Java null reads as none), Engine::JavaValue (as it came), or a reference to a Java object.
// A call of another method, or with another number of values, is refused with
// AndroidJavaException ("java.lang.NoSuchMethodError: ..."); a value of a kind that does not
// widen to its parameter is refused with "java.lang.ClassCastException: ...". Either way the
// callback is not called.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaValue.h"

namespace Cairn::Android {

// "org.cairn.foundation.callbacks.AndroidCallbackProxy" followed by the number of values.
inline constexpr const char* CALLBACK_PROXY_INTERFACE_PREFIX = "org.cairn.foundation.callbacks.AndroidCallbackProxy";
inline constexpr const char* CALLBACK_PROXY_METHOD = "onComplete";
inline constexpr std::size_t MAX_CALLBACK_VALUES = 8;

inline std::string CallbackProxyInterface(std::size_t valueCount) {
    return CALLBACK_PROXY_INTERFACE_PREFIX + std::to_string(valueCount);
}

namespace Detail {

template <class T>
T ReadValue(const Engine::JavaValue& value, const std::string& context) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value.IsNull()) return std::nullopt;
        return value.To<std::string>(context);
    } else {
        return value.To<T>(context);
    }
}

// Checks the method and the number of values, then reads the values as Ts.
template <class... Ts, std::size_t... I>
std::tuple<Ts...> ReadValues(const std::string& interfaceName, const std::string& method,
                             const std::vector<Engine::JavaValue>& args, std::index_sequence<I...>) {
    if (method != CALLBACK_PROXY_METHOD || args.size() != sizeof...(Ts))
        throw Engine::AndroidJavaException::NoSuchMethod(interfaceName + "." + method + " with " +
                                                         std::to_string(args.size()) + " values");
    const std::string context = interfaceName + "." + method;
    return std::tuple<Ts...>(ReadValue<Ts>(args[I], context)...);
}

} // namespace Detail

// A callback taking the values the Java side passes.
template <class... Ts>
using AndroidCallbackDelegate = std::function<void(Ts...)>;

// The proxy behind a callback of sizeof...(Ts) values, bound to the interface it was made with.
template <class... Ts>
class AndroidCallbackProxyBase : public Engine::AndroidJavaProxy {
    static_assert(sizeof...(Ts) <= MAX_CALLBACK_VALUES, "the Java side passes at most 8 values");

public:
    AndroidCallbackProxyBase(std::string interfaceName, AndroidCallbackDelegate<Ts...> callback)
        : Engine::AndroidJavaProxy(std::move(interfaceName)), _callback(std::move(callback)) {}

    using Engine::AndroidJavaProxy::Invoke;
    // Calls the callback with the values; nothing without one.
    void Invoke(Ts... values) {
        if (_callback) _callback(std::move(values)...);
    }

protected:
    Engine::JavaValue OnInvoke(const std::string& method, const std::vector<Engine::JavaValue>& args) override {
        std::tuple<Ts...> values =
            Detail::ReadValues<Ts...>(InterfaceName(), method, args, std::index_sequence_for<Ts...>{});
        std::apply([this](auto&&... value) { this->Invoke(std::move(value)...); }, std::move(values));
        return {};
    }

    AndroidCallbackDelegate<Ts...> _callback;
};

// A callback proxy; made with only a callback it binds the family's interface of its arity.
template <class... Ts>
class AndroidCallbackProxy : public AndroidCallbackProxyBase<Ts...> {
public:
    AndroidCallbackProxy(std::string interfaceName, AndroidCallbackDelegate<Ts...> callback)
        : AndroidCallbackProxyBase<Ts...>(std::move(interfaceName), std::move(callback)) {}
    explicit AndroidCallbackProxy(AndroidCallbackDelegate<Ts...> callback)
        : AndroidCallbackProxyBase<Ts...>(CallbackProxyInterface(sizeof...(Ts)), std::move(callback)) {}

    // The Java side's call.
    void onComplete(Ts... values) { this->Invoke(std::move(values)...); }
};

template <class A, class... Ts>
class AndroidHandlerProxy;

// A handler taking the proxy that received the call, then the values the Java side passes.
template <class A, class... Ts>
using AndroidHandlerDelegate = std::function<void(AndroidHandlerProxy<A, Ts...>& proxy, Ts... values)>;

// A proxy of sizeof...(Ts) values whose handler also gets the proxy; `A` is the type of the
// attachment the creator hands in.
template <class A, class... Ts>
class AndroidHandlerProxy : public Engine::AndroidJavaProxy {
    static_assert(sizeof...(Ts) < MAX_CALLBACK_VALUES, "a handler proxy takes at most 7 values");

public:
    AndroidHandlerProxy(std::string interfaceName, AndroidHandlerDelegate<A, Ts...> handler, A attachment)
        : Engine::AndroidJavaProxy(std::move(interfaceName)), Attachment(std::move(attachment)),
          _handler(std::move(handler)) {}
    AndroidHandlerProxy(AndroidHandlerDelegate<A, Ts...> handler, A attachment)
        : AndroidHandlerProxy(CallbackProxyInterface(sizeof...(Ts)), std::move(handler), std::move(attachment)) {}

    // The Java side's call: the handler gets this proxy and the values; nothing without one.
    void onComplete(Ts... values) {
        if (_handler) _handler(*this, std::move(values)...);
    }

    // What the creator handed in.
    const A Attachment;

protected:
    Engine::JavaValue OnInvoke(const std::string& method, const std::vector<Engine::JavaValue>& args) override {
        std::tuple<Ts...> values =
            Detail::ReadValues<Ts...>(InterfaceName(), method, args, std::index_sequence_for<Ts...>{});
        std::apply([this](auto&&... value) { this->onComplete(std::move(value)...); }, std::move(values));
        return {};
    }

    AndroidHandlerDelegate<A, Ts...> _handler;
};

} // namespace Cairn::Android
