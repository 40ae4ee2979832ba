// The Delaunay adapter: triangles of the right orientation and count, the empty-circle
// property on scattered points, and the points it leaves out (coincident, outside the
// rectangle, not finite, too few or collinear).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "artworks/photo/DelaunayTriangulation.h"

namespace {

using Engine::Vector3;
using PhotoImport::DelaunayTriangle;
using PhotoImport::DelaunayTriangulation;

const Engine::Rect kSquare(0, 0, 400, 400);

double Cross(const Vector3& a, const Vector3& b, const Vector3& c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Whether p lies strictly inside the circle through the counter-clockwise a, b, c.
bool InCircle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p) {
    const double ax = double(a.x) - p.x, ay = double(a.y) - p.y, bx = double(b.x) - p.x, by = double(b.y) - p.y,
                 cx = double(c.x) - p.x, cy = double(c.y) - p.y;
    const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                       (cx * cx + cy * cy) * (ax * by - bx * ay);
    return det > 1e-6;
}

TEST(DelaunayTriangulation, ScatteredPointsGiveCounterClockwiseTrianglesWithEmptyCircles) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(1.0f, 398.0f);
    std::vector<Vector3> points = {Vector3(0, 0, 0), Vector3(0, 399, 0), Vector3(399, 0, 0), Vector3(399, 399, 0)};
    for (int i = 0; i < 300; ++i) points.emplace_back(coordinate(random), coordinate(random), 0.0f);

    const std::vector<DelaunayTriangle> triangles = DelaunayTriangulation::Triangulate(points, kSquare);
    // A triangulation of n points with h of them on the hull has 2n - 2 - h triangles.
    EXPECT_EQ(triangles.size(), 2u * points.size() - 2u - 4u);
    std::set<int> used;
    for (const DelaunayTriangle& t : triangles) {
        const Vector3 &a = points[t.A], &b = points[t.B], &c = points[t.C];
        EXPECT_GT(Cross(a, b, c), 0.0) << "counter-clockwise";
        used.insert({t.A, t.B, t.C});
        for (std::size_t p = 0; p < points.size(); ++p) {
            if (int(p) == t.A || int(p) == t.B || int(p) == t.C) continue;
            ASSERT_FALSE(InCircle(a, b, c, points[p])) << "point " << p << " inside the circle of " << t.A << "," << t.B << "," << t.C;
        }
    }
    EXPECT_EQ(used.size(), points.size()) << "every point is a corner";
}

TEST(DelaunayTriangulation, RegularGridOfCocircularPointsIsStillATriangulation) {
    // Four points on every grid square's circle: the exact predicates must not fail on them.
    std::vector<Vector3> points;
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x) points.emplace_back(x * 39.9f, y * 39.9f, 0.0f);
    const std::vector<DelaunayTriangle> triangles = DelaunayTriangulation::Triangulate(points, kSquare);
    EXPECT_EQ(triangles.size(), 200u);
    double area = 0;
    for (const DelaunayTriangle& t : triangles) area += Cross(points[t.A], points[t.B], points[t.C]) / 2;
    EXPECT_NEAR(area, 399.0 * 399.0, 1e-2);
}

TEST(DelaunayTriangulation, LeavesOutPointsItCannotUse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vector3> points = {
        Vector3(0, 0, 0),  Vector3(10, 0, 0), Vector3(0, 10, 0), Vector3(10, 0, 5) /* coincident in x and y */,
        Vector3(nan, 1, 0), Vector3(1, inf, 0), Vector3(-1, 5, 0), Vector3(5, 401, 0)};
    const std::vector<DelaunayTriangle> triangles = DelaunayTriangulation::Triangulate(points, kSquare);
    ASSERT_EQ(triangles.size(), 1u);
    const std::set<int> corners = {triangles[0].A, triangles[0].B, triangles[0].C};
    EXPECT_EQ(corners, (std::set<int>{0, 1, 2})) << "the first of coincident points stands for them";

    const struct { const char* name; std::vector<Vector3> points; } none[] = {
        {"no points", {}},
        {"two points", {Vector3(1, 1, 0), Vector3(5, 5, 0)}},
        {"three coincident", {Vector3(1, 1, 0), Vector3(1, 1, 0), Vector3(1, 1, 0)}},
        {"collinear", {Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 2, 0), Vector3(7, 7, 0)}},
        {"all outside", {Vector3(-1, 0, 0), Vector3(-2, 5, 0), Vector3(-3, 1, 0)}},
    };
    for (const auto& c : none) EXPECT_TRUE(DelaunayTriangulation::Triangulate(c.points, kSquare).empty()) << c.name;
}

} // namespace
