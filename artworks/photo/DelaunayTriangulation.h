// The Delaunay triangulation of a point set inside a rectangle, for the photo generator.
// The one door to the geometry library: its headers stay inside DelaunayTriangulation.cpp,
// which is slow to compile.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace PhotoImport {

// One triangle as indices into the triangulated points, corners counter-clockwise.
struct DelaunayTriangle {
    int A = 0;
    int B = 0;
    int C = 0;
};

// Static triangulation; no state.
class DelaunayTriangulation {
public:
    DelaunayTriangulation() = delete;

    // The finite triangles of the Delaunay triangulation of the points' x and y (z is
    // ignored) that lie inside `bounds` (edges included); points outside it or not finite
    // are left out. Coincident points count once, as the first of them. Fewer than three
    // usable points, or all on one line, give no triangles. May throw what the geometry
    // library throws (std::bad_alloc, its own precondition failures); the caller catches.
    static std::vector<DelaunayTriangle> Triangulate(std::span<const Engine::Vector3> points, const Engine::Rect& bounds);
};

} // namespace PhotoImport
