/*
 * Stores one JSON leaf in a payload tagged with a type code, converts it when it is read as
 * another type, and builds leaves from unquoted tokens. The typed reads lead to GetValue, which
 * returns the payload directly when the codes match and otherwise converts it through helpers that
 * report a Failure; only its last lines turn that into the default or, through Raise, an
 * exception. Parse runs from text to value: integers are sized by FromFastNumber, and text that is
 * no integer goes on to ParseFloat. Numbers and the text pointer share one union, so the type code
 * decides which member may be read.
 */
#include "storage/json/JsonValue.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "storage/json/JsonArena.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonNumberText.h"

namespace Cairn::Json {

namespace {

// Why a conversion failed; raised only by the reads without a default, so that the
// reads with a default never pay for an exception.
enum class Failure { None, InvalidCast, Format, BooleanFormat, Overflow };

template <typename T>
constexpr TypeCode CodeOf() {
    if constexpr (std::is_same_v<T, bool>) return TypeCode::Boolean;
    else if constexpr (std::is_same_v<T, std::int32_t>) return TypeCode::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>) return TypeCode::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return TypeCode::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>) return TypeCode::UInt64;
    else if constexpr (std::is_same_v<T, float>) return TypeCode::Single;
    else if constexpr (std::is_same_v<T, double>) return TypeCode::Double;
    else return TypeCode::String;
}

const char* TypeName(TypeCode code) {
    switch (code) {
    case TypeCode::Int32: return "an Int32";
    case TypeCode::UInt32: return "a UInt32";
    case TypeCode::Int64: return "an Int64";
    case TypeCode::UInt64: return "a UInt64";
    case TypeCode::Single: return "a Single";
    case TypeCode::Double: return "a Double";
    default: return "the target type";
    }
}

// Only Overflow names the target type in its message, so `target` has no effect on the other
// failures. InvalidCast takes the default branch. GetValue ends with this call and relies on it
// not returning.
[[noreturn]] void Raise(Failure failure, TypeCode target) {
    switch (failure) {
    case Failure::Format: throw FormatException("Input string was not in a correct format.");
    case Failure::BooleanFormat: throw FormatException("String was not recognized as a valid Boolean.");
    case Failure::Overflow:
        throw OverflowException(std::string("Value was either too large or too small for ") + TypeName(target) + ".");
    default: throw InvalidCastException();
    }
}

template <typename I>
Failure FromSigned(std::int64_t value, I& out) {
    if constexpr (std::is_signed_v<I>) {
        if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) return Failure::Overflow;
    } else {
        // The sign must be tested before the cast: -1 cast to 64 unsigned bits is
        // 18446744073709551615, which would pass the upper bound of a UInt64.
        if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<I>::max()) return Failure::Overflow;
    }
    out = static_cast<I>(value);
    return Failure::None;
}

template <typename I>
Failure FromUnsigned(std::uint64_t value, I& out) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return Failure::Overflow;
    out = static_cast<I>(value);
    return Failure::None;
}

// Rounds to the nearest integer, an exact half to the even neighbour.
double RoundHalfEven(double value) {
    // Working from the floor covers negative values without a separate case. 2.5 has floor 2,
    // which is even, and stays 2; 3.5 has floor 3, which is odd, and gives 4; -2.5 has floor -3,
    // also odd, and gives -2.
    double floor = std::floor(value);
    const double difference = value - floor;
    if (difference > 0.5 || (difference == 0.5 && std::fmod(floor, 2.0) != 0.0)) floor += 1.0;
    return floor;
}

