// Colour helpers: hue, saturation and brightness of known colours, hexadecimal text and byte
// truncation, packing a 32-bit colour into a number and back, shifting with clamping, and
// HSLColor conversions both ways on the 240 scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/extensions/Color32Extensions.h"
#include "common/extensions/ColorExtensions.h"
#include "common/helpers/HSLColor.h"
#include "engine/math/Color.h"

namespace {

using Engine::Color;
using Engine::Color32;

// Hue is in degrees from 0 to 360, while saturation and brightness run from 0 to 1. Brightness is
// the midpoint of the largest and smallest component, not the largest alone, which is why pure red
// gives 0.5 and only white gives 1.
TEST(ColorExtensions, HueSaturationAndBrightnessOfKnownColours) {
    struct Case {
        const char* name;
        Color color;
        float hue;
        float saturation;
        float brightness;
    };
    // Dark orange: the largest component is 0.5 and the smallest 0, so brightness is 0.25, and
    // green halfway between them puts the hue at 60 * 0.25 / 0.5 = 30. White and grey have no
    // spread between components, so hue and saturation are expected to be 0. The grey row's alpha
    // of 0.2 must not change any result.
    const Case cases[] = {
        {"red", {1, 0, 0, 1}, 0, 1, 0.5f},
        {"green", {0, 1, 0, 1}, 120, 1, 0.5f},
        {"blue", {0, 0, 1, 1}, 240, 1, 0.5f},
        {"magenta", {1, 0, 1, 1}, 300, 1, 0.5f},
        {"white", {1, 1, 1, 1}, 0, 0, 1},
        {"grey", {0.3f, 0.3f, 0.3f, 0.2f}, 0, 0, 0.3f},
        {"dark orange", {0.5f, 0.25f, 0, 1}, 30, 1, 0.25f},
        {"pale cyan", {0.6f, 1, 1, 1}, 180, 1, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ColorExtensions::GetHue(c.color), c.hue, 1e-4f) << c.name;
        EXPECT_NEAR(ColorExtensions::GetSaturation(c.color), c.saturation, 1e-5f) << c.name;
        EXPECT_NEAR(ColorExtensions::GetBrightness(c.color), c.brightness, 1e-6f) << c.name;
        const Color32 bytes(c.color);
        // The byte version gets a much wider tolerance because 0.5 and 0.25 have no exact byte.
        // With 128 and 63, for example, dark orange reads 60 * 63 / 128 = 29.5 degrees.
        EXPECT_NEAR(Color32Extensions::GetHue(bytes), c.hue, 0.5f) << c.name;
    }
}

TEST(ColorExtensions, HexadecimalTextTruncatesEachComponentToAByte) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Text is red, green, blue, alpha, two upper-case digits each. In the last row 0.1 * 255 =
    // 25.5 becomes 25, which is 19, and 0.3 * 255 = 76.5 becomes 76, which is 4C; rounding would
    // give 1A and 4D.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, "#FF7F00FF"},      // 127.5 truncates to 7F
        {{2, -1, 0.999f, 0}, "#FF00FE00"},   // clamped first
        {{0.1f, 0.2f, 0.3f, 0.4f}, "#19334C66"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorExtensions::ToHex(c.color), c.hex);
    EXPECT_EQ(Color32Extensions::ToHex(Color32(18, 52, 86, 255)), "#123456FF");
    // Small values keep their leading zero, so 10 is written 0A and 0 is written 00, and the text
    // stays at eight digits.
    EXPECT_EQ(Color32Extensions::ToHex(Color32(0, 10, 171, 0)), "#000AAB00");
}

TEST(Color32Extensions, UIntPacksAlphaOnTopAndUnpacksBack) {
    const Color32 colour(1, 2, 3, 4);
    const std::uint32_t packed = Color32Extensions::ToUInt(colour);
    // The order in the number is alpha, red, green, blue from the top byte down: 4 << 24 | 1 << 16
    // | 2 << 8 | 3. The constructor and the hexadecimal text put alpha last, so the two orders
    // must not be mixed.
    EXPECT_EQ(packed, 0x04010203u);
    EXPECT_EQ(Color32Extensions::ToColor32(packed), colour);
    EXPECT_EQ(Color32Extensions::ToColor32(0xFF123456u), Color32(0x12, 0x34, 0x56, 0xFF));
    // With the top bit set the value only fits an unsigned 32-bit number.
    EXPECT_EQ(Color32Extensions::ToUInt(Color32(255, 255, 255, 255)), 0xFFFFFFFFu);
}

