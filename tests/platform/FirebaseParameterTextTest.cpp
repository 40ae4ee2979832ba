// The Firebase parameter text: the plain form the plugin set reads (bare values, quoted keys,
// "True"/"False"), numbers with a dot whatever the locale, quoted JSON strings for any value or
// key that could otherwise end its entry or add one, and a reader that takes both forms back.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/firebase/FirebaseParameterText.h"

namespace {

using QKFirebase::Parameters;
using QKFirebase::ParameterTexts;
using QKFirebase::ReadParameterText;
using QKFirebase::WriteParameterText;

// Runs tables of cases through the parameter writer and reader. A write case is checked against
// its exact text and then read back, so the two halves are held to each other as well as to the
// table. Read cases add forms the writer does not produce and broken texts that must be refused
// whole. A separate test switches the process's number formatting to a decimal comma while it
// writes.
struct WriteCase {
    const char* name;
    Parameters parameters;
    std::string text;
};

const std::vector<WriteCase>& WriteCases() {
    // Keys are quoted in each row, values only when they need it, and that decides the escaping:
    // the bare value a\b keeps its single backslash, while a\,b is quoted for its comma and gets
    // two. In ForgedEntry the value carries quotes and a comma that would otherwise start a second
    // entry named admin; escaped, the text still reads back as one entry.
    static const std::vector<WriteCase> cases = {
        {"Empty", {}, "{}"},
        {"VideoShow", {{"placement", std::string("for_help")}, {"match_number", 3}}, R"({"placement": for_help,"match_number": 3})"},
        {"Bools", {{"on", true}, {"off", false}}, R"({"on": True,"off": False})"},
        {"Ints", {{"a", -42}, {"b", 0}, {"c", 2147483647}}, R"({"a": -42,"b": 0,"c": 2147483647})"},
        {"Floats", {{"a", 1.5f}, {"b", 0.1f}, {"c", -2.25f}, {"d", 1e10f}, {"e", 3.0f}}, R"({"a": 1.5,"b": 0.1,"c": -2.25,"d": 1e+10,"e": 3})"},
        {"PlainStringsStayBare", {{"s", std::string("two words")}, {"t", std::string("a\\b")}, {"u", std::string()}, {"v", std::string("True")}},
         R"({"s": two words,"t": a\b,"u": ,"v": True})"},
        {"Comma", {{"s", std::string("a,b")}}, R"({"s": "a,b"})"},
        {"Colon", {{"s", std::string("a:b")}}, R"({"s": "a:b"})"},
        {"Quote", {{"s", std::string("say \"hi\"")}}, R"({"s": "say \"hi\""})"},
        {"OpeningBrace", {{"s", std::string("{x")}}, R"({"s": "{x"})"},
        {"ClosingBrace", {{"s", std::string("x}")}}, R"({"s": "x}"})"},
        {"Newline", {{"s", std::string("a\nb")}}, R"({"s": "a\nb"})"},
        {"Tab", {{"s", std::string("a\tb")}}, R"({"s": "a\tb"})"},
        {"OtherControl", {{"s", std::string("a\x01") + "b"}}, R"({"s": "a\u0001b"})"},
        {"Delete", {{"s", std::string("a\x7f")}}, R"({"s": "a\u007f"})"},
        {"QuotedValueEscapesBackslash", {{"s", std::string("a\\,b")}}, R"({"s": "a\\,b"})"},
        {"ForgedEntry", {{"s", std::string("x\",\"admin\": True")}}, R"({"s": "x\",\"admin\": True"})"},
        {"KeyWithQuote", {{"we\"ird", 1}}, R"({"we\"ird": 1})"},
        {"KeyWithControl", {{"k\n", 1}}, R"({"k\n": 1})"},
        {"KeyWithBackslash", {{"a\\b", 1}}, R"({"a\\b": 1})"},
    };
    return cases;
}

