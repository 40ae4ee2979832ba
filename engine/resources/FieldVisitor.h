// Field reflection for settings assets and other serialised records: a class lists its
// fields once, `v("name", field)` per field, and any reader or writer walks them. The
// visitor is symmetric: the same description fills fields from a file or writes them out.
//
// Supported field types: bool, integers, floats, std::string, enums (by name when the enum
// has names, see VELMORA_ENUM_NAMES, or by number), Vector2/3/4, Quaternion, Color,
// Color32, Rect, Keyframe, AnimationCurve, std::vector of any of these, records (any type
// with a `void Describe(Engine::FieldVisitor&)` member, or a free `Describe(v, record)`
// found by argument lookup), and Ref<T> references to other assets by resource path.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/resources/ResourceType.h"

namespace Engine {

// One named value of an enum.
struct EnumName {
    std::string_view name;
    std::int64_t value = 0;

    constexpr EnumName(std::string_view name_, std::int64_t value_) : name(name_), value(value_) {}
    template <class E>
        requires std::is_enum_v<E>
    constexpr EnumName(std::string_view name_, E value_) : name(name_), value(static_cast<std::int64_t>(value_)) {}
};

// A reference field seen without its static type.
class ReferenceSlot {
public:
    virtual ~ReferenceSlot() = default;
    virtual Object* Get() const = 0;
    // `object` is null or passes Type().accepts.
    virtual void Set(Object* object) = 0;
    virtual const ResourceType& Type() const = 0;
};

// Walks the fields of a record; readers and writers implement the primitive steps.
//
// Navigation: EnterField / EnterElement step into a named field of the current record or an
// element of the current list and, when they answer true, are paired with Leave. A reader
// answers false for a field the source does not have, so the field keeps its value.
// BeginRecord / BeginList answer false when the current value is not of that shape (a
// reader reports it); the value then keeps what it had. On a wrong value the leaf steps
// leave their argument untouched.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Visits one field of the current record.
    template <class T>
    void operator()(std::string_view name, T& value);

    // True for visitors that fill fields, false for those that only look at them.
    virtual bool IsReading() const = 0;

    virtual bool EnterField(std::string_view name) = 0;
    virtual bool EnterElement(std::size_t index) = 0;
    virtual void Leave() = 0;

    virtual bool BeginRecord() = 0;
    virtual void EndRecord() = 0;
    // `count`: the list's current length on the way in; a reader sets the source's length.
    virtual bool BeginList(std::size_t& count) = 0;
    virtual void EndList() = 0;

    virtual void Boolean(bool& value) = 0;
    // Values outside [min, max] are a type error for a reader.
    virtual void Integer(std::int64_t& value, std::int64_t min, std::int64_t max) = 0;
    virtual void Real(double& value) = 0;
    virtual void String(std::string& value) = 0;
    // `names` may be empty; then only numbers serve.
    virtual void Enumeration(std::int64_t& value, std::span<const EnumName> names, std::int64_t min, std::int64_t max) = 0;
    virtual void Reference(ReferenceSlot& slot) = 0;
};

// ---------------------------------------------------------------------------
// Field descriptions of the engine's value types
// ---------------------------------------------------------------------------

void Describe(FieldVisitor& v, Vector2& value);
void Describe(FieldVisitor& v, Vector3& value);
void Describe(FieldVisitor& v, Vector4& value);
void Describe(FieldVisitor& v, Quaternion& value);
void Describe(FieldVisitor& v, Color& value);
void Describe(FieldVisitor& v, Color32& value);
void Describe(FieldVisitor& v, Rect& value);
void Describe(FieldVisitor& v, Keyframe& value);
// {"keys": [...]}; the keys are sorted by time as AnimationCurve keeps them.
void Describe(FieldVisitor& v, AnimationCurve& value);

// ---------------------------------------------------------------------------
// Dispatch by field type
// ---------------------------------------------------------------------------

