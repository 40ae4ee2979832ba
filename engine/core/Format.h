// Composite text formatting in the .NET style ("{0}", "{1,-6:0.00}", "{{" escapes) with
// invariant-culture numbers: standard specifiers D X N F E G P R, custom patterns such as
// "#,##0.##", and the classic float/double default texts. Never reads the C locale.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Thrown for a malformed composite format or a specifier that does not fit its argument;
// both are programming errors, never run-time conditions.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a Format call, reduced to the few kinds the formatter knows.
// A text argument is only viewed; it must outlive the call (it always does inside Format).
class FormatArg {
public:
    enum class Kind : std::uint8_t { Bool, Char, Signed, Unsigned, Float, Double, Text };

    static FormatArg FromBool(bool value);
    static FormatArg FromChar(char value);
    // `bytes` is the width of the source type; hexadecimal output of negatives depends on it.
    static FormatArg FromSigned(std::int64_t value, int bytes);
    static FormatArg FromUnsigned(std::uint64_t value, int bytes);
    static FormatArg FromFloat(float value);
    static FormatArg FromDouble(double value);
    static FormatArg FromText(std::string_view text);
    static FormatArg FromOwnedText(std::string text);

    Kind GetKind() const { return _kind; }
    int Bytes() const { return _bytes; }
    bool BoolValue() const { return _value.b; }
    char CharValue() const { return _value.c; }
    std::int64_t SignedValue() const { return _value.s; }
    std::uint64_t UnsignedValue() const { return _value.u; }
    float FloatValue() const { return _value.f; }
    double DoubleValue() const { return _value.d; }
    std::string_view Text() const { return _owned ? std::string_view(_ownedText) : _text; }

private:
    Kind _kind = Kind::Text;
    std::uint8_t _bytes = 0;
    bool _owned = false;
    union {
        bool b;
        char c;
        std::int64_t s;
        std::uint64_t u;
        float f;
        double d;
    } _value{};
    std::string_view _text;
    std::string _ownedText;
};

namespace detail {

template <typename T>
concept HasToStringMember = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <typename T>
inline constexpr bool kUnsupportedFormatArg = false;

// Maps a C++ value to the argument kinds of the formatter. `char` is a character (like C#
// char); signed/unsigned char are small integers (like sbyte/byte). Enums are refused at
// compile time because C# would print their names, which C++ cannot know.
template <typename T>
FormatArg MakeFormatArg(const T& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return FormatArg::FromBool(value);
    } else if constexpr (std::is_same_v<D, char>) {
        return FormatArg::FromChar(value);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        return FormatArg::FromSigned(static_cast<std::int64_t>(value), static_cast<int>(sizeof(D)));
    } else if constexpr (std::is_integral_v<D>) {
        return FormatArg::FromUnsigned(static_cast<std::uint64_t>(value), static_cast<int>(sizeof(D)));
    } else if constexpr (std::is_same_v<D, float>) {
        return FormatArg::FromFloat(value);
    } else if constexpr (std::is_same_v<D, double>) {
        return FormatArg::FromDouble(value);
    } else if constexpr (std::is_array_v<D> || std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        const char* text = value;
        return FormatArg::FromText(text ? std::string_view(text) : std::string_view());
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return FormatArg::FromText(std::string_view(value));
    } else if constexpr (HasToStringMember<D>) {
        return FormatArg::FromOwnedText(std::string(value.ToString()));
    } else {
        static_assert(kUnsupportedFormatArg<D>,
                      "Format: argument has no text form; pass a number, bool, string or a type with "
                      "'std::string ToString() const' (cast enums explicitly)");
    }
}

} // namespace detail

// Appends `fmt` with its format items replaced by the arguments' text. Throws
// FormatException on an unclosed or stray brace, a bad item, an index outside `args`, or a
// numeric specifier that does not apply (e.g. "D" on a double).
void FormatArgsTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args);

// Appends one value formatted with `spec` (the text after ':' in a format item).
void FormatValueTo(std::string& out, const FormatArg& value, std::string_view spec);

// Appends the formatted text to `out`; lets per-frame callers reuse one buffer.
template <typename... Args>
void FormatTo(std::string& out, std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{detail::MakeFormatArg(args)...};
    FormatArgsTo(out, fmt, std::span<const FormatArg>(list.data(), list.size()));
}

// .NET composite formatting: Format("{0}_{1:00}", "Gameplay", 1) == "Gameplay_01".
template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    std::string out;
    FormatTo(out, fmt, args...);
    return out;
}

// The default text of a float (7 significant digits: 0.1f -> "0.1", 1e10f -> "1E+10").
std::string ToString(float value);

// The default text of a double (15 significant digits).
std::string ToString(double value);

// One value with a format specifier, as ToString("0.00") would give in C#.
template <typename T>
std::string ToString(const T& value, std::string_view spec) {
    std::string out;
    FormatValueTo(out, detail::MakeFormatArg(value), spec);
    return out;
}

} // namespace Engine
