// The member reflection of the data classes the storages keep. A class lists its persisted
// members once, `v("utc", _safeUtcNow)` per member, and the object serializer walks that
// list to write BSON or JSON and to read it back; what a class leaves out is not persisted.
//
// Member types: bool, integers (int32 in the files up to 32 signed bits, int64 above),
// enums (as their number), float and double, std::string, std::optional<T> (none is null),
// Engine::DateTime, Engine::Color, std::vector<T>, std::map<std::string, T>,
// std::shared_ptr<T> (null is null), and records: an ISerializableObject, or any type with a
// `void Describe(Cairn::MemberVisitor&)` member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/time/DateTime.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

class MemberVisitor;
class JsonConverter;
class ObjectSerializer;

// An object the storages can keep: it lists its persisted members.
class ISerializableObject {
public:
    virtual ~ISerializableObject() = default;

    // Visits the persisted members: the class's own fields in declaration order, then its
    // properties, then the members of its base class (call the base's DescribeMembers last).
    virtual void DescribeMembers(MemberVisitor& v) = 0;
};

// The serializer attributes of one member.
struct MemberOptions {
    // The member is written and read by this converter instead of the default rules.
    const JsonConverter* converter = nullptr;
    // A null value (empty optional, null pointer) leaves the member out of the output.
    bool omitNull = false;
    // For a list of object pointers: every item is written with a first member "$type"
    // naming its class, and read back as that class.
    bool itemTypeNames = false;
};

// Walks the members of one object; the object serializer's readers and writers implement
// the primitive steps below.
//
// Navigation: EnterMember / EnterElement step into a member of the current object or an
// element of the current array and, when they answer true, are paired with Leave. A reader
// answers false for a member the input does not have, so the member keeps its value.
// Readers throw SerializationException for a value of the wrong kind.
class MemberVisitor {
public:
    virtual ~MemberVisitor() = default;

    // One field.
    template <class T>
    void operator()(std::string_view name, T& value, const MemberOptions& options = {});
    // A property with a getter and a setter: written from the getter, read into a value that
    // starts from the getter and is then handed to the setter.
    template <class Get, class Set>
    void Property(std::string_view name, Get&& get, Set&& set, const MemberOptions& options = {});
    // A property without setter: written, never read back.
    template <class T>
    void ReadOnly(std::string_view name, const T& value, const MemberOptions& options = {});
    // The current value itself (the root of a document, an element a converter reads).
    template <class T>
    void Value(T& value, const MemberOptions& options = {});

    virtual bool IsReading() const = 0;

    virtual bool EnterMember(std::string_view name) = 0;
    virtual bool EnterElement(std::size_t index) = 0;
    virtual void Leave() = 0;

    // Reader: whether the current value is null. Writer: false.
    virtual bool IsNull() = 0;
    // Writer: writes null. Reader: does nothing.
    virtual void Null() = 0;

    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    // Reader: the names of the current object's members, in input order. Writer: none.
    virtual std::vector<std::string> MemberNames() = 0;
    // Writer: starts an array of `count` elements and answers it. Reader: answers the
    // length of the current array.
    virtual std::size_t BeginArray(std::size_t count) = 0;
    virtual void EndArray() = 0;

    virtual void Boolean(bool& value) = 0;
    virtual void Int32(std::int32_t& value) = 0;
    virtual void Int64(std::int64_t& value) = 0;
    virtual void Double(double& value) = 0;
    // A float member; by default the double of the same value. The JSON writer writes the
    // float's shortest text instead, so 0.3f reads "0.3".
    virtual void Single(float& value) {
        double wide = value;
        Double(wide);
        value = static_cast<float>(wide);
    }
    virtual void String(std::string& value) = 0;
    virtual void Date(Engine::DateTime& value) = 0;
    // The current value in the serializer's JSON model, for converters: a writer writes
    // `value` here, a reader fills `value` from here.
    virtual void Json(nlohmann::ordered_json& value) = 0;

    // The converter that takes values of `type`, from the serializer's settings, or null.
    virtual const JsonConverter* FindConverter(const std::type_info& type) const = 0;
    // The serializer this visitor works for; converters read and write nested values with it.
    virtual const ObjectSerializer& Serializer() const = 0;
};

// ---------------------------------------------------------------------------------------
// Dispatch by member type
// ---------------------------------------------------------------------------------------

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept DescribedRecord = requires(T& record, MemberVisitor& v) { record.Describe(v); };

template <class T>
inline constexpr bool AlwaysFalse = false;

