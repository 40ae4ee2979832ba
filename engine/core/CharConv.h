// Locale-independent reading of floating-point numbers with std::from_chars' contract, on
// every standard library: LLVM's (the Android build's) has no floating-point from_chars yet.
#pragma once

#include <charconv>

namespace Engine {

// Reads the longest prefix of [first, last) that is a number in std::chars_format::general:
// an optional '-', digits with an optional point (at least one digit), an optional exponent
// ('e' or 'E', an optional sign, digits), or "inf", "infinity", "nan", "nan(chars)" in any
// case. No leading blanks, no '+', no hexadecimal. On success `value` is the nearest
// representable number and ptr is the end of the prefix; with no number ec is
// std::errc::invalid_argument and ptr is `first`; a number too large or too small for the
// type gives std::errc::result_out_of_range. `value` changes only on success.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

} // namespace Engine