TEST(ColorExtensions, ShiftClampsColourButNotAlpha) {
    // Red reaches 0.9 + 0.2 = 1.1 and is cut to 1, while green and blue stay in range and simply
    // move. Alpha is compared exactly because the shift must leave it untouched.
    const Color shifted = ColorExtensions::Shift({0.9f, 0.5f, 0.1f, 0.3f}, 0.2f);
    EXPECT_NEAR(shifted.r, 1.0f, 1e-6f);
    EXPECT_NEAR(shifted.g, 0.7f, 1e-6f);
    EXPECT_NEAR(shifted.b, 0.3f, 1e-6f);
    EXPECT_EQ(shifted.a, 0.3f);
    // Adding NaN makes each colour component NaN, and comparisons with NaN are false, so the
    // result depends on how the clamp is written. This pins it to 0.
    const Color nan = ColorExtensions::Shift({0.5f, 0.5f, 0.5f, 1}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.r, 0.0f) << "NaN clamps to the bottom";

    EXPECT_EQ(Color32Extensions::Shift(Color32(250, 5, 128, 7), -10), Color32(240, 0, 118, 7));
    EXPECT_EQ(Color32Extensions::Shift(Color32(250, 5, 128, 7), 10), Color32(255, 15, 138, 7));
    // 250 plus the largest int does not fit in an int, so the saturated result depends on the sum
    // being limited before it can overflow.
    EXPECT_EQ(Color32Extensions::Shift(Color32(250, 5, 128, 7), std::numeric_limits<int>::max()),
              Color32(255, 255, 255, 7)) << "a huge shift saturates instead of wrapping";
}

// Each setter returns a changed copy, so the constant source can be reused on every line. Values
// such as 5, -1 and 2 come back as given, unlike in Shift, so a caller that needs the 0 to 1 range
// has to clamp for itself.
TEST(ColorExtensions, SettersReplaceOneComponentUnclamped) {
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(ColorExtensions::SetR(c, 5), Color(5, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorExtensions::SetG(c, -1), Color(0.1f, -1, 0.3f, 0.4f));
    EXPECT_EQ(ColorExtensions::SetB(c, 0.9f), Color(0.1f, 0.2f, 0.9f, 0.4f));
    EXPECT_EQ(ColorExtensions::SetOpacity(c, 2).a, 2.0f);
    EXPECT_EQ(Color32Extensions::SetOpacity(Color32(1, 2, 3, 4), 200), Color32(1, 2, 3, 200));
    EXPECT_EQ(Color32Extensions::SetG(Color32(1, 2, 3, 4), 9), Color32(1, 9, 3, 4));
}

TEST(ColorExtensions, RandomColoursAreOpaque) {
    for (int i = 0; i < 20; ++i) {
        const Color c = ColorExtensions::Random();
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_GE(c.r, 0.0f);
        // The upper bound is exclusive: a random component can be 0 but not 1.
        EXPECT_LT(c.r, 1.0f);
        EXPECT_EQ(Color32Extensions::Random().a, 255);
    }
}

TEST(HSLColor, RedReadsOnThe240ScaleAndConvertsBack) {
    const Cairn::HSLColor fromFloats(Color(1, 0, 0, 1));
    // Integer arguments are read as red, green and blue bytes, whereas three floats are read as
    // hue, saturation and luminosity. The type of the literals alone picks the constructor.
    const Cairn::HSLColor fromInts(255, 0, 0);
    // The alpha of 9 is not kept: the conversion back below gives an alpha of 1 for all three
    // sources.
    const Cairn::HSLColor fromBytes(Color32(255, 0, 0, 9));
    for (const Cairn::HSLColor* hsl : {&fromFloats, &fromInts, &fromBytes}) {
        EXPECT_NEAR(hsl->Hue(), 0.0f, 1e-4f);
        EXPECT_NEAR(hsl->Saturation(), 240.0f, 1e-4f);
        EXPECT_NEAR(hsl->Luminosity(), 120.0f, 1e-4f);
        const Color back = *hsl;
        EXPECT_NEAR(back.r, 1.0f, 1e-6f);
        EXPECT_NEAR(back.g, 0.0f, 1e-6f);
        EXPECT_NEAR(back.b, 0.0f, 1e-6f);
        EXPECT_EQ(back.a, 1.0f);
    }
    EXPECT_EQ(static_cast<Color32>(fromFloats), Color32(255, 0, 0, 255));
}

TEST(HSLColor, RoundTripsThroughRgbByTable) {
    struct Case {
        Color color;
        float hue, saturation, luminosity;
    };
    // Last row: largest 0.8 and smallest 0.2 give luminosity 0.5, or 120, and saturation 0.6 /
    // 1.0, or 144. The hue is 60 * (4 + (0.2 - 0.4) / 0.6) = 220 degrees, and 220 * 240 / 360 =
    // 146.6667.
    const Case cases[] = {
        {{0, 1, 0, 1}, 80, 240, 120},
        {{0, 0, 1, 1}, 160, 240, 120},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 120},
        {{0.75f, 0.5f, 0.25f, 1}, 20, 120, 120},
        {{0.2f, 0.4f, 0.8f, 1}, 146.6667f, 144, 120},
    };
    for (const Case& c : cases) {
        const Cairn::HSLColor hsl(c.color);
        EXPECT_NEAR(hsl.Hue(), c.hue, 1e-3f);
        EXPECT_NEAR(hsl.Saturation(), c.saturation, 1e-3f);
        EXPECT_NEAR(hsl.Luminosity(), c.luminosity, 1e-3f);
        const Color back = hsl;
        EXPECT_NEAR(back.r, c.color.r, 1e-5f);
        EXPECT_NEAR(back.g, c.color.g, 1e-5f);
        EXPECT_NEAR(back.b, c.color.b, 1e-5f);
    }
}

