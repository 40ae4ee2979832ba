// Textures: rows bottom-up through decode and encode, formats chosen by file type, the
// pixel limit enforced from the header, wrap folding, and byte conversion of colours.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

#include "ResourcesTestImages.h"

namespace {

using namespace Engine;
using EngineTests::MakeJpeg;
using EngineTests::MakePng;

bool SameColor(const Color32& a, const Color32& b) { return a == b; }

TEST(Texture2DTest, Texture2D_DecodedRowsAreBottomUp) {
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(EngineTests::RedOverBluePng()));
    ASSERT_EQ(texture.Width(), 1);
    ASSERT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0, 0, 1, 1));  // the file's bottom row
    EXPECT_EQ(texture.GetPixel(0, 1), Color(1, 0, 0, 1));  // the file's top row
}

TEST(Texture2DTest, Texture2D_EncodedPngHoldsTopRowFirst) {
    Texture2D texture(1, 2);
    texture.SetPixel(0, 0, Color(0, 0, 1, 1));
    texture.SetPixel(0, 1, Color(1, 0, 0, 1));
    std::vector<std::uint8_t> png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // The file holds red over blue: the encoder flipped the rows back.
    std::string problem;
    const std::optional<DecodedImage> file = ImageDecoder::Decode(png, [](long long, long long) { return std::string(); }, problem);
    ASSERT_TRUE(file.has_value()) << problem;
    EXPECT_EQ(file->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_TRUE(SameColor(decoded.GetPixels32()[1], Color32(255, 0, 0, 255)));
}

TEST(Texture2DTest, Texture2D_FileTypeChoosesFormat) {
    Texture2D fromPng(1, 1, TextureFormat::Alpha8);
    ASSERT_TRUE(fromPng.LoadImage(MakePng(2, 2, 3, std::vector<std::uint8_t>(12, 200))));
    EXPECT_EQ(fromPng.Format(), TextureFormat::RGBA32);
    EXPECT_FLOAT_EQ(fromPng.GetPixel(1, 1).a, 1.0f);

    Texture2D fromJpeg(1, 1);
    ASSERT_TRUE(fromJpeg.LoadImage(MakeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 128))));
    EXPECT_EQ(fromJpeg.Format(), TextureFormat::RGB24);
    EXPECT_EQ(fromJpeg.GetRawTextureData().size(), 8u * 8u * 3u);
    EXPECT_NEAR(fromJpeg.GetPixel(3, 3).r, 128 / 255.0f, 3 / 255.0f);
}

TEST(Texture2DTest, Texture2D_EveryPngLayoutDecodesToRgba) {
    struct Case {
        int channels;
        std::vector<std::uint8_t> pixel;
        Color32 expected;
    };
    const Case cases[] = {
        {1, {90}, Color32(90, 90, 90, 255)},
        {2, {90, 40}, Color32(90, 90, 90, 40)},
        {3, {10, 20, 30}, Color32(10, 20, 30, 255)},
        {4, {10, 20, 30, 40}, Color32(10, 20, 30, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 6; ++i) pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
        Texture2D texture(1, 1);
        ASSERT_TRUE(texture.LoadImage(MakePng(3, 2, c.channels, pixels)));
        EXPECT_EQ(texture.Format(), TextureFormat::RGBA32);
        EXPECT_EQ(texture.Width(), 3);
        EXPECT_EQ(texture.Height(), 2);
        EXPECT_TRUE(SameColor(texture.GetPixels32()[4], c.expected));
    }
}

// A PNG signature and an IHDR chunk that claim a huge image, with no pixel data behind.
std::vector<std::uint8_t> PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, RGBA, methods, CRC (unchecked)
    return png;
}

TEST(Texture2DTest, Texture2D_OversizedHeaderIsRefusedBeforeDecoding) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color(1, 1, 1, 1));
    LogCapture log;
    EXPECT_FALSE(texture.LoadImage(PngHeaderClaiming(100000, 100000)));
    EXPECT_TRUE(log.Contains("100000x100000 exceeds the limit"));
    // A failed load leaves the texture as it was.
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), Color(1, 1, 1, 1));
}

TEST(Texture2DTest, Texture2D_PixelLimitAppliesToValidImages) {
    const std::uint64_t saved = Texture2D::MaxPixels();
    Texture2D::SetMaxPixels(15);
    Texture2D texture(1, 1);
    LogCapture log;
    EXPECT_FALSE(texture.LoadImage(MakePng(4, 4, 4, std::vector<std::uint8_t>(64, 9))));
    EXPECT_TRUE(log.Contains("exceeds the limit of 15 pixels"));
    EXPECT_THROW(Texture2D(4, 4), std::invalid_argument);
    Texture2D::SetMaxPixels(saved);
    EXPECT_TRUE(texture.LoadImage(MakePng(4, 4, 4, std::vector<std::uint8_t>(64, 9))));
}

