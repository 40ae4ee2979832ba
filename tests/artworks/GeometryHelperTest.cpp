// Plane geometry of polygon meshes: polygon sizes and counts (from a vertex count and from
// the per-vertex ids), inner centres, centroids, point-in-triangle, distances and rescaling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "artworks/photo/GeometryHelper.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// How many captured lines read exactly `text`.
int Lines(const Engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& entry : log.Entries()) n += entry.message == text ? 1 : 0;
    return n;
}

// Metadata of `polygons` runs of `size` vertices each, ids 1, 2, ...
std::vector<Vector3> Runs(int polygons, int size) {
    std::vector<Vector3> metadata;
    for (int id = 1; id <= polygons; ++id)
        for (int v = 0; v < size; ++v) metadata.emplace_back(static_cast<float>(id), 0.0f, 0.0f);
    return metadata;
}

TEST(GeometryHelper, PolygonSizeAndCountFromAVertexCount) {
    struct Case { int vertices, perPolygon, polygons; };
    const Case cases[] = {{12, 4, 3}, {36, 4, 9}, {9, 3, 3}, {6, 3, 2}, {0, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GeometryHelper::GetVerticesPerPolygon(c.vertices), c.perPolygon) << c.vertices;
        EXPECT_EQ(GeometryHelper::GetPolygonsCount(c.vertices), c.polygons) << c.vertices;
    }
}

// The ids tell what the vertex count cannot: 12 triangles are 36 vertices, a multiple of 4.
TEST(GeometryHelper, PolygonSizeAndCountFromTheIdRuns) {
    struct Case { int polygons, size, perPolygon; };
    const Case cases[] = {{12, 3, 3}, {4, 3, 3}, {9, 4, 4}, {3, 4, 4}, {2, 3, 3}};
    for (const Case& c : cases) {
        const std::vector<Vector3> metadata = Runs(c.polygons, c.size);
        EXPECT_EQ(GeometryHelper::GetVerticesPerPolygon(metadata), c.perPolygon) << c.polygons << "x" << c.size;
        EXPECT_EQ(GeometryHelper::GetPolygonsCount(metadata), c.polygons) << c.polygons << "x" << c.size;
    }
    EXPECT_EQ(GeometryHelper::GetPolygonsCount(std::vector<Vector3>{}), 0);

    // Runs keep their own ranges and ids, whatever the ids are (fractions truncate).
    const std::vector<Vector3> mixed{{5.7f, 0, 0}, {5.2f, 0, 0}, {5, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}};
    const std::vector<PolygonRun> runs = GeometryHelper::FindPolygonRuns(mixed);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Begin, 0);
    EXPECT_EQ(runs[0].End, 3);
    EXPECT_EQ(runs[0].Id, 5);
    EXPECT_EQ(runs[1].Begin, 3);
    EXPECT_EQ(runs[1].Count(), 4);
    EXPECT_EQ(runs[1].Id, 2);
}

