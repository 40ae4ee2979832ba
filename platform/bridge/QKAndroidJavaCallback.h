// Game callbacks the native plugin set can call back: QKAndroidJavaCallback::ProxyCallback wraps
// a callback of one of twelve kinds, with a delay, in an object implementing the plugin set's
// callback interface "com.trandle.QKActivity.ITrandleCallback"; the Java side answers by calling
// its "OnCallback" with one of the entry points' argument lists.
//
// Delivery: a call that arrives on another thread is handed to the main loop by the engine's
// proxy (the main-thread queue, drained at the start of the next frame); there, or for a call
// made on the main thread, a negative delay runs the callback at once, and a delay of 0 or more
// hands it to the game Scheduler, counted in unscaled time, on the kept object
// "AndroidCallbacksDummy": a delivery pending when a scene unloads still runs. Destroying that
// object on purpose drops the deliveries pending on it; the next proxy (or delivery) makes a
// new one.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaValue.h"

namespace Engine {
class GameObject;
}

// The kinds of argument the plugin set's callbacks carry.
enum class QKCallbackArg { String, Bool, Int };

// The holder of one wrapped callback and its delivery delay; owned by its proxy.
class QKAndroidCallback {
public:
    // The twelve callback kinds, in the order the factory lists them.
    using Callback = std::variant<std::monostate, std::function<void()>, std::function<void(bool)>,
                                  std::function<void(std::string)>, std::function<void(std::string, bool)>,
                                  std::function<void(std::string, int)>, std::function<void(std::string, std::string)>,
                                  std::function<void(std::string, std::string, bool, bool)>, std::function<void(int)>,
                                  std::function<void(std::string, std::string, std::string, int)>,
                                  std::function<void(std::string, std::string, int)>,
                                  std::function<void(std::string, std::string, int, int)>, std::function<void(int, bool)>>;

    QKAndroidCallback() = default;

    void Setup(Callback callback, float t);
    const Callback& ProxyCallback() const { return _proxyCallback; }
    float Time() const { return _time; }

    // Delivers the arguments, on the main thread: nothing without a callback (an empty
    // std::function counts as none); arguments that do not fit the callback's kind are dropped
    // with a development warning, never converted; a negative delay (or NaN) invokes at once,
    // else the game Scheduler invokes it once `Time()` seconds of unscaled time have passed
    // (0: its next step). A Java null String reaches a string parameter as "".
    void DynamicInvoke(std::vector<Engine::JavaValue> args);

    // The argument list of the wrapped callback's kind; none for no callback.
    std::vector<QKCallbackArg> Signature() const;
    // "(string, bool)" and the like.
    static std::string Describe(const std::vector<QKCallbackArg>& kinds);

private:
    void InvokeNow(const std::vector<Engine::JavaValue>& args) const;

    Callback _proxyCallback;
    float _time = -1.0f;
};

// The factory of callback proxies; static.
class QKAndroidJavaCallback {
public:
    static constexpr const char* TRANDLE_INTERFACE_CALLBACK = "com.trandle.QKActivity.ITrandleCallback";
    // The kept object the delayed deliveries are scheduled on.
    static constexpr const char* DUMMY_OBJECT_NAME = "AndroidCallbacksDummy";

    // One proxy per wrapped callback. The Java side calls its "OnCallback" with one of these
    // argument lists: none; (string); (string, bool); (string, int); (string, string);
    // (string, string, bool, bool); (bool); (int); (string, string, string, int);
    // (string, string, int); (string, string, int, int); and (int, bool), the list through
    // which the (int, bool) kind is answered. A Java null counts as a String. The arguments
    // reach the holder in the order received; a list other than the callback's own kind is
    // dropped there with a development warning.
    class AndroidJavaProxyCallback : public Engine::AndroidJavaProxy {
    public:
        AndroidJavaProxyCallback(QKAndroidCallback::Callback callback, float time);

        // The holder; the proxy owns it.
        QKAndroidCallback& ProxyCallback() { return _proxyCallback; }

    protected:
        Engine::JavaValue OnInvoke(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    private:
        QKAndroidCallback _proxyCallback;
    };

    using ProxyPtr = std::shared_ptr<AndroidJavaProxyCallback>;

    QKAndroidJavaCallback() = delete;

    // A new proxy for the callback and the delay in seconds (below 0: deliver at once). One
    // overload per kind; any other callable is taken by its exact parameter list.
    static ProxyPtr ProxyCallback(std::function<void()> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(bool)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, bool)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, int)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, std::string)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, std::string, bool, bool)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(int)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, std::string, std::string, int)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, std::string, int)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(std::string, std::string, int, int)> callback, float time);
    static ProxyPtr ProxyCallback(std::function<void(int, bool)> callback, float time);

    template <class F>
        requires requires { &std::decay_t<F>::operator(); }
    static ProxyPtr ProxyCallback(F&& callback, float time) {
        using Signature = typename CallableSignature<decltype(&std::decay_t<F>::operator())>::type;
        return ProxyCallback(std::function<Signature>(std::forward<F>(callback)), time);
    }

    // The kept dummy object, made when missing (the proxies' constructors and the deliveries
    // call it).
    static Engine::GameObject* DummyObject();

private:
    template <class M>
    struct CallableSignature;
    template <class C, class... A>
    struct CallableSignature<void (C::*)(A...) const> {
        using type = void(std::decay_t<A>...);
    };
    template <class C, class... A>
    struct CallableSignature<void (C::*)(A...)> {
        using type = void(std::decay_t<A>...);
    };
};
