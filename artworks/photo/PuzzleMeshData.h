// The output record of the photo triangulation job: the arrays of a puzzle mesh, made on
// the worker and written into an engine mesh on the main thread
// (PuzzleGenerator::ApplyMeshData).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace PhotoImport {

// A generated mesh of T triangles: 3T vertices, three per triangle with no sharing, the
// index list 0 .. 3T - 1, one colour per triangle on its three vertices, the normal
// (t + 1, 0, 0) on the vertices of triangle t, and UVs (0, 0).
struct PuzzleMeshData {
    std::vector<Engine::Vector3> Vertices;
    std::vector<int> Triangles;
    std::vector<Engine::Color32> Colors;
    std::vector<Engine::Vector3> Normals;
    std::vector<Engine::Vector2> UVs;

    // True when no vertices were made (a run that failed or had an empty picture).
    bool Empty() const { return Vertices.empty(); }
    // "Mesh data: v:{0}, t:{1}, c:{2}, n:{3}, uv:{4}" with the five array lengths.
    std::string ToString() const;
};

} // namespace PhotoImport
