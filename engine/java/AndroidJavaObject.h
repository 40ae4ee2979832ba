// A reference to a Java object: made through its class's constructor, or handed back by a
// Java call. Instance calls and fields with boxed arguments and results.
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

// One Java object; copies refer to the same object.
class AndroidJavaObject {
public:
    // Tag of the constructor that wraps an object a handler already has.
    struct Existing {};

    // Constructs a new object of `className` with the boxed arguments (see
    // AndroidJavaClass::CallStatic). Throws AndroidJavaException when the class does not
    // exist ("java.lang.ClassNotFoundException: ...") or has no such constructor
    // ("java.lang.NoSuchMethodError: <init>").
    template <class... Args>
    explicit AndroidJavaObject(std::string className, Args&&... args)
        : AndroidJavaObject(Existing{}, className, Construct(className, {JavaValue(std::forward<Args>(args))...})) {}
    // Wraps an object a handler made (to return it from a call). Throws
    // std::invalid_argument for a null instance.
    AndroidJavaObject(Existing, std::string className, std::shared_ptr<JavaInstanceHandler> instance);

    // The same as a shared reference, ready to be boxed in a JavaValue.
    static std::shared_ptr<AndroidJavaObject> Wrap(std::string className, std::shared_ptr<JavaInstanceHandler> instance) {
        return std::make_shared<AndroidJavaObject>(Existing{}, std::move(className), std::move(instance));
    }

    const std::string& ClassName() const { return _className; }

    // Instance calls, as AndroidJavaClass::CallStatic.
    template <class R = void, class... Args>
    R Call(const std::string& method, Args&&... args) {
        return CallWithArgs<R>(method, {JavaValue(std::forward<Args>(args))...});
    }
    template <class R = void>
    R CallWithArgs(const std::string& method, const std::vector<JavaValue>& args) {
        JavaValue result = Invoke(method, args);
        if constexpr (!std::is_void_v<R>) return result.To<R>(method);
    }
    template <class... Args>
    std::optional<std::string> CallString(const std::string& method, Args&&... args) {
        JavaValue result = Invoke(method, {JavaValue(std::forward<Args>(args))...});
        if (result.IsNull()) return std::nullopt;
        return result.To<std::string>(method);
    }

    template <class R>
    R Get(const std::string& field) {
        return GetValue(field).To<R>(field);
    }
    void Set(const std::string& field, JavaValue value);

    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args);
    JavaValue GetValue(const std::string& field);

private:
    static std::shared_ptr<JavaInstanceHandler> Construct(const std::string& className, const std::vector<JavaValue>& args);

    std::string _className;
    std::shared_ptr<JavaInstanceHandler> _instance;
};

} // namespace Engine
