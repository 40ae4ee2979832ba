// Point selection of the photo import: the grid of blocks and border segments, the weighted
// block points, the merge rule at its distance boundary, and the grids it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/ImageProcessing.h"
#include "artworks/photo/PointsManager.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Vector3;
using PhotoImport::PointsManager;
using Strategy = PointsManager::MergeStrategy;

bool Has(const std::vector<Vector3>& points, float x, float y) {
    // Weighted offsets are float sums over many pixels, so they are compared to a thousandth.
    return std::any_of(points.begin(), points.end(),
                       [&](const Vector3& p) { return std::abs(p.x - x) < 1e-3f && std::abs(p.y - y) < 1e-3f && p.z == 0.0f; });
}

TEST(PointsManager, FlatGreyPictureGivesCornersAndEveryThirdBorderSegment) {
    // The edge map of a flat grey picture is 1/255 everywhere, below the tolerance 0.8.
    PhotoImport::TriangulationData data(std::vector<Engine::Color32>(404 * 404, Engine::Color32(90, 90, 90, 255)), 404, 404, 10,
                                        7, 400, PhotoImport::ImageMatrix::Laplacian5x5(), 0.6f, 1, 0.8f);
    const std::vector<float> edges = PhotoImport::ImageProcessing::CalculateConvolutionMatrix(data);
    ASSERT_EQ(edges.size(), 400u * 400u);
    const std::vector<Vector3> points =
        PointsManager::GeneratePoints([&](int n) { return edges[static_cast<std::size_t>(n)]; }, 400, 10, 0.8f, 7);

    ASSERT_EQ(points.size(), 12u);
    for (const auto& corner : {Vector3(0, 0, 0), Vector3(0, 399, 0), Vector3(399, 0, 0), Vector3(399, 399, 0)})
        EXPECT_TRUE(Has(points, corner.x, corner.y)) << corner.x << ", " << corner.y;
    // Segments 3 and 6 of each border (cell 40): the middles 140 and 260.
    for (float along : {140.0f, 260.0f}) {
        EXPECT_TRUE(Has(points, along, 0)) << along;
        EXPECT_TRUE(Has(points, along, 399)) << along;
        EXPECT_TRUE(Has(points, 0, along)) << along;
        EXPECT_TRUE(Has(points, 399, along)) << along;
    }
}

TEST(PointsManager, ReadsEachPixelOfTheInteriorBlocksAndBorderSegmentsOnce) {
    // size 400 with 32 blocks: cell 12, count 33; blocks and segments 1 .. 31 cover 12 .. 383.
    std::vector<int> reads(400 * 400, 0);
    PointsManager::GeneratePoints([&](int n) { ++reads[static_cast<std::size_t>(n)]; return 0.0f; }, 400, 32, 0.8f, 7);
    std::size_t read = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const bool inX = x >= 12 && x <= 383, inY = y >= 12 && y <= 383;
            const bool border = (inX && (y == 0 || y == 399)) || (inY && (x == 0 || x == 399));
            const int expected = (inX && inY) || border ? 1 : 0;
            ASSERT_EQ(reads[static_cast<std::size_t>(y) * 400 + x], expected) << "(" << x << ", " << y << ")";
            read += reads[static_cast<std::size_t>(y) * 400 + x];
        }
    }
    EXPECT_EQ(read, 372u * 372u + 4u * 372u);
}

TEST(PointsManager, BlockPointIsTheWeightedOffsetOverTheCountedPixels) {
    // Equal weights: the block's origin plus (cell - 1) / 2 = 19.5 in both directions.
    const std::vector<Vector3> even = PointsManager::GeneratePoints([](int) { return 0.9f; }, 400, 10, 0.8f, 7);
    ASSERT_FALSE(even.empty());
    EXPECT_NEAR(even.front().x, 59.5f, 1e-3f);
    EXPECT_NEAR(even.front().y, 59.5f, 1e-3f);
    EXPECT_TRUE(Has(even, 40 + 19.5f, 0)) << "a border segment with counted pixels gets its weighted point";

    // One strong pixel at local (30, 10) and a weak one at (0, 0) in block (1, 1): each offset
    // is divided by the number of counted pixels, not by the weights, so the point lies at
    // (40 + 30 / 2, 40 + 10 / 2).
    const auto weight = [](int n) {
        const int x = n % 400, y = n / 400;
        if (x == 70 && y == 50) return 1.0f;
        if (x == 40 && y == 40) return 0.85f;
        return 0.0f;
    };
    const std::vector<Vector3> pulled = PointsManager::GeneratePoints(weight, 400, 10, 0.8f, 7);
    EXPECT_EQ(pulled.front(), Vector3(55.0f, 45.0f, 0.0f));
}