namespace detail {

// Records: a Describe member, or a free Describe(v, record) such as the math types have.
template <class T>
concept DescribedByMember = requires(T& record, FieldVisitor& v) { record.Describe(v); };
template <class T>
concept DescribedByFunction = requires(T& record, FieldVisitor& v) { Describe(v, record); };
// Enums that name their values through an EnumNames overload (VELMORA_ENUM_NAMES).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

// Recognises list fields.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Recognises reference fields and names their target type.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
inline constexpr bool AlwaysFalse = false;

// The range of an integer type as 64-bit signed numbers; unsigned 64-bit tops out lower.
template <class T>
constexpr std::int64_t MinOf() {
    return static_cast<std::int64_t>(std::numeric_limits<T>::min());
}
template <class T>
constexpr std::int64_t MaxOf() {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) return std::numeric_limits<std::int64_t>::max();
    else return static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

// A Ref<T> field as a slot.
template <class T>
class RefSlot final : public ReferenceSlot {
public:
    explicit RefSlot(Ref<T>& ref) : _ref(ref) {}
    Object* Get() const override { return _ref.Get(); }
    void Set(Object* object) override { _ref.Reset(dynamic_cast<T*>(object)); }
    const ResourceType& Type() const override { return ResourceTypeOf<T>(); }

private:
    Ref<T>& _ref;
};

// Hands one value to the visitor by its type; the dispatch every field goes through.
template <class T>
void VisitValue(FieldVisitor& v, T& value);

template <class T, class A>
void VisitList(FieldVisitor& v, std::vector<T, A>& list) {
    std::size_t count = list.size();
    if (!v.BeginList(count)) return;
    // A list read from a file replaces the default one; its elements start from their own defaults.
    if (v.IsReading()) list.assign(count, T{});
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!v.EnterElement(i)) continue;
        if constexpr (std::is_same_v<T, bool>) {
            bool element = list[i];
            VisitValue(v, element);
            list[i] = element;
        } else {
            VisitValue(v, list[i]);
        }
        v.Leave();
    }
    v.EndList();
}

template <class T>
void VisitValue(FieldVisitor& v, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        v.Boolean(value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        std::int64_t number = static_cast<std::int64_t>(value);
        if constexpr (NamedEnum<T>) v.Enumeration(number, EnumNames(value), MinOf<U>(), MaxOf<U>());
        else v.Enumeration(number, {}, MinOf<U>(), MaxOf<U>());
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t number = static_cast<std::int64_t>(value);
        v.Integer(number, MinOf<T>(), MaxOf<T>());
        value = static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = static_cast<double>(value);
        v.Real(number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.String(value);
    } else if constexpr (IsVector<T>::value) {
        VisitList(v, value);
    } else if constexpr (IsRef<T>::value) {
        RefSlot<typename IsRef<T>::Target> slot(value);
        v.Reference(slot);
    } else if constexpr (DescribedByMember<T>) {
        if (!v.BeginRecord()) return;
        value.Describe(v);
        v.EndRecord();
    } else if constexpr (DescribedByFunction<T>) {
        if (!v.BeginRecord()) return;
        Describe(v, value);
        v.EndRecord();
    } else {
        static_assert(AlwaysFalse<T>, "this field type cannot be serialised; give it a Describe");
    }
}

} // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    if (!EnterField(name)) return;
    detail::VisitValue(*this, value);
    Leave();
}

} // namespace Engine

// Gives an enum its names for settings files, at namespace scope in the enum's namespace:
//   VELMORA_ENUM_NAMES(ArtworkBackgroundType, {"Blue", ArtworkBackgroundType::Blue}, {"Purple", ArtworkBackgroundType::Purple})
#define VELMORA_ENUM_NAMES(EnumType, ...)                                          \
    inline std::span<const ::Engine::EnumName> EnumNames(EnumType) {              \
        static constexpr ::Engine::EnumName velmoraEnumNames[] = {__VA_ARGS__};   \
        return velmoraEnumNames;                                                   \
    }
