// The base of settings assets: objects whose fields come from a JSON file under the
// resources, with the class's constructor defaults for every field the file leaves out.
// Also the registry that maps a class name (the file's "$type") to a factory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/render/AssetCreation.h"

namespace Engine {

class FieldVisitor;

// A settings asset; subclasses declare their serialised fields in Describe.
class ScriptableObject : public Object {
public:
    ScriptableObject() = default;

    // Hands every serialised field to the visitor, e.g. `v("borderCompleteValue", _border);`.
    // The same description serves reading and writing, so it must not branch on either.
    virtual void Describe(FieldVisitor& visitor) {}

    // A factory making a fresh instance with its constructor defaults.
    using Factory = std::function<std::unique_ptr<ScriptableObject>()>;

    // Registers T under `typeName` for files naming it in "$type". Registering the same
    // name again for the same type does nothing; for another type it throws
    // std::logic_error. Returns true, so it can initialise a static.
    template <class T>
    static bool RegisterType(const std::string& typeName) {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "settings types derive from ScriptableObject");
        return RegisterFactory(typeName, typeid(T).name(), [] { return std::unique_ptr<ScriptableObject>(std::make_unique<T>()); });
    }

    // A fresh instance of the type registered under `typeName`, not owned by anyone yet;
    // null when the name is unknown.
    static std::unique_ptr<ScriptableObject> MakeRegistered(const std::string& typeName);
    static bool IsTypeRegistered(const std::string& typeName);

    // A fresh T with its constructor defaults, owned by the current runtime (throws
    // std::logic_error without one).
    template <class T>
    static T* CreateInstance() {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "settings types derive from ScriptableObject");
        return CreateAsset<T>();
    }
    // The same by registered name; null with an error when the name is unknown.
    static ScriptableObject* CreateInstance(const std::string& typeName);

private:
    static bool RegisterFactory(const std::string& typeName, const char* typeKey, Factory factory);
};

} // namespace Engine
