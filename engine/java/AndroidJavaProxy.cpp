/*
 * Java calls enter through Invoke, which picks the thread, and are answered by OnInvoke, which
 * looks the method up among the registered handlers. A call run directly hands OnInvoke's result
 * back. A posted one answers null without waiting for its handler.
 */
#include "engine/java/AndroidJavaProxy.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

AndroidJavaProxy::AndroidJavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}

JavaValue AndroidJavaProxy::Invoke(const std::string& method, std::vector<JavaValue> args) {
    Runtime* runtime = Runtime::Instance();
    if (!runtime || runtime->MainThread().IsMainThread()) return OnInvoke(method, args);

    // lock() gives null instead of throwing when no shared_ptr owns the proxy.
    std::shared_ptr<AndroidJavaProxy> self = weak_from_this().lock();
    if (!self)
        throw std::logic_error("AndroidJavaProxy: " + _interfaceName +
                               " must be owned by a std::shared_ptr to be called from another thread");
    if (runtime->HasQuit()) {
        Debug::LogWarning("AndroidJavaProxy: dropped " + JavaBridge::DescribeCall(_interfaceName, method, args) +
                          ": the runtime has quit");
        return {};
    }
    // The task holds its own reference and the arguments, so the proxy stays alive until the call
    // has run.
    runtime->MainThread().Post([self = std::move(self), method, args = std::move(args)] { self->OnInvoke(method, args); });
    return {};
}

JavaValue AndroidJavaProxy::OnInvoke(const std::string& method, const std::vector<JavaValue>& args) {
    auto found = _handlers.find(method);
    if (found == _handlers.end()) throw AndroidJavaException::NoSuchMethod(_interfaceName + "." + method);
    return found->second(args);
}

} // namespace Engine
