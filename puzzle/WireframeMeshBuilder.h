// Builds the mesh of a wireframe view: each polygon outline becomes a band of two vertices
// per corner (one on the corner, one carrying the corner's offset vector in its normal, which
// the wireframe shader scales by the line width), and a polygon's number becomes one quad per
// decimal digit whose UVs address the digit in a strip of ten glyph cells.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "puzzle/PolygonData.h"

namespace Cairn::Geometry {

// Accumulates bands and number quads, then fills a mesh with them.
class WireframeMeshBuilder {
public:
    // The UV of every band vertex, outside the glyph strip's 0..1 square.
    static constexpr float BAND_UV = 2.0f;

    // Reserves room for `capacity` vertices (three times as many indices).
    explicit WireframeMeshBuilder(int capacity = 0);

    // The band colour used when AddPolygon is given none.
    Engine::Color Color = Engine::Color(0, 0, 0, 0);

    // Appends the band of the closed outline P0 ... Pn-1 (2n vertices, 2n triangles). An
    // outline that has no band of constant width (fewer than 3 points, a point that is not
    // finite, two neighbouring points that coincide, or a corner of 0 degrees, as in a
    // triangle of zero width) is skipped with a warning and adds nothing; answers whether
    // the band was added. A straight corner (180 degrees) takes the edge's perpendicular.
    bool AddPolygon(std::span<const Engine::Vector3> outline, std::optional<Engine::Color> color = std::nullopt);
    // Appends one quad per decimal digit of `number` (from the first), each `height` high
    // and 0.6 of that wide, the row centred on `centre`; zero normals.
    void AddNumber(int number, const Engine::Vector2& centre, float height, std::optional<Engine::Color> color = std::nullopt);
    // The band of one puzzle polygon (its corners moved back by its incentre; a quad's
    // corners, stored with the first and fourth opposite, taken round its outline) unless
    // `withoutFrame`, then its number at the incentre: the layout a wireframe view expects.
    void AddPolygonData(const PolygonData& polygon, bool withoutFrame, float numberHeight);

    // A new mesh filled by FillMesh, owned by the current runtime.
    Engine::Mesh* BuildMesh() const;
    // Clears `mesh` and fills it with the vertices, offset normals, colours, first UVs and
    // triangles gathered so far; recalculates its bounds.
    void FillMesh(Engine::Mesh& mesh) const;

    // The vertex count of each band asked for, in order (0 for a skipped outline).
    const std::vector<int>& BandSizes() const { return _bandSizes; }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

private:
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Vector2> _uvs;
    std::vector<Engine::Color> _colors;
    std::vector<int> _triangles;
    std::vector<int> _bandSizes;
};

} // namespace Cairn::Geometry
