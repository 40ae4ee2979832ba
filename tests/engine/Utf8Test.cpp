// UTF-8 decoding and encoding: well-formed sequences of every length, and the malformed
// forms (overlong, surrogate, beyond U+10FFFF, truncated, stray bytes) each reading as
// U+FFFD without swallowing the bytes that follow.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace {

using namespace Engine;

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, Decode_WellFormedAndMalformedSequences) {
    const char32_t R = Utf8::REPLACEMENT;
    const DecodeCase cases[] = {
        {"ascii", "ab\n", U"ab\n"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes (astral)", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"largest scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"embedded zero", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"overlong slash, two bytes", "\xC0\xAF" "a", {R, R, U'a'}},
        {"overlong, three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong, four bytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        {"surrogate high", "\xED\xA0\x80" "x", {R, R, R, U'x'}},
        {"surrogate low", "\xED\xBF\xBF", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead F5", "\xF5\x80", {R, R}},
        {"stray continuation", "\x80" "a", {R, U'a'}},
        {"truncated at the end", "a\xE2\x82", {U'a', R, R}},
        {"lead followed by ascii", "\xC3" "a", {R, U'a'}},
        {"FF byte", "\xFF", {R}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected);
        EXPECT_EQ(Utf8::Length(c.bytes), c.expected.size());
    }
}

TEST(Utf8, NextCodepoint_AlwaysAdvancesWithinTheText) {
    // Every byte value in every position: the decoder must move forward and never past the end.
    for (int lead = 0; lead < 256; ++lead) {
        for (int next = 0; next < 256; next += 15) {
            const std::string text{static_cast<char>(lead), static_cast<char>(next)};
            std::size_t i = 0, steps = 0;
            while (i < text.size()) {
                const std::size_t before = i;
                const char32_t c = Utf8::NextCodepoint(text, i);
                ASSERT_GT(i, before);
                ASSERT_LE(i, text.size());
                ASSERT_LE(c, 0x10FFFFu);
                ++steps;
            }
            ASSERT_LE(steps, 2u);
        }
    }
}

TEST(Utf8, Encode_RoundTripsScalarsAndReplacesTheRest) {
    const std::u32string scalars = {U'a', 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF};
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(scalars)), scalars);
    EXPECT_EQ(Utf8::Encode(U"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
    const std::u32string invalid = {0xD800, 0xDFFF, 0x110000, 0xFFFFFFFF};
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(invalid)), std::u32string(4, Utf8::REPLACEMENT));
}

} // namespace
