// Colours: float/byte conversions (clamping and truncation), HSV round trips and lerps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"

using namespace Engine;

TEST(MathColor, Color_ToColor32ClampsScalesAndTruncates) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // Scaling by 255 drops the fraction: 0.5 gives 127.5 and so 127, and 0.999 gives 254.745 and
    // so 254. NaN must be caught before the cast, because converting it to an integer is
    // undefined; it becomes 0.
    const Case cases[] = {
        {0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {0.25f, 63}, {1.0f / 255.0f, 1},
        {-0.3f, 0}, {1.7f, 255}, {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Color32 c32 = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(c32.r, c.out);
        EXPECT_EQ(c32.a, c.out);
    }
}

TEST(MathColor, Color_FromColor32DividesBy255) {
    Color c = Color32(255, 0, 51, 128);
    EXPECT_EQ(c, Color(1.0f, 0.0f, 0.2f, 128.0f / 255.0f));
    // Every byte survives the trip out and back.
    for (int v = 0; v <= 255; ++v) {
        // The loop counts in int because a byte counter would wrap from 255 to 0 and never end.
        auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << v;
    }
}

TEST(MathColor, Color_DefaultsAndConstructors) {
    EXPECT_EQ(Color(), Color::Clear());
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    // Multiplying by a number scales alpha along with the colour, while multiplying two colours
    // works channel by channel.
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Red() * Color::Yellow(), Color(1, 0, 0, 1));
    EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
}

TEST(MathColor, Color_HSVRoundTripsTable) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Grey has no hue and reports 0. In the last row the largest channel is 0.4 and the smallest
    // 0.2, so v is 0.4 and s is 0.2 / 0.4 = 0.5; green leads, so h is (2 + (0.3 - 0.2) / 0.2) / 6
    // = 5/12.
    const Case cases[] = {
        {{1, 0, 0}, 0.0f, 1.0f, 1.0f},
        {{0, 1, 0}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0, 0, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
        {{1, 0, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
        {{0.2f, 0.4f, 0.3f}, 5.0f / 12.0f, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    }
    // A hue of 1 wraps to red, and values past 1 only survive with hdr.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red());
    // Without hdr the channels computed from v = 2 are limited to 1, which gives white.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::White());
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, true), Color(2, 2, 2));
}

TEST(MathColor, Color_LerpsClampT) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Byte lerps truncate as well: 127.5 becomes 127. Alpha is blended like the other channels,
    // and a t of -1 acts as 0.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, -1.0f), Color32(0, 0, 0, 0));
}
