/*
 * Keeps one process-wide table from type name to factory and builds settings objects from it.
 * Registration fills the table, MakeRegistered looks a name up and runs its factory, and
 * CreateInstance passes the result to the runtime, which then owns it. Each access to the table
 * holds its mutex.
 */
#include "engine/resources/ScriptableObject.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// One registered settings class.
struct Registration {
    std::string typeKey;
    ScriptableObject::Factory factory;
};

// Registrations run from static initialisers in any order, hence the function-local store.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, Registration> types;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

bool ScriptableObject::RegisterFactory(const std::string& typeName, const char* typeKey, Factory factory) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // An existing entry is left as it is, so a repeat with the same type key keeps the first
    // factory, while a different key under the same name throws.
    auto [it, added] = registry.types.try_emplace(typeName, Registration{typeKey, std::move(factory)});
    if (!added && it->second.typeKey != typeKey)
        throw std::logic_error("Settings type '" + typeName + "' is already registered for another class");
    return true;
}

std::unique_ptr<ScriptableObject> ScriptableObject::MakeRegistered(const std::string& typeName) {
    Factory factory;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        auto it = registry.types.find(typeName);
        if (it == registry.types.end()) return nullptr;
        // Copied so that the factory runs after the lock is released; a constructor that used the
        // registry itself would otherwise block on the mutex this thread holds.
        factory = it->second.factory;
    }
    return factory();
}

bool ScriptableObject::IsTypeRegistered(const std::string& typeName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.types.count(typeName) != 0;
}

ScriptableObject* ScriptableObject::CreateInstance(const std::string& typeName) {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("Assets need a running engine runtime");
    std::unique_ptr<ScriptableObject> made = MakeRegistered(typeName);
    if (!made) {
        Debug::LogError("ScriptableObject.CreateInstance: no settings type is registered as '" + typeName + "'");
        return nullptr;
    }
    return runtime->Adopt(std::move(made));
}

} // namespace Engine
