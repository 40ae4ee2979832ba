// Composite format parsing and invariant-culture number formatting. Numbers are first
// reduced to a decimal digit string (15 significant digits for double, 7 for float, as the
// classic .NET runtime does), then every specifier rounds that decimal half away from zero.
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/CharConv.h"

namespace Engine {

// ---------------------------------------------------------------------------------------
// FormatArg
// ---------------------------------------------------------------------------------------

FormatArg FormatArg::FromBool(bool value) {
    FormatArg arg;
    arg._kind = Kind::Bool;
    arg._value.b = value;
    return arg;
}

FormatArg FormatArg::FromChar(char value) {
    FormatArg arg;
    arg._kind = Kind::Char;
    arg._value.c = value;
    return arg;
}

FormatArg FormatArg::FromSigned(std::int64_t value, int bytes) {
    FormatArg arg;
    arg._kind = Kind::Signed;
    // The width of the caller's own type matters later: FormatInteger masks hexadecimal output to
    // it and picks the default count of significant digits from it.
    arg._bytes = static_cast<std::uint8_t>(bytes);
    arg._value.s = value;
    return arg;
}

FormatArg FormatArg::FromUnsigned(std::uint64_t value, int bytes) {
    FormatArg arg;
    arg._kind = Kind::Unsigned;
    arg._bytes = static_cast<std::uint8_t>(bytes);
    arg._value.u = value;
    return arg;
}

FormatArg FormatArg::FromFloat(float value) {
    FormatArg arg;
    // A float keeps its own kind because it is shown with 7 significant digits. Treated as a
    // double, 0.1f would come out with 15, as 0.100000001490116.
    arg._kind = Kind::Float;
    arg._value.f = value;
    return arg;
}

FormatArg FormatArg::FromDouble(double value) {
    FormatArg arg;
    arg._kind = Kind::Double;
    arg._value.d = value;
    return arg;
}

FormatArg FormatArg::FromText(std::string_view text) {
    FormatArg arg;
    arg._kind = Kind::Text;
    arg._text = text;
    return arg;
}

FormatArg FormatArg::FromOwnedText(std::string text) {
    FormatArg arg;
    arg._kind = Kind::Text;
    // The flag records that the text was moved into _ownedText, while FromText fills _text from
    // the caller's view.
    arg._owned = true;
    arg._ownedText = std::move(text);
    return arg;
}

namespace {

constexpr int kFloatPrecision = 7;
constexpr int kFloatRoundTripPrecision = 9;
constexpr int kDoublePrecision = 15;
constexpr int kDoubleRoundTripPrecision = 17;
constexpr int kDefaultDecimals = 2;     // invariant NumberDecimalDigits / PercentDecimalDigits
constexpr int kDefaultExponentDigits = 6;
constexpr int kMaxDigits = 24;           // enough for a 20-digit integer or 17 significant digits
constexpr int kLimit = 1000000;          // largest index or width a format item may carry

// ---------------------------------------------------------------------------------------
// Decimal number: value = 0.d1d2d3... x 10^scale
// ---------------------------------------------------------------------------------------

// The decimal form every numeric specifier works on. Digits hold no trailing zeros; an
// empty digit string is zero, which never carries a sign.
struct Number {
    // The extra byte keeps room for the terminator, which marks the end of the digits for every
    // reader of this array. For example, 1234.5 is "12345" with scale 4, and 0.00123 is "123" with
    // scale -2.
    char digits[kMaxDigits + 1] = {};
    int scale = 0;
    bool negative = false;
    int precision = 0; // significant digits "G" shows when given no count
};

// Reading past the end gives '\0', so the custom pattern code can look one or two characters ahead
// without checking bounds. A '\0' inside the pattern ends it in the same way.
char At(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

// Terminates the first `length` digits after dropping their trailing zeros. The scale stays as it
// is, because the digits are a fraction: "1200" with scale 4 becomes "12" with scale 4, still
// 1200. If nothing is left, the scale and sign are reset to those of zero.
void StripTrailingZeros(Number& number, int length) {
    while (length > 0 && number.digits[length - 1] == '0') {
        --length;
    }
    number.digits[length] = '\0';
    if (length == 0) {
        number.scale = 0;
        number.negative = false;
    }
}

Number IntegerToNumber(std::uint64_t magnitude, bool negative, int precision) {
    Number number;
    number.precision = precision;
    if (magnitude == 0) {
        return number;
    }
    const auto result = std::to_chars(number.digits, number.digits + kMaxDigits, magnitude);
    const int length = static_cast<int>(result.ptr - number.digits);
    // The scale is the digit count before the zeros are stripped, so 1500 becomes "15" with scale
    // 4.
    number.scale = length;
    number.negative = negative;
    StripTrailingZeros(number, length);
    return number;
}

// Correctly rounded `precision` significant digits of a finite value (std::to_chars works on
// the exact binary value, so the only rounding is this one).
Number DoubleToNumber(double value, int precision) {
    Number number;
    number.precision = precision;
    if (value == 0.0) {
        return number;
    }
    char buffer[64];
    // Scientific notation puts one digit before the point, so `precision - 1` decimals give
    // `precision` significant digits. The sign is taken off here and recorded separately below.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                      std::chars_format::scientific, precision - 1);
    const char* p = buffer;
    int length = 0;
    while (p < result.ptr && *p != 'e') {
        if (*p != '.') {
            number.digits[length++] = *p;
        }
        ++p;
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p; // 'e'
        // std::from_chars accepts a leading '-' but not a '+', so the plus sign has to be skipped
        // by hand.
        if (p < result.ptr && *p == '+') {
            ++p;
        }
        std::from_chars(p, result.ptr, exponent);
    }
    // The text reads d.ddd x 10^e while Number means 0.dddd x 10^scale, hence the one added:
    // 1234.5 is written as 1.2345e+03 and gets scale 4.
    number.scale = exponent + 1;
    number.negative = value < 0.0;
    StripTrailingZeros(number, length);
    return number;
}

// The value the digits stand for, read back without any locale.
double NumberToDouble(const Number& number) {
    // Builds text such as "-0.12345e4" straight from the fields and parses it. The empty digit
    // string has to return first, since it would leave no digits after the point.
    if (number.digits[0] == '\0') {
        return 0.0;
    }
    char buffer[64];
    char* p = buffer;
    if (number.negative) {
        *p++ = '-';
    }
    *p++ = '0';
    *p++ = '.';
    const std::size_t length = std::strlen(number.digits);
    std::memcpy(p, number.digits, length);
    p += length;
    *p++ = 'e';
    p = std::to_chars(p, buffer + sizeof(buffer), number.scale).ptr;
    // This value remains when the text is out of range. The largest double cut to 15 digits is
    // 1.79769313486232e308, which is too large to read back, so the result is 0.0 and the "R"
    // specifier goes on to use 17 digits.
    double value = 0.0;
    FromChars(buffer, p, value);
    return value;
}

// Keeps `pos` digits, rounding the first dropped digit half away from zero. A number that
// rounds to nothing becomes an unsigned zero.
void RoundNumber(Number& number, int pos) {
    // `pos` counts from the first significant digit, not from the decimal point. It may be
    // negative, when the kept places all lie above the number's first digit; no digit is then kept
    // and the number becomes zero.
    char* dig = number.digits;
    int i = 0;
    while (i < pos && dig[i] != '\0') {
        ++i;
    }
    // If the digits end at or before `pos`, the terminator compares below '5' and nothing is
    // rounded up.
    if (i == pos && dig[i] >= '5') {
        // A carry turns trailing nines into dropped zeros: "1996" kept to 3 digits steps back over
        // both nines and becomes "2", with the scale unchanged.
        while (i > 0 && dig[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            ++dig[i - 1];
        } else {
            // The carry ran off the front, as with 0.996 kept to two digits: "996" becomes "1" and
            // the scale goes from 0 to 1, which is 1. The same path rounds 0.5 to 1 when `pos` is
            // 0.
            ++number.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        // Cutting digits can expose zeros at the end, and Number must not hold trailing zeros.
        while (i > 0 && dig[i - 1] == '0') {
            --i;
        }
    }
    if (i == 0) {
        number.scale = 0;
        number.negative = false;
    }
    dig[i] = '\0';
}

// ---------------------------------------------------------------------------------------
// Standard numeric specifiers
// ---------------------------------------------------------------------------------------

[[noreturn]] void ThrowBadSpecifier(std::string_view spec, const char* what) {
    throw FormatException("Format: specifier \"" + std::string(spec) + "\" is not valid for " + what);
}

// A letter followed by at most two digits is a standard specifier; anything else is a
// custom pattern (returns '\0'). `digits` is -1 when no count follows the letter.
char ParseStandardSpecifier(std::string_view spec, int& digits) {
    // "F2" gives 'F' with 2 and an empty specifier gives 'G'. "D123" has three digits, so it is a
    // custom pattern. Any single letter is accepted here; the callers decide whether it means
    // something for their type and throw if it does not.
    digits = -1;
    if (spec.empty()) {
        return 'G';
    }
    const char letter = spec[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return '\0';
    }
    std::size_t i = 1;
    if (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') {
        digits = spec[i++] - '0';
        if (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') {
            digits = digits * 10 + (spec[i++] - '0');
        }
    }
    if (i != spec.size()) {
        digits = -1;
        return '\0';
    }
    return letter;
}

void AppendDigit(std::string& out, const char*& dig) {
    // The pointer stops at the terminator and zeros are written from then on. This restores the
    // zeros that Number strips: 1200 holds only "12", and its last two integer digits come from
    // here.
    out += (*dig != '\0') ? *dig++ : '0';
}

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const int length = static_cast<int>(result.ptr - buffer);
    // `minDigits` pads but never cuts: with 3, an exponent of 4 is written as 004, and a longer
    // exponent is written in full.
    if (length < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - length), '0');
    }
    out.append(buffer, result.ptr);
}

void FormatFixed(std::string& out, const Number& number, int decimals, bool groupDigits) {
    // Expects a number already rounded to `decimals` places, since digits beyond them are simply
    // not written.
    int digPos = number.scale;
    const char* dig = number.digits;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) {
            AppendDigit(out, dig);
            const int remaining = digPos - k - 1;
            // A comma follows a digit when a multiple of three integer digits is still to come.
            // For 1234 it comes after the 1, where 3 remain; the test for more than zero keeps one
            // from following the last digit.
            if (groupDigits && remaining > 0 && remaining % 3 == 0) {
                out += ',';
            }
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale means zeros between the point and the first digit. 0.0012 has digits
        // "12" and scale -2, so with 4 decimals two zeros are written and two places are left for
        // the digits. The minimum keeps a very small number from writing more places than asked
        // for.
        if (digPos < 0) {
            const int zeroes = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        while (decimals-- > 0) {
            AppendDigit(out, dig);
        }
    }
}

void FormatScientific(std::string& out, const Number& number, int digits, char expChar) {
    // `digits` is the total of significant digits, one before the point and the rest after it.
    // 1234.5 with "E2" arrives rounded to "123" and prints as 1.23E+003.
    const char* dig = number.digits;
    AppendDigit(out, dig);
    if (digits != 1) {
        out += '.';
    }
    while (--digits > 0) {
        AppendDigit(out, dig);
    }
    // The scale belongs to the form 0.ddd, so the exponent of d.dd is one less. Zero has scale 0
    // and would otherwise show an exponent of -1.
    const int exponent = number.digits[0] == '\0' ? 0 : number.scale - 1;
    FormatExponent(out, exponent, expChar, 3, true);
}

void FormatGeneral(std::string& out, const Number& number, int maxDigits, char expChar) {
    int digPos = number.scale;
    bool scientific = false;
    // Plain notation is kept down to scale -3, so 0.0001 prints as it is, while 0.00001 has scale
    // -4 and prints as 1E-05. Upwards the limit is the digit count: with 15 digits, 1E+15 has
    // scale 16 and turns scientific. Setting `digPos` to 1 leaves a single digit before the point.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = number.digits;
    if (digPos > 0) {
        do {
            AppendDigit(out, dig);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // No point is written when the digits are used up, so whole numbers print without one. Unlike
    // FormatFixed, this pads no zeros on the right of the point.
    if (*dig != '\0' || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) {
            out += '0';
        }
        while (*dig != '\0') {
            out += *dig++;
        }
    }
    if (scientific) {
        FormatExponent(out, number.scale - 1, expChar, 2, true);
    }
}

// F N E G P on a decimal number; D, X and R are handled by the callers before this point.
void NumberToString(std::string& out, Number& number, char fmt, int digits, std::string_view spec,
                    const char* kindName) {
    // Each case rounds first and writes the sign afterwards, because RoundNumber clears the sign
    // of a number that becomes zero: -0.001 with "F2" prints 0.00. The caller's number is changed
    // in the process.
    switch (fmt) {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        if (digits < 0) {
            digits = kDefaultDecimals;
        }
        // The scale is the number of integer digits, so adding the decimals gives the count of
        // significant digits to keep: 1234.567 with 2 decimals keeps 6.
        RoundNumber(number, number.scale + digits);
        if (number.negative) {
            out += '-';
        }
        FormatFixed(out, number, digits, fmt == 'N' || fmt == 'n');
        return;
    case 'E':
    case 'e':
        if (digits < 0) {
            digits = kDefaultExponentDigits;
        }
        // The count after "E" covers only the decimals; the digit before the point adds one.
        ++digits;
        RoundNumber(number, digits);
        if (number.negative) {
            out += '-';
        }
        FormatScientific(out, number, digits, fmt);
        return;
    case 'G':
    case 'g':
        // "G0" is treated like a bare "G".
        if (digits < 1) {
            digits = number.precision;
        }
        RoundNumber(number, digits);
        if (number.negative) {
            out += '-';
        }
        FormatGeneral(out, number, digits, fmt == 'G' ? 'E' : 'e');
        return;
    case 'P':
    case 'p':
        if (digits < 0) {
            digits = kDefaultDecimals;
        }
        if (number.digits[0] != '\0') {
            // Moving the point two places multiplies by 100 exactly: 0.1234 goes from scale 0 to 2
            // and prints as 12.34 %.
            number.scale += 2;
        }
        RoundNumber(number, number.scale + digits);
        if (number.negative) {
            out += '-';
        }
        FormatFixed(out, number, digits, true);
        out += " %";
        return;
    default:
        ThrowBadSpecifier(spec, kindName);
    }
}

// ---------------------------------------------------------------------------------------
// Custom numeric patterns ("#,##0.00", "0%", "0.###E+00", "pos;neg;zero")
// ---------------------------------------------------------------------------------------

// Start of the pattern section for positive (0), negative (1) or zero (2) values; falls back
// to the first section when the wanted one is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    // `section` counts down at each separator. In "0.00;(0.00);zero" section 1 starts at offset 5
    // and section 2 at offset 12. Quoted text and escaped characters are stepped over first, so a
    // ';' inside them does not separate sections.
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
        case '\'':
        case '"':
            while (src < format.size() && format[src++] != ch) {
            }
            break;
        case '\\':
            if (src < format.size()) {
                ++src;
            }
            break;
        case ';':
            if (--section != 0) {
                break;
            }
            if (src < format.size() && format[src] != ';') {
                return src;
            }
            return 0;
        default:
            break;
        }
    }
    return 0;
}

