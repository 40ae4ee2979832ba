/*
 * Wraps a game callback in a Java proxy and delivers the Java side's answer to it. A factory
 * overload stores the callback as a variant in the proxy's holder, and OnInvoke passes each call's
 * boxed arguments to DynamicInvoke, which compares their kinds with the callback's own signature.
 * Matching arguments are unboxed at once or in a scheduler task bound to the per-runtime dummy
 * object. The kind check has to come before the unboxing, because Apply indexes the argument list
 * without a bounds check.
 */
#include "platform/bridge/QKAndroidJavaCallback.h"

#include <optional>

#include "common/helpers/CustomDebug.h"
#include "engine/core/Object.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "framework/time/GameScheduler.h"

namespace {

using Engine::JavaType;
using Engine::JavaValue;

// The kept dummy object of the current runtime.
struct DummyState {
    Engine::Ref<Engine::GameObject> dummy;
};

// Reads the kinds from the callback's template parameters alone; the function object is not looked
// at. For (std::string, int) the result is {String, Int}.
template <class... A>
std::vector<QKCallbackArg> KindsOf(const std::function<void(A...)>&) {
    // With no parameters the pack expands to nothing and the lambda is never called, hence
    // maybe_unused.
    [[maybe_unused]] auto kind = [](auto tag) {
        using T = typename decltype(tag)::type;
        // The last branch takes whatever is neither string nor bool, so a new parameter type needs
        // its own branch here and in Unbox.
        if constexpr (std::is_same_v<T, std::string>) return QKCallbackArg::String;
        else if constexpr (std::is_same_v<T, bool>) return QKCallbackArg::Bool;
        else return QKCallbackArg::Int;
    };
    return {kind(std::type_identity<A>{})...};
}

// The kinds of the arguments the Java side sent; none when one of them is of a kind no entry
// point takes (a Java null is a String).
std::optional<std::vector<QKCallbackArg>> KindsOf(const std::vector<JavaValue>& args) {
    std::vector<QKCallbackArg> kinds;
    for (const JavaValue& arg : args) {
        switch (arg.Type()) {
        case JavaType::Null:
        case JavaType::String: kinds.push_back(QKCallbackArg::String); break;
        case JavaType::Bool: kinds.push_back(QKCallbackArg::Bool); break;
        case JavaType::Int: kinds.push_back(QKCallbackArg::Int); break;
        default: return std::nullopt;
        }
    }
    return kinds;
}

template <class T>
T Unbox(const JavaValue& value) {
    if constexpr (std::is_same_v<T, std::string>) return value.AsString();
    else if constexpr (std::is_same_v<T, bool>) return value.AsBool();
    else return value.AsInt();
}

// Expands to callback(Unbox<A0>(args[0]), Unbox<A1>(args[1]), ...), so args needs an entry for
// each parameter of the callback.
template <class... A, std::size_t... I>
void Apply(const std::function<void(A...)>& callback, const std::vector<JavaValue>& args, std::index_sequence<I...>) {
    callback(Unbox<A>(args[I])...);
}

template <class... A>
void Apply(const std::function<void(A...)>& callback, const std::vector<JavaValue>& args) {
    Apply(callback, args, std::index_sequence_for<A...>{});
}

} // namespace

void QKAndroidCallback::Setup(Callback callback, float t) {
    _proxyCallback = std::move(callback);
    _time = t;
}

std::vector<QKCallbackArg> QKAndroidCallback::Signature() const {
    return std::visit(
        [](const auto& callback) -> std::vector<QKCallbackArg> {
            if constexpr (std::is_same_v<std::decay_t<decltype(callback)>, std::monostate>) return {};
            else return KindsOf(callback);
        },
        _proxyCallback);
}

std::string QKAndroidCallback::Describe(const std::vector<QKCallbackArg>& kinds) {
    std::string out = "(";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i) out += ", ";
        out += kinds[i] == QKCallbackArg::String ? "string" : kinds[i] == QKCallbackArg::Bool ? "bool" : "int";
    }
    return out + ")";
}

