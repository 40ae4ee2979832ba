/*
 * Builds new three-vertex meshes from the first triangle of a source mesh. CopyFirstTriangle does
 * the checks and copies positions, colours and indices; each public builder then adds its own UVs,
 * or passes on the null when the copy was refused.
 */
#include "puzzle/Utils.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/helpers/CustomDebug.h"

namespace Utils {
namespace {

// The first triangle of `source` as a new mesh without UVs, or null (logged).
Engine::Mesh* CopyFirstTriangle(const Engine::Mesh& source) {
    const auto& vertices = source.Vertices();
    const auto& triangles = source.Triangles();
    if (vertices.size() < 3 || triangles.size() < 3) {
        CustomDebug::LogWarning("Utils: a one-triangle mesh needs a source with three vertices and one triangle");
        return nullptr;
    }
    // Only vertices 0 to 2 are copied, so an index of 3 or more would point outside the new mesh.
    // The order is free: 0, 2, 1 passes and keeps its winding.
    for (int i = 0; i < 3; ++i) {
        if (triangles[i] < 0 || triangles[i] > 2) {
            CustomDebug::LogWarning("Utils: the source's first triangle must use its vertices 0, 1 and 2");
            return nullptr;
        }
    }
    // Created only after all checks, so a refused source leaves no half-built mesh behind.
    Engine::Mesh* mesh = Engine::Mesh::Create(source.Name());
    mesh->SetVertices(std::vector<Engine::Vector3>(vertices.begin(), vertices.begin() + 3));
    // Colours are copied in the format the source stores them in, without conversion. With fewer
    // than three, the new mesh gets none.
    if (source.ColorsAreBytes()) {
        const auto& colors = source.ColorsBytes();
        if (colors.size() >= 3) mesh->SetColors32(std::vector<Engine::Color32>(colors.begin(), colors.begin() + 3));
    } else {
        const auto& colors = source.ColorsFloat();
        if (colors.size() >= 3) mesh->SetColors(std::vector<Engine::Color>(colors.begin(), colors.begin() + 3));
    }
    mesh->SetTriangles(std::vector<int>(triangles.begin(), triangles.begin() + 3));
    return mesh;
}

} // namespace

// For the corners (2, 1), (6, 1) and (2, 3) the box is 4 wide and 2 high, which gives the UVs (0,
// 0), (1, 0) and (0, 1).
Engine::Mesh* CreateMeshWithUV(const Engine::Mesh& source) {
    Engine::Mesh* mesh = CopyFirstTriangle(source);
    if (!mesh) return nullptr;
    const auto& v = mesh->Vertices();
    const float minX = std::min({v[0].x, v[1].x, v[2].x});
    const float maxX = std::max({v[0].x, v[1].x, v[2].x});
    const float minY = std::min({v[0].y, v[1].y, v[2].y});
    const float maxY = std::max({v[0].y, v[1].y, v[2].y});
    const float width = maxX - minX;
    const float height = maxY - minY;
    // A flat triangle would divide by zero: that axis reads 0 instead of NaN or infinity.
    if (!(width > 0.0f) || !(height > 0.0f))
        CustomDebug::LogWarning("Utils: the triangle has no width or height; its UVs on that axis are 0");
    std::vector<Engine::Vector2> uv(3);
    for (int i = 0; i < 3; ++i) {
        uv[i].x = width > 0.0f ? (v[i].x - minX) / width : 0.0f;
        uv[i].y = height > 0.0f ? (v[i].y - minY) / height : 0.0f;
    }
    mesh->SetUv(std::move(uv));
    return mesh;
}

Engine::Mesh* CreateMeshClone(const Engine::Mesh& source) {
    Engine::Mesh* mesh = CopyFirstTriangle(source);
    if (!mesh) return nullptr;
    const auto& uv = source.Uv();
    // Fewer than three source UVs leave the new mesh without any; this is not an error.
    if (uv.size() >= 3) mesh->SetUv(std::vector<Engine::Vector2>(uv.begin(), uv.begin() + 3));
    return mesh;
}

Engine::Mesh* CreateMeshWithCentroids(const Engine::Mesh& source) {
    Engine::Mesh* mesh = CopyFirstTriangle(source);
    if (!mesh) return nullptr;
    const auto& v = mesh->Vertices();
    // These are raw mesh coordinates, not scaled to 0..1: the corners (2, 1), (6, 1) and (2, 3)
    // give about (3.33, 1.67).
    const Engine::Vector2 centroid((v[0].x + v[1].x + v[2].x) / 3.0f, (v[0].y + v[1].y + v[2].y) / 3.0f);
    mesh->SetUv(std::vector<Engine::Vector2>(3, centroid));
    return mesh;
}

} // namespace Utils
