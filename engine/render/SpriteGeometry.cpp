/*
 * Builds the vertex, colour, UV and index lists for plain and nine-sliced sprite quads and copies
 * them into a mesh. The builders append to the lists they are given through AddQuad, so a caller
 * clears the lists first and can combine several shapes before writing. WriteTo then compares the
 * result with what the mesh holds, and either overwrites its vertex data in place or refills it.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <span>

#include "engine/render/Mesh.h"

namespace Engine {

void VertexLists::Clear() {
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
}

void VertexLists::AddQuad(const Vector3 corners[4], const Vector2 uv[4], const Color32& color) {
    // Read before anything is pushed, because the indices count from the first vertex of this
    // quad. With one quad already in the lists, base is 4 and the new indices are 4, 5, 6, 6, 7,
    // 4.
    const int base = static_cast<int>(positions.size());
    for (int i = 0; i < 4; ++i) {
        positions.push_back(corners[i]);
        uvs.push_back(uv[i]);
        colors.push_back(color);
    }
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int i : order) indices.push_back(base + i);
}

void VertexLists::WriteTo(Mesh& mesh) const {
    // The in-place path leaves the triangles alone, so they must already match, not just the
    // vertex count. The colours must already be bytes, since that path overwrites them as Color32.
    const bool sameShape = mesh.VertexCount() == static_cast<int>(positions.size()) && mesh.ColorsAreBytes() &&
                           mesh.Uv().size() == uvs.size() && mesh.Triangles() == indices;
    if (sameShape && !positions.empty()) {
        mesh.UpdateVertices(0, std::span<const Vector3>(positions));
        mesh.UpdateColors32(0, std::span<const Color32>(colors));
        mesh.UpdateUVs(0, 0, std::span<const Vector2>(uvs));
        mesh.RecalculateBounds();
        return;
    }
    // Clear keeps the mesh's storage, so a shape seen before is written without allocating.
    mesh.Clear();
    mesh.SetVertices(std::span<const Vector3>(positions));
    mesh.SetColors32(std::span<const Color32>(colors));
    mesh.SetUv(std::span<const Vector2>(uvs));
    mesh.SetTriangles(std::span<const int>(indices));
}

void SpriteGeometry::Simple(VertexLists& lists, const Rect& rect, const Rect& uv, const Color32& color) {
    const Vector3 corners[4] = {{rect.XMin(), rect.YMin(), 0}, {rect.XMin(), rect.YMax(), 0},
                                {rect.XMax(), rect.YMax(), 0}, {rect.XMax(), rect.YMin(), 0}};
    const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    lists.AddQuad(corners, uvs, color);
}

void SpriteGeometry::Sliced(VertexLists& lists, const Rect& rect, const Vector4& border, const Rect& uv,
                            const Vector4& uvBorder, const Color32& color, bool fillCenter) {
    Vector4 b = border;
    // Borders that do not fit the rect shrink together, keeping their ratio.
    const float width = rect.width, height = rect.height;
    // A rect 10 wide with borders 8 and 12 gets scale 0.5, so they become 4 and 6 and the middle
    // column has no width. The second test keeps the division away from a zero sum.
    if (b.x + b.z > width && b.x + b.z > 0) {
        const float scale = width / (b.x + b.z);
        b.x *= scale;
        b.z *= scale;
    }
    if (b.y + b.w > height && b.y + b.w > 0) {
        const float scale = height / (b.y + b.w);
        b.y *= scale;
        b.w *= scale;
    }
    const float xs[4] = {rect.XMin(), rect.XMin() + b.x, rect.XMax() - b.z, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + b.y, rect.YMax() - b.w, rect.YMax()};
    // The UV cuts use the unshrunk border, so a corner squeezed on screen still shows its whole
    // part of the texture.
    const float us[4] = {uv.XMin(), uv.XMin() + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            // Columns or rows without extent, as from a zero border, add no quad. The number of
            // quads can thus change with the size, which WriteTo notices by its comparison.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            const Vector3 corners[4] = {{xs[column], ys[row], 0}, {xs[column], ys[row + 1], 0},
                                        {xs[column + 1], ys[row + 1], 0}, {xs[column + 1], ys[row], 0}};
            const Vector2 uvs[4] = {{us[column], vs[row]}, {us[column], vs[row + 1]},
                                    {us[column + 1], vs[row + 1]}, {us[column + 1], vs[row]}};
            lists.AddQuad(corners, uvs, color);
        }
}

} // namespace Engine
