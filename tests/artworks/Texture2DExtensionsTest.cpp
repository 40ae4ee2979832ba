// Picture resampling and square cropping: the sampling rule of each filter mode, the refusals,
// the crop windows, and the texture-level operations built on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "artworks/textures/Texture2DExtensions.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Color32;
using Mode = Texture2DExtensions::ImageFilterMode;

// A picture whose every pixel spells its own entry number, so a sampled pixel tells where it
// came from.
std::vector<Color32> Numbered(int width, int height) {
    std::vector<Color32> colors(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = Color32(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i >> 16), 255);
    return colors;
}

int EntryOf(const Color32& c) { return c.r | (c.g << 8) | (c.b << 16); }

Color32 Grey(int value) { return Color32(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value), 255); }

TEST(Texture2DExtensions, NearestReadsTheRoundedLowerLeftCornerOfEachOutputPixel) {
    const std::vector<Color32> source = Numbered(400, 400);
    const auto result = Texture2DExtensions::ResizeTexture(source, 400, 400, Mode::Nearest, 404, 404);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 404u * 404u);
    // Output column (and row) -> source column: 400 / 404 rounds to 1, 200 exactly, 399.01 to 399.
    const struct { int out; int in; } cases[] = {{0, 0}, {1, 1}, {202, 200}, {403, 399}};
    for (const auto& column : cases)
        for (const auto& row : cases)
            EXPECT_EQ(EntryOf((*result)[row.out * 404 + column.out]), row.in * 400 + column.in)
                << "output (" << column.out << ", " << row.out << ")";
}

TEST(Texture2DExtensions, NearestRoundsHalvesToTheEvenNeighbour) {
    // 4 -> 8: output column x reads u = x / 2, so columns 1, 3, 5 and 7 sit on halves.
    const std::vector<Color32> source = Numbered(4, 1);
    const auto result = Texture2DExtensions::ResizeTexture(source, 4, 1, Mode::Nearest, 8, 1);
    ASSERT_TRUE(result);
    // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2; 3.5 rounds to 4, past the last entry, and is clamped to it.
    const int expected[] = {0, 0, 1, 2, 2, 2, 3, 3};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(EntryOf((*result)[x]), expected[x]) << x;
}

TEST(Texture2DExtensions, NearestToTheSameSizeIsAnExactCopy) {
    std::vector<Color32> source = Numbered(7, 5);
    source[3] = Color32(9, 8, 7, 6);
    const auto result = Texture2DExtensions::ResizeTexture(source, 7, 5, Mode::Nearest, 7, 5);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, source);
}

TEST(Texture2DExtensions, BilinearInterpolatesBetweenTheFourNeighboursOfTheCorner) {
    // Halving 4 x 4: output (1, 1) sits exactly on source (2, 2), so both factors are 0.
    std::vector<Color32> source(16);
    for (int i = 0; i < 16; ++i) source[i] = Grey(i * 10);
    const auto halved = Texture2DExtensions::ResizeTexture(source, 4, 4, Mode::Bilinear, 2, 2);
    ASSERT_TRUE(halved);
    EXPECT_EQ((*halved)[1 * 2 + 1], source[2 * 4 + 2]);
    EXPECT_EQ((*halved)[0], source[0]);

    // 3 -> 2: output column 1 reads u = 1.5, halfway between columns 1 and 2, alpha included.
    const std::vector<Color32> row = {Color32(0, 0, 0, 0), Color32(100, 10, 0, 100), Color32(200, 30, 255, 200)};
    const auto narrowed = Texture2DExtensions::ResizeTexture(row, 3, 1, Mode::Bilinear, 2, 1);
    ASSERT_TRUE(narrowed);
    EXPECT_EQ((*narrowed)[1], Color32(150, 20, 127, 150));
}

TEST(Texture2DExtensions, AverageMeansTheWindowAroundTheCornerClippedAtTheEdges) {
    std::vector<Color32> source(16);
    for (int i = 0; i < 16; ++i) source[i] = Color32(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), 7, 9);
    const auto halved = Texture2DExtensions::ResizeTexture(source, 4, 4, Mode::Average, 2, 2);
    ASSERT_TRUE(halved);
    // (1, 1): x and y in {1, 2}, entries 5, 6, 9, 10; the means truncate; alpha becomes 255.
    EXPECT_EQ((*halved)[3], Color32(7, 15, 7, 255));
    // (0, 0): its window is clipped to source pixel (0, 0) alone.
    EXPECT_EQ((*halved)[0], Color32(0, 0, 7, 255));
}

