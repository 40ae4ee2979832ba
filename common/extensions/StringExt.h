// StringExt: replacing the last occurrence of a text, and the tolerant number parses the
// game reads settings and remote values with (a decimal comma is read as a point).
#pragma once

#include <string>
#include <string_view>

// Static text helpers.
class StringExt {
public:
    // `source` with the last occurrence of `find` replaced; unchanged when `find` does not
    // occur (or is empty).
    static std::string ReplaceLastOccurrence(const std::string& source, const std::string& find,
                                             const std::string& replace);
    // Every ',' read as '.', then a float in the invariant style: blanks around, a leading or
    // trailing sign, parentheses for a negative, a currency sign, an exponent, "NaN" and
    // "Infinity". `defaultValue` when it does not parse or lies beyond the float range.
    static float ParseFloat(std::string_view str, float defaultValue = 0);
    // A 32-bit integer with blanks around and a leading sign; `defaultValue` when it does not
    // parse or does not fit.
    static int ParseInt(std::string_view str, int defaultValue = 0);
};