TEST(HSLColor, SettersClampToTheScale) {
    Cairn::HSLColor hsl;
    EXPECT_EQ(hsl.Hue(), 240.0f) << "a new colour is full on every axis";
    hsl.SetSaturation(300);
    EXPECT_EQ(hsl.Saturation(), 240.0f);
    hsl.SetSaturation(-5);
    EXPECT_EQ(hsl.Saturation(), 0.0f);
    hsl.SetLuminosity(60);
    EXPECT_NEAR(hsl.Luminosity(), 60.0f, 1e-4f);
    // Hue is clamped like the other axes and does not wrap, so 500 becomes 240 and not 20. The
    // float literals matter here, since integers would be taken as a colour in bytes.
    const Cairn::HSLColor clamped(500.0f, -3.0f, 120.0f);
    EXPECT_EQ(clamped.Hue(), 240.0f);
    EXPECT_EQ(clamped.Saturation(), 0.0f);
}

TEST(HSLColor, GreyAndBlackFromHueSaturationLuminosity) {
    // Without saturation the hue has no effect, and each component equals the luminosity, 120 /
    // 240 = 0.5.
    const Color grey = Cairn::HSLColor(0.0f, 0.0f, 120.0f);
    EXPECT_EQ(grey, Color(0.5f, 0.5f, 0.5f, 1));
    // Zero luminosity gives black even with a hue and a strong saturation set.
    const Color black = Cairn::HSLColor(100.0f, 200.0f, 0.0f);
    EXPECT_EQ(black, Color(0, 0, 0, 1));
}

TEST(HSLColor, PhotoImportLiftKeepsHueAndRaisesSaturationAndLuminosity) {
    Cairn::HSLColor hsl(Color(0.4f, 0.3f, 0.2f, 1));
    const float hue = hsl.Hue();
    // The start colour has saturation 0.2 / 0.6, or 80, and luminosity 0.3, or 72. The lift takes
    // them to 110 and 82, well below 240, so neither setter clamps.
    hsl.SetSaturation(hsl.Saturation() + 30);
    hsl.SetLuminosity(hsl.Luminosity() + 10);
    const Cairn::HSLColor after(static_cast<Color>(hsl));
    EXPECT_NEAR(after.Hue(), hue, 1e-2f);
    EXPECT_GT(ColorExtensions::GetSaturation(static_cast<Color>(hsl)), ColorExtensions::GetSaturation(Color(0.4f, 0.3f, 0.2f, 1)));
}

TEST(HSLColor, TextFormsShowAtMostTwoDecimals) {
    const Cairn::HSLColor hsl(Color(0.75f, 0.5f, 0.25f, 1));
    EXPECT_EQ(hsl.ToString(), "H: 20 S: 120 L: 120");
    // 146.6667 is rounded to two decimals, while whole numbers are written without a decimal point
    // or trailing zeros.
    EXPECT_EQ(Cairn::HSLColor(Color(0.2f, 0.4f, 0.8f, 1)).ToString(), "H: 146.67 S: 144 L: 120");
    EXPECT_EQ(hsl.ToRGBString(), "R: 0.75 G: 0.5 B: 0.25");
}

TEST(HSLColor, OutOfRangeConversionSaturatesBytes) {
    // Components of 2 are twice white. Scaled to bytes they would be 510, which wraps to 254 in
    // eight bits, so the expected 255 shows a clamp and not a plain cast.
    const Cairn::HSLColor bright(Color(2, 2, 2, 1));
    EXPECT_EQ(static_cast<Color32>(bright), Color32(255, 255, 255, 255));
}

} // namespace