template <typename I>
Failure FromReal(double value, I& out) {
    // NaN has no integer counterpart and counts as Overflow, as do the infinities, which pass
    // through the rounding unchanged and fail the range check below.
    if (std::isnan(value)) return Failure::Overflow;
    // Rounding comes before the range check because it can move a value across a bound.
    // 2147483647.5 becomes 2147483648 and overflows an Int32, while -0.5 becomes 0 and is accepted
    // for a UInt32.
    const double rounded = RoundHalfEven(value);
    // Both bounds are powers of two (or zero), so they are exact doubles.
    const double lowest = static_cast<double>(std::numeric_limits<I>::min());
    // The upper bound is exclusive, 2^31 for Int32 and 2^64 for UInt64. The highest 64-bit
    // integers themselves have no exact double, so an inclusive comparison against them would let
    // 2^64 through.
    const double aboveHighest = std::ldexp(1.0, std::numeric_limits<I>::digits);
    if (!(rounded >= lowest && rounded < aboveHighest)) return Failure::Overflow;
    out = static_cast<I>(rounded);
    return Failure::None;
}

template <typename I>
Failure FromIntegerText(std::string_view text, I& out) {
    NumberText::IntegerValue integer;
    if (!NumberText::ScanInteger(text, integer)) return Failure::Format;
    if (integer.tooLarge) return Failure::Overflow;
    if (!integer.negative) return FromUnsigned(integer.magnitude, out);
    // "-0" is zero for unsigned targets too; other negative numbers are refused for them in
    // FromSigned.
    if (integer.magnitude == 0) {
        out = 0;
        return Failure::None;
    }
    // The largest negative magnitude is 2^63, one more than the highest Int64. Anything above it
    // would wrap to a wrong value in the negation below.
    if (integer.magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
        return Failure::Overflow;
    }
    // Inverting the bits and adding one negates in unsigned arithmetic, which cannot overflow.
    // Magnitude 5 becomes 2^64 - 5, read as -5; magnitude 2^63 stays as it is and reads as the
    // lowest Int64.
    return FromSigned(static_cast<std::int64_t>(~integer.magnitude + 1), out);
}

std::string IntegerText(std::int64_t value) {
    char buffer[NumberText::MAX_NUMBER_CHARS];
    return std::string(buffer, NumberText::FormatInteger(value, buffer));
}

