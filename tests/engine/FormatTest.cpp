// Composite formatting and invariant number texts, checked against what the classic .NET
// runtime prints for the same format strings.
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Engine::Format;
using Engine::FormatException;
using Engine::ToString;

// Stands in for a user type that offers nothing to Format but a const ToString() member. Score{3}
// must print as "Score(3)", which shows that the formatter calls that member for a type it has no
// rule for itself.
struct Score {
    int value;
    std::string ToString() const { return "Score(" + std::to_string(value) + ")"; }
};

// One row of a table. The actual text is an owned std::string because Format returns a temporary
// that would be gone by the time the loop reads it; the name and the expected text point at
// literals, which live for the whole run.
struct Case {
    const char* name;
    std::string actual;
    const char* expected;
};

// The rows are built before this function starts, so each Format call in a table has already run
// when the first comparison is made. An exception from one row therefore ends the test before any
// row is compared, while a wrong text is reported under the row's name and the rest still run.
void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

// Alignment is a minimum width applied after the specifier: 2.25 with "0.0" becomes "2.3", then
// three spaces fill it to 6. In "{{{0}}}" the first two braces collapse to a literal one, the
// third opens the item, and the closing side mirrors that, which gives "{7}".
TEST(Format, CompositeItemsPlaceArgumentsByIndexAlignmentAndEscapes) {
    ExpectCases({
        {"plain", Format("{0}", 5), "5"},
        {"scene name", Format("{0}_{1:00}", "Gameplay", 1), "Gameplay_01"},
        {"any order and repetition", Format("{1}{0}{1}", "a", "b"), "bab"},
        {"unused argument", Format("{1}", 1, 2), "2"},
        {"right aligned", Format("[{0,5}]", 42), "[   42]"},
        {"left aligned", Format("[{0,-5}]", 42), "[42   ]"},
        {"alignment with spec", Format("[{0,6:0.0}]", 2.25), "[   2.3]"},
        {"alignment never truncates", Format("[{0,2}]", "abcd"), "[abcd]"},
        {"spaces around alignment", Format("[{0 , -3 }]", 1), "[1  ]"},
        {"escaped braces", Format("{{{0}}}", 7), "{7}"},
        {"only escapes", Format("{{}}"), "{}"},
        {"no items", Format("plain text"), "plain text"},
        {"markup text", Format("<b><color=#A21818>AOP Error!</color></b> {0}", "boom"),
         "<b><color=#A21818>AOP Error!</color></b> boom"},
    });
}

// Text and bool arguments have no numeric form, so a specifier such as D2 on false is dropped and
// does not throw. Compare InvalidSpecifiersForTheArgumentThrow, where a number with an unsuitable
// specifier does.
TEST(Format, NonNumericArgumentsIgnoreSpecifiers) {
    const std::string text = "str";
    const std::string_view view = "view";
    // A typed variable is needed here: a bare nullptr has its own type and would not exercise the
    // const char* path. The brackets in the format make the empty result visible.
    const char* nullText = nullptr;
    ExpectCases({
        {"bool true", Format("{0}", true), "True"},
        {"bool false", Format("{0:D2}", false), "False"},
        {"char", Format("{0}", 'x'), "x"},
        {"std::string", Format("{0:00}", text), "str"},
        {"string_view", Format("{0}", view), "view"},
        {"null C string", Format("[{0}]", nullText), "[]"},
        {"ToString member", Format("{0}!", Score{3}), "Score(3)!"},
    });
}

