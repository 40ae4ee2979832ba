// JPEG encoding of textures: the picture reads back the right way up with its colours at
// full quality, the quality reaches the encoder, alpha is dropped, and an empty texture
// gives no file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/JpegEncoder.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace Engine;

// Compares red, green and blue only; alpha plays no part in the result. The byte channels promote
// to int before the subtraction, so 0 - 255 is -255 and not a wrapped value, and abs sees the true
// distance.
bool Near(const Color32& a, const Color32& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Red over blue, with a green square in the top left corner; rows bottom-up as textures
// keep them.
void Paint(Texture2D& texture) {
    const int width = texture.Width(), height = texture.Height();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With the 64x32 texture, top is y >= 16 and the corner is x < 16 with y >= 24. Row 0
            // is the bottom row, so large y values are the upper part of the picture.
            const bool top = y >= height / 2;
            const bool corner = top && x < width / 4 && y >= height * 3 / 4;
            texture.SetPixel(x, y, corner ? Color(0, 1, 0, 1) : top ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
        }
}

TEST(JpegEncoderTest, JpegEncoder_FullQualityReadsBackUprightWithItsColours) {
    Texture2D texture(64, 32);
    Paint(texture);
    const std::vector<std::uint8_t> file = JpegEncoder::Encode(texture, 100);
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8) << "a JPEG start of image";
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xD9) << "and its end";

    // The 1x1 size is only a starting point: LoadImage has to resize the texture to the size
    // stored in the file.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(file));
    ASSERT_EQ(decoded.Width(), 64);
    ASSERT_EQ(decoded.Height(), 32);
    EXPECT_EQ(decoded.Format(), TextureFormat::RGB24);
    struct Probe {
        int x, y;
        Color32 expected;
    };
    // The probes tell the possible flips apart. Upside down, (40, 20) would read blue; mirrored
    // left to right, (4, 29) would read red, as (60, 29) does. All sit away from the colour
    // borders, where JPEG loss is greatest.
    for (const Probe& p : {Probe{40, 20, Color32(255, 0, 0, 255)}, Probe{40, 5, Color32(0, 0, 255, 255)},
                           Probe{4, 29, Color32(0, 255, 0, 255)}, Probe{60, 29, Color32(255, 0, 0, 255)}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Pixels are one row after another from the bottom, so (4, 29) is element 29 * 64 + 4 =
        // 1860.
        const Color32 read = decoded.GetPixels32()[static_cast<std::size_t>(p.y) * 64 + p.x];
        EXPECT_TRUE(Near(read, p.expected, 12)) << int(read.r) << " " << int(read.g) << " " << int(read.b);
    }
}

TEST(JpegEncoderTest, JpegEncoder_QualityReachesTheEncoderAndIsClamped) {
    // Noise keeps the file size honest: every block has detail to keep or drop.
    Texture2D texture(64, 64);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The unsigned arithmetic wraps modulo 2^32 and the seed is fixed, so each run encodes
            // the same noise. The three channels come from the upper bytes; the lowest byte is not
            // used.
            seed = seed * 1664525u + 1013904223u;
            texture.SetPixel(x, y, Color(static_cast<float>(seed >> 24) / 255.0f, static_cast<float>((seed >> 16) & 0xFF) / 255.0f,
                                         static_cast<float>((seed >> 8) & 0xFF) / 255.0f, 1.0f));
        }
    const std::size_t best = JpegEncoder::Encode(texture, 100).size();
    const std::size_t poor = JpegEncoder::Encode(texture, 10).size();
    EXPECT_GT(best, poor * 2);
    // Out-of-range qualities must act as the nearest end of 1 to 100: 1000 gives the size of 100,
    // and -5 that of 1.
    EXPECT_EQ(JpegEncoder::Encode(texture, 1000).size(), best);
    EXPECT_EQ(JpegEncoder::Encode(texture, -5).size(), JpegEncoder::Encode(texture, 1).size());
}

TEST(JpegEncoderTest, JpegEncoder_AlphaIsDroppedAndTheColourKept) {
    Texture2D texture(8, 8);
    // Fully transparent pixels show that alpha is ignored and not multiplied in: multiplying would
    // turn (200, 100, 50) into black.
    std::vector<Color32> pixels(64, Color32(200, 100, 50, 0));
    texture.SetPixels32(pixels);
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(JpegEncoder::Encode(texture, 100)));
    EXPECT_TRUE(Near(decoded.GetPixels32()[27], Color32(200, 100, 50, 255), 4));
}

TEST(JpegEncoderTest, JpegEncoder_AnEmptyTextureGivesNoFileAndAnError) {
    // The capture must exist before Encode runs, or the error would go to the previous sink.
    LogCapture log;
    const Texture2D empty(0, 0);
    EXPECT_TRUE(JpegEncoder::Encode(empty, 100).empty());
    EXPECT_TRUE(log.Contains("JpegEncoder: the texture is empty"));
}

} // namespace
