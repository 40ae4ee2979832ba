// The photo edge map: the grey weights, the kernel sum with its scaling and clamp, where each
// output value lands, and the records it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/ImageProcessing.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Color32;
using PhotoImport::ImageMatrix;
using PhotoImport::ImageProcessing;
using PhotoImport::TriangulationData;

// Equal channels make the weighted sum come back to the value itself, since the three weights add
// up to 1, so the tests below can reckon in grey levels: Grey(10) enters the kernel as 10.
Color32 Grey(int value) {
    return Color32(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value), 255);
}

TriangulationData Record(std::vector<Color32> colors, int width, int height) {
    // width - 4 equals the width of the map a 5 x 5 kernel leaves, two pixels being lost on each
    // side: 404 gives 400. The expected values in the tests rest on the scale 0.6 and the bias 1
    // passed here.
    return TriangulationData(std::move(colors), width, height, 10, 7, width - 4, ImageMatrix::Laplacian5x5(), 0.6f, 1, 0.8f);
}

TEST(ImageProcessing, GreyWeighsRedLightlyAndBlueHeavilyInSinglePrecision) {
    // The weights are 0.11 for red, 0.59 for green and 0.30 for blue, so (200, 100, 50) gives 22 +
    // 59 + 15 = 96. White with alpha 0 still gives 255: alpha takes no part.
    const struct { Color32 colour; int grey; } cases[] = {
        {Color32(100, 0, 0, 255), 11},
        {Color32(0, 0, 100, 255), 30},
        {Color32(0, 100, 0, 255), 58}, // 0.59f * 100 is 58.999996, truncated
        {Color32(255, 255, 255, 0), 255},
        {Color32(200, 100, 50, 255), 96},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageProcessing::Grey(c.colour), c.grey) << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
}

TEST(ImageProcessing, FlatPictureGivesTheBiasEverywhere) {
    const std::vector<float> edges = ImageProcessing::CalculateConvolutionMatrix(Record(std::vector<Color32>(404 * 404, Grey(128)), 404, 404));
    ASSERT_EQ(edges.size(), 400u * 400u);
    // The centre weight 24 and the 24 weights of -1 cancel on equal pixels, so 0 * 0.6 + 1 leaves
    // the bias alone.
    for (float value : edges) ASSERT_FLOAT_EQ(value, 1.0f / 255.0f);
}

TEST(ImageProcessing, OnlyPixelsBrighterThanTheirNeighbourhoodMakeEdges) {
    // A 9 x 10 dark picture with one pixel of grey 10 at (3, 5): its output pixel is
    // (3 - 2, 5 - 2) = (1, 3) in a 5 x 6 map, row-major in the picture's row order.
    std::vector<Color32> colors(9 * 10, Grey(0));
    colors[5 * 9 + 3] = Grey(10);
    const std::vector<float> edges = ImageProcessing::CalculateConvolutionMatrix(Record(colors, 9, 10));
    ASSERT_EQ(edges.size(), 5u * 6u);
    for (int oy = 0; oy < 6; ++oy) {
        for (int ox = 0; ox < 5; ++ox) {
            const float value = edges[oy * 5 + ox];
            const bool centre = ox == 1 && oy == 3;
            // Up to two steps away the bright pixel lies under a -1 of the kernel: -10 * 0.6 + 1 =
            // -5, which clamps to 0. Further out it is not under the kernel.
            const bool near = std::abs(ox - 1) <= 2 && std::abs(oy - 3) <= 2;
            if (centre)
                EXPECT_FLOAT_EQ(value, (24 * 10 * 0.6f + 1) / 255.0f); // 145 / 255
            else if (near)
                EXPECT_FLOAT_EQ(value, 0.0f) << "a darker pixel beside a bright one clamps to 0 at (" << ox << ", " << oy << ")";
            else
                EXPECT_FLOAT_EQ(value, 1.0f / 255.0f) << "(" << ox << ", " << oy << ")";
        }
    }
    // A sum large enough clamps at 255.
    std::vector<Color32> bright(5 * 5, Grey(0));
    // Index 12 is (2, 2), the centre of the single kernel position: 24 * 255 * 0.6 + 1 = 3673, far
    // above 255.
    bright[12] = Grey(255);
    const std::vector<float> saturated = ImageProcessing::CalculateConvolutionMatrix(Record(bright, 5, 5));
    ASSERT_EQ(saturated.size(), 1u);
    EXPECT_FLOAT_EQ(saturated[0], 1.0f);
}

TEST(ImageProcessing, RecordsWithoutAnEdgeMapAreRefused) {
    const struct {
        const char* name;
        int width, height;
        std::size_t colours;
        PhotoImport::KernelMatrix kernel;
    } cases[] = {
        {"even kernel", 8, 8, 64, {{1, 1}, {1, 1}}},
        {"ragged kernel", 8, 8, 64, {{1, 1, 1}, {1, 1}, {1, 1, 1}}},
        {"empty kernel", 8, 8, 64, {}},
        {"picture narrower than the kernel", 4, 8, 32, ImageMatrix::Laplacian5x5()},
        {"colours that do not fill the picture", 8, 8, 63, ImageMatrix::Laplacian5x5()},
    };
    for (const auto& c : cases) {
        Engine::LogCapture capture;
        TriangulationData data = Record(std::vector<Color32>(c.colours, Grey(1)), c.width, c.height);
        // Replacing the kernel after construction lets each case break one thing only: the 4 x 8
        // picture has its full 32 colours and fails on its width alone.
        data.Matrix = c.kernel;
        EXPECT_TRUE(ImageProcessing::CalculateConvolutionMatrix(data).empty()) << c.name;
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u) << c.name;
    }
}

} // namespace
