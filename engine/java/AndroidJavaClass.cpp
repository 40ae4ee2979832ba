#include "engine/java/AndroidJavaClass.h"

#include "engine/java/JavaBridge.h"

namespace Engine {

AndroidJavaClass::AndroidJavaClass(std::string className)
    : _className(std::move(className)), _handler(JavaBridge::FindClass(_className)) {}

JavaValue AndroidJavaClass::InvokeStatic(const std::string& method, const std::vector<JavaValue>& args) {
    JavaBridge::Record(JavaBridge::DescribeCall(_className, method, args));
    try {
        return _handler->CallStatic(method, args);
    } catch (...) {
        JavaBridge::RethrowMasked(args);
    }
}

JavaValue AndroidJavaClass::GetStaticValue(const std::string& field) {
    JavaBridge::Record(_className + "." + field);
    try {
        return _handler->GetStatic(field);
    } catch (...) {
        JavaBridge::RethrowMasked({});
    }
}

void AndroidJavaClass::SetStatic(const std::string& field, JavaValue value) {
    const std::vector<JavaValue> args{value};
    JavaBridge::Record(_className + "." + field + " = " + value.Describe());
    try {
        _handler->SetStatic(field, value);
    } catch (...) {
        JavaBridge::RethrowMasked(args);
    }
}

} // namespace Engine
