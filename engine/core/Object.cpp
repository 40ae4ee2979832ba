/*
 * Ties an object's lifetime to the token its handles read, and passes destruction requests on to
 * the runtime; with a null object or no runtime instance those requests do nothing.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cxxabi.h>

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(g_nextInstanceId.fetch_add(1)), _life(std::make_shared<detail::LifeToken>()) {
    _life->object = this;
}

// Handles share the token, so it can outlive the object; clearing the pointer here makes them read
// null.
Object::~Object() { _life->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (Runtime* runtime = Runtime::Instance()) runtime->ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (Runtime* runtime = Runtime::Instance()) runtime->DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    if (Runtime* runtime = Runtime::Instance()) runtime->KeepAcrossLoads(object);
}

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, so the owner releases it with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace Engine