// Kept apart from IntegerText so that the unsigned argument picks the unsigned formatting: 2^64 -
// 1 passed as a signed value would be -1.
std::string UnsignedText(std::uint64_t value) {
    char buffer[NumberText::MAX_NUMBER_CHARS];
    return std::string(buffer, NumberText::FormatInteger(value, buffer));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------

JsonValue::JsonValue() : _typeCode(TypeCode::Empty) {}
JsonValue::JsonValue(bool value) : _typeCode(TypeCode::Boolean) { _value.boolean = value; }
JsonValue::JsonValue(std::int32_t value) : _typeCode(TypeCode::Int32) { _value.int32 = value; }
JsonValue::JsonValue(std::int64_t value) : _typeCode(TypeCode::Int64) { _value.int64 = value; }
JsonValue::JsonValue(std::uint32_t value) : _typeCode(TypeCode::UInt32) { _value.uint32 = value; }
JsonValue::JsonValue(std::uint64_t value) : _typeCode(TypeCode::UInt64) { _value.uint64 = value; }
JsonValue::JsonValue(float value) : _typeCode(TypeCode::Single) { _value.single = value; }
JsonValue::JsonValue(double value) : _typeCode(TypeCode::Double) { _value.real = value; }
JsonValue::JsonValue(std::string value) : _typeCode(TypeCode::String), _hasText(true) { OwnText(value); }
JsonValue::JsonValue(std::string_view value) : _typeCode(TypeCode::String), _hasText(true) { OwnText(value); }
// A null pointer and "" both end with no bytes and size 0; only _hasText tells them apart.
// Conversions to other types raise InvalidCast for the first and try to parse the second.
JsonValue::JsonValue(const char* value) : _typeCode(TypeCode::String), _hasText(value != nullptr) {
    OwnText(value ? std::string_view(value) : std::string_view());
}
JsonValue::JsonValue(std::nullptr_t) : _typeCode(TypeCode::String) { _chars = nullptr; }

// _ownsText stays false here, so the destructor leaves the bytes to the arena. Empty text counts
// as text but takes nothing from the arena.
JsonValue::JsonValue(std::string_view value, JsonArena* arena) : _typeCode(TypeCode::String), _hasText(true) {
    // The size is kept in 32 bits; without this check a longer text would be silently cut to the
    // remainder of its length.
    if (value.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JSON text is too long.");
    _textSize = static_cast<std::uint32_t>(value.size());
    if (value.empty()) {
        _chars = nullptr;
        return;
    }
    char* chars = arena->AllocateText(value.size());
    std::memcpy(chars, value.data(), value.size());
    _chars = chars;
}

JsonValue::~JsonValue() {
    // The flag must be tested first: for a number, _chars overlays the payload, and its bits are
    // not a pointer that can be deleted.
    if (_ownsText) delete[] _chars;
}

// Called from constructors only, on a value that owns nothing yet; a second call would lose the
// earlier buffer. Empty text allocates nothing and leaves _ownsText false.
void JsonValue::OwnText(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JSON text is too long.");
    _textSize = static_cast<std::uint32_t>(text.size());
    if (text.empty()) {
        _chars = nullptr;
        return;
    }
    auto chars = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(chars.get(), text.data(), text.size());
    // Ownership passes to the raw pointer and the flag together, after the steps that can throw. A
    // constructor that throws never reaches the destructor, so until then the unique_ptr holds the
    // buffer.
    _chars = chars.release();
    _ownsText = true;
}

JsonNodeType JsonValue::NodeType() const {
    switch (_typeCode) {
    case TypeCode::Boolean: return JsonNodeType::Boolean;
    case TypeCode::Int32:
    case TypeCode::UInt32:
    case TypeCode::Int64:
    case TypeCode::UInt64:
    case TypeCode::Single:
    case TypeCode::Double: return JsonNodeType::Numeric;
    // Covers Empty as well as String, so a node type of String does not prove that there is text.
    default: return JsonNodeType::String;
    }
}

// ---------------------------------------------------------------------------------------
// Typed reads
// ---------------------------------------------------------------------------------------

template <typename T>
T JsonValue::GetValue(TypeCode typeCode, T defaultValue, bool returnDefault) const {
    // The member is chosen by T, not by the code, so callers must pass the code that belongs to T.
    // An Int64 code with T = Int32 would read the wrong union member.
    if (_typeCode == typeCode) {
        if constexpr (std::is_same_v<T, bool>) return _value.boolean;
        else if constexpr (std::is_same_v<T, std::string>) return std::string(TextView());
        else if constexpr (std::is_same_v<T, float>) return _value.single;
        else if constexpr (std::is_same_v<T, double>) return _value.real;
        else if constexpr (std::is_same_v<T, std::int32_t>) return _value.int32;
        else if constexpr (std::is_same_v<T, std::uint32_t>) return _value.uint32;
        else if constexpr (std::is_same_v<T, std::int64_t>) return _value.int64;
        else return _value.uint64;
    }

    T result{};
    Failure failure = Failure::None;
    switch (_typeCode) {
    case TypeCode::Empty: failure = Failure::InvalidCast; break;

    case TypeCode::Boolean:
        if constexpr (std::is_same_v<T, std::string>) result = _value.boolean ? "True" : "False";
        else result = static_cast<T>(_value.boolean ? 1 : 0);
        break;

    case TypeCode::Int32:
    case TypeCode::Int64: {
        // Both widths are widened to 64 bits so that one set of conversions serves them. Integers
        // turned into reals may lose low digits without a failure: 16777217 read as a Single gives
        // 16777216.
        const std::int64_t value = _typeCode == TypeCode::Int32 ? _value.int32 : _value.int64;
        if constexpr (std::is_same_v<T, std::string>) result = IntegerText(value);
        else if constexpr (std::is_same_v<T, bool>) result = value != 0;
        else if constexpr (std::is_floating_point_v<T>) result = static_cast<T>(value);
        else failure = FromSigned(value, result);
        break;
    }

    case TypeCode::UInt32:
    case TypeCode::UInt64: {
        const std::uint64_t value = _typeCode == TypeCode::UInt32 ? _value.uint32 : _value.uint64;
        if constexpr (std::is_same_v<T, std::string>) result = UnsignedText(value);
        else if constexpr (std::is_same_v<T, bool>) result = value != 0;
        else if constexpr (std::is_floating_point_v<T>) result = static_cast<T>(value);
        else failure = FromUnsigned(value, result);
        break;
    }

    case TypeCode::Single:
    case TypeCode::Double: {
        const double value = _typeCode == TypeCode::Single ? static_cast<double>(_value.single) : _value.real;
        if constexpr (std::is_same_v<T, std::string>) {
            char buffer[NumberText::MAX_NUMBER_CHARS];
            // Each width has its own formatting and gets the stored member, not the widened
            // `value`: a Single 0.1 widened to double is about 0.100000001490116, and its text
            // would show those extra digits.
            const std::size_t length = _typeCode == TypeCode::Single ? NumberText::FormatSingle(_value.single, buffer)
                                                                      : NumberText::FormatDouble(_value.real, buffer);
            result.assign(buffer, length);
        } else if constexpr (std::is_same_v<T, bool>) {
            // NaN reads as true, like every real other than zero; -0.0 equals 0.0 and reads as
            // false.
            result = value != 0.0 || std::isnan(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            result = static_cast<T>(value);
        } else {
            failure = FromReal(value, result);
        }
        break;
    }

    case TypeCode::String: {
        const std::string_view text = TextView();
        // Absent text is tested before any parsing, so it fails as an invalid cast and not as
        // badly formed text.
        if (!_hasText) {
            failure = Failure::InvalidCast;
        } else if constexpr (std::is_same_v<T, std::string>) {
            result = text;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!NumberText::ParseBoolean(text, result)) failure = Failure::BooleanFormat;
        } else if constexpr (std::is_same_v<T, float>) {
            const auto parsed = NumberText::ParseSingle(text, result);
            if (parsed == NumberText::RealResult::NotReal) failure = Failure::Format;
            else if (parsed == NumberText::RealResult::Overflow) failure = Failure::Overflow;
        } else if constexpr (std::is_same_v<T, double>) {
            const auto parsed = NumberText::ParseDouble(text, result);
            if (parsed == NumberText::RealResult::NotReal) failure = Failure::Format;
            else if (parsed == NumberText::RealResult::Overflow) failure = Failure::Overflow;
        } else {
            failure = FromIntegerText(text, result);
        }
        break;
    }
    }

    if (failure == Failure::None) return result;
    // Whatever a failed parse may have left in `result` is dropped here, so a caller sees either a
    // full conversion or its own default.
    if (returnDefault) return defaultValue;
    Raise(failure, typeCode);
}

// The body of GetValue is visible in this file only, so other files link against these
// instantiations. A new T needs a line here as well as a branch in GetValue.
template bool JsonValue::GetValue<bool>(TypeCode, bool, bool) const;
template std::int32_t JsonValue::GetValue<std::int32_t>(TypeCode, std::int32_t, bool) const;
template std::uint32_t JsonValue::GetValue<std::uint32_t>(TypeCode, std::uint32_t, bool) const;
template std::int64_t JsonValue::GetValue<std::int64_t>(TypeCode, std::int64_t, bool) const;
template std::uint64_t JsonValue::GetValue<std::uint64_t>(TypeCode, std::uint64_t, bool) const;
template float JsonValue::GetValue<float>(TypeCode, float, bool) const;
template double JsonValue::GetValue<double>(TypeCode, double, bool) const;
template std::string JsonValue::GetValue<std::string>(TypeCode, std::string, bool) const;

std::string JsonValue::ToString() const { return GetValue<std::string>(TypeCode::String, {}, false); }
std::string JsonValue::ToString(std::string_view defaultValue) const {
    // Text is returned before the default is copied. A String value without text therefore gives
    // an empty string and not the default, which is used for an Empty value only: booleans and
    // numbers always convert to text.
    if (_typeCode == TypeCode::String) return std::string(TextView());
    return GetValue<std::string>(TypeCode::String, std::string(defaultValue), true);
}
bool JsonValue::ToBoolean() const { return GetValue<bool>(TypeCode::Boolean, false, false); }
bool JsonValue::ToBoolean(bool defaultValue) const { return GetValue<bool>(TypeCode::Boolean, defaultValue, true); }
std::int32_t JsonValue::ToInt32() const { return GetValue<std::int32_t>(TypeCode::Int32, 0, false); }
std::int32_t JsonValue::ToInt32(std::int32_t defaultValue) const {
    return GetValue<std::int32_t>(TypeCode::Int32, defaultValue, true);
}
// The same as ToInt32 with a default of 0, so a failed conversion cannot be told from a stored
// zero.
std::int32_t JsonValue::AsInt32() const { return GetValue<std::int32_t>(TypeCode::Int32, 0, true); }
std::int64_t JsonValue::ToInt64() const { return GetValue<std::int64_t>(TypeCode::Int64, 0, false); }
std::int64_t JsonValue::ToInt64(std::int64_t defaultValue) const {
    return GetValue<std::int64_t>(TypeCode::Int64, defaultValue, true);
}
std::uint32_t JsonValue::ToUInt32() const { return GetValue<std::uint32_t>(TypeCode::UInt32, 0, false); }
std::uint32_t JsonValue::ToUInt32(std::uint32_t defaultValue) const {
    return GetValue<std::uint32_t>(TypeCode::UInt32, defaultValue, true);
}
std::uint64_t JsonValue::ToUInt64() const { return GetValue<std::uint64_t>(TypeCode::UInt64, 0, false); }
std::uint64_t JsonValue::ToUInt64(std::uint64_t defaultValue) const {
    return GetValue<std::uint64_t>(TypeCode::UInt64, defaultValue, true);
}
float JsonValue::ToSingle() const { return GetValue<float>(TypeCode::Single, 0.0f, false); }
float JsonValue::ToSingle(float defaultValue) const { return GetValue<float>(TypeCode::Single, defaultValue, true); }
double JsonValue::ToDouble() const { return GetValue<double>(TypeCode::Double, 0.0, false); }
double JsonValue::ToDouble(double defaultValue) const {
    return GetValue<double>(TypeCode::Double, defaultValue, true);
}

// ---------------------------------------------------------------------------------------
// Values from unquoted tokens
// ---------------------------------------------------------------------------------------

namespace {

// A real read from text as the narrowest type that holds it.
template <typename Allocator>
std::shared_ptr<JsonValue> MakeReal(double real, const Allocator& allocator) {
    // Only the range decides, not the precision. 1e39 turns infinite as a float while the double
    // is finite, so it stays a Double; 0.1 becomes a Single although the double is closer to it.
    // Infinity and NaN also become Singles.
    const auto single = static_cast<float>(real);
    if (std::isinf(single) && !std::isinf(real)) return std::allocate_shared<JsonValue>(allocator, real);
    return std::allocate_shared<JsonValue>(allocator, single);
}

} // namespace

template <typename Allocator>
std::shared_ptr<JsonValue> JsonValue::Parse(std::string_view s, const Allocator& allocator) {
    if (s.empty()) return std::allocate_shared<JsonValue>(allocator);
    NumberText::IntegerValue integer;
    double real = 0;
    const NumberText::FastNumber kind = NumberText::ParseFast(s, integer, real);
    // The fast path settles what it recognises; None means only that the fuller scans below must
    // decide.
    if (kind != NumberText::FastNumber::None) return FromFastNumber(kind, integer, real, allocator);
    if (!NumberText::ScanInteger(s, integer)) return ParseFloat(s, allocator);
    // An integer too long for 64 bits is an error here and does not fall back to a Double.
    // FromFastNumber does not look at tooLarge, so this has to be checked before the call.
    if (integer.tooLarge) throw FormatException("Input string was not in a correct format.");
    return FromFastNumber(NumberText::FastNumber::Integer, integer, real, allocator);
}

template <typename Allocator>
std::shared_ptr<JsonValue> JsonValue::FromFastNumber(NumberText::FastNumber kind, const NumberText::IntegerValue& integer,
                                                     double real, const Allocator& allocator) {
    if (kind == NumberText::FastNumber::Real) return MakeReal(real, allocator);
    // The casts below matter beyond the value: the argument type selects the constructor and so
    // the type code. A plain `magnitude` would make each of these a UInt64.
    const std::uint64_t magnitude = integer.magnitude;
    if (integer.negative) {
        // Negative numbers have only the signed types to go to. -2147483648 has magnitude
        // 0x80000000 and is still an Int32, -2147483649 becomes an Int64. Widening before the
        // minus sign keeps the first from overflowing.
        if (magnitude <= 0x80000000ull) {
            return std::allocate_shared<JsonValue>(allocator,
                                                   static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude)));
        }
        if (magnitude <= 0x8000000000000000ull) {
            // Negated in unsigned arithmetic because magnitude 2^63 has no positive Int64 to
            // negate.
            return std::allocate_shared<JsonValue>(allocator, static_cast<std::int64_t>(~magnitude + 1));
        }
        throw FormatException("Input string was not in a correct format.");
    }
    // The limits must be tested in ascending order for the narrowest type to win: 2147483647 gives
    // Int32, 2147483648 UInt32, 4294967296 Int64 and 9223372036854775808 UInt64.
    if (magnitude <= 0x7FFFFFFFull) return std::allocate_shared<JsonValue>(allocator, static_cast<std::int32_t>(magnitude));
    if (magnitude <= 0xFFFFFFFFull) return std::allocate_shared<JsonValue>(allocator, static_cast<std::uint32_t>(magnitude));
    if (magnitude <= 0x7FFFFFFFFFFFFFFFull) {
        return std::allocate_shared<JsonValue>(allocator, static_cast<std::int64_t>(magnitude));
    }
    return std::allocate_shared<JsonValue>(allocator, magnitude);
}

