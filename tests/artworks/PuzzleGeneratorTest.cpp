// The photo puzzle generator: level of detail to grid, squaring and resizing of the input,
// the layout of the generated mesh, the colours of its triangles, the refusals, and the
// hand-over into an engine mesh.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "artworks/photo/GeometryHelper.h"
#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/PuzzleGenerator.h"
#include "common/helpers/HSLColor.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Color32;
using Engine::Vector3;
using PhotoImport::PictureData;
using PhotoImport::PuzzleGenerator;
using PhotoImport::PuzzleMeshData;

// A picture with shapes to find edges on: two discs and a bar over a soft gradient.
PictureData Shapes(int width, int height, float lod) {
    PictureData picture;
    picture.Width = width;
    picture.Height = height;
    picture.LOD = lod;
    // The cast comes before the product, so the pixel count is worked out in size_t and not in
    // int.
    picture.Colors.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // u and v are shares of the side, so the shapes keep their place at every size. At 404
            // rows the bar covers rows 324 to 347.
            const float u = float(x) / width, v = float(y) / height;
            Color32 c(static_cast<std::uint8_t>(40 + 60 * u), static_cast<std::uint8_t>(60 + 50 * v), 90, 255);
            if (std::hypot(u - 0.3f, v - 0.6f) < 0.18f) c = Color32(230, 200, 40, 255);
            if (std::hypot(u - 0.7f, v - 0.3f) < 0.12f) c = Color32(250, 250, 250, 255);
            if (v > 0.8f && v < 0.86f) c = Color32(200, 30, 60, 255);
            picture.Colors[static_cast<std::size_t>(y) * width + x] = c;
        }
    }
    return picture;
}

// The picture is taken by value because GenerateMeshAsync crops and resizes its argument in place.
// The check is an EXPECT since an ASSERT cannot be used in a function that returns a value, so
// after a failure the caller still gets whatever is in the output.
PuzzleMeshData Generate(PictureData picture) {
    PuzzleMeshData output;
    EXPECT_TRUE(PuzzleGenerator::GenerateMeshAsync(picture, output));
    return output;
}

TEST(PuzzleGenerator, LevelOfDetailChoosesTheBlocksPerSide) {
    // The cases fit 10 + 22 * lod cut to a whole number: 0.5 gives 21, and 0.99 gives 31.78 and so
    // 31. Values outside 0 to 1 take the nearer end, and NaN, which no comparison would catch as
    // too low or too high, takes the lowest.
    const struct { float lod; int blocks; } cases[] = {
        {0.0f, 10}, {0.5f, 21}, {0.99f, 31}, {1.0f, 32}, {-1.0f, 10}, {2.0f, 32}, {std::numeric_limits<float>::quiet_NaN(), 10}};
    for (const auto& c : cases) EXPECT_EQ(PuzzleGenerator::EdgePointsFor(c.lod), c.blocks) << c.lod;

    // More blocks, more points, more triangles.
    EXPECT_LT(Generate(Shapes(404, 404, 0.0f)).Vertices.size(), Generate(Shapes(404, 404, 1.0f)).Vertices.size());
}

