/*
 * Calls, field accesses and constructions take the same path: a masked entry goes to the bridge's
 * call log, the handler does the work, and whatever it throws leaves through
 * JavaBridge::RethrowMasked. Construct gets the instance from the registered class before the
 * Existing constructor stores it. Logging comes first, so a call that fails still has its entry.
 */
#include "engine/java/AndroidJavaObject.h"

#include <stdexcept>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"

namespace Engine {

AndroidJavaObject::AndroidJavaObject(Existing, std::string className, std::shared_ptr<JavaInstanceHandler> instance)
    : _className(std::move(className)), _instance(std::move(instance)) {
    // The message reads _className because the parameter has already been moved from.
    if (!_instance) throw std::invalid_argument("AndroidJavaObject: no instance for " + _className);
}

std::shared_ptr<JavaInstanceHandler> AndroidJavaObject::Construct(const std::string& className,
                                                                  const std::vector<JavaValue>& args) {
    // The lookup comes before Record, so an unregistered class throws without leaving a log entry.
    std::shared_ptr<JavaClassHandler> handler = JavaBridge::FindClass(className);
    JavaBridge::Record(JavaBridge::DescribeCall(className, "<init>", args));
    std::shared_ptr<JavaInstanceHandler> instance;
    try {
        instance = handler->NewInstance(args);
    } catch (...) {
        JavaBridge::RethrowMasked(args);
    }
    if (!instance) throw AndroidJavaException::NoSuchMethod("<init>");
    return instance;
}

JavaValue AndroidJavaObject::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
    JavaBridge::Record(JavaBridge::DescribeCall(_className, method, args));
    try {
        return _instance->Call(method, args);
    } catch (...) {
        JavaBridge::RethrowMasked(args);
    }
}

JavaValue AndroidJavaObject::GetValue(const std::string& field) {
    JavaBridge::Record(_className + "." + field);
    try {
        return _instance->Get(field);
    } catch (...) {
        JavaBridge::RethrowMasked({});
    }
}

void AndroidJavaObject::Set(const std::string& field, JavaValue value) {
    // The one-element list keeps the value's secret mark, so RethrowMasked can scrub it from the
    // handler's message.
    const std::vector<JavaValue> args{value};
    JavaBridge::Record(_className + "." + field + " = " + value.Describe());
    try {
        _instance->Set(field, value);
    } catch (...) {
        JavaBridge::RethrowMasked(args);
    }
}

} // namespace Engine