TEST(Texture2DTest, Texture2D_GarbageAndTruncatedImagesAreRefused) {
    std::vector<std::uint8_t> truncated = EngineTests::RedOverBluePng();
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> truncatedJpeg = MakeJpeg(16, 16, std::vector<std::uint8_t>(16 * 16 * 3, 77));
    truncatedJpeg.resize(truncatedJpeg.size() * 2 / 3);
    // 23 bytes: a Huffman table whose sixteen counts add up to far more than 256 codes.
    const std::vector<std::uint8_t> bogusHuffman = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<std::uint8_t> badPngChecksum = EngineTests::RedOverBluePng();
    badPngChecksum[badPngChecksum.size() - 20] ^= 0x55; // inside the image data
    const std::vector<std::vector<std::uint8_t>> inputs = {{}, {1, 2, 3, 4, 5}, truncated, truncatedJpeg, bogusHuffman,
                                                           badPngChecksum, {0xFF, 0xD8, 0xFF}};
    for (const auto& bytes : inputs) {
        Texture2D texture(2, 2);
        LogCapture log;
        EXPECT_FALSE(texture.LoadImage(bytes)) << bytes.size() << " bytes";
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_EQ(texture.Width(), 2);
    }
}

// Where a coordinate lands in a 4-pixel row under each wrap mode.
struct WrapCase {
    TextureWrapMode mode;
    int coordinate;
    int expected;
};

class Texture2DWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Texture2DWrapTest, Texture2D_OutsideCoordinatesFoldByWrapMode) {
    const WrapCase& c = GetParam();
    Texture2D texture(4, 1, TextureFormat::Alpha8);
    for (int x = 0; x < 4; ++x) texture.SetPixel(x, 0, Color(1, 1, 1, static_cast<float>(x + 1) / 255.0f + 1e-4f));
    texture.SetWrapMode(c.mode);
    EXPECT_EQ(texture.GetPixels32()[0].a, 1);
    EXPECT_EQ(std::lround(texture.GetPixel(c.coordinate, 0).a * 255.0f), c.expected + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Texture2DWrapTest,
    ::testing::Values(WrapCase{TextureWrapMode::Repeat, 5, 1}, WrapCase{TextureWrapMode::Repeat, -1, 3},
                      WrapCase{TextureWrapMode::Clamp, 9, 3}, WrapCase{TextureWrapMode::Clamp, -7, 0},
                      WrapCase{TextureWrapMode::Mirror, 4, 3}, WrapCase{TextureWrapMode::Mirror, 7, 0},
                      WrapCase{TextureWrapMode::Mirror, 8, 0}, WrapCase{TextureWrapMode::Mirror, -1, 0},
                      WrapCase{TextureWrapMode::Mirror, -5, 3}));

TEST(Texture2DTest, Texture2D_ColoursTruncateToBytesAndFormatsFillMissingChannels) {
    Texture2D rgba(1, 1);
    rgba.SetPixel(0, 0, Color(0.5f, 1.5f, -1.0f, 0.999f));
    EXPECT_TRUE(SameColor(rgba.GetPixels32()[0], Color32(127, 255, 0, 254)));

    Texture2D rgb(1, 1, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color(1, 0, 0, 0));
    EXPECT_EQ(rgb.GetPixel(0, 0), Color(1, 0, 0, 1));

    Texture2D alpha(1, 1, TextureFormat::Alpha8);
    alpha.SetPixel(0, 0, Color(0, 0, 0, 1));
    EXPECT_EQ(alpha.GetPixel(0, 0), Color(1, 1, 1, 1));
    EXPECT_EQ(alpha.GetRawTextureData().size(), 1u);
}

TEST(Texture2DTest, Texture2D_WrongSizedPixelArraysChangeNothing) {
    Texture2D texture(2, 2);
    LogCapture log;
    texture.SetPixels(std::vector<Color>(3, Color(1, 1, 1, 1)));
    texture.SetPixels32(std::vector<Color32>(5, Color32(1, 1, 1, 1)));
    EXPECT_FALSE(texture.LoadRawTextureData(std::vector<std::uint8_t>(15, 1)));
    texture.SetPixels(1, 1, 2, 1, std::vector<Color>(2, Color(1, 1, 1, 1)));  // pokes out to the right
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    for (const Color32& c : texture.GetPixels32()) EXPECT_TRUE(SameColor(c, Color32()));
}

TEST(Texture2DTest, Texture2D_BlocksAddressRowsFromTheBottom) {
    Texture2D texture(3, 3);
    texture.SetPixels(1, 0, 2, 2, std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)});
    EXPECT_EQ(texture.GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(2, 1), Color(1, 1, 1, 1));
    std::vector<Color> block = texture.GetPixels(1, 1, 2, 1);
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0], Color(0, 0, 1, 1));
    EXPECT_EQ(texture.GetPixels()[3 * 1 + 1], Color(0, 0, 1, 1));
}

