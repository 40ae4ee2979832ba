// Plane geometry of polygon meshes: polygon sizes and counts, inner centres and centroids,
// point-in-triangle tests, and rescaling. Everything works in the XY plane; z is carried
// through unchanged, or ignored where the answer is a number.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
}

// One polygon of a mesh: the vertex range [Begin, End) and the id its vertices carry.
struct PolygonRun {
    int Begin = 0;
    int End = 0;
    int Id = 0;

    int Count() const { return End - Begin; }
};

// Static helpers; no state.
class GeometryHelper {
public:
    GeometryHelper() = delete;

    // Moves the points so that the centre of their XY bounding box is the origin; an empty
    // list stays empty.
    static void OptimizeCenter(std::vector<Engine::Vector3>& points);

    // Moves one polygon (3 or 4 points) so that its inner centre is the origin; z stays.
    // Any other count logs "Failed to find incenter for polygon!" and leaves the points.
    static void MoveToIncenter(std::vector<Engine::Vector3>& points);

    // The inner centre of a triangle, or the midpoint of the first and fourth point of a
    // quad (its centre when those are opposite corners). A triangle whose points coincide
    // answers NaN in both components, so callers can tell it from a real centre. Any other
    // count logs "Failed to find incenter for polygon!" to the error log and answers (0, 0).
    static Engine::Vector2 ComputeTriangleIncenter(std::span<const Engine::Vector3> points);

    // The area centroid of a closed outline running either way. An outline of zero area
    // (or a single point) answers the mean of its points; an empty one (0, 0).
    static Engine::Vector2 Compute2DPolygonCentroid(std::span<const Engine::Vector3> points);

    // The polygon size guessed from a vertex count alone: 4 for a multiple of 4, else 3.
    // A triangle mesh of 4k triangles reads as quads: where the per-vertex ids are known,
    // ask the overload that takes them.
    static int GetVerticesPerPolygon(int vertexCount);
    // The polygon size read from the per-vertex ids (x of each entry): the length of the
    // first run of equal ids, 4 when it has four vertices, else 3; 3 for no entries.
    static int GetVerticesPerPolygon(std::span<const Engine::Vector3> metadata);
    // vertexCount / GetVerticesPerPolygon(vertexCount), integer division.
    static int GetPolygonsCount(int vertexCount);
    // The number of runs of equal ids.
    static int GetPolygonsCount(std::span<const Engine::Vector3> metadata);
    // The runs of consecutive vertices sharing an id (x truncated to an integer), in order.
    static std::vector<PolygonRun> FindPolygonRuns(std::span<const Engine::Vector3> metadata);

    // The distance from p to the infinite line through a and b.
    static float GetDistance(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b);
    static float GetDistance(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b);
    // The signed side of p against the directed line a to b; 0 on the line.
    static float GetSide(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b);
    static float GetSide(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b);
    // Whether p lies in triangle a, b, c: all three sides negative, or none. A side of
    // exactly 0 counts as not negative, so edges are outside a counter-clockwise triangle
    // and inside a clockwise one.
    static bool InTriangle(const Engine::Vector2& p, const Engine::Vector2& a, const Engine::Vector2& b, const Engine::Vector2& c);
    static bool InTriangle(const Engine::Vector3& p, const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c);

    // Scales the points about the origin (all three coordinates) so that their larger XY
    // extent becomes `size`. With a zero width or height the other side alone decides;
    // points without any extent (or none at all) are left as they are with a warning.
    static void Rescale(std::vector<Engine::Vector3>& points, float size);
    // Rescale of the mesh's vertices, written back, then its bounds recalculated.
    static void RescaleMesh(Engine::Mesh& mesh, float size);
};