TEST(PointsManager, ZeroWeightsCountNothingEvenWithoutATolerance) {
    // With a tolerance of 0 every pixel passes, yet a largest weight of 0 must not divide.
    const std::vector<Vector3> points = PointsManager::GeneratePoints([](int) { return 0.0f; }, 400, 10, 0.0f, 7);
    EXPECT_EQ(points.size(), 12u);
    for (const Vector3& p : points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
}

TEST(PointsManager, BlocksOutsideTheSideAreRefused) {
    const struct { int size, blocks; } refused[] = {{400, 0}, {400, -3}, {400, 401}, {0, 0}, {-5, 1}};
    for (const auto& c : refused) {
        Engine::LogCapture capture;
        EXPECT_TRUE(PointsManager::GeneratePoints([](int) { return 1.0f; }, c.size, c.blocks, 0.5f, 7).empty())
            << c.size << " / " << c.blocks;
        EXPECT_GE(capture.Count(Engine::LogType::Error), 1u);
    }
    Engine::LogCapture capture;
    EXPECT_FALSE(PointsManager::GeneratePoints([](int) { return 1.0f; }, 12, 12, 0.5f, 0).empty()) << "one pixel per block";
    EXPECT_FALSE(PointsManager::GeneratePoints([](int) { return 1.0f; }, 3, 1, 0.5f, 0).empty()) << "one block";
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST(PointsManager, MergeOrAddToMergesOnlyStrictlyInsideTheDistance) {
    const struct {
        const char* name;
        Vector3 source;
        Strategy strategy;
        bool grew;
        Vector3 first; // the first target afterwards
    } cases[] = {
        {"exactly at the distance appends", Vector3(17, 10, 0), Strategy::Between, true, Vector3(10, 10, 0)},
        {"just inside merges between", Vector3(16.5f, 10, 0), Strategy::Between, false, Vector3(13.25f, 10, 0)},
        {"to source replaces", Vector3(12, 13, 0), Strategy::ToSource, false, Vector3(12, 13, 0)},
        {"to target keeps", Vector3(12, 13, 0), Strategy::ToTarget, false, Vector3(10, 10, 0)},
        {"between drops z", Vector3(10, 12, 4), Strategy::Between, false, Vector3(10, 11, 0)},
    };
    for (const auto& c : cases) {
        std::vector<Vector3> targets = {Vector3(10, 10, 0), Vector3(40, 40, 0)};
        EXPECT_EQ(PointsManager::MergeOrAddTo(c.source, targets, 7, c.strategy), c.grew) << c.name;
        EXPECT_EQ(targets.size(), c.grew ? 3u : 2u) << c.name;
        EXPECT_EQ(targets[0], c.first) << c.name;
        EXPECT_EQ(targets[1], Vector3(40, 40, 0)) << c.name;
    }
}

TEST(PointsManager, MergeOrAddToPicksTheNearestAndTheEarlierOfEquals) {
    std::vector<Vector3> targets = {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(6, 0, 0)};
    EXPECT_FALSE(PointsManager::MergeOrAddTo(Vector3(5, 0, 0), targets, 7, Strategy::ToSource));
    EXPECT_EQ(targets[1], Vector3(5, 0, 0)) << "4 and 6 are equally near: the earlier one takes it";
    EXPECT_EQ(targets[2], Vector3(6, 0, 0));

    std::vector<Vector3> spread = {Vector3(5, 0, 0), Vector3(1.5f, 0, 0)};
    EXPECT_FALSE(PointsManager::MergeOrAddTo(Vector3(1, 0, 0), spread, 7, Strategy::ToSource));
    EXPECT_EQ(spread[0], Vector3(5, 0, 0)) << "the nearest takes it, not the first inside the distance";
    EXPECT_EQ(spread[1], Vector3(1, 0, 0));
}

} // namespace
