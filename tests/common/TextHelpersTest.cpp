// Text helpers: short number forms inside a text, character removal, snake case, the
// tolerant number parses, money with dotted thousands, versions, the localisation door and
// clearing a reused builder.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/extensions/StringExt.h"
#include "common/extensions/StringExtension.h"
#include "common/extensions/StringExtensions.h"
#include "common/helpers/CommonUtilityText.h"
#include "common/helpers/HelpFormat.h"

namespace {

// Runs the text helpers mostly over tables of inputs and expected results, naming the input when a
// row fails. The number parsers answer bad text with the caller's fallback, so their tables pass a
// fallback that no valid row expects, 7 or -1; version parsing throws instead. The localisation
// lookup is shared static state, which is why its test installs one and takes it out again at the
// end.
TEST(StringExtension, ShortNumberFormCutsRunsOfFourOrMoreDigits) {
    struct Case {
        const char* input;
        const char* output;
    };
    // Digits are cut, not rounded, so 1999 becomes 1.9k. At most three digits remain, as in 12.3M
    // and 123k, and a zero after the point is dropped: 1099 gives 1k.
    const Case cases[] = {
        {"999", "999"},
        {"1234", "1.2k"},
        {"12034", "12k"},
        {"15000", "15k"},
        {"123456", "123k"},
        {"1234567", "1.2M"},
        {"12345678", "12.3M"},
        {"123456789", "123M"},
        {"1099", "1k"},
        {"Score 15000 pts", "Score 15k pts"},
        {"1999 and 2500000", "1.9k and 2.5M"},
        {"x1234", "x1.2k"},
        {"", ""},
        {"no digits", "no digits"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtension::GetShortNumberForm(c.input), c.output) << c.input;
}

TEST(StringExtension, RemovesCharactersAndControls) {
    EXPECT_EQ(StringExtension::RemoveChars("a-b-c", '-'), "abc");
    EXPECT_EQ(StringExtension::RemoveCharsNewline("a\nb\n"), "ab");
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace(" a b "), "ab");
    // Tab, carriage return and the 0x01 byte go, but the newline stays.
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\r\nc\x01"), "ab\nc");
    EXPECT_EQ(StringExtension::RemoveCharsControl("caf\xC3\xA9"), "caf\xC3\xA9") << "UTF-8 text survives";
}

TEST(StringExtension, PascalToSnakeCase) {
    EXPECT_EQ(StringExtension::PascalToSnakeCase("MatchStart"), "match_start");
    // Each capital after the first starts a new word, even within a run of capitals; digits do
    // not, so "Up2" stays together.
    EXPECT_EQ(StringExtension::PascalToSnakeCase("ABC"), "a_b_c");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("already_snake"), "already_snake");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("levelUp2Go"), "level_up2_go");
}