TEST(PuzzleGenerator, GeneratedMeshFollowsThePuzzleLayout) {
    const PuzzleMeshData mesh = Generate(Shapes(404, 404, 0.5f));
    const std::size_t count = mesh.Vertices.size();
    ASSERT_GT(count, 0u);
    ASSERT_EQ(count % 3, 0u);
    // The four streams must be as long as the vertices before the loop below indexes them. An
    // ASSERT ends the test here, so a short stream is never read past its end.
    ASSERT_EQ(mesh.Triangles.size(), count);
    ASSERT_EQ(mesh.Colors.size(), count);
    ASSERT_EQ(mesh.Normals.size(), count);
    ASSERT_EQ(mesh.UVs.size(), count);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t v = 0; v < count; ++v) {
        // Triangles share no vertices, so the triangle number is the vertex number divided by 3.
        // Ids start at 1: vertices 0 to 2 carry normal x 1, vertices 3 to 5 carry 2.
        const std::size_t t = v / 3;
        ASSERT_EQ(mesh.Triangles[v], int(v));
        ASSERT_EQ(mesh.Normals[v], Vector3(float(t + 1), 0, 0)) << "vertex " << v;
        ASSERT_EQ(mesh.Colors[v], mesh.Colors[3 * t]) << "one colour per triangle";
        ASSERT_EQ(mesh.Colors[v].a, 255);
        ASSERT_EQ(mesh.UVs[v], Engine::Vector2(0, 0));
        ASSERT_EQ(mesh.Vertices[v].z, 0.0f);
        minX = std::min(minX, mesh.Vertices[v].x), maxX = std::max(maxX, mesh.Vertices[v].x);
        minY = std::min(minY, mesh.Vertices[v].y), maxY = std::max(maxY, mesh.Vertices[v].y);
    }
    // The corner points survive every merge, so the mesh spans the point space, centred.
    EXPECT_EQ(minX, -199.5f);
    // Point space runs from 0 to 399 with its centre at 199.5, so the far edge lands on 399 -
    // 199.5 = 199.5. These halves are exact in a float, which is why no tolerance is needed.
    EXPECT_EQ(maxX, 199.5f);
    EXPECT_EQ(minY, -199.5f);
    EXPECT_EQ(maxY, 199.5f);
    // The polygon ids are what the puzzle reads: one run of three vertices per triangle.
    EXPECT_EQ(GeometryHelper::GetPolygonsCount(mesh.Normals), int(count / 3));
    EXPECT_EQ(GeometryHelper::GetVerticesPerPolygon(mesh.Normals), 3);
}

TEST(PuzzleGenerator, InputIsSquaredThenResizedToTheWorkingSide) {
    // 600 x 800: the centred 600 x 600 square is rows 100 .. 699; everything outside is red.
    PictureData tall = Shapes(600, 800, 0.0f);
    for (int y = 0; y < 800; ++y)
        if (y < 100 || y >= 700)
            for (int x = 0; x < 600; ++x) tall.Colors[static_cast<std::size_t>(y) * 600 + x] = Color32(255, 0, 0, 255);
    // Row 100 is the first row kept, so this pixel must become the output's first one. It is
    // copied now because the call below overwrites the picture.
    const Color32 firstKept = tall.Colors[100 * 600];
    PuzzleMeshData output;
    ASSERT_TRUE(PuzzleGenerator::GenerateMeshAsync(tall, output));
    // 404 is the point space's side of 400 plus the two pixels on each side that the 5x5 edge
    // kernel uses up.
    ASSERT_EQ(tall.Width, 404);
    ASSERT_EQ(tall.Height, 404);
    ASSERT_EQ(tall.Colors.size(), 404u * 404u);
    EXPECT_EQ(tall.Colors[0], firstKept);
    for (const Color32& c : tall.Colors) ASSERT_NE(c, Color32(255, 0, 0, 255)) << "a cropped-away row was sampled";

    // A square picture is resized without cropping: output column 403 reads source column
    // round(403 / 404 * 1000) = 998.
    PictureData square = Shapes(1000, 1000, 0.0f);
    const PictureData before = square;
    ASSERT_TRUE(PuzzleGenerator::GenerateMeshAsync(square, output));
    // Index 403 is the end of the first row and 403 * 404 the start of the last one, so the two
    // checks cover the column and the row mapping separately.
    EXPECT_EQ(square.Colors[403], before.Colors[998]);
    EXPECT_EQ(square.Colors[403 * 404], before.Colors[998 * 1000]);
}

