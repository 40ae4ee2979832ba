/*
 * Measures, centres and scales polygons given as flat lists of points. OptimizeCenter and Rescale
 * both start from the same bounding box, MoveToIncenter subtracts what ComputeTriangleIncenter
 * finds, and InTriangle compares three GetSide signs. Where polygons are told apart by id, the id
 * sits in x of a per-vertex list, and a change of its truncated value starts the next polygon. The
 * Vector3 overloads of the distance and side tests convert to Vector2 and forward.
 */
#include "artworks/photo/GeometryHelper.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace {

constexpr float kFloatMax = 3.4028235e38f;
constexpr const char* kNoIncenter = "Failed to find incenter for polygon!";

struct Box {
    // The box starts inverted so that the first point sets all four sides. For no points it stays
    // inverted, which is why callers return early on an empty list.
    float minX = kFloatMax, minY = kFloatMax, maxX = -kFloatMax, maxY = -kFloatMax;
};

Box BoxOf(const std::vector<Engine::Vector3>& points) {
    Box box;
    for (const Engine::Vector3& p : points) {
        // fmin and fmax answer the other operand when one is NaN, so a NaN coordinate does not
        // spread into the box.
        box.minX = std::fmin(box.minX, p.x);
        box.minY = std::fmin(box.minY, p.y);
        box.maxX = std::fmax(box.maxX, p.x);
        box.maxY = std::fmax(box.maxY, p.y);
    }
    return box;
}

} // namespace

void GeometryHelper::OptimizeCenter(std::vector<Engine::Vector3>& points) {
    if (points.empty()) return;
    const Box box = BoxOf(points);
    const float cx = (box.minX + box.maxX) * 0.5f, cy = (box.minY + box.maxY) * 0.5f;
    for (Engine::Vector3& p : points) p = Engine::Vector3(p.x - cx, p.y - cy, p.z);
}

void GeometryHelper::MoveToIncenter(std::vector<Engine::Vector3>& points) {
    if (points.size() != 3 && points.size() != 4) {
        Engine::Debug::LogError(kNoIncenter);
        return;
    }
    const Engine::Vector2 c = ComputeTriangleIncenter(points);
    for (Engine::Vector3& p : points) p = Engine::Vector3(p.x - c.x, p.y - c.y, p.z);
}