TEST(StringExtension, ParseUShortByTable) {
    struct Case {
        const char* text;
        int value;
    };
    // A sign is accepted as long as the value lies within 0 to 65535: "-0" is 0, while "-1" and
    // "65536" give the fallback.
    const Case cases[] = {
        {"42", 42}, {" 65535 ", 65535}, {"65536", 7}, {"-1", 7}, {"-0", 0}, {"+3", 3}, {"", 7}, {"1x", 7}, {"0x10", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtension::ParseUShort(c.text, 7), c.value) << c.text;
}

TEST(StringExt, ParseFloatReadsCommaAsPointAndTheAnyStyle) {
    struct Case {
        const char* text;
        float value;
    };
    // Commas count as points, so "1,234,5" has two points and fails rather than being read as
    // grouped thousands. A trailing minus or enclosing parentheses negate the number. "1e39" is
    // well formed but exceeds the range of float. The row with hex escapes splits its literal
    // because an escape would otherwise swallow the digits 12.
    const Case cases[] = {
        {"1,5", 1.5f},      {"1.5", 1.5f},   {"  -2.25 ", -2.25f}, {"3-", -3.0f},    {"(4)", -4.0f},
        {"1e3", 1000.0f},   {"2.5E-1", 0.25f}, {".5", 0.5f},       {"5.", 5.0f},     {"+7", 7.0f},
        {"\xC2\xA4" "12", 12.0f},
        {"abc", -1.0f},     {"", -1.0f},     {"1.2.3", -1.0f},     {"1,234,5", -1.0f}, {"--1", -1.0f},
        {"(4", -1.0f},      {"1e", -1.0f},   {"1e39", -1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(StringExt::ParseFloat(c.text, -1.0f), c.value) << c.text;
    EXPECT_TRUE(std::isnan(StringExt::ParseFloat("NaN")));
    EXPECT_TRUE(std::isinf(StringExt::ParseFloat("-Infinity")));
    EXPECT_FLOAT_EQ(Help::ParseFloat("0,25"), 0.25f);
}

TEST(StringExt, ParseIntAndReplaceLastOccurrence) {
    EXPECT_EQ(StringExt::ParseInt(" -12 "), -12);
    EXPECT_EQ(StringExt::ParseInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int before the minus is
    // applied.
    EXPECT_EQ(StringExt::ParseInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(StringExt::ParseInt("2147483648", 5), 5);
    EXPECT_EQ(StringExt::ParseInt("1.5", 5), 5);
    EXPECT_EQ(Help::ParseInt("x", 9), 9);

    EXPECT_EQ(StringExt::ReplaceLastOccurrence("a.b.c", ".", "_"), "a.b_c");
    EXPECT_EQ(StringExt::ReplaceLastOccurrence("abc", "x", "_"), "abc");
    // An empty search text changes nothing, although std::string::rfind would report a match at
    // the end.
    EXPECT_EQ(StringExt::ReplaceLastOccurrence("abc", "", "_"), "abc");
}

TEST(Help, FormatMoneyGroupsByDotsAndShortensMillions) {
    struct Case {
        int money;
        const char* text;
    };
    // From 10000000 upwards the amount is divided by a million and cut, so 12345678 gives 12KK;
    // the quotient is grouped as well, as in 1.000KK. Large negative amounts are written in full.
    const Case cases[] = {
        {0, "0"},           {999, "999"},         {1234, "1.234"},         {1234567, "1.234.567"},
        {9999999, "9.999.999"}, {10000000, "10KK"}, {12345678, "12KK"},    {1000000000, "1.000KK"},
        {-1234, "-1.234"},  {-2147483647 - 1, "-2.147.483.648"},
    };
    for (const Case& c : cases) EXPECT_EQ(Help::FormatMoney(c.money), c.text) << c.money;
}

TEST(Help, ToVersionParsesTwoToFourNumbers) {
    EXPECT_EQ(Help::ToVersion("1.2"), (Help::Version{1, 2, -1, -1}));
    EXPECT_EQ(Help::ToVersion("1.2.3.4"), (Help::Version{1, 2, 3, 4}));
    // Absent parts are stored as -1, so "1.2" sorts before "1.2.0".
    EXPECT_LT(Help::ToVersion("1.2"), Help::ToVersion("1.2.0"));
    // Parts compare as numbers: 9 is less than 10, whereas comparing the text would reverse the
    // order.
    EXPECT_LT(Help::ToVersion("1.9.9"), Help::ToVersion("1.10"));
    EXPECT_EQ(Help::ToVersion("0.1.0").ToString(), "0.1.0");
    for (const char* bad : {"1", "1.2.3.4.5", "1..2", "a.b", "-1.2", ""})
        EXPECT_THROW(Help::ToVersion(bad), std::invalid_argument) << bad;
    // The form is valid but the number does not fit, which has its own exception type.
    EXPECT_THROW(Help::ToVersion("1.99999999999"), std::out_of_range);
}

TEST(Help, TouchAreaMinSizeIsNinetySquare) {
    EXPECT_EQ(Help::TouchAreaMinSize.x, 90.0f);
    EXPECT_EQ(Help::TouchAreaMinSize.y, 90.0f);
}

TEST(StringExtensions, LocalizeAsksTheInstalledLookup) {
    EXPECT_EQ(StringExtensions::Localize("Menu.Play"), "") << "no lookup installed";
    StringExtensions::SetLocalizer([](const std::string& key) { return key == "Menu.Play" ? "Jouer" : key; });
    EXPECT_EQ(StringExtensions::Localize("Menu.Play"), "Jouer");
    EXPECT_EQ(StringExtensions::Localize("Missing"), "Missing") << "the lookup decides for unknown keys";
    // An empty function uninstalls the lookup, and Localize returns an empty string again.
    StringExtensions::SetLocalizer({});
    EXPECT_EQ(StringExtensions::Localize("Menu.Play"), "");
}

TEST(CommonUtility, ClearEmptiesABuilderAndKeepsItsBuffer) {
    std::string builder(100, 'x');
    const std::size_t capacity = builder.capacity();
    CommonUtility::Clear(builder);
    EXPECT_TRUE(builder.empty());
    // Equal capacity shows that the buffer is kept for reuse and not replaced by a new string.
    EXPECT_EQ(builder.capacity(), capacity);
    CommonUtility::Clear(builder);
    EXPECT_TRUE(builder.empty());
}

} // namespace