TEST(PuzzleGenerator, TrianglesTakeTheBrightenedMeanOfThePixelsInside) {
    // Left half one colour, right half another: a triangle wholly on one side gets that
    // side's colour lifted by 30 saturation and 10 luminosity; the picture is read at the
    // point space's own coordinates.
    PictureData picture = Shapes(404, 404, 1.0f);
    const Color32 left(120, 40, 40, 255), right(30, 60, 140, 255);
    for (int y = 0; y < 404; ++y)
        for (int x = 0; x < 404; ++x) picture.Colors[static_cast<std::size_t>(y) * 404 + x] = x < 200 ? left : right;
    // The expected colour takes the way from HSL through a float Color back to bytes. The
    // comparisons below are exact, so a change to the rounding in the generator shows up here.
    const auto lifted = [](Color32 c) {
        Cairn::HSLColor hsl(c);
        hsl.SetSaturation(hsl.Saturation() + 30);
        hsl.SetLuminosity(hsl.Luminosity() + 10);
        return Color32(static_cast<Engine::Color>(hsl));
    };
    const PuzzleMeshData mesh = Generate(picture);
    int leftSeen = 0, rightSeen = 0;
    for (std::size_t v = 0; v < mesh.Vertices.size(); v += 3) {
        // Back in point-space pixels.
        const float xs[3] = {mesh.Vertices[v].x + 199.5f, mesh.Vertices[v + 1].x + 199.5f, mesh.Vertices[v + 2].x + 199.5f};
        // Only triangles wholly on one side have a predictable mean. Column 199 is the last left
        // one and 200 the first right one; a triangle that touches both sides mixes the colours
        // and is passed over.
        const float maxX = std::max({xs[0], xs[1], xs[2]}), minX = std::min({xs[0], xs[1], xs[2]});
        if (mesh.Colors[v] == Color32(0, 0, 0, 255)) continue; // a sliver without pixels
        if (maxX < 199.0f) {
            EXPECT_EQ(mesh.Colors[v], lifted(left));
            ++leftSeen;
        } else if (minX >= 200.0f) {
            EXPECT_EQ(mesh.Colors[v], lifted(right));
            ++rightSeen;
        }
    }
    // Without these counts the test would also pass if the loop had skipped every triangle.
    EXPECT_GT(leftSeen, 10);
    EXPECT_GT(rightSeen, 10);
}

// In a black picture the mean of the pixels is black too, but the luminosity lift turns it dark
// grey. Pure black is then left only for triangles that had no pixel to average, which the test
// finds again by its own search.
TEST(PuzzleGenerator, OnlyTrianglesWithoutPixelsAreBlack) {
    PictureData black;
    black.Width = black.Height = 404;
    black.LOD = 1.0f;
    black.Colors.assign(404 * 404, Color32(0, 0, 0, 255));
    const PuzzleMeshData mesh = Generate(black);
    ASSERT_FALSE(mesh.Empty());
    int dark = 0;
    for (std::size_t v = 0; v < mesh.Vertices.size(); v += 3) {
        Vector3 corners[3];
        // Adding 199.5 undoes the centring, so the corners are back in the pixel coordinates that
        // the search uses.
        for (int k = 0; k < 3; ++k) corners[k] = mesh.Vertices[v + k] + Vector3(199.5f, 199.5f, 0);
        bool hasPixel = false;
        for (int y = 0; y < 400 && !hasPixel; ++y)
            for (int x = 0; x < 400 && !hasPixel; ++x) {
                const float fx = float(x), fy = float(y);
                const float minX = std::min({corners[0].x, corners[1].x, corners[2].x});
                const float maxX = std::max({corners[0].x, corners[1].x, corners[2].x});
                const float minY = std::min({corners[0].y, corners[1].y, corners[2].y});
                const float maxY = std::max({corners[0].y, corners[1].y, corners[2].y});
                // The box includes its truncated lower bound and leaves out its truncated upper
                // one. Corners from 10.5 to 20.5 search columns 10 to 19, and a sliver from 12.2
                // to 12.9 searches none. The generator has to count pixels by the same bounds, or
                // the comparison below fails for thin triangles.
                if (fx < int(minX) || fx >= int(maxX) || fy < int(minY) || fy >= int(maxY)) continue;
                hasPixel = GeometryHelper::InTriangle(Vector3(fx, fy, 0), corners[0], corners[1], corners[2]);
            }
        const bool isBlack = mesh.Colors[v] == Color32(0, 0, 0, 255);
        EXPECT_EQ(isBlack, !hasPixel) << "triangle " << v / 3;
        if (!isBlack) {
            // The lift is 10, but the colour has been rounded to bytes since, so the bound is a
            // little lower.
            EXPECT_GE(Cairn::HSLColor(mesh.Colors[v]).Luminosity(), 9.0f) << "triangle " << v / 3;
        }
        dark += isBlack;
    }
    EXPECT_LT(dark, int(mesh.Vertices.size() / 3));
}

