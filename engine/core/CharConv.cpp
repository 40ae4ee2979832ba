/*
 * Parses floating-point text with the contract of std::from_chars, whatever the process locale.
 * Where the standard library supports it for floating point, Read simply forwards. Otherwise
 * ScanNumber finds where the number ends, Convert parses that piece in the "C" locale, and Read
 * translates the outcome into a from_chars result.
 */
#include "engine/core/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <clocale>
#include <locale.h>
#endif

namespace Engine {

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

#else

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, in any case.
bool StartsWith(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || Lower(*p) != *word) return false;
    return true;
}

// The end of the longest number at `first`, or `first` when there is none.
const char* ScanNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word is tried first, or "infinity" would match "inf" and leave "inity" unread.
    if (StartsWith(p, last, "infinity")) return p + 8;
    if (StartsWith(p, last, "inf")) return p + 3;
    if (StartsWith(p, last, "nan")) {
        const char* end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
            // The parenthesised part counts only when closed: "nan(ab" ends after "nan".
            if (q != last && *q == ')') return q + 1;
        }
        return end;
    }
    int digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "-" and "." do
    // not.
    if (digits == 0) return first;
    if (p != last && Lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // An exponent needs a digit, so "2e+" is read as 2 and ends before the "e".
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The unnamed pointer only selects the overload for T, so a float is parsed directly and not
// rounded twice by way of double.
double Convert(const char* text, char** end, double*) { return strtod_l(text, end, CLocale()); }
float Convert(const char* text, char** end, float*) { return strtof_l(text, end, CLocale()); }

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* end = ScanNumber(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy supplies the terminating null that the C functions need and the caller's range may
    // lack. It also stops them from taking more than was scanned, such as the hex form of "0x10",
    // which scans as "0".
    const std::string text(first, end);
    // The C functions set errno on failure but do not clear it on success.
    errno = 0;
    char* stop = nullptr;
    const T parsed = Convert(text.c_str(), &stop, static_cast<T*>(nullptr));
    // A subnormal result is a value; only overflow and a total underflow are out of range.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    // The stop position lies in the copy, so its offset is carried back to the caller's text.
    return {first + (stop - text.c_str()), std::errc()};
}

#endif

} // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) { return Read(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, float& value) { return Read(first, last, value); }

} // namespace Engine
