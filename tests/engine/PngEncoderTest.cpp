// PNG writing through libpng: every channel count decodes back to the bytes written, rows are
// read through the stride, and bad input is refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/PngEncoder.h"

namespace {

using Engine::DecodedImage;
using Engine::ImageDecoder;
using Engine::PngEncoder;

// Encodes generated pictures to PNG, decodes them again and compares the pixels. Picture makes the
// input rows, and AsRgba works out separately what the decoder should return, since it answers in
// RGBA whatever the channel count. This helper reports a failed decode with the decoder's reason
// but still returns the empty optional, so callers check it before use. Refused input is tested
// apart, with one broken argument per case.
std::optional<DecodedImage> DecodeRgba(const std::vector<std::uint8_t>& png) {
    std::string problem;
    std::optional<DecodedImage> image =
        ImageDecoder::Decode(png, [](long long, long long) { return std::string(); }, problem);
    EXPECT_TRUE(image.has_value()) << problem;
    return image;
}

// A picture with flat areas, a gradient and noise, so that every row filter and long matches
// both occur; deterministic.
std::vector<std::uint8_t> Picture(int width, int height, int channels, std::size_t stride) {
    // Padding bytes keep this filler, so an encoder that ignores the stride would mix 0xEE into
    // the picture and fail the comparison.
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height), 0xEE);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Unsigned arithmetic wraps by definition, so the fixed seed gives the same noise
                // on every platform.
                seed = seed * 1664525u + 1013904223u;
                // Splits each row into thirds. At width 9, columns 0 to 2 are flat, 3 to 5 a
                // gradient and 6 to 8 noise. At width 1 both limits round down to 0, so the pixel
                // is noise.
                const int value = x < width / 3 ? 40 * c : x < 2 * width / 3 ? (x + y + c) & 255 : int(seed >> 24);
                pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x * channels + c)] =
                    static_cast<std::uint8_t>(value);
            }
    return pixels;
}

// The bytes as RGBA, as the decoder gives any PNG.
std::vector<std::uint8_t> AsRgba(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                                 std::size_t stride) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows start a stride apart, not width times channels, which skips the padding.
            const std::uint8_t* p = pixels.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x * channels);
            const bool grey = channels <= 2;
            rgba.push_back(p[0]);
            // The choice also keeps the read inside the pixel: a one-channel pixel has no p[1].
            rgba.push_back(grey ? p[0] : p[1]);
            rgba.push_back(grey ? p[0] : p[2]);
            // Alpha is the last byte of two- and four-channel pixels; the others are opaque.
            rgba.push_back(channels == 2 ? p[1] : channels == 4 ? p[3] : 255);
        }
    return rgba;
}

TEST(PngEncoderTest, EveryChannelCountDecodesBackToTheSameBytes) {
    struct Case {
        int width, height, channels;
        std::size_t padding;
    };
    // Covers one to four channels, with and without padding. The second case has rows of 7 bytes
    // and a stride of 10.
    const Case cases[] = {{1, 1, 4, 0}, {7, 5, 1, 3}, {9, 4, 2, 0}, {33, 17, 3, 5}, {300, 200, 4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.channels));
        const std::size_t stride = static_cast<std::size_t>(c.width * c.channels) + c.padding;
        const std::vector<std::uint8_t> pixels = Picture(c.width, c.height, c.channels, stride);
        // Starts with leftover bytes: if Encode appended to them, the PNG signature would not come
        // first and decoding would fail.
        std::vector<std::uint8_t> png{1, 2, 3};
        std::string problem;
        ASSERT_TRUE(PngEncoder::Encode(pixels.data(), c.width, c.height, c.channels, stride, png, problem)) << problem;
        const std::optional<DecodedImage> image = DecodeRgba(png);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->pixels, AsRgba(pixels, c.width, c.height, c.channels, stride));
    }
}

TEST(PngEncoderTest, EverySettingGivesTheSamePicture) {
    const int width = 64, height = 48;
    const std::vector<std::uint8_t> pixels = Picture(width, height, 3, width * 3);
    // Includes 0 and 9, the ends of zlib's level range. PNG is lossless, so settings may change
    // the file's size but not its pixels.
    const Engine::PngEncodeSettings settings[] = {{0, 0}, {9, 0xF8}, {1, 0x08}, {6, 0x10}};
    for (const Engine::PngEncodeSettings& setting : settings) {
        SCOPED_TRACE(setting.compressionLevel);
        std::vector<std::uint8_t> png;
        std::string problem;
        ASSERT_TRUE(PngEncoder::Encode(pixels.data(), width, height, 3, width * 3, png, problem, setting)) << problem;
        const std::optional<DecodedImage> image = DecodeRgba(png);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->pixels, AsRgba(pixels, width, height, 3, width * 3));
    }
}

TEST(PngEncoderTest, BadInputIsRefusedWithAReason) {
    // Larger than any case needs, as the widest spans two rows of 10 bytes.
    const std::vector<std::uint8_t> pixels(64, 7);
    struct Case {
        const char* name;
        const std::uint8_t* data;
        int width, height, channels;
        std::size_t stride;
        int level;
    };
    // Each case breaks a single rule and keeps the rest valid. Two pixels of four channels need 8
    // bytes, so a stride of 7 makes rows overlap, while five channels get a fitting stride of 10.
    const Case cases[] = {
        {"no pixels", nullptr, 2, 2, 4, 8, 2},     {"no width", pixels.data(), 0, 2, 4, 8, 2},
        {"negative height", pixels.data(), 2, -1, 4, 8, 2}, {"no channels", pixels.data(), 2, 2, 0, 8, 2},
        {"five channels", pixels.data(), 2, 2, 5, 10, 2},   {"overlapping rows", pixels.data(), 2, 2, 4, 7, 2},
        {"compression 10", pixels.data(), 2, 2, 4, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand to show that a refusal empties the output, so old bytes can't be
        // mistaken for a new picture.
        std::vector<std::uint8_t> png{1, 2, 3};
        std::string problem;
        Engine::PngEncodeSettings settings;
        settings.compressionLevel = c.level;
        EXPECT_FALSE(PngEncoder::Encode(c.data, c.width, c.height, c.channels, c.stride, png, problem, settings));
        EXPECT_TRUE(png.empty());
        EXPECT_FALSE(problem.empty());
    }
}

} // namespace