TEST(GeometryHelper, IncentreOfTrianglesAndQuads) {
    struct Case { std::vector<Vector3> points; Vector2 expected; };
    const Case cases[] = {
        {{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, {1, 1}},            // sides 5, 3, 4
        {{{0, 0, 9}, {2, 0, 9}, {0, 2, 9}, {2, 2, 9}}, {1, 1}},  // midpoint of the first and fourth
        {{{-3, 0, 0}, {3, 0, 0}, {0, 4, 0}}, {0, 1.5f}},        // isosceles: on the axis, r = 12 / 8
    };
    for (const Case& c : cases) {
        const Vector2 got = GeometryHelper::ComputeTriangleIncenter(c.points);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    }
    // A triangle whose corners coincide has no incentre: NaN, so callers can tell.
    const std::vector<Vector3> point{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    EXPECT_TRUE(std::isnan(GeometryHelper::ComputeTriangleIncenter(point).x));
}

TEST(GeometryHelper, OtherCornerCountsLogAndStayPut) {
    Engine::LogCapture log;
    std::vector<Vector3> five{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 2, 0}};
    const std::vector<Vector3> before = five;
    EXPECT_EQ(GeometryHelper::ComputeTriangleIncenter(five), Vector2());
    GeometryHelper::MoveToIncenter(five);
    EXPECT_EQ(five, before);
    EXPECT_EQ(Lines(log, "Failed to find incenter for polygon!"), 2);

    std::vector<Vector3> triangle{{0, 0, 7}, {4, 0, 7}, {0, 3, 7}};
    GeometryHelper::MoveToIncenter(triangle);
    EXPECT_EQ(triangle[0], Vector3(-1, -1, 7));
    EXPECT_EQ(triangle[1], Vector3(3, -1, 7));
}

TEST(GeometryHelper, OptimizeCenterAndCentroid) {
    std::vector<Vector3> none;
    GeometryHelper::OptimizeCenter(none);
    EXPECT_TRUE(none.empty());
    std::vector<Vector3> two{{2, 2, 5}, {4, 6, 7}};
    GeometryHelper::OptimizeCenter(two);
    EXPECT_EQ(two[0], Vector3(-1, -2, 5));
    EXPECT_EQ(two[1], Vector3(1, 2, 7));

    // Either winding gives the same centroid; an outline without area gives the mean.
    const std::vector<Vector3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const std::vector<Vector3> reversed{{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}};
    const std::vector<Vector3> lShape{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    const std::vector<Vector3> line{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(GeometryHelper::Compute2DPolygonCentroid(square), Vector2(1, 1));
    EXPECT_EQ(GeometryHelper::Compute2DPolygonCentroid(reversed), Vector2(1, 1));
    const Vector2 l = GeometryHelper::Compute2DPolygonCentroid(lShape);
    EXPECT_NEAR(l.x, 5.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(l.y, 5.0f / 6.0f, 1e-5f);
    EXPECT_EQ(GeometryHelper::Compute2DPolygonCentroid(line), Vector2(2, 0));
}

TEST(GeometryHelper, InTriangleBySideSigns) {
    const Vector2 a(0, 0), b(4, 0), c(0, 4);  // counter-clockwise
    struct Case { Vector2 p; bool ccw, cw; };
    const Case cases[] = {
        {{1, 1}, true, true},     // inside either way
        {{2, 0}, false, true},    // on an edge: side 0 counts as not negative
        {{0, 0}, false, true},    // a corner
        {{5, 5}, false, false},   // outside
        {{-1, 1}, false, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GeometryHelper::InTriangle(k.p, a, b, c), k.ccw) << k.p.x << "," << k.p.y;
        EXPECT_EQ(GeometryHelper::InTriangle(k.p, a, c, b), k.cw) << k.p.x << "," << k.p.y;
        EXPECT_EQ(GeometryHelper::InTriangle(Vector3(k.p.x, k.p.y, 3), Vector3(a), Vector3(b), Vector3(c)), k.ccw);
    }
    EXPECT_LT(GeometryHelper::GetSide(Vector2(1, 1), a, b), 0.0f);
    EXPECT_FLOAT_EQ(GeometryHelper::GetDistance(Vector2(7, 3), a, b), 3.0f);  // to the line, not the segment
    EXPECT_FLOAT_EQ(GeometryHelper::GetDistance(Vector3(0, 0, 9), Vector3(1, -1, 0), Vector3(1, 1, 0)), 1.0f);
}

TEST(GeometryHelper, RescaleByTheLargerExtentAboutTheOrigin) {
    struct Case { std::vector<Vector3> points; float size; float factor; };
    const Case cases[] = {
        {{{0, 0, 1}, {200, 100, 2}}, 400, 2.0f},  // every coordinate, z included
        {{{10, 0, 0}, {10, 50, 0}}, 100, 2.0f},   // zero width: the height decides
        {{{0, 5, 0}, {25, 5, 0}}, 100, 4.0f},     // zero height: the width decides
    };
    for (const Case& c : cases) {
        std::vector<Vector3> points = c.points;
        GeometryHelper::Rescale(points, c.size);
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i], c.points[i] * c.factor);
    }
    // Points without extent have no finite factor: they stay, nothing becomes infinite.
    Engine::LogCapture log;
    std::vector<Vector3> same{{3, 3, 3}, {3, 3, 3}};
    GeometryHelper::Rescale(same, 100);
    EXPECT_EQ(same[0], Vector3(3, 3, 3));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);

    Engine::Harness harness;
    Engine::Mesh* mesh = Engine::Mesh::Create("m");
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {50, 20, 0}, {0, 20, 0}});
    GeometryHelper::RescaleMesh(*mesh, 100);
    EXPECT_EQ(mesh->Bounds().Size(), Vector3(100, 40, 0));
}

} // namespace
