/*
 * Turns a polyline into a flat ribbon of triangles, appended to lists that may already hold other
 * geometry. A first walk measures the whole length, so that the second can give each point's pair
 * of vertices its share of it as u. The triangles come last and link neighbouring pairs by index.
 */
#include "engine/render/LineGeometry.h"

namespace Engine {

void LineGeometry::BuildStrip(std::span<const LinePoint> points, const Vector3& facing, bool fromPoint, bool loop,
                              VertexLists& lists) {
    const int count = static_cast<int>(points.size());
    if (count < 2) return;
    // A loop visits point 0 again at the end, because the seam needs both u 0 and u 1 at one
    // position: 3 points give 4 pairs and 3 quads.
    const int total = loop ? count + 1 : count;
    float length = 0;
    for (int i = 1; i < total; ++i) length += Vector3::Distance(points[i % count].position, points[i - 1].position);

    const int base = static_cast<int>(lists.positions.size());
    float travelled = 0;
    for (int i = 0; i < total; ++i) {
        const LinePoint& point = points[i % count];
        if (i > 0) travelled += Vector3::Distance(point.position, points[i - 1].position);
        // The direction at a point averages its two segments; ends (of an open line) use one.
        const Vector3 previous = i > 0 ? points[i - 1].position : (loop ? points[count - 1].position : point.position);
        const Vector3 next = i + 1 < total ? points[(i + 1) % count].position : (loop ? points[1 % count].position : point.position);
        Vector3 along = (next - previous).Normalized();
        Vector3 normal = fromPoint ? (point.position - facing).Normalized() : facing.Normalized();
        Vector3 side = Vector3::Cross(along, normal).Normalized();
        // A segment running straight along the normal has no cross product with it, so the up axis
        // stands in.
        if (side.SqrMagnitude() == 0) side = Vector3::Cross(along, Vector3::Up()).Normalized();
        side *= point.width * 0.5f;
        const float u = length > 0 ? travelled / length : 0.0f;
        const Color32 color(point.color);
        lists.positions.push_back(point.position - side);
        lists.uvs.emplace_back(u, 0.0f);
        lists.colors.push_back(color);
        lists.positions.push_back(point.position + side);
        lists.uvs.emplace_back(u, 1.0f);
        lists.colors.push_back(color);
    }
    for (int i = 0; i + 1 < total; ++i) {
        // With base 4, segment 1 starts at vertex 6 and gives the triangles 6, 7, 9 and 9, 8, 6.
        const int a = base + 2 * i;
        const int quad[6] = {a, a + 1, a + 3, a + 3, a + 2, a};
        for (int index : quad) lists.indices.push_back(index);
    }
}

} // namespace Engine
