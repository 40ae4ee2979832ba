// Strips of quads along a polyline, as line and trail renderers draw them: each point has a
// width and a colour, and the strip turns to face the camera (or a fixed normal).
#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteGeometry.h"

namespace Engine {

// Which way a line's strip faces; the numbers are the original engine's.
enum class LineAlignment { View = 0, TransformZ = 1 };

// One point of a strip in world space.
struct LinePoint {
    Vector3 position;
    float width = 1.0f;
    Color color = Color::White();
};

// Builder of facing strips.
class LineGeometry {
public:
    // Appends two vertices per point and two triangles per segment. `facing` is the camera
    // position (perspective), or the direction the strip must face (orthographic view or a
    // fixed normal), chosen by `fromPoint`. A loop joins the last point to the first.
    // Fewer than two points add nothing. The u coordinate runs 0..1 along the length.
    static void BuildStrip(std::span<const LinePoint> points, const Vector3& facing, bool fromPoint, bool loop,
                           VertexLists& lists);
};

} // namespace Engine
