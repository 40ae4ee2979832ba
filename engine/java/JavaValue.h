// A value that crosses the bridge to the platform's Java layer, boxed the way Java sees it:
// null, boolean, int, long, float, double, String, String[] (entries may be null), byte[], an interface proxy made
// by the game, or a reference to a Java object. A value can be marked secret so that logs
// and error texts never show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

class AndroidJavaObject;
class AndroidJavaProxy;

// The Java kind of a boxed value.
enum class JavaType { Null, Bool, Int, Long, Float, Double, String, StringArray, ByteArray, Proxy, Object };

// One boxed Java value. Copies share proxies and object references.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : _value(value) {}
    JavaValue(int value) : _value(static_cast<std::int32_t>(value)) {}
    JavaValue(long value) : _value(static_cast<std::int64_t>(value)) {}
    JavaValue(long long value) : _value(static_cast<std::int64_t>(value)) {}
    JavaValue(float value) : _value(value) {}
    JavaValue(double value) : _value(value) {}
    // A null pointer is a null String.
    JavaValue(const char* value) {
        if (value) _value = std::string(value);
    }
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(std::string_view value) : _value(std::string(value)) {}
    // An empty optional is a null String.
    JavaValue(const std::optional<std::string>& value) {
        if (value) _value = *value;
    }
    JavaValue(const std::vector<std::string>& value) : _value(std::vector<std::optional<std::string>>(value.begin(), value.end())) {}
    // A String[] whose empty entries are Java nulls.
    JavaValue(std::vector<std::optional<std::string>> value) : _value(std::move(value)) {}
    JavaValue(std::vector<std::uint8_t> value) : _value(std::move(value)) {}
    // A null pointer is a Java null.
    template <class T>
        requires std::is_convertible_v<T*, AndroidJavaProxy*>
    JavaValue(std::shared_ptr<T> proxy) : _value(Box(std::shared_ptr<AndroidJavaProxy>(std::move(proxy)))) {}
    template <class T>
        requires std::is_convertible_v<T*, AndroidJavaObject*>
    JavaValue(std::shared_ptr<T> object) : _value(Box(std::shared_ptr<AndroidJavaObject>(std::move(object)))) {}

    // `value` marked secret: shown as "***" in the bridge's call log and error texts.
    static JavaValue Secret(JavaValue value) {
        value._secret = true;
        return value;
    }
    bool IsSecret() const { return _secret; }

    JavaType Type() const { return static_cast<JavaType>(_value.index()); }
    bool IsNull() const { return Type() == JavaType::Null; }

    // Lenient reads: the value when it is of a kind Java widens to the asked one (int to long,
    // float or double; long to float or double; float to double), else `fallback`.
    bool AsBool(bool fallback = false) const;
    std::int32_t AsInt(std::int32_t fallback = 0) const;
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    double AsDouble(double fallback = 0.0) const;
    std::string AsString(std::string fallback = {}) const;
    // The string, or none for a Java null (or a value that is not a String).
    std::optional<std::string> AsOptionalString() const;
    // The entries of a String[]; a null entry reads as "".
    std::vector<std::string> AsStringArray() const;
    // The entries of a String[], null entries as empty optionals.
    std::vector<std::optional<std::string>> AsNullableStringArray() const;
    std::vector<std::uint8_t> AsByteArray() const;
    std::shared_ptr<AndroidJavaProxy> AsProxy() const;
    std::shared_ptr<AndroidJavaObject> AsObject() const;

    // Strict read for call results: null gives R's empty value (false, 0, "", an empty
    // array, a null pointer); a kind that does not widen to R throws AndroidJavaException
    // ("java.lang.ClassCastException: ..."), naming `context` (the method or field).
    // R is bool, int, long, long long, float, double, std::string, std::vector<std::string>,
    // std::vector<std::optional<std::string>>, std::vector<std::uint8_t>,
    // std::shared_ptr<AndroidJavaObject>, or JavaValue itself.
    template <class R>
    R To(std::string_view context) const;

    // The value as the call log shows it: null, true, 42, 42L, 1.5f, 1.5, "text" (quoted and
    // escaped), ["a", "b"], byte[3], proxy<interface>, object<class>; "***" when secret.
    std::string Describe() const;
    // The value's own text, secret or not: the bridge uses it to scrub secrets out of error
    // texts. Empty for null, arrays, proxies and objects.
    std::string PlainText() const;

    // Same kind and same payload (proxies and objects by identity); secrecy is not compared.
    friend bool operator==(const JavaValue& a, const JavaValue& b) { return a._value == b._value; }

private:
    [[noreturn]] void ThrowCast(std::string_view wanted, std::string_view context) const;

    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::vector<std::optional<std::string>>, std::vector<std::uint8_t>,
                                 std::shared_ptr<AndroidJavaProxy>, std::shared_ptr<AndroidJavaObject>>;

    // A reference, or the empty alternative for a null one.
    template <class P>
    static Storage Box(std::shared_ptr<P> reference) {
        if (!reference) return Storage();
        return Storage(std::in_place_type<std::shared_ptr<P>>, std::move(reference));
    }

    Storage _value;
    bool _secret = false;
};

template <class R>
R JavaValue::To(std::string_view context) const {
    if constexpr (std::is_same_v<R, JavaValue>) {
        return *this;
    } else {
        if (IsNull()) return R{};
        const JavaType type = Type();
        if constexpr (std::is_same_v<R, bool>) {
            if (type == JavaType::Bool) return AsBool();
            ThrowCast("boolean", context);
        } else if constexpr (std::is_same_v<R, int>) {
            if (type == JavaType::Int) return AsInt();
            ThrowCast("int", context);
        } else if constexpr (std::is_same_v<R, long> || std::is_same_v<R, long long>) {
            if (type == JavaType::Int || type == JavaType::Long) return static_cast<R>(AsLong());
            ThrowCast("long", context);
        } else if constexpr (std::is_same_v<R, float>) {
            if (type == JavaType::Int || type == JavaType::Long || type == JavaType::Float) return AsFloat();
            ThrowCast("float", context);
        } else if constexpr (std::is_same_v<R, double>) {
            if (type == JavaType::Int || type == JavaType::Long || type == JavaType::Float || type == JavaType::Double)
                return AsDouble();
            ThrowCast("double", context);
        } else if constexpr (std::is_same_v<R, std::string>) {
            if (type == JavaType::String) return AsString();
            ThrowCast("java.lang.String", context);
        } else if constexpr (std::is_same_v<R, std::vector<std::string>>) {
            if (type == JavaType::StringArray) return AsStringArray();
            ThrowCast("java.lang.String[]", context);
        } else if constexpr (std::is_same_v<R, std::vector<std::optional<std::string>>>) {
            if (type == JavaType::StringArray) return AsNullableStringArray();
            ThrowCast("java.lang.String[]", context);
        } else if constexpr (std::is_same_v<R, std::vector<std::uint8_t>>) {
            if (type == JavaType::ByteArray) return AsByteArray();
            ThrowCast("byte[]", context);
        } else if constexpr (std::is_same_v<R, std::shared_ptr<AndroidJavaObject>>) {
            if (type == JavaType::Object) return AsObject();
            ThrowCast("java.lang.Object", context);
        } else {
            static_assert(sizeof(R) == 0, "JavaValue::To: unsupported result type");
        }
    }
}

} // namespace Engine