Engine::Vector2 GeometryHelper::ComputeTriangleIncenter(std::span<const Engine::Vector3> points) {
    if (points.size() == 3) {
        const Engine::Vector2 A(points[0]), B(points[1]), C(points[2]);
        // Each side is named after the corner opposite it, and its length is that corner's weight.
        // For (0,0), (4,0), (0,3) the sides are a=5, b=3, c=4 and the sum is 12, so the centre is
        // (3*4/12, 4*3/12) = (1, 1).
        const float a = Engine::Vector2::Distance(B, C), b = Engine::Vector2::Distance(C, A), c = Engine::Vector2::Distance(A, B);
        const float sum = a + b + c;
        if (sum == 0.0f) return Engine::Vector2(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
        return Engine::Vector2((a * A.x + b * B.x + c * C.x) / sum, (a * A.y + b * B.y + c * C.y) / sum);
    }
    if (points.size() == 4)
        return Engine::Vector2(points[0].x + (points[3].x - points[0].x) * 0.5f, points[0].y + (points[3].y - points[0].y) * 0.5f);
    Engine::Debug::LogError(kNoIncenter);
    return Engine::Vector2();
}

Engine::Vector2 GeometryHelper::Compute2DPolygonCentroid(std::span<const Engine::Vector3> points) {
    const std::size_t n = points.size();
    if (n == 0) return Engine::Vector2();
    float s = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Engine::Vector3& p = points[i];
        // The last point pairs with the first, which closes the outline without a repeated point.
        const Engine::Vector3& q = points[i + 1 == n ? 0 : i + 1];
        const float cross = p.x * q.y - p.y * q.x;
        s += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    // Zero area would make the division below meaningless, so collinear or coincident points fall
    // back to the plain mean.
    if (s == 0.0f) {
        Engine::Vector2 mean;
        for (const Engine::Vector3& p : points) mean += Engine::Vector2(p);
        return mean * (1.0f / static_cast<float>(n));
    }
    // `s` is twice the signed area, so the divisor is six times that area. Reversing the outline
    // flips the sign of `s`, `cx` and `cy` together and leaves the quotient alone. For the square
    // (0,0), (2,0), (2,2), (0,2), `s` is 8, `cx` and `cy` are 24 and the divisor is 24, giving (1,
    // 1).
    const float divisor = s * 0.5f * 6.0f;
    return Engine::Vector2(cx / divisor, cy / divisor);
}

// Zero counts as a multiple of 4, so it answers 4; the result is never 0 and GetPolygonsCount can
// divide by it.
int GeometryHelper::GetVerticesPerPolygon(int vertexCount) { return vertexCount % 4 == 0 ? 4 : 3; }

int GeometryHelper::GetVerticesPerPolygon(std::span<const Engine::Vector3> metadata) {
    if (metadata.empty()) return 3;
    const int first = static_cast<int>(metadata[0].x);
    std::size_t length = 1;
    while (length < metadata.size() && static_cast<int>(metadata[length].x) == first) ++length;
    return length == 4 ? 4 : 3;
}

int GeometryHelper::GetPolygonsCount(int vertexCount) { return vertexCount / GetVerticesPerPolygon(vertexCount); }

// Only neighbours are compared, so an id that returns later counts again: ids 1,1,1,2,2,2,1,1,1
// make three runs.
int GeometryHelper::GetPolygonsCount(std::span<const Engine::Vector3> metadata) {
    int runs = 0;
    for (std::size_t i = 0; i < metadata.size(); ++i)
        if (i == 0 || static_cast<int>(metadata[i].x) != static_cast<int>(metadata[i - 1].x)) ++runs;
    return runs;
}

std::vector<PolygonRun> GeometryHelper::FindPolygonRuns(std::span<const Engine::Vector3> metadata) {
    std::vector<PolygonRun> runs;
    for (std::size_t i = 0; i < metadata.size(); ++i) {
        const int id = static_cast<int>(metadata[i].x);
        // A new run opens empty at i, and the next line then moves its End past each vertex that
        // belongs to it. Ids 5,5,5,7,7,7 give [0,3) with id 5 and [3,6) with id 7.
        if (runs.empty() || runs.back().Id != id) runs.push_back({static_cast<int>(i), static_cast<int>(i), id});
        runs.back().End = static_cast<int>(i) + 1;
    }
    return runs;
}

float GeometryHelper::GetDistance(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b) {
    const Engine::Vector2 d = b - a;
    // The numerator is twice the area of triangle p, a, b, and dividing by the base length leaves
    // the height. For p (0,3), a (0,0), b (4,0) that is 12 / 4 = 3. The points a and b must
    // differ, or the length is 0.
    return std::fabs((a.y - p.y) * d.x - (a.x - p.x) * d.y) / std::sqrt(d.x * d.x + d.y * d.y);
}

float GeometryHelper::GetDistance(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b) {
    return GetDistance(Engine::Vector2(p), Engine::Vector2(a), Engine::Vector2(b));
}

float GeometryHelper::GetSide(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b) {
    // With y pointing up, the left of a to b is negative: a (0,0), b (1,0), p (0,1) gives -1. The
    // size of the result is twice the area of triangle p, a, b, not a distance.
    return (p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x);
}

float GeometryHelper::GetSide(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b) {
    return GetSide(Engine::Vector2(p), Engine::Vector2(a), Engine::Vector2(b));
}

bool GeometryHelper::InTriangle(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b, const Engine::Vector2& c) {
    const bool s1 = GetSide(p, a, b) < 0.0f;
    const bool s2 = GetSide(p, b, c) < 0.0f;
    const bool s3 = GetSide(p, c, a) < 0.0f;
    // Asking for equal signs instead of a fixed one accepts both windings. For p (1,1) in (0,0),
    // (4,0), (0,4) the sides are -4, -8 and -4, so p is inside.
    return s1 == s2 && s2 == s3;
}

bool GeometryHelper::InTriangle(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c) {
    return InTriangle(Engine::Vector2(p), Engine::Vector2(a), Engine::Vector2(b), Engine::Vector2(c));
}

void GeometryHelper::Rescale(std::vector<Engine::Vector3>& points, float size) {
    if (points.empty()) return;
    const Box box = BoxOf(points);
    const float width = box.maxX - box.minX, height = box.maxY - box.minY;
    // A zero side gives an infinite ratio, so the other side decides; with both zero there
    // is no finite factor.
    const float byWidth = width > 0 ? size / width : std::numeric_limits<float>::infinity();
    const float byHeight = height > 0 ? size / height : std::numeric_limits<float>::infinity();
    // The smaller ratio belongs to the larger side, so neither side ends up above `size`: a 4 by 2
    // box with size 8 has ratios 2 and 4, takes 2 and becomes 8 by 4.
    const float factor = std::fmin(byWidth, byHeight);
    if (!std::isfinite(factor)) {
        Engine::Debug::LogWarning("GeometryHelper.Rescale: the points have no extent to scale");
        return;
    }
    // Scaling is about the origin, so points that are not centred there also move towards or away
    // from it.
    for (Engine::Vector3& p : points) p *= factor;
}

void GeometryHelper::RescaleMesh(Engine::Mesh& mesh, float size) {
    std::vector<Engine::Vector3> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    Rescale(vertices, size);
    mesh.SetVertices(std::move(vertices));
    // The bounds are derived from the vertices, so this has to follow SetVertices.
    mesh.RecalculateBounds();
}