// GoogleTest finds this through the namespace of WriteCase; without it a failure would show the
// struct as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FirebaseParameterWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FirebaseParameterWriteTest, WritesTheText_AndReadsItBack) {
    const WriteCase& c = GetParam();
    const std::string text = WriteParameterText(c.parameters);
    EXPECT_EQ(text, c.text);
    const std::optional<ParameterTexts> read = ReadParameterText(text);
    ASSERT_TRUE(read) << text;
    // Stops the test on a wrong count, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(read->size(), c.parameters.size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        EXPECT_EQ((*read)[i].first, c.parameters[i].first);
        // The reader returns texts without types, so the original value is turned into its text
        // first: the int 3 is compared as "3", and the bool true and the string "True" come back
        // alike.
        EXPECT_EQ((*read)[i].second, QKFirebase::ValueText(c.parameters[i].second));
    }
}

// Case names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FirebaseParameterWriteTest, ::testing::ValuesIn(WriteCases()),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Decimal comma and digit grouping, as a German or French device would have.
class CommaNumpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, so 1234567 would print as 1.234.567 through this
    // facet.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FirebaseParameterLocaleTest, NumbersKeepTheDotInACommaLocale) {
    // The locale takes over the facet and deletes it with its last user. A locale built this way
    // has no name, so making it global leaves the C library's locale as it was; that one is set
    // separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    // A C library locale with a decimal comma too, where the machine has one.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing for a name the machine lacks. Where none of these
    // exists, only the C++ half is tested.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) break;

    // Formatted through the facet, 1234.5 would become 1.234,5, and its comma would end the entry
    // early.
    const std::string text = WriteParameterText({{"f", 1234.5f}, {"g", 0.25f}, {"i", 1234567}});
    // Both locales are process-wide, so they go back before the result is checked. The old name
    // was copied into a string because a later setlocale call may overwrite the buffer it
    // returned.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(text, R"({"f": 1234.5,"g": 0.25,"i": 1234567})");
}

struct ReadCase {
    const char* name;
    std::string text;
    // No value means the text is refused; an empty list is a successful reading of "{}".
    std::optional<ParameterTexts> entries;
};

const std::vector<ReadCase>& ReadCases() {
    static const std::vector<ReadCase> cases = {
        {"Empty", "{}", ParameterTexts{}},
        {"PlainForm", R"({"placement": for_help,"match_number": 3})", ParameterTexts{{"placement", "for_help"}, {"match_number", "3"}}},
        {"WithoutTheBlank", R"({"a":1,"b":"x,y"})", ParameterTexts{{"a", "1"}, {"b", "x,y"}}},
        {"BareKeepsFurtherBlanks", R"({"a":   x })", ParameterTexts{{"a", "  x "}}},
        {"EmptyBare", R"({"a": ,"b": })", ParameterTexts{{"a", ""}, {"b", ""}}},
        {"UnicodeEscapes", R"({"a": "\u00e9\ud83d\ude00\/"})", ParameterTexts{{"a", "\xc3\xa9\xf0\x9f\x98\x80/"}}},
        {"NoText", "", std::nullopt},
        {"NoClosingBrace", R"({"a": 1)", std::nullopt},
        {"NoOpeningBrace", R"("a": 1})", std::nullopt},
        {"UnquotedKey", R"({a: 1})", std::nullopt},
        {"NoColon", R"({"a" 1})", std::nullopt},
        {"UnendedString", R"({"a": "x})", std::nullopt},
        {"UnknownEscape", R"({"a": "\q"})", std::nullopt},
        {"ShortUnicodeEscape", R"({"a": "\u12"})", std::nullopt},
        {"LoneSurrogate", R"({"a": "\ud800"})", std::nullopt},
        {"RawControlInString", "{\"a\": \"x\ny\"}", std::nullopt},
        {"TextAfterTheBrace", R"({"a": 1} x)", std::nullopt},
        {"TrailingComma", R"({"a": 1,})", std::nullopt},
        {"QuotedThenMore", R"({"a": "x"y})", std::nullopt},
    };
    return cases;
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class FirebaseParameterReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FirebaseParameterReadTest, ReadsBothForms_AndRefusesBrokenTexts) {
    const ReadCase& c = GetParam();
    // Comparing the optionals whole means a broken text must give no entries at all, not even
    // those ahead of the fault.
    EXPECT_EQ(ReadParameterText(c.text), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirebaseParameterReadTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace
