// Decoding tones and layout the way a photo viewer shows a file: 16-bit and gamma-tagged PNGs
// read as their 8-bit counterparts through both the whole and the capped decode, JPEGs are
// turned as their EXIF orientation says, and CMYK and YCCK JPEGs come out as RGB.
#include "engine/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ImageTestEncoders.h"

namespace {

using Engine::DecodedImage;
using Engine::ImageDecoder;
using EngineTests::JpegFile;
using EngineTests::PngFile;

std::string NoCheck(long long, long long) { return {}; }

// The three ways a file is read: whole, under a cap it fits, and under a cap that halves it.
struct Decoded {
    std::optional<DecodedImage> whole, within, halved;
};

Decoded DecodeAllWays(const std::vector<std::uint8_t>& file, std::uint64_t pixels) {
    std::string problem;
    Decoded out;
    out.whole = ImageDecoder::Decode(file, NoCheck, problem);
    EXPECT_TRUE(out.whole) << problem;
    out.within = ImageDecoder::DecodeWithin(file, pixels, NoCheck, problem);
    EXPECT_TRUE(out.within) << problem;
    out.halved = ImageDecoder::DecodeWithin(file, pixels / 4, NoCheck, problem);
    EXPECT_TRUE(out.halved) << problem;
    return out;
}

// ---------------------------------------------------------------------------
// PNG tones
// ---------------------------------------------------------------------------

// A 4 x 2 grey ramp with one 8-bit and one 16-bit form per value: `near` moves the 16-bit
// samples off the exact v * 257 by less than half a step, which rounding must undo.
struct ToneCase {
    const char* label;
    int colorType;
    int near;
};

class ImageDecoderTones : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ImageDecoderTones, SixteenBitPicturesReadAsTheirEightBitCounterparts) {
    const ToneCase& c = GetParam();
    const std::vector<std::uint16_t> grey = {0, 1, 64, 99, 128, 200, 254, 255};
    const int channels = c.colorType == PNG_COLOR_TYPE_RGBA ? 4 : 1;
    PngFile eight = EngineTests::Png(4, 2, 8, c.colorType);
    PngFile sixteen = EngineTests::Png(4, 2, 16, c.colorType);
    for (std::uint16_t v : grey) {
        for (int channel = 0; channel < channels; ++channel) {
            // Colour channels differ from each other; alpha stays high so it reads plainly.
            const std::uint16_t value = channel == 3 ? std::uint16_t(255 - v / 4) : std::uint16_t((v + 37 * channel) % 256);
            eight.samples.push_back(value);
            const int wide = value * 257 + (value == 0 ? std::abs(c.near) : value == 255 ? -std::abs(c.near) : c.near);
            sixteen.samples.push_back(static_cast<std::uint16_t>(wide));
        }
    }
    const Decoded expected = DecodeAllWays(EngineTests::WritePng(eight), 8);
    const Decoded actual = DecodeAllWays(EngineTests::WritePng(sixteen), 8);
    ASSERT_TRUE(expected.whole && actual.whole && expected.within && actual.within && expected.halved && actual.halved);
    EXPECT_EQ(actual.whole->pixels, expected.whole->pixels) << "whole";
    EXPECT_EQ(actual.within->pixels, expected.within->pixels) << "within the cap";
    EXPECT_EQ(actual.halved->pixels, expected.halved->pixels) << "scaled down";
    EXPECT_EQ(actual.halved->width, 2);
    if (c.colorType == PNG_COLOR_TYPE_GRAY) {
        // Mid-grey is 128 whichever way it is read.
        EXPECT_EQ(int(actual.whole->pixels[4 * 4]), 128);
        EXPECT_EQ(actual.within->pixels, actual.whole->pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImageDecoderTones,
                         ::testing::Values(ToneCase{"grey", PNG_COLOR_TYPE_GRAY, 0}, ToneCase{"greyBelow", PNG_COLOR_TYPE_GRAY, -120},
                                           ToneCase{"greyAbove", PNG_COLOR_TYPE_GRAY, 120}, ToneCase{"rgba", PNG_COLOR_TYPE_RGBA, 0},
                                           ToneCase{"rgbaAbove", PNG_COLOR_TYPE_RGBA, 100}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ImageDecoderTonesTagged, GammaTaggedPicturesReadAsStored) {
    // Samples are shown as stored whatever gamma the file names (1.0 is a linear file, 0.45455
    // the usual display gamma): the same tones as the untagged file, through every path.
    PngFile plain = EngineTests::Png(4, 4, 8, PNG_COLOR_TYPE_RGB);
    for (int i = 0; i < 4 * 4 * 3; ++i) plain.samples.push_back(static_cast<std::uint16_t>((i * 53 + 7) % 256));
    const Decoded expected = DecodeAllWays(EngineTests::WritePng(plain), 16);
    for (double gamma : {1.0, 0.45455, 0.3, 2.2}) {
        PngFile tagged = plain;
        tagged.fileGamma = gamma;
        const Decoded actual = DecodeAllWays(EngineTests::WritePng(tagged), 16);
        ASSERT_TRUE(expected.whole && actual.whole && expected.within && actual.within && expected.halved && actual.halved);
        EXPECT_EQ(actual.whole->pixels, expected.whole->pixels) << "gamma " << gamma;
        EXPECT_EQ(actual.within->pixels, expected.within->pixels) << "gamma " << gamma;
        EXPECT_EQ(actual.halved->pixels, expected.halved->pixels) << "gamma " << gamma;
    }
    // A 16-bit picture that is also tagged.
    PngFile wide = plain;
    wide.bitDepth = 16;
    wide.fileGamma = 1.0;
    for (std::uint16_t& sample : wide.samples) sample = static_cast<std::uint16_t>(sample * 257);
    const Decoded actual = DecodeAllWays(EngineTests::WritePng(wide), 16);
    ASSERT_TRUE(actual.whole && actual.halved && expected.whole && expected.halved);
    EXPECT_EQ(actual.whole->pixels, expected.whole->pixels);
    EXPECT_EQ(actual.halved->pixels, expected.halved->pixels);
}

TEST(ImageDecoderTonesTagged, InterlacedPicturesDecodeWhole) {
    PngFile plain = EngineTests::Png(5, 3, 8, PNG_COLOR_TYPE_RGBA);
    for (int i = 0; i < 5 * 3 * 4; ++i) plain.samples.push_back(static_cast<std::uint16_t>((i * 29 + 3) % 256));
    PngFile interlaced = plain;
    interlaced.interlaced = true;
    std::string problem;
    const auto expected = ImageDecoder::Decode(EngineTests::WritePng(plain), NoCheck, problem);
    const auto actual = ImageDecoder::Decode(EngineTests::WritePng(interlaced), NoCheck, problem);
    ASSERT_TRUE(expected && actual) << problem;
    EXPECT_EQ(actual->pixels, expected->pixels);
    std::vector<std::uint8_t> rows(plain.samples.begin(), plain.samples.end());
    EXPECT_EQ(actual->pixels, rows);
}

// ---------------------------------------------------------------------------
// JPEG orientation
// ---------------------------------------------------------------------------

// 3 x 2 blocks of 8 x 8 pixels, as letters top row first: R G B over W K Y.
constexpr int BLOCK = 8;
const char* const SOURCE[] = {"RGB", "WKY"};

std::uint8_t Channel(char block, int channel) {
    const char* colours = "RGBWKY";
    static const std::uint8_t rgb[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {255, 255, 0}};
    for (int i = 0; i < 6; ++i)
        if (colours[i] == block) return rgb[i][channel];
    return 128;
}

std::vector<std::uint8_t> BlocksJpeg(const std::vector<std::uint8_t>& app1) {
    JpegFile file = EngineTests::Jpeg(3 * BLOCK, 2 * BLOCK);
    for (int y = 0; y < 2 * BLOCK; ++y)
        for (int x = 0; x < 3 * BLOCK; ++x)
            for (int c = 0; c < 3; ++c) file.pixels.push_back(Channel(SOURCE[y / BLOCK][x / BLOCK], c));
    file.app1 = app1;
    return EngineTests::WriteJpeg(file);
}

// The picture as rows of block letters, read at each block's centre.
std::vector<std::string> BlockLetters(const DecodedImage& image, int block) {
    std::vector<std::string> rows;
    for (int by = 0; by < image.height / block; ++by) {
        std::string row;
        for (int bx = 0; bx < image.width / block; ++bx) {
            const std::size_t at = (static_cast<std::size_t>(by * block + block / 2) * image.width + bx * block + block / 2) * 3;
            char best = '?';
            for (char letter : std::string("RGBWKY")) {
                int distance = 0;
                for (int c = 0; c < 3; ++c) distance += std::abs(int(image.pixels[at + c]) - int(Channel(letter, c)));
                if (distance < 60) best = letter;
            }
            row += best;
        }
        rows.push_back(row);
    }
    return rows;
}

struct OrientationCase {
    int orientation;
    std::vector<std::string> shown;
};

TEST(ImageDecoderOrientation, EveryExifOrientationIsHonoured) {
    const OrientationCase cases[] = {
        {1, {"RGB", "WKY"}},       // as stored
        {2, {"BGR", "YKW"}},       // mirrored left to right
        {3, {"YKW", "BGR"}},       // half a turn
        {4, {"WKY", "RGB"}},       // mirrored top to bottom
        {5, {"RW", "GK", "BY"}},   // mirrored along the falling diagonal
        {6, {"WR", "KG", "YB"}},   // a quarter turn clockwise (a portrait phone photo)
        {7, {"YB", "KG", "WR"}},   // mirrored along the rising diagonal
        {8, {"BY", "GK", "RW"}},   // a quarter turn anticlockwise
        {0, {"RGB", "WKY"}},       // values outside 1..8 are ignored
        {9, {"RGB", "WKY"}},
    };
    for (const OrientationCase& c : cases) {
        for (bool little : {true, false}) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (little ? " II" : " MM"));
            const std::vector<std::uint8_t> jpeg = BlocksJpeg(EngineTests::ExifWithOrientation(std::uint16_t(c.orientation), little));
            long long checkedWidth = 0, checkedHeight = 0;
            const auto check = [&](long long width, long long height) {
                checkedWidth = width, checkedHeight = height;
                return std::string();
            };
            std::string problem;
            const auto image = ImageDecoder::Decode(jpeg, check, problem);
            ASSERT_TRUE(image) << problem;
            EXPECT_EQ(BlockLetters(*image, BLOCK), c.shown);
            EXPECT_EQ(image->width, static_cast<int>(c.shown[0].size()) * BLOCK);
            EXPECT_EQ(image->height, static_cast<int>(c.shown.size()) * BLOCK);
            EXPECT_EQ(checkedWidth, image->width) << "the size check sees the size shown";
            EXPECT_EQ(checkedHeight, image->height);
            // Scaled down while it is read, the photo is turned the same way.
            const auto halved = ImageDecoder::DecodeWithin(jpeg, 6 * 4 * 4, check, problem);
            ASSERT_TRUE(halved) << problem;
            EXPECT_EQ(BlockLetters(*halved, BLOCK / 2), c.shown);
        }
    }
}

TEST(ImageDecoderOrientation, DamagedOrForeignExifBlocksLeaveThePictureAsStored) {
    std::vector<std::uint8_t> cut = EngineTests::ExifWithOrientation(6, true);
    cut.resize(cut.size() - 10); // the orientation entry runs past the block
    std::vector<std::uint8_t> badOrder = EngineTests::ExifWithOrientation(6, true);
    badOrder[6] = 'X';
    std::vector<std::uint8_t> farDirectory = EngineTests::ExifWithOrientation(6, false);
    farDirectory[6 + 4] = 0x7F; // the first directory's offset points far outside
    std::vector<std::uint8_t> longType = EngineTests::ExifWithOrientation(6, true);
    longType[6 + 8 + 2 + 12 + 2] = 4; // the orientation tagged as a LONG
    std::vector<std::uint8_t> notExif = {'h', 't', 't', 'p', ':', '/', '/', 'x', 'm', 'p', 0, 6, 6, 6, 6, 6};
    for (const auto* app1 : {&cut, &badOrder, &farDirectory, &longType, &notExif}) {
        std::string problem;
        const auto image = ImageDecoder::Decode(BlocksJpeg(*app1), NoCheck, problem);
        ASSERT_TRUE(image) << problem;
        EXPECT_EQ(BlockLetters(*image, BLOCK), (std::vector<std::string>{"RGB", "WKY"}));
    }
}

// ---------------------------------------------------------------------------
// CMYK and YCCK JPEGs
// ---------------------------------------------------------------------------

struct InkCase {
    const char* label;
    std::uint8_t c, m, y, k; // ink amounts, 255 full
    int r, g, b;
};

TEST(ImageDecoderCmyk, FourChannelJpegsAreConvertedToRgb) {
    const InkCase inks[] = {
        {"paper", 0, 0, 0, 0, 255, 255, 255},   {"red", 0, 255, 255, 0, 255, 0, 0},   {"cyan", 255, 0, 0, 0, 0, 255, 255},
        {"half black", 0, 0, 0, 128, 127, 127, 127}, {"black", 0, 0, 0, 255, 0, 0, 0}, {"blue", 255, 255, 0, 0, 0, 0, 255},
    };
    struct Layout {
        const char* label;
        J_COLOR_SPACE stored;
        bool adobe; // Adobe files store inks inverted
    };
    const Layout layouts[] = {{"Adobe CMYK", JCS_CMYK, true}, {"plain CMYK", JCS_CMYK, false}, {"YCCK", JCS_YCCK, true}};
    for (const Layout& layout : layouts) {
        // One 8 x 8 block per ink, side by side.
        JpegFile file = EngineTests::Jpeg(8 * 6, 8, JCS_CMYK, layout.stored, layout.adobe);
        for (int y = 0; y < 8; ++y)
            for (const InkCase& ink : inks)
                for (int x = 0; x < 8; ++x)
                    for (std::uint8_t amount : {ink.c, ink.m, ink.y, ink.k})
                        file.pixels.push_back(layout.adobe ? std::uint8_t(255 - amount) : amount);
        const std::vector<std::uint8_t> jpeg = EngineTests::WriteJpeg(file);
        for (std::uint64_t cap : {std::uint64_t{0}, std::uint64_t{24 * 4}}) {
            SCOPED_TRACE(std::string(layout.label) + (cap ? " halved" : ""));
            std::string problem;
            const auto image = cap ? ImageDecoder::DecodeWithin(jpeg, cap, NoCheck, problem) : ImageDecoder::Decode(jpeg, NoCheck, problem);
            ASSERT_TRUE(image) << problem;
            ASSERT_EQ(image->channels, 3);
            const int block = cap ? 4 : 8;
            ASSERT_EQ(image->width, 6 * block);
            for (int i = 0; i < 6; ++i) {
                const std::uint8_t* p = image->pixels.data() + (static_cast<std::size_t>(block / 2) * image->width + i * block + block / 2) * 3;
                EXPECT_NEAR(p[0], inks[i].r, 4) << inks[i].label;
                EXPECT_NEAR(p[1], inks[i].g, 4) << inks[i].label;
                EXPECT_NEAR(p[2], inks[i].b, 4) << inks[i].label;
            }
        }
    }
}

} // namespace