void NumberToCustomFormat(std::string& out, Number& number, std::string_view format) {
    // Works in two passes over one section. The first counts placeholders and collects flags,
    // which decide the scaling and rounding; the second writes the output, matching digits to
    // placeholders by their distance from the decimal point.
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;

    std::size_t section = FindSection(format, number.digits[0] == '\0' ? 2 : number.negative ? 1 : 0);
    // Runs at most twice. A number that rounds to zero may need another section, whose counts are
    // different, so all of them are reset. The second time the digits are empty, so nothing is
    // scaled or rounded again.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;

        std::size_t src = section;
        char ch;
        while ((ch = At(format, src++)) != '\0' && ch != ';') {
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) {
                    // `firstDigit` is the number of placeholders before the first '0', and
                    // `lastDigit` the number up to and including the last '0'. For "#,##0.00" they
                    // are 3 and 6, with `decimalPos` 4.
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // A comma counts only after a digit placeholder and before the point. Commas side
                // by side share one position and are counted together; a comma at a new position
                // shows that the earlier one stood between placeholders, so it asks for grouping.
                // "#,##0," does both: it groups and divides by 1000, so 1234567 prints as 1,235.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (At(format, src) != '\0' && At(format, src++) != ch) {
                }
                break;
            case '\\':
                if (At(format, src) != '\0') {
                    ++src;
                }
                break;
            case 'E':
            case 'e':
                // The letter starts an exponent only when a zero follows, directly or after a
                // sign; otherwise it is ordinary text. The zeros are skipped here so that they are
                // not counted as digit placeholders.
                if (At(format, src) == '0' ||
                    ((At(format, src) == '+' || At(format, src) == '-') && At(format, src + 1) == '0')) {
                    while (At(format, ++src) == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }

        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3; // trailing commas divide by 1000 each
            } else {
                thousandSeps = true;
            }
        }

        if (number.digits[0] != '\0') {
            number.scale += scaleAdjust;
            // In scientific form every placeholder takes one significant digit. Otherwise the
            // integer digits are all kept, plus one for each placeholder after the point: 1234.567
            // with "0.00" keeps 4 + 3 - 1 = 6 digits.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos);
            if (number.digits[0] == '\0') {
                const std::size_t zeroSection = FindSection(format, 2);
                // With "0.00;(0.00)", -0.001 starts in the negative section and rounds to zero.
                // There is no zero section, so the first one is used and the result is 0.00 rather
                // than (0.00).
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both values are positions relative to the decimal point. `firstDigit` is the
    // highest integer place that must show a zero, and `lastDigit` is minus the number of decimals
    // that must show one. "#,##0.00" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // `digPos` is the place of the next digit, counting down to 0 at the decimal point.
        // `adjust` is positive when the number has more integer digits than placeholders, and
        // negative when leading placeholders have no digit of their own: 5 with "000" gives -2.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    // Group separators go after the digit at positions 3, 6, 9... counted from the decimal
    // point, up to the number of integer digits printed; `nextSeparator` walks them downwards.
    int nextSeparator = -1;
    if (thousandSeps) {
        // Counts the integer digits that will really be printed, not the placeholders: 12 with
        // "#,##0" has 2, so it gets no separator. For 1234567 the loop below stops with the first
        // separator at 6.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int position = 3; numDigits > position; position += 3) {
            nextSeparator = position;
        }
    }
    auto separatorAfterDigit = [&]() {
        // The call has to come after a digit is written and before `digPos` is decreased, since
        // the test reads the place of the digit just written. With a separator at 3, the comma
        // follows the digit at place 4.
        if (thousandSeps && digPos > 1 && nextSeparator > 0 && digPos == nextSeparator + 1) {
            out += ',';
            nextSeparator -= 3;
        }
    };

    // A separate negative section brings its own sign or brackets. When that section is absent or
    // empty, FindSection has fallen back to offset 0 and the minus is written here.
    if (number.negative && section == 0) {
        out += '-';
    }

    bool decimalWritten = false;
    const char* dig = number.digits;
    std::size_t src = section;
    char ch;
    while ((ch = At(format, src++)) != '\0' && ch != ';') {
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder takes them all.
            while (adjust > 0) {
                // 12345 with "0" has `adjust` 4: the digits 1234 are written here and the
                // placeholder itself then takes the 5. The point triggers this too, so 12.5 with
                // ".00" still prints its integer part, as 12.50.
                AppendDigit(out, dig);
                separatorAfterDigit();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char digit;
            if (adjust < 0) {
                ++adjust;
                // This placeholder lies ahead of the number's first digit and shows a zero only
                // from the first '0' of the pattern onwards. 5 with "##00" skips two placeholders
                // and prints 05.
                digit = digPos <= firstDigit ? '0' : '\0';
            } else {
                // Once the digits run out, zeros are added only as far as the last '0' of the
                // pattern: 1.5 with "0.0#" prints 1.5, and with "0.00" it prints 1.50.
                digit = *dig != '\0' ? *dig++ : digPos > lastDigit ? '0' : '\0';
            }
            if (digit != '\0') {
                out += digit;
                separatorAfterDigit();
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) {
                break;
            }
            // The point is written only when something follows it, either a required zero or a
            // remaining digit for an optional place. 3 with "0.##" prints as 3, without a point.
            if (lastDigit < 0 || (decimalPos < digitCount && *dig != '\0')) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (At(format, src) != '\0' && At(format, src) != ch) {
                out += format[src++];
            }
            if (At(format, src) != '\0') {
                ++src;
            }
            break;
        case '\\':
            if (At(format, src) != '\0') {
                out += format[src++];
            }
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int minDigits = 0;
            if (scientific) {
                if (At(format, src) == '0') {
                    ++minDigits;
                } else if (At(format, src) == '+' && At(format, src + 1) == '0') {
                    positiveSign = true;
                } else if (At(format, src) == '-' && At(format, src + 1) == '0') {
                    // "E-0": sign only for negative exponents
                } else {
                    out += ch;
                    break;
                }
                // The increment comes first to step over the sign, or over the zero already
                // counted for the form without a sign.
                while (At(format, ++src) == '0') {
                    ++minDigits;
                }
                minDigits = std::min(minDigits, 10);
                // The placeholders before the point hold that many digits, so the exponent is
                // reduced by them. 1234 with "0.00E+00" has scale 4 and `decimalPos` 1, giving
                // 1.23E+03.
                const int exponent = number.digits[0] == '\0' ? 0 : number.scale - decimalPos;
                FormatExponent(out, exponent, ch, minDigits, positiveSign);
                // Only the first exponent shows the number's value. A later one is copied as text,
                // together with its sign and zeros, which the first pass did not count as
                // placeholders either.
                scientific = false;
            } else {
                out += ch;
                if (At(format, src) == '+' || At(format, src) == '-') {
                    out += format[src++];
                }
                while (At(format, src) == '0') {
                    out += format[src++];
                }
            }
            break;
        }
        default:
            out += ch;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Per-kind entry points
// ---------------------------------------------------------------------------------------

void AppendDecimal(std::string& out, std::uint64_t magnitude, bool negative, int minDigits) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    const int length = static_cast<int>(result.ptr - buffer);
    // The sign is not part of the minimum width, so -5 with "D3" prints -005.
    if (negative) {
        out += '-';
    }
    if (minDigits > length) {
        out.append(static_cast<std::size_t>(minDigits - length), '0');
    }
    out.append(buffer, result.ptr);
}

void AppendHex(std::string& out, std::uint64_t bits, bool upper, int minDigits) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), bits, 16);
    const int length = static_cast<int>(result.ptr - buffer);
    if (minDigits > length) {
        out.append(static_cast<std::size_t>(minDigits - length), '0');
    }
    for (const char* p = buffer; p < result.ptr; ++p) {
        // std::to_chars writes lowercase hexadecimal letters, so they are raised here for "X".
        out += (upper && *p >= 'a' && *p <= 'f') ? static_cast<char>(*p - 'a' + 'A') : *p;
    }
}

