#include "storage/json/JsonNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/CharConv.h"

namespace Cairn::Json::NumberText {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

// Exponents are clamped far beyond any double so that a huge exponent cannot wrap.
constexpr int EXPONENT_CLAMP = 1000000;

// The parts of real text that the conversion needs, gathered in one scan.
struct RealScan {
    bool negative = false;
    bool hasGroupSeparator = false;
    bool anyNonZero = false;
    int integerSignificant = 0;  // integer digits from the first non-zero one
    int fractionLeadingZeros = 0; // zeros after the point before the first non-zero digit
    int exponent = 0;
    std::size_t bodyStart = 0;    // first character after a '+' sign
};

// Validates real text (already trimmed) the way the platform's real parser does: group
// separators only after a digit and before the point, at least one digit, an exponent
// only when a digit follows its optional sign.
bool ScanReal(std::string_view s, RealScan& scan) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        scan.negative = s[i] == '-';
        if (s[i] == '+') scan.bodyStart = 1;
        ++i;
    }
    bool digits = false;
    bool decimal = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            if (!decimal) {
                if (c != '0' || scan.anyNonZero) ++scan.integerSignificant;
            } else if (!scan.anyNonZero && c == '0') {
                ++scan.fractionLeadingZeros;
            }
            if (c != '0') scan.anyNonZero = true;
        } else if (c == '.' && !decimal) {
            decimal = true;
        } else if (c == ',' && digits && !decimal) {
            scan.hasGroupSeparator = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(s[j])) {
            int exponent = 0;
            for (; j < n && IsDigit(s[j]); ++j) {
                if (exponent < EXPONENT_CLAMP) exponent = exponent * 10 + (s[j] - '0');
            }
            scan.exponent = negativeExponent ? -exponent : exponent;
            i = j;
        }
    }
    return i == n;
}

// Decimal exponent of the first significant digit; only meaningful when anyNonZero.
int Magnitude(const RealScan& scan) {
    if (scan.integerSignificant > 0) return scan.integerSignificant - 1 + scan.exponent;
    return scan.exponent - scan.fractionLeadingZeros - 1;
}

std::size_t CopyLiteral(const char* text, char* out) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

// General format with `precision` significant digits (see the header).
constexpr int SINGLE_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;

std::size_t FormatReal(double value, int precision, char* out) {
    if (std::isnan(value)) return CopyLiteral("NaN", out);
    if (std::isinf(value)) return CopyLiteral(value > 0 ? "Infinity" : "-Infinity", out);
    if (value == 0) return CopyLiteral("0", out);

    // The significant digits of the exact binary value correctly rounded to `precision`
    // digits, trailing zeros dropped, and the decimal exponent of the first.
    //
    // A float at 7 digits is rounded exactly in double arithmetic where it can be (below).
    // A double at 15 digits is first tried as a short decimal n / 10^k (k <= 8, n below
    // 10^15): when the division, correctly rounded as every IEEE division is, gives the value
    // back, n is that rounding, since the value lies within half a unit in the last place
    // (under 1.2e-16 of it) of n / 10^k, and the 15-digit grid's half step is over 5e-16 of
    // it. Other values take the fixed-precision conversion.
    char sci[48];
    char digits[24];
    int count = 0;
    int exponent = 0;
    const bool negative = std::signbit(value);
    bool rounded = false;
    static constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (precision == SINGLE_DIGITS) {
        // A float scaled by 10^k (k <= 8) is exact in a double: 24 significant bits times at
        // most 19 odd bits of 5^k. So the 7-digit rounding is the integer rounding of
        // value * 10^k in [10^6, 10^7); an exact tie takes the slow path.
        const double magnitude = std::fabs(value);
        if (magnitude >= 1e-2 && magnitude < 1e7) {
            int k = 0;
            while (k < 8 && magnitude * POWERS[k] < 1e6) ++k;
            const double scaled = magnitude * POWERS[k];
            const double whole = std::floor(scaled);
            const double fraction = scaled - whole;
            if (scaled >= 1e6 && scaled < 1e7 && fraction != 0.5) {
                auto n = static_cast<std::uint64_t>(fraction > 0.5 ? whole + 1 : whole);
                exponent = 6 - k;
                if (n == 10000000) {
                    n = 1000000;
                    ++exponent;
                }
                count = static_cast<int>(std::to_chars(digits, digits + sizeof(digits), n).ptr - digits);
                rounded = true;
            }
        }
    }
    if (precision == DOUBLE_DIGITS) {
        const double magnitude = std::fabs(value);
        for (int k = 0; k < 9 && magnitude * POWERS[k] < 1e15; ++k) {
            const double scaled = std::nearbyint(magnitude * POWERS[k]);
            if (scaled / POWERS[k] != magnitude) continue;
            const auto n = static_cast<std::uint64_t>(scaled);
            if (n == 0) break;
            count = static_cast<int>(std::to_chars(digits, digits + sizeof(digits), n).ptr - digits);
            exponent = count - 1 - k;
            rounded = true;
            break;
        }
    }
    if (!rounded) {
        const auto result = std::to_chars(sci, sci + sizeof(sci), value, std::chars_format::scientific, precision - 1);
        const char* p = sci;
        const char* end = result.ptr;
        if (*p == '-') ++p;
        for (; p < end && *p != 'e'; ++p) {
            if (*p != '.') digits[count++] = *p;
        }
        ++p; // 'e'
        const bool negativeExponent = *p == '-';
        ++p;
        for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (count > 1 && digits[count - 1] == '0') --count;
    char* o = out;
    if (negative) *o++ = '-';

    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i) *o++ = i < count ? digits[i] : '0';
            if (count > exponent + 1) {
                *o++ = '.';
                for (int i = exponent + 1; i < count; ++i) *o++ = digits[i];
            }
        } else {
            *o++ = '0';
            *o++ = '.';
            for (int i = 0; i < -exponent - 1; ++i) *o++ = '0';
            for (int i = 0; i < count; ++i) *o++ = digits[i];
        }
    } else {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int i = 1; i < count; ++i) *o++ = digits[i];
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *o++ = '0';
        o = std::to_chars(o, o + 4, magnitude).ptr;
    }
    return static_cast<std::size_t>(o - out);
}

} // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