TEST(Texture2DExtensions, RefusedResizesGiveNothingAndSayWhy) {
    const std::vector<Color32> source = Numbered(4, 4);
    const struct {
        const char* name;
        std::size_t colours;
        int texWidth, texHeight;
        Mode mode;
        int width, height;
        const char* message;
    } cases[] = {
        {"bilinear wider", 16, 4, 4, Mode::Bilinear, 5, 4, "Do not use Bilinear filter while upscaling"},
        {"bilinear taller", 16, 4, 4, Mode::Bilinear, 2, 8, "Do not use Bilinear filter while upscaling"},
        {"zero output", 16, 4, 4, Mode::Nearest, 0, 4, "cannot resize"},
        {"negative output", 16, 4, 4, Mode::Average, 4, -1, "cannot resize"},
        {"size mismatch", 15, 4, 4, Mode::Nearest, 2, 2, "cannot resize"},
        {"empty source", 0, 0, 0, Mode::Nearest, 2, 2, "cannot resize"},
    };
    for (const auto& c : cases) {
        Engine::LogCapture capture;
        const auto result = Texture2DExtensions::ResizeTexture(std::span(source).first(c.colours), c.texWidth, c.texHeight,
                                                               c.mode, c.width, c.height);
        EXPECT_FALSE(result) << c.name;
        EXPECT_TRUE(capture.Contains(c.message)) << c.name;
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u) << c.name;
    }
    // Nearest and average may enlarge.
    EXPECT_TRUE(Texture2DExtensions::ResizeTexture(source, 4, 4, Mode::Nearest, 9, 9));
    EXPECT_TRUE(Texture2DExtensions::ResizeTexture(source, 4, 4, Mode::Average, 9, 9));
}

TEST(Texture2DExtensions, CropToSquareKeepsTheCentredWindow) {
    const struct {
        int width, height;
        int side;
        std::vector<int> entries; // the source entries of the square, row by row
    } cases[] = {
        {4, 2, 2, {1, 2, 5, 6}},        // columns 1 and 2
        {3, 2, 2, {0, 1, 3, 4}},        // columns 0 and 1
        {2, 4, 2, {2, 3, 4, 5}},        // rows 1 and 2
        {2, 5, 2, {2, 3, 4, 5}},        // rows 1 and 2 of five
        {2, 2, 2, {0, 1, 2, 3}},        // already square
        {1, 3, 1, {1}},                 // a single column
    };
    for (const auto& c : cases) {
        std::vector<Color32> colors = Numbered(c.width, c.height);
        int side = -1;
        const std::vector<Color32> square = Texture2DExtensions::CropToSquare(colors, c.width, c.height, side);
        EXPECT_EQ(side, c.side) << c.width << "x" << c.height;
        ASSERT_EQ(square.size(), c.entries.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < square.size(); ++i)
            EXPECT_EQ(EntryOf(square[i]), c.entries[i]) << c.width << "x" << c.height << " entry " << i;
    }

    Engine::LogCapture capture;
    std::vector<Color32> wrong = Numbered(3, 3);
    int side = -1;
    EXPECT_TRUE(Texture2DExtensions::CropToSquare(wrong, 4, 3, side).empty());
    EXPECT_EQ(side, 0);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
}

TEST(Texture2DExtensions, TextureOperationsResizeInPlaceOrLeaveTheTextureAlone) {
    Engine::Harness harness;
    Engine::Texture2D texture(5, 5);
    texture.SetPixels32(Numbered(5, 5));
    const std::uint64_t revision = texture.Revision();
    Point2 size;

    Texture2DExtensions::RealResize(texture, Mode::Nearest, 1.0f, size);
    EXPECT_EQ(size.x, 5);
    EXPECT_EQ(texture.Revision(), revision) << "a scale of exactly 1 changes nothing";

    Texture2DExtensions::RealResize(texture, Mode::Nearest, 0.5f, size);
    EXPECT_EQ(size.x, 2) << "2.5 rounds to 2";
    EXPECT_EQ(size.y, 2);
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_GT(texture.Revision(), revision);
    EXPECT_EQ(EntryOf(texture.GetPixels32()[3]), 2 * 5 + 2) << "(1, 1) reads source (2.5, 2.5) rounded to (2, 2)";

    {
        Engine::LogCapture capture;
        const std::vector<Color32> before = texture.GetPixels32();
        Texture2DExtensions::RealResize(texture, Mode::Bilinear, 3, 3, size);
        EXPECT_EQ(size.x, 2);
        EXPECT_EQ(texture.GetPixels32(), before);
        EXPECT_TRUE(capture.Contains("Do not use Bilinear filter while upscaling"));
    }

    Engine::Texture2D wide(6, 4);
    wide.SetPixels32(Numbered(6, 4));
    int side = 0;
    Texture2DExtensions::ResizeAndCrop(wide, Mode::Nearest, 2, side);
    EXPECT_EQ(side, 2);
    ASSERT_EQ(wide.Height(), 2);
    // The centred 4 x 4 square starts at column 1; halving it reads its columns 0 and 2.
    const std::vector<Color32> pixels = wide.GetPixels32();
    EXPECT_EQ(EntryOf(pixels[0]), 1);
    EXPECT_EQ(EntryOf(pixels[1]), 3);
    EXPECT_EQ(EntryOf(pixels[2]), 2 * 6 + 1);
}

} // namespace