void QKAndroidCallback::DynamicInvoke(std::vector<JavaValue> args) {
    // An empty std::function sits in its own alternative, not in monostate, so both forms of "no
    // callback" are tested; calling an empty one would throw std::bad_function_call.
    const bool wrapped = std::visit(
        [](const auto& callback) {
            if constexpr (std::is_same_v<std::decay_t<decltype(callback)>, std::monostate>) return false;
            else return static_cast<bool>(callback);
        },
        _proxyCallback);
    if (!wrapped) return;

    const std::optional<std::vector<QKCallbackArg>> sent = KindsOf(args);
    const std::vector<QKCallbackArg> expected = Signature();
    // Count and order must both match: ("a", 1) sent to a (string, bool) callback gives {String,
    // Int} against {String, Bool} and is dropped. An empty list differs from nullopt: it fits a
    // callback without parameters.
    if (!sent || *sent != expected) {
        CustomDebug::LogWarning("QKAndroidCallback: dropped " +
                                Engine::JavaBridge::DescribeCall(QKAndroidJavaCallback::TRANDLE_INTERFACE_CALLBACK, "OnCallback", args) +
                                " for a callback of kind " + Describe(expected));
        return;
    }
    // Written as a negation because every ordered comparison with NaN is false; `_time < 0` would
    // send NaN on to the scheduler.
    if (!(_time >= 0.0f)) {
        InvokeNow(args);
        return;
    }
    Scheduler* scheduler = Scheduler::Instance();
    if (!scheduler) {
        CustomDebug::LogWarning("QKAndroidCallback: dropped a delayed callback: the game's scheduler is gone");
        return;
    }
    // The task owns a copy of the callback: the proxy may be gone by the time it runs.
    QKAndroidCallback copy = *this;
    // The arguments move into the task along with the copy, as it runs after this call has
    // returned. The lambda is not mutable, so its captures are const and InvokeNow must stay a
    // const method.
    scheduler->CallMethodWithDelay(
        QKAndroidJavaCallback::DummyObject(), [copy = std::move(copy), args = std::move(args)] { copy.InvokeNow(args); },
        _time, true);
}

void QKAndroidCallback::InvokeNow(const std::vector<JavaValue>& args) const {
    std::visit(
        [&args](const auto& callback) {
            using C = std::decay_t<decltype(callback)>;
            if constexpr (!std::is_same_v<C, std::monostate>) Apply(callback, args);
        },
        _proxyCallback);
}

QKAndroidJavaCallback::AndroidJavaProxyCallback::AndroidJavaProxyCallback(QKAndroidCallback::Callback callback, float time)
    : Engine::AndroidJavaProxy(TRANDLE_INTERFACE_CALLBACK) {
    DummyObject();
    _proxyCallback.Setup(std::move(callback), time);
}

JavaValue QKAndroidJavaCallback::AndroidJavaProxyCallback::OnInvoke(const std::string& method, const std::vector<JavaValue>& args) {
    // A method name other than OnCallback is reported as an error rather than ignored. OnCallback
    // itself has no result, so an empty JavaValue goes back.
    if (method != "OnCallback") throw Engine::AndroidJavaException::NoSuchMethod(InterfaceName() + "." + method);
    _proxyCallback.DynamicInvoke(args);
    return {};
}

Engine::GameObject* QKAndroidJavaCallback::DummyObject() {
    DummyState& state = Engine::ServiceState<DummyState>();
    // A null here covers both the first call and a dummy that has since been destroyed; either way
    // a new object is made and recorded.
    if (Engine::GameObject* dummy = state.dummy.Get()) return dummy;
    Engine::GameObject* dummy = Engine::GameObject::Create(DUMMY_OBJECT_NAME);
    Engine::Object::DontDestroyOnLoad(dummy);
    state.dummy.Reset(dummy);
    return dummy;
}

// Defines one overload for each list below. The macro is variadic because a list such as
// std::string, bool contains a comma, which would otherwise split it into two macro arguments. A
// new kind needs a line here, a declaration in the class and an alternative in the Callback
// variant.
#define VELMORA_PROXY_FACTORY(...)                                                                                     \
    QKAndroidJavaCallback::ProxyPtr QKAndroidJavaCallback::ProxyCallback(std::function<void(__VA_ARGS__)> callback,      \
                                                                         float time) {                                 \
        return std::make_shared<AndroidJavaProxyCallback>(QKAndroidCallback::Callback(std::move(callback)), time);     \
    }
VELMORA_PROXY_FACTORY()
VELMORA_PROXY_FACTORY(bool)
VELMORA_PROXY_FACTORY(std::string)
VELMORA_PROXY_FACTORY(std::string, bool)
VELMORA_PROXY_FACTORY(std::string, int)
VELMORA_PROXY_FACTORY(std::string, std::string)
VELMORA_PROXY_FACTORY(std::string, std::string, bool, bool)
VELMORA_PROXY_FACTORY(int)
VELMORA_PROXY_FACTORY(std::string, std::string, std::string, int)
VELMORA_PROXY_FACTORY(std::string, std::string, int)
VELMORA_PROXY_FACTORY(std::string, std::string, int, int)
VELMORA_PROXY_FACTORY(int, bool)
#undef VELMORA_PROXY_FACTORY
