// StringExtension: text helpers: short forms of long numbers inside a text, removal of
// characters, PascalCase to snake_case, and a tolerant unsigned 16-bit parse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Static text helpers; every one answers a new string.
class StringExtension {
public:
    static constexpr const char* UNDERSCORE_SYMBOL = "_";
    // Read by nothing; kept as the framework names it.
    static constexpr int STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT = 5;
    // Line feed and space.
    static constexpr char ASCII_NL = 10;
    static constexpr char ASCII_WS = 32;

    // Every run of four or more decimal digits becomes thousands ("k", under seven digits)
    // or millions ("M"), cut and never rounded, with one decimal when at most two digits
    // lead and the first cut digit is not '0': 1234 -> 1.2k, 12034 -> 12k, 12345678 -> 12.3M.
    static std::string GetShortNumberForm(const std::string& s);
    static std::string RemoveChars(const std::string& s, char removeChar);
    static std::string RemoveCharsNewline(const std::string& s);
    static std::string RemoveCharsWhiteSpace(const std::string& s);
    // Keeps the characters from the space up and the line feed; bytes of UTF-8 sequences
    // count as above the space, so non-ASCII text survives.
    static std::string RemoveCharsControl(const std::string& s);
    // Each ASCII upper-case letter becomes lower case with "_" before it unless it opens the
    // text: MatchStart -> match_start, ABC -> a_b_c.
    static std::string PascalToSnakeCase(const std::string& s);
    // The unsigned 16-bit number in `str` (blanks around and a sign allowed), or
    // `defaultValue` when it does not parse or does not fit.
    static std::uint16_t ParseUShort(std::string_view str, std::uint16_t defaultValue = 0);
};