template <typename Allocator>
std::shared_ptr<JsonValue> JsonValue::ParseFloat(std::string_view s, const Allocator& allocator) {
    double real = 0;
    switch (NumberText::ParseDouble(s, real)) {
    case NumberText::RealResult::Ok: return MakeReal(real, allocator);
    // A number beyond the Double range is rejected here and does not end up as a String, unlike
    // text that is no number at all.
    case NumberText::RealResult::Overflow: throw FormatException("Input string was not in a correct format.");
    case NumberText::RealResult::NotReal: break;
    }
    bool boolean = false;
    if (NumberText::ParseBoolean(s, boolean)) return std::allocate_shared<JsonValue>(allocator, boolean);
    // With the arena allocator the text goes into the same arena as the node, which saves a heap
    // allocation; other allocators get a value with its own heap copy. Either way `s` need not
    // outlive the call.
    if constexpr (std::is_same_v<Allocator, JsonArenaAllocator<JsonValue>>) {
        return std::allocate_shared<JsonValue>(allocator, s, allocator.Arena());
    } else {
        return std::allocate_shared<JsonValue>(allocator, s);
    }
}

// As with GetValue, these templates are defined in this file, so each allocator used elsewhere
// must be listed here.
template std::shared_ptr<JsonValue> JsonValue::Parse(std::string_view, const std::allocator<JsonValue>&);
template std::shared_ptr<JsonValue> JsonValue::Parse(std::string_view, const JsonArenaAllocator<JsonValue>&);
template std::shared_ptr<JsonValue> JsonValue::ParseFloat(std::string_view, const std::allocator<JsonValue>&);
template std::shared_ptr<JsonValue> JsonValue::FromFastNumber(NumberText::FastNumber, const NumberText::IntegerValue&, double,
                                                              const std::allocator<JsonValue>&);
template std::shared_ptr<JsonValue> JsonValue::FromFastNumber(NumberText::FastNumber, const NumberText::IntegerValue&, double,
                                                              const JsonArenaAllocator<JsonValue>&);
template std::shared_ptr<JsonValue> JsonValue::ParseFloat(std::string_view, const JsonArenaAllocator<JsonValue>&);

} // namespace Cairn::Json
