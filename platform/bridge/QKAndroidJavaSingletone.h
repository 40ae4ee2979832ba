// The static base of every wrapper of the native plugin set: the one Java class of the
// wrapper T, found by the rule "com.trandle.<name>.<name>", and static calls on it with boxed
// arguments, with or without a result.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/JavaValue.h"
#include "engine/runtime/ServiceState.h"

namespace QKBridge {

// The prefix of every plugin-set class name.
inline constexpr const char* JAVA_CLASS_PREFIX = "com.trandle.";

// The type's name without namespaces or template arguments ("QKActivity" for
// Korrimond::QKActivity), as the Java class rule needs it.
std::string SimpleTypeName(const std::type_info& type);
// "com.trandle.<className>.<className>".
std::string JavaClassNameFor(const std::string& className);

} // namespace QKBridge

// Static base of the wrapper T; instances are never made. The class name and the Java class
// handle are kept per runtime; the handle is made on first use and kept to the end of the run.
// Main thread only.
template <class T>
class QKAndroidJavaSingletone {
public:
    QKAndroidJavaSingletone() = delete;

    // The Java class handle of T. On the first read the class name becomes T's own type name
    // when none was registered, and the handle is made for "com.trandle.<name>.<name>". A
    // class that does not exist throws Engine::AndroidJavaException and stores nothing, so the
    // next read tries again.
    static Engine::AndroidJavaClass& Instance() {
        State& state = Engine::ServiceState<State>();
        if (!state.instance) {
            if (state.className.empty()) state.className = QKBridge::SimpleTypeName(typeid(T));
            auto made = std::make_unique<Engine::AndroidJavaClass>(QKBridge::JavaClassNameFor(state.className));
            state.instance = std::move(made);
        }
        return *state.instance;
    }

    // Sets the class name; only a name registered before the first read of Instance counts.
    static void RegisterClassName(std::string name) {
        State& state = Engine::ServiceState<State>();
        if (!state.instance) state.className = std::move(name);
    }
    // The class name in use; empty until registered or first needed.
    static const std::string& ClassName() { return Engine::ServiceState<State>().className; }

    // Calls the static Java method without a result; an empty list calls it without
    // arguments. Each value travels as its Java kind (see Engine::JavaValue). Errors of the Java
    // side reach the caller as Engine::AndroidJavaException.
    static void CallStatic(const std::string& methodName, const std::vector<Engine::JavaValue>& args = {}) {
        Instance().InvokeStatic(methodName, args);
    }
    // The same with a result of kind R: bool, int, float, std::string ("" for a Java null) or
    // std::optional<std::string> (none for a Java null).
    template <class R>
    static R CallStatic(const std::string& methodName, const std::vector<Engine::JavaValue>& args = {}) {
        Engine::JavaValue result = Instance().InvokeStatic(methodName, args);
        if constexpr (std::is_same_v<R, std::optional<std::string>>) {
            if (result.IsNull()) return std::nullopt;
            return result.To<std::string>(methodName);
        } else {
            static_assert(std::is_same_v<R, bool> || std::is_same_v<R, int> || std::is_same_v<R, float> ||
                              std::is_same_v<R, std::string>,
                          "QKAndroidJavaSingletone::CallStatic: unsupported result kind");
            return result.To<R>(methodName);
        }
    }

private:
    struct State {
        std::string className;
        std::unique_ptr<Engine::AndroidJavaClass> instance;
    };
};
