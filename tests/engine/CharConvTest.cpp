// Reading floating-point text the same way on every standard library: what a number is, where
// it ends, and what is refused or out of range.
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// One text to read and what reading it must give: the error code, how many characters the number
// takes up from the start of the text, and the value left behind.
struct NumberCase {
    const char* text;
    std::errc error;
    std::size_t consumed;
    double value;  // for errors: what `value` must still hold (its start, 7)
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// quoted text instead of dumping the struct's bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class CharConvTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CharConvTest, FromChars_ReadsTheLongestNumberAndKeepsTheValueOnError) {
    const NumberCase& c = GetParam();
    const std::string text = c.text;
    // A start value that no successful row expects, so a reader that wrote nothing, or wrote on
    // failure, shows up in the comparison below.
    double value = 7.0;
    const std::from_chars_result result = Engine::FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, c.error);
    // The end pointer is checked as an offset: 0 when no number was found, but past the whole
    // number when it is only out of range, as with the 5 characters of "1e400".
    EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), c.consumed);
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(value));
    } else {
        EXPECT_EQ(value, c.value);
    }
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An exponent counts only when digits follow it: "3e+" stops after the 3, while "1E+2x" takes four
// characters and leaves the x. Hexadecimal is not read, so "0x10" is a 0 that ends at the x. A
// leading plus or space is refused outright, not skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharConvTest,
    ::testing::Values(NumberCase{"1.5", std::errc(), 3, 1.5}, NumberCase{"-2e3", std::errc(), 4, -2000.0},
                      NumberCase{".25", std::errc(), 3, 0.25}, NumberCase{"5.", std::errc(), 2, 5.0},
                      NumberCase{"0.1", std::errc(), 3, 0.1}, NumberCase{"1E+2x", std::errc(), 4, 100.0},
                      NumberCase{"3e", std::errc(), 1, 3.0}, NumberCase{"3e+", std::errc(), 1, 3.0},
                      NumberCase{"12,5", std::errc(), 2, 12.0}, NumberCase{"inf", std::errc(), 3, INF},
                      NumberCase{"-Infinity", std::errc(), 9, -INF}, NumberCase{"nan", std::errc(), 3, NaN},
                      NumberCase{"1e400", std::errc::result_out_of_range, 5, 7.0},
                      NumberCase{"+1", std::errc::invalid_argument, 0, 7.0},
                      NumberCase{" 1", std::errc::invalid_argument, 0, 7.0},
                      NumberCase{"", std::errc::invalid_argument, 0, 7.0},
                      NumberCase{".", std::errc::invalid_argument, 0, 7.0},
                      NumberCase{"-", std::errc::invalid_argument, 0, 7.0},
                      NumberCase{"0x10", std::errc(), 1, 0.0}));

TEST(CharConvFloat, FromChars_FloatRoundsToTheNearestFloatAndRefusesOverflow) {
    const std::string text = "0.1";
    float value = 0.0f;
    EXPECT_EQ(Engine::FromChars(text.data(), text.data() + text.size(), value).ec, std::errc());
    EXPECT_EQ(value, 0.1f);
    // 1e39 would fit a double but lies above the largest float, about 3.4e38, so the float
    // overload has to report it by itself.
    const std::string huge = "1e39";
    EXPECT_EQ(Engine::FromChars(huge.data(), huge.data() + huge.size(), value).ec, std::errc::result_out_of_range);
    // Still the result of the first call: the overflowing read must not store infinity.
    EXPECT_EQ(value, 0.1f);
}

} // namespace
