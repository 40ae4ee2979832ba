/*
 * Reduces a type's demangled name to its bare form and builds the Java class name from it.
 */
#include "platform/bridge/QKAndroidJavaSingletone.h"

#include "engine/core/Object.h"

namespace QKBridge {

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = Engine::DemangledTypeName(type);
    // Template arguments go first, since they may contain "::" themselves: A::B<C::D> becomes
    // A::B, then B.
    if (const std::size_t open = name.find('<'); open != std::string::npos) name.erase(open);
    if (const std::size_t scope = name.rfind("::"); scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

std::string JavaClassNameFor(const std::string& className) {
    return std::string(JAVA_CLASS_PREFIX) + className + "." + className;
}

} // namespace QKBridge
