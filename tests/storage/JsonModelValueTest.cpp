// Typed values of the JSON document model: conversions between stored types, reading
// unquoted tokens into the narrowest type, and the general text format of reals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonValue.h"

using namespace Cairn::Json;

namespace {

// Pins down how a typed JSON value converts when read as another type, how reals print as text,
// and which type a bare token gets from Parse. V builds a shared value whose stored type is the
// one deduced from its argument, so the spelling of a literal matters: V(1) holds an int, V(1.0f)
// a float and V("x") starts from a const char*. Most tests run a table of cases through one
// reading method. A read without a default raises the conversion's error, while a read with one
// returns that default instead.
template <typename T>
std::shared_ptr<JsonValue> V(T value) {
    return std::make_shared<JsonValue>(value);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------------------

TEST(JsonModelValue, IntegerReadsRoundRealsHalfToEvenAndRejectOutOfRange) {
    struct Case {
        const char* name;
        std::shared_ptr<JsonValue> value;
        // Since -99 is the default passed to the read, it marks a failed conversion here; no case
        // converts to -99 by itself.
        std::int32_t expected; // read with default -99
    };
    // The range check applies to the rounded number, not the stored one. 2147483647.4 rounds to
    // 2147483647 and fits, 2147483647.5 goes to the even 2147483648 and fails, and -2147483648.5
    // goes to the even -2147483648, which is still in range. That lower bound is written as
    // -2147483647 - 1 because 2147483648 alone does not fit a 32-bit int. Text must be a whole
    // number, so "4.5" is refused and not rounded.
    const Case cases[] = {
        {"double 2.5 rounds down to even", V(2.5), 2},
        {"double 3.5 rounds up to even", V(3.5), 4},
        {"double -2.5 rounds to even", V(-2.5), -2},
        {"double 2.6 rounds to nearest", V(2.6), 3},
        {"single 0.5 rounds to zero", V(0.5f), 0},
        {"double just inside the top", V(2147483647.4), 2147483647},
        {"double rounding past the top", V(2147483647.5), -99},
        {"double half below the bottom rounds to it", V(-2147483648.5), -2147483647 - 1},
        {"NaN", V(std::nan("")), -99},
        {"Int64 beyond Int32", V(std::int64_t{1} << 40), -99},
        {"UInt32 beyond Int32", V(std::uint32_t{3000000000u}), -99},
        {"boolean true", V(true), 1},
        {"text with blanks and sign", V(std::string(" +12 ")), 12},
        {"text of a real", V(std::string("4.5")), -99},
        {"text beyond Int32", V(std::string("2147483648")), -99},
        {"text of a word", V(std::string("twelve")), -99},
        {"empty value", std::make_shared<JsonValue>(), -99},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value->ToInt32(-99), c.expected) << c.name;
}

TEST(JsonModelValue, ReadsWithoutDefaultRaiseTheConversionsError) {
    EXPECT_THROW(V(-1)->ToUInt32(), OverflowException);
    EXPECT_EQ(V(-1)->ToUInt32(7u), 7u);
    EXPECT_THROW(V(std::nan(""))->ToInt64(), OverflowException);
    EXPECT_THROW(V(std::string("abc"))->ToInt32(), FormatException);
    // Text that is a number but too large raises OverflowException; FormatException is kept for
    // text that is not a number, as in the line above.
    EXPECT_THROW(V(std::string("99999999999"))->ToInt32(), OverflowException);
    EXPECT_THROW(V(std::string("yes"))->ToBoolean(), FormatException);
    // 1e39 lies above the largest float, about 3.4e38, and text of that size is an error, although
    // a stored double that is too large becomes infinity instead.
    EXPECT_THROW(V(std::string("1e39"))->ToSingle(), OverflowException);
    // An empty value has nothing to convert, so even ToString fails with InvalidCastException
    // unless a default is given.
    EXPECT_THROW(std::make_shared<JsonValue>()->ToInt32(), InvalidCastException);
    EXPECT_THROW(std::make_shared<JsonValue>()->ToString(), InvalidCastException);
    EXPECT_THROW(std::make_shared<JsonValue>(nullptr)->ToInt32(), InvalidCastException);
}

TEST(JsonModelValue, UnsignedReadsAcceptRoundedNegativeZero) {
    // The sign is judged after rounding: -0.5 goes to the even neighbour, zero, and is accepted,
    // while -0.6 goes to -1 and overflows.
    EXPECT_EQ(V(-0.5)->ToUInt32(), 0u);
    EXPECT_THROW(V(-0.6)->ToUInt32(), OverflowException);
    EXPECT_EQ(V(std::string("-0"))->ToUInt64(), 0u);
    // This is 2^64 - 2048, the largest double below 2^64, as doubles in this range lie 2048 apart.
    // The next one up is 2^64 itself, the first value that must be refused.
    EXPECT_EQ(V(18446744073709549568.0)->ToUInt64(), 18446744073709549568ull);
    EXPECT_THROW(V(18446744073709551616.0)->ToUInt64(), OverflowException);
}

TEST(JsonModelValue, BooleanReadsFromEveryStoredType) {
    EXPECT_TRUE(V(2)->ToBoolean());
    EXPECT_FALSE(V(std::uint64_t{0})->ToBoolean());
    // NaN counts as true because it does not equal zero.
    EXPECT_TRUE(V(std::nan(""))->ToBoolean());
    EXPECT_FALSE(V(0.0f)->ToBoolean());
    EXPECT_TRUE(V(std::string("  TrUe\t"))->ToBoolean());
    // Text that converts wins over the default, so false comes back although true was offered.
    EXPECT_FALSE(V(std::string("false"))->ToBoolean(true));
    EXPECT_TRUE(V(std::string("1"))->ToBoolean(true));
}

TEST(JsonModelValue, BooleanTrueReadsAsOneAndAsCapitalisedText) {
    EXPECT_EQ(V(true)->ToDouble(), 1.0);
    EXPECT_EQ(V(false)->ToSingle(), 0.0f);
    EXPECT_EQ(V(true)->ToString(), "True");
    EXPECT_EQ(V(false)->ToString(), "False");
}

TEST(JsonModelValue, RealsConvertBetweenPrecisions) {
    // Widening keeps the float's own rounding error, so the expected value goes through 0.1f; the
    // double 0.1 would not be equal.
    EXPECT_EQ(V(0.1f)->ToDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(V(0.1)->ToSingle(), 0.1f);
    EXPECT_TRUE(std::isinf(V(1e300)->ToSingle()));
    // The largest UInt64, 2^64 - 1, has no exact double and rounds up to 2^64.
    EXPECT_EQ(V(std::numeric_limits<std::uint64_t>::max())->ToDouble(), 18446744073709551616.0);
    EXPECT_EQ(V(std::string("1,000.5"))->ToDouble(), 1000.5);
    // Text too small for a float gives zero and no error, unlike text that is too large.
    EXPECT_EQ(V(std::string("1e-50"))->ToSingle(), 0.0f);
    EXPECT_EQ(V(std::string("1e39"))->ToDouble(), 1e39);
}

TEST(JsonModelValue, EmptyValueGivesDefaultsAndReportsString) {
    const auto empty = std::make_shared<JsonValue>();
    EXPECT_EQ(empty->ValueTypeCode(), TypeCode::Empty);
    // The node type has no separate kind for an empty value, so only the type code tells it from
    // text.
    EXPECT_EQ(empty->NodeType(), JsonNodeType::String);
    EXPECT_EQ(empty->ToInt32(7), 7);
    EXPECT_EQ(empty->ToString("d"), "d");
    // AsInt32 yields zero here, where ToInt32 without a default throws.
    EXPECT_EQ(empty->AsInt32(), 0);
}

TEST(JsonModelValue, StringWithoutTextReadsEmptyAsTextAndFailsAsNumber) {
    // The cast picks the const char* constructor. The result differs from an empty value: its type
    // code is String, and as text it reads "" even when a default is given. Only number reads
    // treat it as having nothing to convert.
    const auto noText = std::make_shared<JsonValue>(static_cast<const char*>(nullptr));
    EXPECT_EQ(noText->ValueTypeCode(), TypeCode::String);
    EXPECT_FALSE(noText->HasText());
    EXPECT_EQ(noText->ToString("default"), "");
    EXPECT_EQ(noText->ToInt32(5), 5);
    EXPECT_THROW(noText->ToDouble(), InvalidCastException);
}

TEST(JsonModelValue, NodeTypeFollowsTypeCode) {
    EXPECT_EQ(V(true)->NodeType(), JsonNodeType::Boolean);
    EXPECT_EQ(V(1)->NodeType(), JsonNodeType::Numeric);
    EXPECT_EQ(V(std::uint64_t{1})->NodeType(), JsonNodeType::Numeric);
    EXPECT_EQ(V(1.0f)->NodeType(), JsonNodeType::Numeric);
    EXPECT_EQ(V("x")->NodeType(), JsonNodeType::String);
}

TEST(JsonModelValue, IntegersReadBackAsDecimalText) {
    EXPECT_EQ(V(-5)->ToString(), "-5");
    // The magnitude of this minimum does not fit a signed 64-bit integer, so formatting that first
    // negated the number would overflow.
    EXPECT_EQ(V(std::numeric_limits<std::int64_t>::min())->ToString(), "-9223372036854775808");
    EXPECT_EQ(V(std::numeric_limits<std::uint64_t>::max())->ToString(), "18446744073709551615");
}

// ---------------------------------------------------------------------------------------
// General format of reals
// ---------------------------------------------------------------------------------------

TEST(JsonModelValue, RealsReadAsTextInTheGeneralFormat) {
    struct Case {
        std::shared_ptr<JsonValue> value;
        const char* expected;
    };
    // Floats show at most 7 significant digits and doubles 15, with trailing zeros dropped.
    // Scientific form starts when the decimal exponent is below -4 or reaches the digit limit:
    // 1e14 prints in full but 1e15 as "1E+15", and 1234567.0f stays plain while 12345678.0f is
    // rounded to "1.234568E+07". The exponent has at least two digits, and negative zero loses its
    // sign.
    const Case cases[] = {
        {V(0.1), "0.1"},
        {V(0.0001), "0.0001"},
        {V(0.00001), "1E-05"},
        {V(123456.7f), "123456.7"},
        {V(12345678.0f), "1.234568E+07"},
        {V(1234567.0f), "1234567"},
        {V(1e15), "1E+15"},
        {V(1e14), "100000000000000"},
        {V(1.0 / 3.0), "0.333333333333333"},
        {V(1.0f / 3.0f), "0.3333333"},
        {V(0.1f), "0.1"},
        {V(-1.5), "-1.5"},
        {V(0.0), "0"},
        {V(-0.0), "0"},
        {V(1e300), "1E+300"},
        {V(-1.5e-300), "-1.5E-300"},
        {V(std::numeric_limits<float>::max()), "3.402823E+38"},
        {V(std::numeric_limits<float>::denorm_min()), "1.401298E-45"},
        {V(100.0), "100"},
        {V(9.9999999e14), "999999990000000"},
        {V(std::nan("")), "NaN"},
        {V(std::numeric_limits<double>::infinity()), "Infinity"},
        {V(-std::numeric_limits<float>::infinity()), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value->ToString(), c.expected);
}

// ---------------------------------------------------------------------------------------
// Values from unquoted tokens
// ---------------------------------------------------------------------------------------

TEST(JsonModelValue, ParsePicksTheNarrowestIntegerType) {
    struct Case {
        const char* text;
        TypeCode code;
        const char* readBack;
    };
    // The types are preferred in the order Int32, UInt32, Int64, UInt64, and the cases sit on both
    // sides of each border. 2147483648 is one too large for Int32 and becomes UInt32, while
    // -2147483649 cannot be unsigned and goes straight to Int64. A leading zero does not mean
    // octal.
    const Case cases[] = {
        {"0", TypeCode::Int32, "0"},
        {"-0", TypeCode::Int32, "0"},
        {"07", TypeCode::Int32, "7"},
        {"2147483647", TypeCode::Int32, "2147483647"},
        {"-2147483648", TypeCode::Int32, "-2147483648"},
        {"2147483648", TypeCode::UInt32, "2147483648"},
        {"4294967295", TypeCode::UInt32, "4294967295"},
        {"4294967296", TypeCode::Int64, "4294967296"},
        {"-2147483649", TypeCode::Int64, "-2147483649"},
        {"9223372036854775807", TypeCode::Int64, "9223372036854775807"},
        {"-9223372036854775808", TypeCode::Int64, "-9223372036854775808"},
        {"9223372036854775808", TypeCode::UInt64, "9223372036854775808"},
        {"18446744073709551615", TypeCode::UInt64, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        const auto value = JsonValue::Parse(c.text);
        EXPECT_EQ(value->ValueTypeCode(), c.code) << c.text;
        EXPECT_EQ(value->ToString(), c.readBack) << c.text;
    }
}

TEST(JsonModelValue, ParseRejectsIntegersNoTypeHolds) {
    // A token of digits beyond UInt64 or below Int64 does not fall back to a real or to text; it
    // is an error, as is a real beyond the range of double.
    for (const char* text : {"18446744073709551616", "-9223372036854775809", "99999999999999999999999", "1e400"}) {
        EXPECT_THROW(JsonValue::Parse(text), FormatException) << text;
    }
}

TEST(JsonModelValue, ParseReadsRealsAsSingleWhenTheyFit) {
    struct Case {
        const char* text;
        TypeCode code;
        double value;
    };
    // Range decides between Single and Double, not precision: "0.1" becomes a Single although that
    // loses digits, and "1e-50" becomes a Single zero. Only a size beyond float, such as 1e39,
    // gives a Double. Expected values that a float cannot hold exactly are cast through float
    // first.
    const Case cases[] = {
        {"1.5", TypeCode::Single, 1.5},
        {"1e5", TypeCode::Single, 1e5},
        {".5", TypeCode::Single, 0.5},
        {"5.", TypeCode::Single, 5.0},
        {"-2.5E-3", TypeCode::Single, static_cast<double>(-2.5e-3f)},
        {"1,234.5", TypeCode::Single, 1234.5},
        {"0.1", TypeCode::Single, static_cast<double>(0.1f)},
        {"1e-50", TypeCode::Single, 0.0},
        {"1e39", TypeCode::Double, 1e39},
        {"-1e300", TypeCode::Double, -1e300},
        {"Infinity", TypeCode::Single, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        const auto value = JsonValue::Parse(c.text);
        EXPECT_EQ(value->ValueTypeCode(), c.code) << c.text;
        EXPECT_EQ(value->ToDouble(), c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot be checked by the table's equality test.
    EXPECT_TRUE(std::isnan(JsonValue::Parse("NaN")->ToSingle()));
}

TEST(JsonModelValue, ParseReadsWordsAsBooleansOrText) {
    struct Case {
        const char* text;
        TypeCode code;
        const char* readBack;
    };
    // Booleans match in any letter case and with blanks around them, but "nan" stays text because
    // only the spelling "NaN" is a number. Tokens that merely start like a number, such as "1e" or
    // "1.2.3", are kept whole as text.
    const Case cases[] = {
        {"TRUE", TypeCode::Boolean, "True"},
        {" false ", TypeCode::Boolean, "False"},
        {"hello", TypeCode::String, "hello"},
        {"1e", TypeCode::String, "1e"},
        {"1.2.3", TypeCode::String, "1.2.3"},
        {"0x10", TypeCode::String, "0x10"},
        {",5", TypeCode::String, ",5"},
        {"-", TypeCode::String, "-"},
        {"nan", TypeCode::String, "nan"},
    };
    for (const auto& c : cases) {
        const auto value = JsonValue::Parse(c.text);
        EXPECT_EQ(value->ValueTypeCode(), c.code) << c.text;
        EXPECT_EQ(value->ToString(), c.readBack) << c.text;
    }
    // This case stands outside the table because ToString throws on an empty value.
    EXPECT_EQ(JsonValue::Parse("")->ValueTypeCode(), TypeCode::Empty);
}
