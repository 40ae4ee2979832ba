// A catalogue for the album's tests and benchmark: flat grid artworks (each its own colour,
// `cells` by `cells` polygons), the first `selfCompleted` completed without a skip, followed
// by one completed with a skip and one never finished, which the album must leave out.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "storage/savedata/ArtworkStateData.h"

namespace AlbumTesting {

// A square picture of cells by cells quads on a 900 by 900 area, polygon ids from 1.
inline Engine::Mesh* GridArtwork(const std::string& name, const Engine::Color& colour, int cells = 4) {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> colours;
    std::vector<int> triangles;
    const float cell = 900.0f / static_cast<float>(cells);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const int base = static_cast<int>(vertices.size());
            const float id = static_cast<float>(y * cells + x + 1);
            const float x0 = x * cell, y0 = y * cell;
            // A checker of two shades, so the cells read as separate polygons.
            const float shade = (x + y) % 2 == 0 ? 1.0f : 0.75f;
            for (const Engine::Vector2& c : {Engine::Vector2(x0, y0), Engine::Vector2(x0 + cell, y0), Engine::Vector2(x0, y0 + cell),
                                             Engine::Vector2(x0 + cell, y0 + cell)}) {
                vertices.emplace_back(c.x, c.y, 0.0f);
                normals.emplace_back(id, 0.0f, 0.0f);
                uvs.emplace_back(c.x / 900.0f, c.y / 900.0f);
                colours.emplace_back(colour.r * shade, colour.g * shade, colour.b * shade, 1.0f);
            }
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    Engine::Mesh* mesh = Engine::Mesh::Create(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uvs));
    mesh->SetColors(std::move(colours));
    return mesh;
}

inline std::shared_ptr<ArtworkStateData> State(const std::string& name, bool complete, bool selfComplete) {
    auto state = std::make_shared<ArtworkStateData>();
    state->name = name;
    state->SetIsOpen(true);
    state->SetIsAvailable(true);
    state->SetIsComplete(complete);
    state->SetIsSelfComplete(selfComplete);
    return state;
}

// Gives the catalogue its artworks: "Art0".. "Art<n-1>" completed by the player, then
// "Skipped" (completed with a skip) and "Unfinished".
inline void FillCatalogue(ArtworksLibrary& library, int selfCompleted, int cells = 4) {
    std::vector<std::unique_ptr<ArtworkData>> artworks;
    auto add = [&artworks, cells](const std::string& name, bool complete, bool selfComplete, int index) {
        static constexpr float palette[][3] = {{0.35f, 0.85f, 0.4f}, {0.95f, 0.55f, 0.3f}, {0.4f, 0.6f, 0.95f}, {0.9f, 0.4f, 0.6f},
                                               {0.95f, 0.85f, 0.3f}, {0.6f, 0.4f, 0.9f}, {0.3f, 0.85f, 0.85f}, {0.9f, 0.35f, 0.35f}};
        const float* rgb = palette[index % 8];
        const Engine::Color colour(rgb[0], rgb[1], rgb[2], 1.0f);
        auto artwork = std::make_unique<ArtworkData>(name, GridArtwork(name + "_mesh", colour, cells));
        artwork->SetCachedStateData(State(name, complete, selfComplete));
        artworks.push_back(std::move(artwork));
    };
    for (int i = 0; i < selfCompleted; ++i) add("Art" + std::to_string(i), true, true, i);
    add("Skipped", true, false, selfCompleted);
    add("Unfinished", false, false, selfCompleted + 1);
    library.SetArtworks(std::move(artworks));
}

// Registers a new catalogue of FillCatalogue's artworks as the run's ArtworksLibrary.
inline ArtworksLibrary* InstallCatalogue(int selfCompleted, int cells = 4) {
    auto* library = Engine::ScriptableObject::CreateInstance<ArtworksLibrary>();
    FillCatalogue(*library, selfCompleted, cells);
    Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, library);
    return library;
}

inline void RemoveCatalogue() { Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr); }

} // namespace AlbumTesting
