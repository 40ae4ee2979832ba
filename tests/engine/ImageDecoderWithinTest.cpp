// Decoding under a pixel cap: pictures within it decode exactly as they are, larger ones are
// scaled down while they are read (PNG block averages, JPEG's own scaling), and the file's
// claimed size is judged before any pixel memory is taken.
#include "engine/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ResourcesTestImages.h"

namespace {

using Engine::DecodedImage;
using Engine::ImageDecoder;

std::string NoCheck(long long, long long) { return {}; }

// Top-down RGBA rows where pixel (x, y) is (10x + y, 20y, x ^ y, 200 + x).
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows.insert(rows.end(), {std::uint8_t(10 * x + y), std::uint8_t(20 * y), std::uint8_t(x ^ y), std::uint8_t(200 + x)});
    return rows;
}

// The CRC-32 of PNG chunks, bit by bit.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG signature and header chunk (with its CRC) claiming a size, and no image data.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    std::vector<std::uint8_t> chunk = {'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(v >> shift));
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    const std::uint32_t crc = Crc32(chunk);
    png.insert(png.end(), chunk.begin(), chunk.end());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(crc >> shift));
    return png;
}

TEST(ImageDecoderWithin, PicturesWithinTheCapDecodeAsTheyAre) {
    const std::vector<std::uint8_t> png = EngineTests::MakePng(6, 4, 4, Pattern(6, 4));
    const std::vector<std::uint8_t> jpeg = EngineTests::MakeJpeg(16, 8, std::vector<std::uint8_t>(16 * 8 * 3, 90));
    for (const auto* file : {&png, &jpeg}) {
        std::string plainProblem, cappedProblem;
        const auto plain = ImageDecoder::Decode(*file, NoCheck, plainProblem);
        const auto capped = ImageDecoder::DecodeWithin(*file, 128, NoCheck, cappedProblem);
        ASSERT_TRUE(plain) << plainProblem;
        ASSERT_TRUE(capped) << cappedProblem;
        EXPECT_EQ(capped->width, plain->width);
        EXPECT_EQ(capped->height, plain->height);
        EXPECT_EQ(capped->pixels, plain->pixels);
    }
}

TEST(ImageDecoderWithin, LargerPngIsAveragedInBlocksAsItIsRead) {
    // 5 x 3 above a cap of 6: halved to 3 x 2; the last column and row of blocks are partial.
    const std::vector<std::uint8_t> rows = Pattern(5, 3);
    std::string problem;
    const auto image = ImageDecoder::DecodeWithin(EngineTests::MakePng(5, 3, 4, rows), 6, NoCheck, problem);
    ASSERT_TRUE(image) << problem;
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    ASSERT_EQ(image->channels, 4);
    const auto source = [&](int x, int y, int c) { return int(rows[(y * 5 + x) * 4 + c]); };
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 3; ++bx) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0, count = 0;
                for (int y = 2 * by; y < std::min(2 * by + 2, 3); ++y)
                    for (int x = 2 * bx; x < std::min(2 * bx + 2, 5); ++x) sum += source(x, y, c), ++count;
                EXPECT_EQ(int(image->pixels[(by * 3 + bx) * 4 + c]), (sum + count / 2) / count)
                    << "block (" << bx << ", " << by << ") channel " << c;
            }
        }
    }

    // Grey files come out as opaque RGBA too; a factor of 4 when 2 is not enough.
    const auto grey = ImageDecoder::DecodeWithin(EngineTests::MakePng(8, 8, 1, std::vector<std::uint8_t>(64, 77)), 4, NoCheck, problem);
    ASSERT_TRUE(grey) << problem;
    EXPECT_EQ(grey->width, 2);
    EXPECT_EQ(grey->height, 2);
    EXPECT_EQ(grey->pixels, (std::vector<std::uint8_t>{77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255}));
}

TEST(ImageDecoderWithin, LargerJpegUsesTheSmallestScaleThatFits) {
    const std::vector<std::uint8_t> jpeg = EngineTests::MakeJpeg(64, 48, std::vector<std::uint8_t>(64 * 48 * 3, 128));
    const struct { std::uint64_t cap; int width, height; } cases[] = {{64 * 48, 64, 48}, {64 * 48 - 1, 32, 24}, {32 * 24, 32, 24},
                                                                       {32 * 24 - 1, 16, 12}, {8 * 6, 8, 6}};
    for (const auto& c : cases) {
        std::string problem;
        const auto image = ImageDecoder::DecodeWithin(jpeg, c.cap, NoCheck, problem);
        ASSERT_TRUE(image) << c.cap << ": " << problem;
        EXPECT_EQ(image->width, c.width) << c.cap;
        EXPECT_EQ(image->height, c.height) << c.cap;
        EXPECT_NEAR(image->pixels[0], 128, 3) << c.cap;
    }
    std::string problem;
    EXPECT_FALSE(ImageDecoder::DecodeWithin(jpeg, 8 * 6 - 1, NoCheck, problem)) << "1/8 is the smallest JPEG scale";
    EXPECT_NE(problem.find("no scaling"), std::string::npos) << problem;
}

TEST(ImageDecoderWithin, FilesAreJudgedByTheirOwnSizeBeforeDecoding) {
    const auto refuseWide = [](long long width, long long height) {
        return width > 50 ? "wider than 50: " + std::to_string(width) + "x" + std::to_string(height) : std::string();
    };
    const std::vector<std::vector<std::uint8_t>> files = {
        EngineTests::MakePng(64, 4, 4, Pattern(64, 4)), EngineTests::MakeJpeg(64, 8, std::vector<std::uint8_t>(64 * 8 * 3, 1)),
        PngClaiming(900000, 900000)};
    for (const auto& file : files) {
        std::string problem;
        EXPECT_FALSE(ImageDecoder::DecodeWithin(file, 100, refuseWide, problem));
        EXPECT_NE(problem.find("wider than 50"), std::string::npos) << file.size() << " bytes: " << problem;
    }

    // A file that claims a size and then ends: refused with the reason, after the check.
    std::vector<std::uint8_t> truncated = EngineTests::MakePng(40, 40, 4, Pattern(40, 40));
    truncated.resize(truncated.size() / 2);
    std::string problem;
    EXPECT_FALSE(ImageDecoder::DecodeWithin(truncated, 100, NoCheck, problem));
    EXPECT_NE(problem.find("PNG"), std::string::npos) << problem;
    EXPECT_FALSE(ImageDecoder::DecodeWithin(PngClaiming(3000, 3000), 100, NoCheck, problem));
    EXPECT_FALSE(ImageDecoder::DecodeWithin(std::vector<std::uint8_t>{1, 2, 3}, 100, NoCheck, problem));
    EXPECT_EQ(problem, "not a PNG or JPEG image");
}

} // namespace