TEST(Texture2DTest, Texture2D_ApplyAndLoadImageBumpRevision) {
    Texture2D texture(1, 1);
    const std::uint64_t start = texture.Revision();
    EXPECT_NE(start, 0u);
    texture.SetPixel(0, 0, Color(1, 1, 1, 1));
    EXPECT_EQ(texture.Revision(), start);
    texture.Apply();
    EXPECT_EQ(texture.Revision(), start + 1);
    ASSERT_TRUE(texture.LoadImage(EngineTests::RedOverBluePng()));
    EXPECT_EQ(texture.Revision(), start + 2);
}

TEST(Texture2DTest, Texture2D_MipChainCountsLevelsDownToOnePixel) {
    EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, true).MipmapCount(), 9);
    EXPECT_EQ(Texture2D(256, 64).MipmapCount(), 1);
}

} // namespace

namespace {

// One colour written to a pixel of a format: the raw bytes it becomes and the colour read back.
struct LayoutCase {
    const char* label;
    TextureFormat format;
    Color32 written;
    std::vector<std::uint8_t> raw;
    Color32 read;
};

// An RGB565 word as the bytes the machine stores it in.
std::vector<std::uint8_t> Word(std::uint16_t word) {
    std::vector<std::uint8_t> bytes(2);
    std::memcpy(bytes.data(), &word, 2);
    return bytes;
}

TEST(Texture2DTest, Texture2D_ArgbAndRgb565KeepTheirLayouts) {
    const LayoutCase cases[] = {
        {"argb", TextureFormat::ARGB32, Color32(200, 100, 50, 128), {128, 200, 100, 50}, Color32(200, 100, 50, 128)},
        {"565 red", TextureFormat::RGB565, Color32(255, 0, 0, 7), Word(0xF800), Color32(255, 0, 0, 255)},
        {"565 green", TextureFormat::RGB565, Color32(0, 255, 0, 0), Word(0x07E0), Color32(0, 255, 0, 255)},
        {"565 blue", TextureFormat::RGB565, Color32(0, 0, 255, 255), Word(0x001F), Color32(0, 0, 255, 255)},
        // 200, 100, 50 round to 24/31, 25/63, 6/31, which widen back to 197, 101, 49.
        {"565 mixed", TextureFormat::RGB565, Color32(200, 100, 50, 255), Word(24 << 11 | 25 << 5 | 6), Color32(197, 101, 49, 255)},
        {"565 white", TextureFormat::RGB565, Color32(255, 255, 255, 255), Word(0xFFFF), Color32(255, 255, 255, 255)},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A 2 x 1 texture with the colour in its second pixel, written both ways.
        Texture2D texture(2, 1, c.format);
        EXPECT_EQ(Texture2D::BytesPerPixel(c.format), static_cast<int>(c.raw.size()));
        ASSERT_EQ(texture.GetRawTextureData().size(), 2 * c.raw.size());
        texture.SetPixels32(std::vector<Color32>{Color32(0, 0, 0, 255), c.written});
        const auto raw = texture.GetRawTextureData();
        EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + static_cast<std::ptrdiff_t>(c.raw.size()), raw.end()), c.raw);
        EXPECT_EQ(texture.GetPixels32()[1], c.read);
        const Color read = texture.GetPixel(1, 0);
        EXPECT_NEAR(read.r, c.read.r / 255.0f, 1e-6f);
        EXPECT_NEAR(read.a, c.read.a / 255.0f, 1e-6f);

        Texture2D byFloats(2, 1, c.format);
        byFloats.SetPixel(1, 0, Color(c.written));
        EXPECT_EQ(byFloats.GetPixels32()[1], c.read);

        // Encoded, the picture holds the colours read back (RGB565 without alpha).
        Texture2D decoded(1, 1);
        ASSERT_TRUE(decoded.LoadImage(texture.EncodeToPNG()));
        EXPECT_EQ(decoded.GetPixels32()[1], c.read);
    }
}

} // namespace
