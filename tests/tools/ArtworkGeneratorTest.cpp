/*
 * Builds meshes from small in-memory pictures and compares them with hand-worked vertices. The
 * first test follows a picture with visible and clear pixels through BuildQuadMesh, then through
 * Serialize and Parse. The second covers a picture where nothing is visible. Expected quads run
 * along the bottom row first, then upwards, skipping clear pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tools/artgen/QuadMesh.h"

namespace {

// A 3×2 picture, row 0 at the bottom: red, clear, green / blue, white, clear.
ArtGen::Picture ThreeByTwo() {
    ArtGen::Picture picture{3, 2, {}};
    // The clear pixels keep non-zero colour bytes, so skipping them has to depend on alpha.
    picture.rgba = {
        255, 0, 0, 255, 9, 9, 9, 0,       0, 255, 0, 200,
        0, 0, 255, 255, 255, 255, 255, 255, 7, 7, 7, 0,
    };
    return picture;
}

TEST(ArtworkGenerator, ThreeByTwoPictureGivesOneQuadPerVisiblePixel) {
    const Engine::MeshAssetData mesh = ArtGen::BuildQuadMesh(ThreeByTwo(), "tiny");
    EXPECT_EQ(mesh.name, "tiny");
    // One unit per pixel, centred on the origin: pixel (2, 0) starts at x = 2 - 1.5 = 0.5, y = 0 -
    // 1 = -1. Neighbouring quads repeat their shared corners.
    const std::vector<std::array<float, 3>> positions = {
        {-1.5f, -1, 0}, {-0.5f, -1, 0}, {-1.5f, 0, 0}, {-0.5f, 0, 0},  // (0, 0) red
        {0.5f, -1, 0},  {1.5f, -1, 0},  {0.5f, 0, 0},  {1.5f, 0, 0},   // (2, 0) green
        {-1.5f, 0, 0},  {-0.5f, 0, 0},  {-1.5f, 1, 0}, {-0.5f, 1, 0},  // (0, 1) blue
        {-0.5f, 0, 0},  {0.5f, 0, 0},   {-0.5f, 1, 0}, {0.5f, 1, 0},   // (1, 1) white
    };
    const float third = 1.0f / 3.0f, twoThirds = 2.0f / 3.0f;
    const std::vector<std::array<float, 2>> uvs = {
        {0, 0},         {third, 0},        {0, 0.5f},         {third, 0.5f},
        {twoThirds, 0}, {1, 0},            {twoThirds, 0.5f}, {1, 0.5f},
        {0, 0.5f},      {third, 0.5f},     {0, 1},            {third, 1},
        {third, 0.5f},  {twoThirds, 0.5f}, {third, 1},        {twoThirds, 1},
    };
    // Both triangles wind clockwise seen from +z; quad n adds 4n to the first six indices.
    const std::vector<std::uint32_t> indices = {0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5, 8, 10, 9, 10, 11, 9, 12, 14, 13, 14, 15, 13};
    EXPECT_EQ(mesh.positions, positions);
    EXPECT_EQ(mesh.uvs, uvs);
    EXPECT_EQ(mesh.indices, indices);
    ASSERT_EQ(mesh.normals.size(), 16u);
    ASSERT_EQ(mesh.colors.size(), 16u);
    // Green goes in with alpha 200 and is expected out with 255.
    const std::array<std::uint8_t, 4> colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (std::size_t v = 0; v < 16; ++v) {
        SCOPED_TRACE(v);
        // Normal x holds the quad's number counted from 1: vertex 5 gives 5 / 4 + 1 = 2 in integer
        // division.
        EXPECT_EQ(mesh.normals[v], (std::array<float, 3>{static_cast<float>(v / 4 + 1), 0, 0}));
        EXPECT_EQ(mesh.colors[v], colours[v / 4]) << "one opaque colour per polygon";
    }
    // The file of this mesh reads back the same.
    const auto read = Engine::MeshAssetData::Parse(mesh.Serialize());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->positions, positions);
}

TEST(ArtworkGenerator, FullyTransparentPictureGivesNoPolygons) {
    ArtGen::Picture clear{2, 2, std::vector<std::uint8_t>(16, 0)};
    const Engine::MeshAssetData mesh = ArtGen::BuildQuadMesh(clear, "clear");
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

} // namespace