// Hex output depends on the argument's own width, so the int16 value -2 gives FFFE and not
// FFFFFFFE. The 8-bit integer types count as numbers, whereas char prints as a character. G2 of
// 12345 turns scientific because its exponent 4 is not below the precision 2; E writes at least
// three exponent digits, G at least two.
TEST(Format, IntegersUseStandardSpecifiers) {
    ExpectCases({
        {"negative plain", Format("{0}", -42), "-42"},
        {"D2 pads", Format("{0:D2}", 5), "05"},
        {"D2 negative pads after sign", Format("{0:D2}", -5), "-05"},
        {"D2 wider value", Format("{0:D2}", 123), "123"},
        {"d lower case", Format("{0:d3}", 7), "007"},
        {"X2", Format("{0:X2}", 255), "FF"},
        {"X2 pads", Format("{0:X2}", 10), "0A"},
        {"x lower case", Format("{0:x}", 255), "ff"},
        {"X4", Format("{0:X4}", 0xAB), "00AB"},
        {"X of negative int is 32-bit", Format("{0:X}", -1), "FFFFFFFF"},
        {"X of negative short is 16-bit", Format("{0:X}", static_cast<std::int16_t>(-2)), "FFFE"},
        {"X of negative sbyte is 8-bit", Format("{0:X}", static_cast<std::int8_t>(-1)), "FF"},
        {"X of negative long is 64-bit", Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {"byte is a number", Format("{0}", static_cast<std::uint8_t>(200)), "200"},
        {"int64 min", Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"N0 groups", Format("{0:N0}", 1234567), "1,234,567"},
        {"N0 negative", Format("{0:N0}", -1234), "-1,234"},
        {"N default two decimals", Format("{0:N}", 1234), "1,234.00"},
        {"F2 of int", Format("{0:F2}", 5), "5.00"},
        {"E of int", Format("{0:E2}", 12345), "1.23E+004"},
        {"G2 of int goes scientific", Format("{0:G2}", 12345), "1.2E+04"},
        {"G of int plain", Format("{0:G}", 12345), "12345"},
        {"P of int", Format("{0:P0}", 1), "100 %"},
        {"R of int is decimal", Format("{0:R}", 12), "12"},
    });
}

// Fixed formats round the decimal text of the value, not its binary form. 2.675 is stored slightly
// below 2.675, but at 15 digits it reads 2.67500000000000, and rounding half away from zero then
// gives 2.68. A float goes through 7 digits in the same way, so 0.1f prints no stray digits in
// F10. Grouping has to follow rounding: 999.5 first becomes 1000, then 1,000. R keeps the short
// text only if it reads back to the same value.
TEST(Format, FloatingPointUsesStandardSpecifiers) {
    ExpectCases({
        {"F2 rounds half away", Format("{0:F2}", 0.125), "0.13"},
        {"F2 rounds the 15-digit decimal", Format("{0:F2}", 2.675), "2.68"},
        {"F0 of half", Format("{0:F0}", 0.5), "1"},
        {"F0 of negative half", Format("{0:F0}", -0.5), "-1"},
        {"F1 negative rounding to zero drops sign", Format("{0:F1}", -0.04), "0.0"},
        {"F default two decimals", Format("{0:F}", 3.0), "3.00"},
        {"F of float uses 7 digits", Format("{0:F10}", 0.1f), "0.1000000000"},
        {"N2", Format("{0:N2}", 1234.5), "1,234.50"},
        {"N0 carries into new group", Format("{0:N0}", 999.5), "1,000"},
        {"N of small negative", Format("{0:N1}", -0.25), "-0.3"},
        {"E default", Format("{0:E}", 12345.6789), "1.234568E+004"},
        {"e lower with negative exponent", Format("{0:e2}", 0.000123), "1.23e-004"},
        {"E0 has no point", Format("{0:E0}", 5.0), "5E+000"},
        {"E of zero", Format("{0:E1}", 0.0), "0.0E+000"},
        {"G17 round-trips", Format("{0:G17}", 0.1), "0.10000000000000001"},
        {"G17 third", Format("{0:G17}", 1.0 / 3.0), "0.33333333333333331"},
        {"G3 switches to exponent", Format("{0:G3}", 12345.0), "1.23E+04"},
        {"g lower exponent", Format("{0:g2}", 0.00001), "1e-05"},
        {"R uses 15 digits when enough", Format("{0:R}", 0.1), "0.1"},
        {"R falls back to 17 digits", Format("{0:R}", 0.1 + 0.2), "0.30000000000000004"},
        {"R of large", Format("{0:R}", 1e20), "1E+20"},
        {"R of float", Format("{0:R}", 0.1f), "0.1"},
        {"R of float needing 9 digits", Format("{0:R}", 1.0000001f), "1.00000012"},
        {"P default", Format("{0:P}", 0.5), "50.00 %"},
        {"P0 rounds half away", Format("{0:P0}", 0.125), "13 %"},
        {"P negative", Format("{0:P1}", -0.5), "-50.0 %"},
        {"NaN", Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {"infinity with spec", Format("{0:0.00}", std::numeric_limits<double>::infinity()), "Infinity"},
        {"negative infinity", Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
    });
}

// The switch to scientific form depends on the decimal exponent: 1234567.8f has exponent 6 and
// stays fixed as 1234568, while 12345678 has exponent 7 and does not. On the small side 0.0001 is
// the last power of ten kept fixed. Negative zero must lose its sign.
TEST(Format, DefaultFloatTextHasSevenSignificantDigits) {
    ExpectCases({
        {"tenth", ToString(0.1f), "0.1"},
        {"third", ToString(1.0f / 3.0f), "0.3333333"},
        {"large goes scientific", ToString(1e10f), "1E+10"},
        {"seven digits fixed", ToString(123456.7f), "123456.7"},
        {"rounded to seven", ToString(1234567.8f), "1234568"},
        {"eight digits scientific", ToString(12345678.0f), "1.234568E+07"},
        {"small fixed", ToString(0.0001f), "0.0001"},
        {"smaller scientific", ToString(0.00001f), "1E-05"},
        {"negative", ToString(-2.5f), "-2.5"},
        {"negative zero", ToString(-0.0f), "0"},
        {"integral", ToString(3.0f), "3"},
        {"through Format", Format("({0}, {1})", 0.5f, -1.25f), "(0.5, -1.25)"},
    });
}

// The same rule as for float with 15 digits: 123456789012345 has exponent 14 and stays fixed, 1e15
// has exponent 15 and turns scientific. The rounding also hides the error in 0.1 + 0.2, which only
// R or G17 brings out.
TEST(Format, DefaultDoubleTextHasFifteenSignificantDigits) {
    ExpectCases({
        {"tenth", ToString(0.1), "0.1"},
        {"sum hides binary error", ToString(0.1 + 0.2), "0.3"},
        {"third", ToString(1.0 / 3.0), "0.333333333333333"},
        {"fifteen digits fixed", ToString(123456789012345.0), "123456789012345"},
        {"sixteen digits scientific", ToString(1e15), "1E+15"},
        {"zero", ToString(0.0), "0"},
        {"spec helper", ToString(3.14159, "0.00"), "3.14"},
        {"spec helper on int", ToString(7, "D3"), "007"},
    });
}

// The section is settled after rounding: 0.01 under "0.0" becomes zero, so the third section
// prints "nil". A negative section replaces the automatic minus sign, hence "(5)". Each trailing
// comma divides by 1000, so 1234567890 with two becomes 1234.56789 and rounds to 1235, while a
// percent sign multiplies by 100 before rounding. "E+0" writes the sign of a positive exponent
// too; "E00" pads the exponent to two digits.
TEST(Format, CustomPatternsRoundHalfAwayFromZero) {
    ExpectCases({
        {"00 pads", Format("{0:00}", 7), "07"},
        {"00 wider value", Format("{0:00}", 123), "123"},
        {"00 negative", Format("{0:00}", -7), "-07"},
        {"0.00 half up", Format("{0:0.00}", 0.125), "0.13"},
        {"0.00 half away for negative", Format("{0:0.00}", -0.125), "-0.13"},
        {"0.00 of 15-digit decimal", Format("{0:0.00}", 1.005), "1.01"},
        {"0.0 negative to zero drops sign", Format("{0:0.0}", -0.04), "0.0"},
        {"0.0 of float", Format("{0:0.0}", 2.25f), "2.3"},
        {"#0.## trims zeros", Format("{0:#0.##}", 2.0), "2"},
        {"#0.## keeps two", Format("{0:#0.##}", 3.14159), "3.14"},
        {"#0.## small", Format("{0:#0.##}", 0.5), "0.5"},
        {"#0.## zero", Format("{0:#0.##}", 0.0), "0"},
        {"#0.## rounds to integer", Format("{0:#0.##}", 9.999), "10"},
        {"0. rounds to integer", Format("{0:0.}", 5.5), "6"},
        {"0. rounds down", Format("{0:0.}", 4.4), "4"},
        {"#,##0 groups", Format("{0:#,##0}", 1234567), "1,234,567"},
        {"#,##0 short", Format("{0:#,##0}", 12), "12"},
        {"#,##0 zero", Format("{0:#,##0}", 0), "0"},
        {"#,##0 negative", Format("{0:#,##0}", -1234), "-1,234"},
        {"#,##0.00 double", Format("{0:#,##0.00}", 1234567.891), "1,234,567.89"},
        {"0% scales", Format("{0:0%}", 0.25), "25%"},
        {"0.0% rounds", Format("{0:0.0%}", 0.12345), "12.3%"},
        {"trailing commas divide", Format("{0:0,,}", 1234567890), "1235"},
        {"# of zero is empty", Format("[{0:#}]", 0), "[]"},
        {"quoted literal", Format("{0:0 'pts'}", 5), "5 pts"},
        {"escaped literal", Format("{0:0\\#}", 5), "5#"},
        {"sections positive", Format("{0:0;(0);zero}", 5), "5"},
        {"sections negative", Format("{0:0;(0);zero}", -5), "(5)"},
        {"sections zero", Format("{0:0;(0);zero}", 0), "zero"},
        {"rounds into zero section", Format("{0:0.0;-0.0;nil}", 0.01), "nil"},
        {"scientific custom", Format("{0:0.###E+0}", 12345), "1.235E+4"},
        {"scientific negative exponent", Format("{0:0.0E00}", 0.00042), "4.2E-04"},
        {"hue text", Format("H: {0:#0.##} S: {1:#0.##} L: {2:#0.##}", 160.0f, 120.5f, 0.333f),
         "H: 160 S: 120.5 L: 0.33"},
    });
}

TEST(Format, MalformedFormatsThrow) {
    // Each entry is run with exactly one argument, so "{1}" is well formed and fails only on its
    // index, while the others up to it fail while being parsed. A new entry must be wrong for a
    // single argument too.
    const char* const malformed[] = {
        "{0",        // unclosed item
        "{",         // lone open brace
        "}",         // lone close brace
        "a } b",     // stray close brace in text
        "{a}",       // no index
        "{ 0}",      // space before index
        "{-1}",      // negative index
        "{0,}",      // alignment without number
        "{0,-}",     // alignment without number
        "{0:D2",     // unclosed spec
        "{0x}",      // junk after index
        "{0:{}",     // unescaped brace inside spec
        "{1}",       // index past the single argument
        "{1000000}", // index beyond any argument list
    };
    for (const char* format : malformed) {
        // The format is the failure message, since the macro's own text would show only the
        // variable's name and not which entry was accepted.
        EXPECT_THROW(Format(format, 1), FormatException) << format;
    }
}

// D and X belong to integers, so a double or a float with them is an error and is not converted.
// Letters with no meaning throw both through a format item and through the two-argument ToString.
TEST(Format, InvalidSpecifiersForTheArgumentThrow) {
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatException);
    EXPECT_THROW(Format("{0:X}", 1.5f), FormatException);
    EXPECT_THROW(Format("{0:Z2}", 1), FormatException);
    EXPECT_THROW(ToString(2.0, "Q"), FormatException);
}

TEST(Format, OutOfRangeMessageNamesIndexAndCount) {
    // A plain try block is used because the text of the exception has to be inspected afterwards.
    // FAIL returns from the test, so a call that does not throw cannot pass by skipping the checks
    // in the handler.
    try {
        Format("value {2}", 1, 2);
        FAIL() << "expected FormatException";
    } catch (const FormatException& exception) {
        const std::string message = exception.what();
        // Only the two facts are searched for, the index asked for and the number of arguments
        // given, so the wording around them may change without breaking the test.
        EXPECT_NE(message.find("index 2"), std::string::npos) << message;
        EXPECT_NE(message.find("2 arguments"), std::string::npos) << message;
    }
}

// FormatTo writes behind what the buffer already holds, so "gems: " must survive. Clearing the
// buffer first would leave just "12,500".
TEST(Format, FormatToAppendsToExistingText) {
    std::string buffer = "gems: ";
    Engine::FormatTo(buffer, "{0:N0}", 12500);
    EXPECT_EQ(buffer, "gems: 12,500");
}

} // namespace