// Members whose value is null: an empty optional or a null pointer.
template <class T>
bool IsNullValue(const T& value) {
    if constexpr (IsOptional<T>::value) return !value.has_value();
    else if constexpr (IsSharedPtr<T>::value) return value == nullptr;
    else return false;
}

[[noreturn]] void ThrowOutOfRange(std::int64_t value, const std::type_info& type);
[[noreturn]] void ThrowNullForValue(const std::type_info& type);
[[noreturn]] void ThrowCannotCreate(const std::type_info& type);
[[noreturn]] void ThrowMissingTypeName(const std::type_info& type);
// Resolves a "$type" text to a new object; throws when no registered class has that name.
std::shared_ptr<ISerializableObject> CreateFromTypeName(const std::string& typeName);
std::string TypeNameOf(const ISerializableObject& object);
std::string TypeNameOfType(const std::type_info& type);
// Whether `converter` takes part in the visitor's direction (its can-read or can-write answer).
bool ConverterTakes(const JsonConverter& converter, bool reading);
// Hands the value at `value` (of `type`) to `converter`, in the visitor's direction.
void ConvertedValue(MemberVisitor& v, const JsonConverter& converter, const std::type_info& type, void* value);
void WriteTypeName(MemberVisitor& v, const std::string& typeName);
// The "$type" text of the current object, or none when it has no such member.
std::optional<std::string> ReadTypeName(MemberVisitor& v);

template <class T>
void Visit(MemberVisitor& v, T& value, const MemberOptions& options, bool typeName);

template <class T>
void VisitRecord(MemberVisitor& v, T& value) {
    v.BeginObject();
    if constexpr (std::is_base_of_v<ISerializableObject, T>) static_cast<ISerializableObject&>(value).DescribeMembers(v);
    else value.Describe(v);
    v.EndObject();
}

template <class T>
void VisitInteger(MemberVisitor& v, T& value) {
    using Limits = std::numeric_limits<T>;
    constexpr bool fitsInt32 = Limits::is_signed ? sizeof(T) <= 4 : sizeof(T) < 4;
    if constexpr (fitsInt32) {
        std::int32_t number = static_cast<std::int32_t>(value);
        v.Int32(number);
        if (v.IsReading()) {
            if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max())) {
                ThrowOutOfRange(number, typeid(T));
            }
            value = static_cast<T>(number);
        }
    } else {
        std::int64_t number = static_cast<std::int64_t>(value);
        v.Int64(number);
        if (v.IsReading()) {
            if constexpr (!Limits::is_signed) {
                if (number < 0) ThrowOutOfRange(number, typeid(T));
            }
            if constexpr (sizeof(T) < 8) {
                if (number > static_cast<std::int64_t>(Limits::max())) ThrowOutOfRange(number, typeid(T));
            }
            value = static_cast<T>(number);
        }
    }
}

template <class U>
void VisitPointer(MemberVisitor& v, std::shared_ptr<U>& value, bool typeName) {
    if (!v.IsReading()) {
        if (!value) {
            v.Null();
            return;
        }
        v.BeginObject();
        if (typeName) {
            if constexpr (std::is_base_of_v<ISerializableObject, U>) WriteTypeName(v, TypeNameOf(*value));
            else WriteTypeName(v, TypeNameOfType(typeid(U)));
        }
        if constexpr (std::is_base_of_v<ISerializableObject, U>) static_cast<ISerializableObject&>(*value).DescribeMembers(v);
        else value->Describe(v);
        v.EndObject();
        return;
    }
    if (v.IsNull()) {
        value.reset();
        return;
    }
    v.BeginObject();
    std::optional<std::string> named;
    if (typeName) named = ReadTypeName(v);
    if constexpr (std::is_base_of_v<ISerializableObject, U>) {
        if (named) {
            std::shared_ptr<U> made = std::dynamic_pointer_cast<U>(CreateFromTypeName(*named));
            if (!made) {
                throw SerializationException("Type specified in JSON '" + *named + "' is not compatible with '" +
                                             TypeNameOfType(typeid(U)) + "'.");
            }
            value = std::move(made);
        }
    }
    if (!value) {
        if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>) {
            value = std::make_shared<U>();
        } else if (typeName) {
            ThrowMissingTypeName(typeid(U));
        } else {
            ThrowCannotCreate(typeid(U));
        }
    }
    if constexpr (std::is_base_of_v<ISerializableObject, U>) static_cast<ISerializableObject&>(*value).DescribeMembers(v);
    else value->Describe(v);
    v.EndObject();
}

