/*
 * Builds changed copies of a text and parses small unsigned numbers. GetShortNumberForm scans for
 * digit runs from the end and has ShortenRun rewrite each in place; PascalToSnakeCase also works
 * backward, so that insertions do not disturb what is still to be visited. The newline and space
 * removers share RemoveChars and differ only in the character passed.
 */
#include "common/extensions/StringExtension.h"

#include <cstddef>
#include <cstdint>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Shortens the digit run [start, end) of `s` in place.
void ShortenRun(std::string& s, std::size_t start, std::size_t end) {
    const std::size_t n = end - start;
    // Empty runs arrive here too, since the caller asks at every non-digit.
    if (n <= 3) return;
    const std::size_t drop = n < 7 ? 3 : 6;
    const char letter = n < 7 ? 'k' : 'M';
    const std::size_t kept = n - drop;
    const std::size_t p = start + kept;
    std::string replacement;
    // For 12345678, n is 8, drop 6 and kept 2, so p is at the '3' and "345678" becomes ".3M". For
    // 12034 the digit at p is '0', so only "k" is written.
    if (kept <= 2 && s[p] != '0') {
        replacement += '.';
        replacement += s[p];
    }
    replacement += letter;
    s.replace(p, end - p, replacement);
}

} // namespace

std::string StringExtension::GetShortNumberForm(const std::string& s) {
    std::string text = s;
    // Backward, so shortening a run never moves the runs still to be visited.
    std::size_t end = text.size();
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        if (IsDigit(text[i])) {
            // A run that opens the text has no non-digit before it to trigger the shortening.
            if (i == 0) ShortenRun(text, 0, end);
            continue;
        }
        ShortenRun(text, i + 1, end);
        // This non-digit is the exclusive end of whatever run lies to its left.
        end = i;
    }
    return text;
}

std::string StringExtension::RemoveChars(const std::string& s, char removeChar) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != removeChar) out += c;
    return out;
}

std::string StringExtension::RemoveCharsNewline(const std::string& s) { return RemoveChars(s, ASCII_NL); }

// Only the space character goes; tabs and line breaks stay.
std::string StringExtension::RemoveCharsWhiteSpace(const std::string& s) { return RemoveChars(s, ASCII_WS); }

std::string StringExtension::RemoveCharsControl(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Where char is signed, a byte such as 0xC3 is negative and would fall below the space without
    // the casts. Tabs and carriage returns are dropped.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= static_cast<unsigned char>(ASCII_WS) || c == ASCII_NL) out += c;
    return out;
}

std::string StringExtension::PascalToSnakeCase(const std::string& s) {
    std::string text = s;
    // Going backward, an insertion shifts only characters already handled; an empty text skips the
    // loop.
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (c < 'A' || c > 'Z') continue;
        text[i] = static_cast<char>(c - 'A' + 'a');
        // One character inserted as such: inserting the C string trips GCC 12's -Wrestrict at -O3.
        if (i != 0) text.insert(i, 1, UNDERSCORE_SYMBOL[0]);
    }
    return text;
}

std::uint16_t StringExtension::ParseUShort(std::string_view str, std::uint16_t defaultValue) {
    std::size_t i = 0, end = str.size();
    while (i < end && IsBlank(str[i])) ++i;
    while (end > i && IsBlank(str[end - 1])) --end;
    bool negative = false;
    if (i < end && (str[i] == '+' || str[i] == '-')) negative = str[i++] == '-';
    if (i == end) return defaultValue;
    std::uint32_t value = 0;
    for (; i < end; ++i) {
        if (!IsDigit(str[i])) return defaultValue;
        value = value * 10 + static_cast<std::uint32_t>(str[i] - '0');
        // Checked at each digit, so the value is at most 65535 before the next multiplication and
        // cannot overflow 32 bits.
        if (value > 0xFFFF) return defaultValue;
    }
    // "-0" is still zero; any other negative does not fit.
    if (negative && value != 0) return defaultValue;
    return static_cast<std::uint16_t>(value);
}