void FormatInteger(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits, int bytes,
                   bool isSigned, std::string_view spec) {
    // Takes the value in two forms: `magnitude` and `negative` serve the decimal output, while
    // `bits` serves the hexadecimal one.
    int digits;
    const char fmt = ParseStandardSpecifier(spec, digits);
    switch (fmt) {
    case 'G':
    case 'g':
        // A count makes "G" round to significant digits, which needs the Number form: 12345 with
        // "G2" prints 1.2E+04. Without a count the integer is printed whole.
        if (digits > 0) {
            break;
        }
        [[fallthrough]];
    case 'D':
    case 'd':
    case 'R':
    case 'r':
        AppendDecimal(out, magnitude, negative, fmt == 'R' || fmt == 'r' ? -1 : digits);
        return;
    case 'X':
    case 'x': {
        // Negative values print their two's complement at the width of their own type.
        const std::uint64_t mask = bytes >= 8 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (bytes * 8)) - 1);
        // The mask removes the sign bits added by widening to 64 bits, so a one-byte -1 prints FF.
        // Eight bytes get their mask without a shift, as shifting a 64-bit value by 64 is
        // undefined.
        AppendHex(out, bits & mask, fmt == 'X', digits);
        return;
    }
    default:
        break;
    }
    // Significant digits "G" keeps by default for this width (10 for 32 bits, 19/20 for 64).
    const int precision = bytes <= 4 ? 10 : (isSigned ? 19 : 20);
    Number number = IntegerToNumber(magnitude, negative, precision);
    if (fmt != '\0') {
        NumberToString(out, number, fmt, digits, spec, "an integer");
    } else {
        NumberToCustomFormat(out, number, spec);
    }
}