TEST(PuzzleGenerator, PicturesItCannotUseLeaveTheOutputAlone) {
    PuzzleMeshData kept;
    // A single marker vertex shows whether a refused run touched the output.
    kept.Vertices = {Vector3(1, 2, 3)};
    const struct {
        const char* name;
        int width, height;
        // The colour count is separate from the size so that the two can disagree. 63 is one short
        // of 8 * 8, while -8 * -8 gives 64 and matches, so that case is refused only if the signs
        // are looked at.
        std::size_t colours;
        const char* message;
    } cases[] = {
        {"empty", 0, 0, 0, "Photo Import: Can't generate mesh from an empty texture!"},
        {"empty with a size", 8, 8, 0, "Photo Import: Can't generate mesh from an empty texture!"},
        {"too few colours", 8, 8, 63, "are not a 8x8 picture"},
        {"negative size", -8, -8, 64, "are not a -8x-8 picture"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // this one.
        Engine::LogCapture capture;
        PictureData picture;
        picture.Width = c.width;
        picture.Height = c.height;
        picture.Colors.assign(c.colours, Color32(1, 2, 3, 255));
        PuzzleMeshData output = kept;
        EXPECT_FALSE(PuzzleGenerator::GenerateMeshAsync(picture, output)) << c.name;
        EXPECT_EQ(output.Vertices.size(), 1u) << c.name;
        EXPECT_TRUE(capture.Contains(c.message)) << c.name;
    }

    // A cancelled run stops between stages and writes nothing.
    std::atomic<bool> cancel{true};
    // The picture itself is usable, so the refusal can only come from the flag, which is set
    // before the run starts.
    PictureData picture = Shapes(404, 404, 0.5f);
    PuzzleMeshData output = kept;
    EXPECT_FALSE(PuzzleGenerator::GenerateMeshAsync(picture, output, &cancel));
    EXPECT_EQ(output.Vertices.size(), 1u);
}

TEST(PuzzleGenerator, ObserverSeesThePointsAndTrianglesOfTheMesh) {
    PictureData picture = Shapes(404, 404, 0.5f);
    // The picture already has the working side, so the data is built directly, without the
    // resizing step. 21 is the number of blocks that EdgePointsFor gives for a detail of 0.5.
    const PhotoImport::TriangulationData data(picture.Colors, 404, 404, 21, 7, 400, PhotoImport::ImageMatrix::Laplacian5x5(),
                                              0.6f, 1, 0.8f);
    std::size_t points = 0, triangles = 0;
    PuzzleMeshData output;
    ASSERT_TRUE(PuzzleGenerator::FromColorsMatrix(data, output, [&](auto p, auto t) {
        points = p.size();
        triangles = t.size();
    }));
    // The four corner points are there whatever the picture holds.
    EXPECT_GE(points, 4u);
    EXPECT_EQ(triangles * 3, output.Vertices.size());

    // A point space larger than the edge map is refused rather than read past its end.
    PhotoImport::TriangulationData wide = data;
    // The 404 picture gives an edge map of 400 x 400, so a side of 401 would ask for one row and
    // column too many.
    wide.DownscaleTo = 401;
    Engine::LogCapture capture;
    EXPECT_FALSE(PuzzleGenerator::FromColorsMatrix(wide, output));
    EXPECT_TRUE(capture.Contains("does not fit"));
}

TEST(PuzzleGenerator, ApplyMeshDataWritesEveryStreamIntoTheMesh) {
    Engine::Harness harness;
    const PuzzleMeshData data = Generate(Shapes(404, 404, 0.0f));
    Engine::Mesh* mesh = Engine::Mesh::Create("preview");
    // Five old vertices in one spot show that the mesh's content is replaced and not added to. If
    // the bounds were still theirs, the width checked below would be 0 instead of 399.
    mesh->SetVertices(std::vector<Vector3>(5, Vector3(9, 9, 9)));
    PuzzleGenerator::ApplyMeshData(*mesh, data);
    EXPECT_EQ(mesh->Vertices(), data.Vertices);
    EXPECT_EQ(mesh->Triangles(), data.Triangles);
    EXPECT_TRUE(mesh->ColorsAreBytes());
    EXPECT_EQ(mesh->Colors32(), data.Colors);
    EXPECT_EQ(mesh->Normals(), data.Normals);
    EXPECT_EQ(mesh->Uv(), data.UVs);
    EXPECT_FLOAT_EQ(mesh->Bounds().Size().x, 399.0f);

    PuzzleMeshData broken = data;
    // One colour fewer than there are vertices makes the streams disagree.
    broken.Colors.pop_back();
    Engine::LogCapture capture;
    PuzzleGenerator::ApplyMeshData(*mesh, broken);
    // The refused data also clears the mesh: the vertices from the successful call above are gone.
    EXPECT_EQ(mesh->VertexCount(), 0);
    EXPECT_TRUE(capture.Contains("does not describe one mesh"));
}

} // namespace
