// Type names as the framework prints them in object names and log lines: the short name of a
// class (without its namespaces) and the full name with namespaces joined by '.'.
#pragma once

#include <string>
#include <typeinfo>

namespace Cairn {

// Names of C++ types in the dotted form of the framework's messages.
class TypeNames {
public:
    TypeNames() = delete;

    // "Cairn::TimeUtils::BaseTimeManager" -> "Cairn.TimeUtils.BaseTimeManager". Template
    // arguments are kept as the compiler spells them, with their namespaces dotted as well.
    static std::string FullName(const std::type_info& type);
    // "Cairn::TimeUtils::BaseTimeManager" -> "BaseTimeManager"; a class template keeps its
    // arguments ("Pool<Cairn::Item>" stays whole after the last namespace outside them).
    static std::string ShortName(const std::type_info& type);

    template <class T>
    static std::string FullName() { return FullName(typeid(T)); }
    template <class T>
    static std::string ShortName() { return ShortName(typeid(T)); }
};

} // namespace Cairn