void FormatFloating(std::string& out, double value, bool isFloat, std::string_view spec) {
    // NaN and the infinities have no digits to format, so they return before the specifier is even
    // parsed and give the same text for each one.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    const char* kindName = isFloat ? "a float" : "a double";
    const int basePrecision = isFloat ? kFloatPrecision : kDoublePrecision;
    const int roundTripPrecision = isFloat ? kFloatRoundTripPrecision : kDoubleRoundTripPrecision;

    int digits;
    const char fmt = ParseStandardSpecifier(spec, digits);
    // Fixed, percent and custom formats keep this precision however many places they ask for;
    // places beyond it are filled with zeros.
    int precision = basePrecision;
    switch (fmt) {
    case 'R':
    case 'r': {
        // Tries the short form first and goes to the longer one only if reading it back gives
        // another value. 0.1 stays 0.1, while the double sum of 0.1 and 0.2 needs 17 digits and
        // prints 0.30000000000000004.
        Number number = DoubleToNumber(value, basePrecision);
        const double back = NumberToDouble(number);
        // A float is compared after narrowing, because the double nearest to the short decimal is
        // usually not exactly the widened float.
        const bool roundTrips = isFloat ? static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (!roundTrips) {
            number = DoubleToNumber(value, roundTripPrecision);
        }
        NumberToString(out, number, 'G', number.precision, spec, kindName);
        return;
    }
    case 'E':
    case 'e':
        // The count for "E" leaves out the digit before the point, so its limit is one lower than
        // that of "G": a double switches to 17 digits at "E15" but at "G16".
        if (digits > basePrecision - 1) {
            precision = roundTripPrecision;
        }
        break;
    case 'G':
    case 'g':
        if (digits > basePrecision) {
            precision = roundTripPrecision;
        }
        break;
    case 'D':
    case 'd':
    case 'X':
    case 'x':
        ThrowBadSpecifier(spec, kindName);
    default:
        break;
    }
    // Rounding happens twice, here and then in the specifier, and this can change the result. The
    // double 2.675 lies slightly below that value, but 15 digits give exactly 2.675, so "F2"
    // prints 2.68.
    Number number = DoubleToNumber(value, precision);
    if (fmt != '\0') {
        NumberToString(out, number, fmt, digits, spec, kindName);
    } else {
        NumberToCustomFormat(out, number, spec);
    }
}

