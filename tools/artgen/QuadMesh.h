// Turns a small picture into an artwork mesh: every pixel that is not fully transparent
// becomes one polygon of four vertices (a unit square in pixel units, the picture centred on
// the origin) with the pixel's colour. Header-only so the generator and its tests share it.
//
// Per polygon k (pixels in row-major order, row 0 at the bottom): vertices 4k..4k+3 are
// bottom-left, bottom-right, top-left, top-right; triangles 4k, 4k+2, 4k+1 and 4k+2, 4k+3,
// 4k+1; normals (k + 1, 0, 0); uv the corner's pixel position over the picture size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/MeshAssetFormat.h"

namespace ArtGen {

// 8-bit RGBA pixels, row-major, row 0 at the bottom: pixel (x, y) is x + y * width.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* At(int x, int y) const { return &rgba[4 * (static_cast<std::size_t>(y) * width + x)]; }
};

// The mesh of `picture`, named `name`; the polygons' colours are opaque.
inline Engine::MeshAssetData BuildQuadMesh(const Picture& picture, const std::string& name) {
    Engine::MeshAssetData mesh;
    mesh.name = name;
    const float left = -picture.width / 2.0f;
    const float bottom = -picture.height / 2.0f;
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    std::uint32_t polygon = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = picture.At(x, y);
            if (pixel[3] == 0) continue;
            const std::uint32_t base = 4 * polygon;
            ++polygon;
            const int corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            for (const auto& corner : corners) {
                mesh.positions.push_back({left + corner[0], bottom + corner[1], 0.0f});
                mesh.normals.push_back({static_cast<float>(polygon), 0.0f, 0.0f});
                mesh.colors.push_back({pixel[0], pixel[1], pixel[2], 255});
                mesh.uvs.push_back({corner[0] / w, corner[1] / h});
            }
            for (std::uint32_t offset : {0u, 2u, 1u, 2u, 3u, 1u}) mesh.indices.push_back(base + offset);
        }
    }
    return mesh;
}

} // namespace ArtGen
