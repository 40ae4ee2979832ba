/*
 * Splits a simple polygon into triangles by ear clipping and returns them as point indices shifted
 * by `offset`. Triangulate first lists the points counter-clockwise, as the corner tests in IsEar
 * and InsideTriangle expect, then cuts off one ear at a time until two points remain. Only x and y
 * count; z is ignored.
 */
#include "puzzle/Triangulator.h"

#include <algorithm>
#include <limits>

namespace Cairn::Geometry {

namespace {

// Twice the signed area; positive when the outline runs counter-clockwise (x right, y up).
float SignedArea(std::span<const Engine::Vector3> points) {
    const std::size_t n = points.size();
    float area = 0.0f;
    // Starting p at the last point includes the closing edge. For an empty span n - 1 wraps
    // around, but the loop ends before it is used as an index.
    for (std::size_t p = n - 1, q = 0; q < n; p = q++) area += points[p].x * points[q].y - points[q].x * points[p].y;
    return area * 0.5f;
}

// P lies in triangle A, B, C or on its edges.
bool InsideTriangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Vector3& p) {
    const float cCrossBP = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float aCrossCP = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    const float bCrossAP = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // Holds for counter-clockwise corners only. Because edges count as inside, a second point at
    // the same place as a corner also keeps that corner from being an ear.
    return cCrossBP >= 0.0f && aCrossCP >= 0.0f && bCrossAP >= 0.0f;
}

// The corner u, v, w of the working list turns left and holds no other remaining point.
bool IsEar(std::span<const Engine::Vector3> points, const std::vector<int>& list, int u, int v, int w, int nv) {
    const Engine::Vector3& a = points[static_cast<std::size_t>(list[static_cast<std::size_t>(u)])];
    const Engine::Vector3& b = points[static_cast<std::size_t>(list[static_cast<std::size_t>(v)])];
    const Engine::Vector3& c = points[static_cast<std::size_t>(list[static_cast<std::size_t>(w)])];
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Written so that a NaN corner is no ear.
    if (!(cross >= std::numeric_limits<float>::denorm_min())) return false;
    for (int p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(a, b, c, points[static_cast<std::size_t>(list[static_cast<std::size_t>(p)])])) return false;
    }
    return true;
}

} // namespace

std::vector<int> Triangulator::Triangulate(std::span<const Engine::Vector3> points, int offset) {
    std::vector<int> indices;
    const int n = static_cast<int>(points.size());
    if (n < 3) return indices;
    indices.reserve(static_cast<std::size_t>(n - 2) * 3);

    std::vector<int> list(static_cast<std::size_t>(n));
    // A zero or NaN area takes the reversed order.
    if (SignedArea(points) > 0.0f)
        for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = i;
    else
        for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = n - 1 - i;

    int nv = n;
    // Two rounds without finding an ear end the search, which would otherwise never stop on an
    // outline such as one with all points on a line. Each cut renews the allowance.
    int attempts = 2 * nv;
    int v = nv - 1;
    while (nv > 2) {
        if (attempts-- <= 0) return indices;
        int u = v;
        // Needed after a cut at the end of the list, when v equals the reduced nv.
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (!IsEar(points, list, u, v, w, nv)) continue;
        indices.push_back(list[static_cast<std::size_t>(u)] + offset);
        indices.push_back(list[static_cast<std::size_t>(v)] + offset);
        indices.push_back(list[static_cast<std::size_t>(w)] + offset);
        list.erase(list.begin() + v);
        --nv;
        attempts = 2 * nv;
    }
    // Flips the winding to clockwise. The square (0,0), (1,0), (1,1), (0,1) is cut into 3,0,1 and
    // 1,2,3, and comes out as 3,2,1 and 1,0,3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

} // namespace Cairn::Geometry
