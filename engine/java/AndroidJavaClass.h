// A handle on a Java class by its full name, for static calls with boxed arguments and
// results. Making the handle finds the class; calls go to the class's handler.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace Engine {

// One Java class. Calls may be made from any thread the handler allows; the game makes
// them on the main thread.
class AndroidJavaClass {
public:
    // Finds the class; throws AndroidJavaException ("java.lang.ClassNotFoundException:
    // <className>") when it does not exist.
    explicit AndroidJavaClass(std::string className);

    const std::string& ClassName() const { return _className; }

    // Calls the static method `method` with each argument boxed as a JavaValue (bool as
    // boolean, int as int, long long as long, float, double, strings as String, a null
    // pointer or empty optional as null, vectors of strings or bytes as arrays, proxies and
    // objects by reference). With R = void the result is dropped; otherwise it is read as R
    // (see JavaValue::To). Java exceptions, a missing method among them
    // ("java.lang.NoSuchMethodError: <method>"), are thrown as AndroidJavaException with
    // secret arguments masked.
    template <class R = void, class... Args>
    R CallStatic(const std::string& method, Args&&... args) {
        return CallStaticWithArgs<R>(method, {JavaValue(std::forward<Args>(args))...});
    }
    // The same with the arguments already boxed; an empty list calls without arguments.
    template <class R = void>
    R CallStaticWithArgs(const std::string& method, const std::vector<JavaValue>& args) {
        JavaValue result = InvokeStatic(method, args);
        if constexpr (!std::is_void_v<R>) return result.To<R>(method);
    }
    // A String result; none when Java answers null.
    template <class... Args>
    std::optional<std::string> CallStaticString(const std::string& method, Args&&... args) {
        JavaValue result = InvokeStatic(method, {JavaValue(std::forward<Args>(args))...});
        if (result.IsNull()) return std::nullopt;
        return result.To<std::string>(method);
    }

    template <class R>
    R GetStatic(const std::string& field) {
        return GetStaticValue(field).To<R>(field);
    }
    void SetStatic(const std::string& field, JavaValue value);

    // The raw call behind CallStatic: logs it, calls the handler and masks its errors.
    JavaValue InvokeStatic(const std::string& method, const std::vector<JavaValue>& args);
    JavaValue GetStaticValue(const std::string& field);

private:
    std::string _className;
    std::shared_ptr<JavaClassHandler> _handler;
};

} // namespace Engine