FastNumber ScanFast(const char* p, const char* end, const char*& stop, IntegerValue& integer, double& real) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const digitsStart = p;
    std::uint64_t mantissa = 0;
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    const auto integerDigits = p - digitsStart;
    if (integerDigits == 0 || integerDigits > 19) return FastNumber::None;
    if (p == end || (*p != '.' && *p != 'e' && *p != 'E')) {
        stop = p;
        integer.negative = negative;
        integer.tooLarge = false;
        integer.magnitude = mantissa;
        return FastNumber::Integer;
    }
    int exponent = 0;
    if (*p == '.') {
        const char* const fractionStart = ++p;
        while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
        exponent = -static_cast<int>(p - fractionStart);
        if (integerDigits - exponent > 19) return FastNumber::None;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        const char* const exponentStart = p;
        int value = 0;
        while (p < end && IsDigit(*p) && p - exponentStart < 4) value = value * 10 + (*p++ - '0');
        if (p == exponentStart) return FastNumber::None;
        exponent += negativeExponent ? -value : value;
    }
    // Exact when both the mantissa and the power of ten are exact doubles.
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return FastNumber::None;
    double value = static_cast<double>(mantissa);
    value = exponent < 0 ? value / POWERS[-exponent] : value * POWERS[exponent];
    real = negative ? -value : value;
    stop = p;
    return FastNumber::Real;
}

FastNumber ParseFast(std::string_view s, IntegerValue& integer, double& real) {
    const char* const end = s.data() + s.size();
    const char* stop = nullptr;
    const FastNumber kind = ScanFast(s.data(), end, stop, integer, real);
    return kind != FastNumber::None && stop == end ? kind : FastNumber::None;
}

bool ScanInteger(std::string_view text, IntegerValue& out) {
    const std::string_view s = TrimWhiteSpace(text);
    std::size_t i = 0;
    out = IntegerValue{};
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        out.negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return false;
    std::uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (!IsDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) out.tooLarge = true;
        magnitude = magnitude * 10 + digit;
    }
    out.magnitude = magnitude;
    return true;
}

RealResult ParseDouble(std::string_view text, double& out) {
    const std::string_view s = TrimWhiteSpace(text);
    if (s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return RealResult::Ok;
    }
    if (s == "Infinity" || s == "-Infinity") {
        out = s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return RealResult::Ok;
    }
    RealScan scan;
    if (!ScanReal(s, scan)) return RealResult::NotReal;

    std::string_view body = s.substr(scan.bodyStart);
    std::string cleaned;
    if (scan.hasGroupSeparator) {
        cleaned.reserve(body.size());
        for (char c : body) {
            if (c != ',') cleaned.push_back(c);
        }
        body = cleaned;
    }
    double value = 0;
    const auto result = Engine::FromChars(body.data(), body.data() + body.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (scan.anyNonZero && Magnitude(scan) >= 0) return RealResult::Overflow;
        out = scan.negative ? -0.0 : 0.0;
        return RealResult::Ok;
    }
    if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return RealResult::NotReal;
    out = value;
    return RealResult::Ok;
}

RealResult ParseSingle(std::string_view text, float& out) {
    double value = 0;
    const RealResult result = ParseDouble(text, value);
    if (result != RealResult::Ok) return result;
    const auto single = static_cast<float>(value);
    if (std::isinf(single) && !std::isinf(value)) return RealResult::Overflow;
    out = single;
    return RealResult::Ok;
}

bool ParseBoolean(std::string_view text, bool& out) {
    const std::string_view s = TrimWhiteSpace(text);
    if (EqualsIgnoreCase(s, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

std::size_t FormatSingle(float value, char* out) { return FormatReal(static_cast<double>(value), SINGLE_DIGITS, out); }

std::size_t FormatDouble(double value, char* out) { return FormatReal(value, DOUBLE_DIGITS, out); }

std::size_t FormatInteger(std::int64_t value, char* out) {
    return static_cast<std::size_t>(std::to_chars(out, out + MAX_NUMBER_CHARS, value).ptr - out);
}

std::size_t FormatInteger(std::uint64_t value, char* out) {
    return static_cast<std::size_t>(std::to_chars(out, out + MAX_NUMBER_CHARS, value).ptr - out);
}

} // namespace Cairn::Json::NumberText
