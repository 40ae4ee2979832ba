// Vertex lists for sprite-like geometry and the builders shared by sprite renderers and UI
// images: a plain quad and a nine-slice quad whose borders keep their size.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Mesh;

// Positions, colours, UVs and triangle indices being built.
struct VertexLists {
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    void Clear();
    // Appends a quad with corners bottom-left, top-left, top-right, bottom-right (clockwise
    // as seen from the front).
    void AddQuad(const Vector3 corners[4], const Vector2 uv[4], const Color32& color);
    // Writes the lists into the mesh: in place when the vertex count is unchanged (no
    // allocation), else as new streams.
    void WriteTo(Mesh& mesh) const;
};

// Builders of quads and nine-slice quads.
class SpriteGeometry {
public:
    // A quad over `rect` showing the texture area `uv`.
    static void Simple(VertexLists& lists, const Rect& rect, const Rect& uv, const Color32& color);
    // Nine quads over `rect`: corners of the border sizes `border` (left, bottom, right, top,
    // in rect units) that stay unscaled, edges stretched one way, the centre both ways.
    // `uvBorder` is the same border in texture coordinates. Borders wider than the rect
    // shrink in proportion. Without `fillCenter` the middle quad is left out.
    static void Sliced(VertexLists& lists, const Rect& rect, const Vector4& border, const Rect& uv, const Vector4& uvBorder,
                       const Color32& color, bool fillCenter = true);
};

} // namespace Engine