// ---------------------------------------------------------------------------------------
// Composite format parsing
// ---------------------------------------------------------------------------------------

[[noreturn]] void ThrowMalformed(std::string_view fmt, std::size_t pos, const char* what) {
    throw FormatException("Format: " + std::string(what) + " at position " + std::to_string(pos) + " in \"" +
                          std::string(fmt) + "\"");
}

} // namespace

void FormatValueTo(std::string& out, const FormatArg& value, std::string_view spec) {
    // Booleans, characters and text ignore the specifier; only numbers pass it on.
    switch (value.GetKind()) {
    case FormatArg::Kind::Bool:
        out += value.BoolValue() ? "True" : "False";
        return;
    case FormatArg::Kind::Char:
        out += value.CharValue();
        return;
    case FormatArg::Kind::Signed: {
        const std::int64_t v = value.SignedValue();
        const std::uint64_t bits = static_cast<std::uint64_t>(v);
        // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose
        // positive value does not fit in the signed type.
        const std::uint64_t magnitude = v < 0 ? ~bits + 1 : bits;
        FormatInteger(out, magnitude, v < 0, bits, value.Bytes(), true, spec);
        return;
    }
    case FormatArg::Kind::Unsigned:
        FormatInteger(out, value.UnsignedValue(), false, value.UnsignedValue(), value.Bytes(), false, spec);
        return;
    case FormatArg::Kind::Float:
        FormatFloating(out, static_cast<double>(value.FloatValue()), true, spec);
        return;
    case FormatArg::Kind::Double:
        FormatFloating(out, value.DoubleValue(), false, spec);
        return;
    case FormatArg::Kind::Text:
        out += value.Text();
        return;
    }
}

void FormatArgsTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args) {
    // Alternates between copying literal text and handling one item of the form
    // {index,width:specifier}, where width and specifier are optional. Output is appended as it
    // goes, so when a malformed item throws, the text before it is already in `out`.
    const std::size_t len = fmt.size();
    std::size_t pos = 0;
    std::string spec;
    for (;;) {
        // Literal text up to the next format item.
        while (pos < len) {
            const char ch = fmt[pos];
            if (ch == '}') {
                if (pos + 1 < len && fmt[pos + 1] == '}') {
                    out += '}';
                    pos += 2;
                    continue;
                }
                ThrowMalformed(fmt, pos, "unmatched '}'");
            }
            if (ch == '{') {
                if (pos + 1 < len && fmt[pos + 1] == '{') {
                    out += '{';
                    pos += 2;
                    continue;
                }
                break;
            }
            out += ch;
            ++pos;
        }
        // The loop above ends either at the end of the format or on a single '{' that opens an
        // item.
        if (pos == len) {
            return;
        }

        const std::size_t itemStart = pos;
        ++pos; // '{'
        if (pos == len) {
            ThrowMalformed(fmt, itemStart, "'{' without a closing '}'");
        }
        if (fmt[pos] < '0' || fmt[pos] > '9') {
            ThrowMalformed(fmt, itemStart, "format item without an argument index");
        }
        std::size_t index = 0;
        while (pos < len && fmt[pos] >= '0' && fmt[pos] <= '9') {
            index = index * 10 + static_cast<std::size_t>(fmt[pos] - '0');
            // Checking after each digit keeps a long run of digits from overflowing the index; the
            // width below is limited in the same way.
            if (index >= kLimit) {
                ThrowMalformed(fmt, itemStart, "argument index too large");
            }
            ++pos;
        }
        if (index >= args.size()) {
            throw FormatException("Format: argument index " + std::to_string(index) + " at position " +
                                  std::to_string(itemStart) + " is out of range (" + std::to_string(args.size()) +
                                  " argument" + (args.size() == 1 ? "" : "s") + ") in \"" + std::string(fmt) + "\"");
        }
        // Blanks are accepted after the index, after the comma and after the width, but once the
        // colon is passed they belong to the specifier.
        while (pos < len && fmt[pos] == ' ') {
            ++pos;
        }

        bool leftAlign = false;
        std::size_t width = 0;
        if (pos < len && fmt[pos] == ',') {
            ++pos;
            while (pos < len && fmt[pos] == ' ') {
                ++pos;
            }
            if (pos < len && fmt[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos == len || fmt[pos] < '0' || fmt[pos] > '9') {
                ThrowMalformed(fmt, itemStart, "alignment without a number");
            }
            while (pos < len && fmt[pos] >= '0' && fmt[pos] <= '9') {
                width = width * 10 + static_cast<std::size_t>(fmt[pos] - '0');
                if (width >= kLimit) {
                    ThrowMalformed(fmt, itemStart, "alignment too large");
                }
                ++pos;
            }
        }
        while (pos < len && fmt[pos] == ' ') {
            ++pos;
        }

        // The string is reused from item to item, so the previous specifier must be cleared. An
        // item without a colon then formats with an empty one.
        spec.clear();
        if (pos < len && fmt[pos] == ':') {
            ++pos;
            for (;;) {
                if (pos == len) {
                    ThrowMalformed(fmt, itemStart, "'{' without a closing '}'");
                }
                const char ch = fmt[pos];
                if (ch == '{') {
                    if (pos + 1 < len && fmt[pos + 1] == '{') {
                        spec += '{';
                        pos += 2;
                        continue;
                    }
                    ThrowMalformed(fmt, pos, "unescaped '{' inside a format specifier");
                }
                if (ch == '}') {
                    // A doubled brace is taken as text before a single one can close the item,
                    // reading from the left. In "{0:{{0}}}" the first two closing braces become
                    // one '}' of the pattern and the third ends the item, so 5 prints as {5}.
                    if (pos + 1 < len && fmt[pos + 1] == '}') {
                        spec += '}';
                        pos += 2;
                        continue;
                    }
                    break;
                }
                spec += ch;
                ++pos;
            }
        }
        if (pos == len) {
            ThrowMalformed(fmt, itemStart, "'{' without a closing '}'");
        }
        if (fmt[pos] != '}') {
            ThrowMalformed(fmt, itemStart, "unexpected character in format item");
        }
        ++pos;

        // The value goes straight into `out` and is measured afterwards, so padding needs no
        // temporary string. A width of 5 puts three blanks before 42, and -5 puts them after it. A
        // value longer than the width is never cut.
        const std::size_t valueStart = out.size();
        FormatValueTo(out, args[index], spec);
        const std::size_t written = out.size() - valueStart;
        if (width > written) {
            if (leftAlign) {
                out.append(width - written, ' ');
            } else {
                out.insert(valueStart, width - written, ' ');
            }
        }
    }
}

std::string ToString(float value) {
    std::string out;
    // The empty specifier means "G" at the float's own precision, the same text that "{0}" gives
    // for a float argument.
    FormatFloating(out, static_cast<double>(value), true, {});
    return out;
}

std::string ToString(double value) {
    std::string out;
    FormatFloating(out, value, false, {});
    return out;
}

} // namespace Engine
