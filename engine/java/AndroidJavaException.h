// The error a call into the platform's Java layer fails with. Its message starts with the
// Java exception's class name, as Java prints it ("java.lang.ClassNotFoundException: ...").
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A Java exception that reached the game through the bridge.
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static AndroidJavaException ClassNotFound(const std::string& className) {
        return AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    }
    static AndroidJavaException NoSuchMethod(const std::string& method) {
        return AndroidJavaException("java.lang.NoSuchMethodError: " + method);
    }
    static AndroidJavaException NoSuchField(const std::string& field) {
        return AndroidJavaException("java.lang.NoSuchFieldError: " + field);
    }
};

} // namespace Engine
