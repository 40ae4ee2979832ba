// The value record of one polygon of an artwork, handed from the flat puzzle mesh to the
// pieces of the sphere: its id, its corners around its incentre, the incentre, its colour
// and its texture coordinates.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// One polygon of an artwork; copied by value.
struct PolygonData {
    // Counted from 1; 0 marks an empty record.
    int Idx = 0;
    // The corners, relative to the incentre.
    std::vector<Engine::Vector3> Vertices;
    Engine::Vector2 Incetner;
    Engine::Color Color = Engine::Color::White();
    std::vector<Engine::Vector2> Uvs;

    PolygonData() = default;
    PolygonData(int idx, std::vector<Engine::Vector3> vertices, Engine::Vector2 incenter, Engine::Color color,
                std::vector<Engine::Vector2> uvs)
        : Idx(idx), Vertices(std::move(vertices)), Incetner(incenter), Color(color), Uvs(std::move(uvs)) {}

    static PolygonData Create(int idx, std::vector<Engine::Vector3> vertices, Engine::Vector2 incenter, Engine::Color color,
                              std::vector<Engine::Vector2> uvs) {
        return PolygonData(idx, std::move(vertices), incenter, color, std::move(uvs));
    }

    // "[{0}]: {1} vertices, color: {2}" with the id, the corner count and the colour as
    // "RGBA(r, g, b, a)" with three decimals.
    std::string ToString() const;
};
