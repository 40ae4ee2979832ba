// Run-time descriptions of the classes the storages hold: a class's name, how to make a
// fresh object of it, and a registry by name, so a file definition can say which class its
// file holds and a reader can make an object from a "$type" text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "storage/serialization/MemberVisitor.h"

namespace Cairn {

// One class that the object serializer can make and fill. Descriptions live for the whole
// run; compare them by address.
class DataType {
public:
    using Factory = std::function<std::shared_ptr<ISerializableObject>()>;
    using InstanceTest = std::function<bool(const ISerializableObject&)>;

    // The description of T, registered under its name on first use. T derives from
    // ISerializableObject and has a public parameterless constructor.
    template <class T>
    static const DataType& Of() {
        static_assert(std::is_base_of_v<ISerializableObject, T>, "a data type must be an ISerializableObject");
        static_assert(std::is_default_constructible_v<T>, "a data type needs a parameterless constructor");
        static const DataType& type =
            Register(typeid(T), [] { return std::shared_ptr<ISerializableObject>(std::make_shared<T>()); },
                     [](const ISerializableObject& object) { return dynamic_cast<const T*>(&object) != nullptr; });
        return type;
    }

    // The registered class written as `typeName` (with or without its module part, see
    // TypeName), or null when no such class was registered.
    static const DataType* Find(std::string_view typeName);
    // The registered description of a C++ class, or null.
    static const DataType* Find(const std::type_info& type);

    // The class name without namespace ("Player").
    const std::string& Name() const { return _name; }
    // Namespaces and name joined by '.' ("Cairn.CairnHostData").
    const std::string& FullName() const { return _fullName; }
    // The text written as "$type": full name and module ("Cairn.CairnHostData, Velmora").
    const std::string& TypeName() const { return _typeName; }
    std::type_index Index() const { return _index; }

    // A fresh object made with the class's parameterless constructor.
    std::shared_ptr<ISerializableObject> Create() const { return _factory(); }
    // Whether `object` is of this class or of a class derived from it.
    bool IsInstance(const ISerializableObject& object) const;

    // The "$type" text of any class, registered or not.
    static std::string TypeNameOf(const std::type_info& type);
    // The full name of any class, registered or not ("Cairn.ObjectBsonSerializer").
    static std::string FullNameOf(const std::type_info& type);

    // The module part of every "$type" text.
    static constexpr const char* MODULE_NAME = "Velmora";

    DataType(const DataType&) = delete;
    DataType& operator=(const DataType&) = delete;

private:
    DataType(const std::type_info& type, Factory factory, InstanceTest isInstance);
    static const DataType& Register(const std::type_info& type, Factory factory, InstanceTest isInstance);

    std::type_index _index;
    std::string _name;
    std::string _fullName;
    std::string _typeName;
    Factory _factory;
    InstanceTest _isInstance;
};

} // namespace Cairn
