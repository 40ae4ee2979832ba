// What stands behind a Java class or object on a machine without Java: C++ handlers
// registered with the bridge under a class's full name. A handler answers static calls,
// static fields and, when it can, makes instances that answer their own calls and fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

// The Java side of one object. Throwing AndroidJavaException is how Java exceptions
// travel back; any other exception reaches the caller as a java.lang.RuntimeException.
class JavaInstanceHandler {
public:
    virtual ~JavaInstanceHandler() = default;

    // A call of `method`; a void method answers null.
    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) = 0;
    // Fields; by default there are none ("java.lang.NoSuchFieldError: <field>").
    virtual JavaValue Get(const std::string& field);
    virtual void Set(const std::string& field, const JavaValue& value);
};

// The Java side of one class.
class JavaClassHandler {
public:
    virtual ~JavaClassHandler() = default;

    // A static call of `method`; a void method answers null.
    virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) = 0;
    // Static fields; by default there are none ("java.lang.NoSuchFieldError: <field>").
    virtual JavaValue GetStatic(const std::string& field);
    virtual void SetStatic(const std::string& field, const JavaValue& value);
    // A new instance made with the constructor taking `args`; by default the class has no
    // public constructor ("java.lang.NoSuchMethodError: <init>"). Answering null is an error
    // of the handler and is reported the same way.
    virtual std::shared_ptr<JavaInstanceHandler> NewInstance(const std::vector<JavaValue>& args);
};

} // namespace Engine
