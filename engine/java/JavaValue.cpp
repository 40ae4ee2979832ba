/*
 * Reads a boxed value back in C++ terms and turns it into text. The lenient readers test which
 * variant alternative is held and return a fallback or an empty result on a mismatch, while To in
 * the header checks the kind first and goes to ThrowCast instead. Two texts exist side by side:
 * Describe hides secrets and serves the call log, and PlainText reveals them so that
 * JavaBridge::MaskSecrets can find them in error messages.
 */
#include "engine/java/JavaValue.h"

#include <charconv>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaObject.h"
#include "engine/java/AndroidJavaProxy.h"

namespace Engine {

namespace {

// std::to_chars without a precision writes the shortest text that reads back as the same value,
// whatever the locale: 0.1f gives "0.1". It adds no terminating zero, so the string is built up to
// the end pointer.
template <class T>
std::string Shortest(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // and pass for a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kDigits[] = "0123456789abcdef";
                out += "\\u00";
                out += kDigits[(c >> 4) & 0x0f];
                out += kDigits[c & 0x0f];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

const char* TypeName(JavaType type) {
    switch (type) {
    case JavaType::Null: return "null";
    case JavaType::Bool: return "java.lang.Boolean";
    case JavaType::Int: return "java.lang.Integer";
    case JavaType::Long: return "java.lang.Long";
    case JavaType::Float: return "java.lang.Float";
    case JavaType::Double: return "java.lang.Double";
    case JavaType::String: return "java.lang.String";
    case JavaType::StringArray: return "java.lang.String[]";
    case JavaType::ByteArray: return "byte[]";
    case JavaType::Proxy: return "java.lang.reflect.Proxy";
    case JavaType::Object: return "java.lang.Object";
    }
    return "?";
}

} // namespace

bool JavaValue::AsBool(bool fallback) const {
    const bool* value = std::get_if<bool>(&_value);
    return value ? *value : fallback;
}

// A Long is not narrowed, even when it would fit: a boxed 42L gives the fallback.
std::int32_t JavaValue::AsInt(std::int32_t fallback) const {
    const std::int32_t* value = std::get_if<std::int32_t>(&_value);
    return value ? *value : fallback;
}

std::int64_t JavaValue::AsLong(std::int64_t fallback) const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&_value)) return *value;
    if (const std::int32_t* value = std::get_if<std::int32_t>(&_value)) return *value;
    return fallback;
}

float JavaValue::AsFloat(float fallback) const {
    if (const float* value = std::get_if<float>(&_value)) return *value;
    // Large integers round to the nearest float: 16777217 reads as 16777216.
    if (const std::int32_t* value = std::get_if<std::int32_t>(&_value)) return static_cast<float>(*value);
    if (const std::int64_t* value = std::get_if<std::int64_t>(&_value)) return static_cast<float>(*value);
    return fallback;
}

double JavaValue::AsDouble(double fallback) const {
    if (const double* value = std::get_if<double>(&_value)) return *value;
    if (const float* value = std::get_if<float>(&_value)) return *value;
    if (const std::int32_t* value = std::get_if<std::int32_t>(&_value)) return *value;
    if (const std::int64_t* value = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*value);
    return fallback;
}

std::string JavaValue::AsString(std::string fallback) const {
    const std::string* value = std::get_if<std::string>(&_value);
    return value ? *value : fallback;
}

std::optional<std::string> JavaValue::AsOptionalString() const {
    const std::string* value = std::get_if<std::string>(&_value);
    if (!value) return std::nullopt;
    return *value;
}

std::vector<std::string> JavaValue::AsStringArray() const {
    std::vector<std::string> out;
    if (const auto* value = std::get_if<std::vector<std::optional<std::string>>>(&_value)) {
        out.reserve(value->size());
        // Null entries become "" instead of being dropped, so indexes and length match the Java
        // array.
        for (const std::optional<std::string>& item : *value) out.push_back(item.value_or(std::string()));
    }
    return out;
}

std::vector<std::optional<std::string>> JavaValue::AsNullableStringArray() const {
    const auto* value = std::get_if<std::vector<std::optional<std::string>>>(&_value);
    return value ? *value : std::vector<std::optional<std::string>>{};
}

std::vector<std::uint8_t> JavaValue::AsByteArray() const {
    const auto* value = std::get_if<std::vector<std::uint8_t>>(&_value);
    return value ? *value : std::vector<std::uint8_t>{};
}

std::shared_ptr<AndroidJavaProxy> JavaValue::AsProxy() const {
    const auto* value = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&_value);
    return value ? *value : nullptr;
}

std::shared_ptr<AndroidJavaObject> JavaValue::AsObject() const {
    const auto* value = std::get_if<std::shared_ptr<AndroidJavaObject>>(&_value);
    return value ? *value : nullptr;
}

// Reading a boxed 42 as a std::string with the context "getName" gives
// "java.lang.ClassCastException: java.lang.Integer cannot be cast to java.lang.String (getName)".
// The kind is named but not the value, so a secret does not show.
void JavaValue::ThrowCast(std::string_view wanted, std::string_view context) const {
    throw AndroidJavaException("java.lang.ClassCastException: " + std::string(TypeName(Type())) +
                               " cannot be cast to " + std::string(wanted) + " (" + std::string(context) + ")");
}

std::string JavaValue::Describe() const {
    // Tested before the kind, so a secret gives away neither its type nor, for an array, its
    // length.
    if (_secret) return "***";
    // Type() is the variant's index cast to JavaType, so the enum and Storage must list their
    // kinds in the same order.
    switch (Type()) {
    case JavaType::Null: return "null";
    case JavaType::Bool: return AsBool() ? "true" : "false";
    case JavaType::Int: return std::to_string(AsInt());
    case JavaType::Long: return std::to_string(AsLong()) + "L";
    case JavaType::Float: return Shortest(std::get<float>(_value)) + "f";
    case JavaType::Double: return Shortest(std::get<double>(_value));
    case JavaType::String: return Quoted(std::get<std::string>(_value));
    case JavaType::StringArray: {
        std::string out = "[";
        const auto& items = std::get<std::vector<std::optional<std::string>>>(_value);
        // The entries "a", null and "" read ["a", null, ""], which keeps a null apart from an
        // empty string.
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + (items[i] ? Quoted(*items[i]) : std::string("null"));
        return out + "]";
    }
    case JavaType::ByteArray: return "byte[" + std::to_string(std::get<std::vector<std::uint8_t>>(_value).size()) + "]";
    // Box stores a null proxy or object as the Null kind, so a value boxed as Proxy or Object
    // starts with a pointer that can be followed.
    case JavaType::Proxy: return "proxy<" + std::get<std::shared_ptr<AndroidJavaProxy>>(_value)->InterfaceName() + ">";
    case JavaType::Object: return "object<" + std::get<std::shared_ptr<AndroidJavaObject>>(_value)->ClassName() + ">";
    }
    return "?";
}

// Leaves out the quotes, escapes and suffixes that Describe adds, because the text is searched for
// as a bare value: a secret 42L is looked up as 42.
std::string JavaValue::PlainText() const {
    switch (Type()) {
    case JavaType::Bool: return AsBool() ? "true" : "false";
    case JavaType::Int: return std::to_string(AsInt());
    case JavaType::Long: return std::to_string(AsLong());
    case JavaType::Float: return Shortest(std::get<float>(_value));
    case JavaType::Double: return Shortest(std::get<double>(_value));
    case JavaType::String: return std::get<std::string>(_value);
    // MaskSecrets skips these empty texts; it collects the entries of a String[] through
    // AsStringArray.
    default: return {};
    }
}

} // namespace Engine
