/*
 * Replaces the last match of a text and parses loosely written numbers. ParseFloat turns commas
 * into points in a copy and passes it to ParseAnyFloat, which peels blanks, currency and signs off
 * a view, builds a plain number string and lets Engine::FromChars convert it. ParseInt runs its
 * own digit loop in 64 bits. Text that does not parse gives the caller's default.
 */
#include "common/extensions/StringExt.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/CharConv.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The invariant culture's currency sign, U+00A4 in UTF-8.
constexpr std::string_view kCurrency = "\xC2\xA4";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, hence the casts to unsigned char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a number in the "any" style from `text` (commas already turned into points).
bool ParseAnyFloat(std::string_view text, float& result) {
    // The result is written only on the paths that return true.
    std::string_view s = TrimBlanks(text);
    if (EqualsIgnoreCase(s, "NaN")) {
        result = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "+Infinity")) {
        result = std::numeric_limits<float>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(s, "-Infinity")) {
        result = -std::numeric_limits<float>::infinity();
        return true;
    }

    // signSeen is kept apart from negative so that a leading plus also rules out a trailing sign:
    // "+5-" fails.
    bool negative = false, signSeen = false, parenthesis = false, currency = false;
    auto takeCurrency = [&] {
        if (!currency && s.substr(0, kCurrency.size()) == kCurrency) {
            s.remove_prefix(kCurrency.size());
            s = TrimBlanks(s);
            currency = true;
        }
    };
    takeCurrency();
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        signSeen = true;
        s.remove_prefix(1);
    } else if (!s.empty() && s.front() == '(') {
        parenthesis = true;
        s.remove_prefix(1);
    }
    // The currency sign may stand before or after the leading sign, but is accepted only once in
    // the whole text.
    takeCurrency();

    // The clean number for from_chars: digits, one point, an exponent.
    std::string number;
    // A leading plus is dropped, since from_chars takes a minus but no plus.
    if (negative) number += '-';
    std::size_t i = 0, digits = 0;
    while (i < s.size() && IsDigit(s[i])) number += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && IsDigit(s[i])) number += s[i++], ++digits;
    }
    // Digits on either side of the point count, so ".5" and "5." pass while "." or a sign alone
    // fails.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        const std::size_t exponentStart = j;
        while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
        // An "e" without digits is not an exponent and is left over as junk.
        if (j > exponentStart) {
            number += exponent;
            i = j;
        }
    }
    std::string_view rest = s.substr(i);
    if (!currency && rest.substr(0, kCurrency.size()) == kCurrency) {
        rest.remove_prefix(kCurrency.size());
        currency = true;
    }
    rest = TrimBlanks(rest);
    if (parenthesis) {
        // "(5)" becomes "-5"; "(5" without its closing parenthesis fails.
        if (rest.empty() || rest.front() != ')') return false;
        rest.remove_prefix(1);
        number.insert(number.begin(), '-');
    } else if (!signSeen && !rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        // "5-" becomes "-5". After a leading sign this branch is not taken, so the second sign of
        // "-5-" stays in rest and fails below.
        if (rest.front() == '-') number.insert(number.begin(), '-');
        rest.remove_prefix(1);
    }
    rest = TrimBlanks(rest);
    // Takes a currency sign that a blank or a trailing sign kept from matching right after the
    // digits.
    if (!currency && rest.substr(0, kCurrency.size()) == kCurrency) rest.remove_prefix(kCurrency.size());
    // Anything left over fails the whole text instead of being ignored.
    if (!TrimBlanks(rest).empty()) return false;

    const char* first = number.data();
    const char* last = number.data() + number.size();
    float value = 0;
    const auto [end, error] = Engine::FromChars(first, last, value);
    if (error != std::errc() || end != last) return false;
    result = value;
    return true;
}

} // namespace

std::string StringExt::ReplaceLastOccurrence(const std::string& source, const std::string& find, const std::string& replace) {
    // An empty text would be found at the very end, and the replacement would be appended.
    if (find.empty()) return source;
    const std::size_t at = source.rfind(find);
    if (at == std::string::npos) return source;
    std::string out = source;
    out.replace(at, find.size(), replace);
    return out;
}

// A comma is never a thousands mark: "1,234" gives 1.234, and "1,234.5" turns into "1.234.5",
// whose second point is left over, so the default is returned.
float StringExt::ParseFloat(std::string_view str, float defaultValue) {
    std::string text(str);
    for (char& c : text)
        if (c == ',') c = '.';
    float value = 0;
    return ParseAnyFloat(text, value) ? value : defaultValue;
}

int StringExt::ParseInt(std::string_view str, int defaultValue) {
    std::string_view s = TrimBlanks(str);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Reached by empty or blank text and by a sign alone.
    if (s.empty()) return defaultValue;
    std::int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return defaultValue;
        value = value * 10 + (c - '0');
        // One above the int maximum is let through so that "-2147483648" still parses; without the
        // minus the range test after the loop rejects it. Testing at each digit also keeps a long
        // run of digits from overflowing the 64-bit value.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) return defaultValue;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}
