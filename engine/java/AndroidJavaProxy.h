// The game's side of a Java interface: an object the Java layer holds and calls by method
// name with boxed arguments. Calls may come from any Java thread; they always run on the
// game's main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

// A Java interface implemented by the game. Subclass and override OnInvoke, or register one
// handler per method with On. Owned through std::shared_ptr (the bridge holds it that way).
class AndroidJavaProxy : public std::enable_shared_from_this<AndroidJavaProxy> {
public:
    using MethodHandler = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    // `interfaceName` is the Java interface's full name, such as
    // "org.cairn.foundation.EngineMessageHandler".
    explicit AndroidJavaProxy(std::string interfaceName);
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& InterfaceName() const { return _interfaceName; }

    // Called by the Java side, from any thread. On the main thread (or when no runtime
    // exists, so there is no loop to hand over to) the call runs at once and its result is
    // returned, errors included. From any other thread it is posted to the runtime's
    // main-thread queue and runs at the start of the next frame (an error is then logged);
    // null is returned at once. A call arriving after the runtime quit is dropped with a
    // warning. Throws std::logic_error for an off-thread call on a proxy not owned by a
    // std::shared_ptr.
    JavaValue Invoke(const std::string& method, std::vector<JavaValue> args);

    // Answers calls of `method` with `handler`, which takes the argument list and returns
    // either a JavaValue or nothing (answered as null). Replaces an earlier handler of the
    // method. Register on the main thread, before the Java side can call.
    template <class F>
    void On(const std::string& method, F&& handler) {
        using Result = std::invoke_result_t<std::decay_t<F>&, const std::vector<JavaValue>&>;
        if constexpr (std::is_void_v<Result>) {
            _handlers[method] = [call = std::forward<F>(handler)](const std::vector<JavaValue>& args) mutable {
                call(args);
                return JavaValue();
            };
        } else {
            _handlers[method] = MethodHandler(std::forward<F>(handler));
        }
    }

protected:
    // Runs one call on the main thread. By default: the handler registered with On, or
    // AndroidJavaException ("java.lang.NoSuchMethodError: <interface>.<method>").
    virtual JavaValue OnInvoke(const std::string& method, const std::vector<JavaValue>& args);

private:
    std::string _interfaceName;
    std::unordered_map<std::string, MethodHandler> _handlers;
};

} // namespace Engine