template <class T>
void Visit(MemberVisitor& v, T& value, const MemberOptions& options, bool typeName) {
    const JsonConverter* converter = options.converter ? options.converter : v.FindConverter(typeid(T));
    if (converter && ConverterTakes(*converter, v.IsReading())) {
        ConvertedValue(v, *converter, typeid(T), &value);
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        v.Boolean(value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U number = static_cast<U>(value);
        VisitInteger(v, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        VisitInteger(v, value);
    } else if constexpr (std::is_same_v<T, float>) {
        v.Single(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = static_cast<double>(value);
        v.Double(number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.String(value);
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        v.Date(value);
    } else if constexpr (std::is_same_v<T, Engine::Color>) {
        // Without a converter a colour is the record of its four components.
        if (v.IsReading() && v.IsNull()) ThrowNullForValue(typeid(T));
        v.BeginObject();
        const char* names[] = {"r", "g", "b", "a"};
        float* parts[] = {&value.r, &value.g, &value.b, &value.a};
        for (int i = 0; i < 4; ++i) {
            if (v.EnterMember(names[i])) {
                Visit(v, *parts[i], MemberOptions{}, false);
                v.Leave();
            }
        }
        v.EndObject();
    } else if constexpr (IsOptional<T>::value) {
        if (!v.IsReading()) {
            if (value) Visit(v, *value, MemberOptions{}, typeName);
            else v.Null();
        } else if (v.IsNull()) {
            value.reset();
        } else {
            if (!value) value.emplace();
            Visit(v, *value, MemberOptions{}, typeName);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        VisitPointer(v, value, typeName);
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        if (v.IsReading() && v.IsNull()) {
            value.clear();
            return;
        }
        const std::size_t count = v.BeginArray(value.size());
        if (v.IsReading()) {
            // A list read from a file replaces the constructor's one; items start from their defaults.
            value.assign(count, Item{});
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!v.EnterElement(i)) continue;
            if constexpr (std::is_same_v<Item, bool>) {
                bool item = value[i];
                Visit(v, item, MemberOptions{}, false);
                value[i] = item;
            } else {
                Visit(v, value[i], MemberOptions{}, options.itemTypeNames);
            }
            v.Leave();
        }
        v.EndArray();
    } else if constexpr (IsStringMap<T>::value) {
        if (v.IsReading() && v.IsNull()) {
            value.clear();
            return;
        }
        v.BeginObject();
        if (v.IsReading()) {
            value.clear();
            for (const std::string& key : v.MemberNames()) {
                if (!v.EnterMember(key)) continue;
                Visit(v, value[key], MemberOptions{}, options.itemTypeNames);
                v.Leave();
            }
        } else {
            for (auto& [key, item] : value) {
                v.EnterMember(key);
                Visit(v, item, MemberOptions{}, options.itemTypeNames);
                v.Leave();
            }
        }
        v.EndObject();
    } else if constexpr (std::is_base_of_v<ISerializableObject, T> || DescribedRecord<T>) {
        if (v.IsReading() && v.IsNull()) ThrowNullForValue(typeid(T));
        VisitRecord(v, value);
    } else {
        static_assert(AlwaysFalse<T>, "this member type cannot be serialised; give it a Describe(Cairn::MemberVisitor&)");
    }
}

} // namespace detail

template <class T>
void MemberVisitor::operator()(std::string_view name, T& value, const MemberOptions& options) {
    if (!IsReading() && options.omitNull && detail::IsNullValue(value)) return;
    if (!EnterMember(name)) return;
    detail::Visit(*this, value, options, false);
    Leave();
}

template <class Get, class Set>
void MemberVisitor::Property(std::string_view name, Get&& get, Set&& set, const MemberOptions& options) {
    using T = std::remove_cvref_t<std::invoke_result_t<Get&>>;
    T value = get();
    if (!IsReading()) {
        (*this)(name, value, options);
        return;
    }
    if (!EnterMember(name)) return;
    detail::Visit(*this, value, options, false);
    Leave();
    set(std::move(value));
}

template <class T>
void MemberVisitor::ReadOnly(std::string_view name, const T& value, const MemberOptions& options) {
    if (IsReading()) return;
    // A writer only looks at the value.
    (*this)(name, const_cast<T&>(value), options);
}

template <class T>
void MemberVisitor::Value(T& value, const MemberOptions& options) {
    detail::Visit(*this, value, options, false);
}

} // namespace Cairn
