// Text rules of JSON values: white space, integer text, real text, boolean words and the
// general format of reals. Shared by JsonValue (conversions and Parse) and the text
// writer; culture-free and allocation-free for numbers of ordinary length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Cairn::Json::NumberText {

// Longest text FormatSingle, FormatDouble and FormatInteger can produce.
inline constexpr std::size_t MAX_NUMBER_CHARS = 32;

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhiteSpace(std::string_view text);

// An integer read from integer text: its sign and magnitude; `tooLarge` when the digits
// exceed 64 bits (the magnitude is then meaningless).
struct IntegerValue {
    bool negative = false;
    bool tooLarge = false;
    std::uint64_t magnitude = 0;
};

// Reads integer text (white space, optional sign, decimal digits, white space).
// False when the text is not integer text; `out` is then unspecified.
bool ScanInteger(std::string_view text, IntegerValue& out);

// What ParseFast recognised.
enum class FastNumber {
    None,    // not a plain number: use the general rules
    Integer, // `integer` holds it
    Real     // `real` holds it, correctly rounded
};

// Plain JSON numbers ('-' sign only, no blanks or group separators, at most 19
// significant digits, small exponents) read in one pass; anything else is None and
// gives the same result through ScanInteger and ParseDouble.
FastNumber ParseFast(std::string_view text, IntegerValue& integer, double& real);

// The same rules over the longest prefix of [begin, end) that they take: on Integer or
// Real, `stop` is where that prefix ends, and ParseFast of [begin, stop) gives the same.
FastNumber ScanFast(const char* begin, const char* end, const char*& stop, IntegerValue& integer, double& real);

// What reading real text gave.
enum class RealResult {
    NotReal,  // the text is not real text
    Ok,       // `out` holds the value (a value too small for the type is zero)
    Overflow  // real text beyond the type's range
};

// Reads real text (digits with ',' group separators, fraction, exponent, "NaN",
// "Infinity", "-Infinity", white space around) as a double, rounded to nearest.
RealResult ParseDouble(std::string_view text, double& out);

// As ParseDouble, then rounded to a float; beyond the float range is Overflow
// (only the word "Infinity" gives an infinite float).
RealResult ParseSingle(std::string_view text, float& out);

// "true" or "false" in any letter case with white space around.
bool ParseBoolean(std::string_view text, bool& out);

// The general format with 7 (float) or 15 (double) significant digits: positional for
// decimal exponents from -4 up to one below the precision, otherwise scientific with
// "E+XX"; "NaN", "Infinity", "-Infinity"; zero of either sign is "0".
// `out` must hold MAX_NUMBER_CHARS characters; returns the length written.
std::size_t FormatSingle(float value, char* out);
std::size_t FormatDouble(double value, char* out);

// Decimal digits, '-' before a negative number.
std::size_t FormatInteger(std::int64_t value, char* out);
std::size_t FormatInteger(std::uint64_t value, char* out);

} // namespace Cairn::Json::NumberText
