// The photo puzzle generator: squares and resizes a picture, builds its edge map and
// weighted points, triangulates them, gives every triangle one colour taken from the
// picture and brightened in HSL, and centres the result on the origin. Everything but
// ApplyMeshData runs on the triangulation job's worker thread and touches nothing but its
// arguments and the log.
#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <vector>

#include "artworks/photo/DelaunayTriangulation.h"
#include "artworks/photo/PictureData.h"
#include "artworks/photo/PuzzleMeshData.h"
#include "artworks/photo/TriangulationData.h"

namespace Engine {
class Mesh;
}

namespace PhotoImport {

// Static generator; no state.
class PuzzleGenerator {
public:
    PuzzleGenerator() = delete;

    // Side of the edge map and of the point space.
    static constexpr int WORKING_TEX_SIZE = 400;

    // A development aid: sees the points and their triangulation before the triangles are read.
    using Observer = std::function<void(std::span<const Engine::Vector3> points, std::span<const DelaunayTriangle> triangles)>;

    // Blocks per side of the point grid for a level of detail: 10 + 22 * clamp(lod, 0, 1)
    // truncated (10 at 0, 21 at 0.5, 32 at 1).
    static int EdgePointsFor(float lod);

    // Fills `output` from `input`: crops a non-square picture to its centred square and
    // resizes it (nearest) to 404 x 404, both written back into input.Colors (and its
    // size), then runs FromColorsMatrix with the game's parameters. An empty picture logs
    // "Photo Import: Can't generate mesh from an empty texture!" and leaves the output
    // untouched; so does a colour array that does not match Width x Height (with an error),
    // and a run stopped through `cancel` (checked between stages). True when the output was
    // filled. Exceptions (allocation, the triangulation) pass on to the caller.
    static bool GenerateMeshAsync(PictureData& input, PuzzleMeshData& output, const std::atomic<bool>* cancel = nullptr);

    // The edge map, points, triangulation, colouring and recentring of one prepared
    // record. The output is replaced only once everything is made; false (output untouched)
    // when the record is refused by the edge map or the point selection, or when cancelled.
    static bool FromColorsMatrix(const TriangulationData& data, PuzzleMeshData& output, const Observer& observer = {},
                                 const std::atomic<bool>* cancel = nullptr);

    // The triangulation, colouring and recentring of FromColorsMatrix for a given point set
    // (inside the point space of `data`): one triangle per Delaunay triangle, coloured from
    // data's picture. FromColorsMatrix passes its edge-guided points; other point sets
    // (a comparison with uniform points) go through the same steps. False (output untouched)
    // when cancelled.
    static bool FromPoints(const TriangulationData& data, std::span<const Engine::Vector3> points, PuzzleMeshData& output,
                           const Observer& observer = {}, const std::atomic<bool>* cancel = nullptr);

    // The colour of one triangle: the mean of the picture's integer pixels inside its
    // bounding box and inside it, with HSL saturation raised by 30 and luminosity by 10
    // (0..240 scale); opaque black when no pixel lies inside.
    static Engine::Color32 TriangleColor(const TriangulationData& data, const Engine::Vector3& a, const Engine::Vector3& b,
                                         const Engine::Vector3& c);

    // Writes the record into the mesh: clear, vertices, triangles, 8-bit colours, normals,
    // the first UV set, then bounds. Main thread only. A record whose arrays do not all
    // match its vertex count leaves the mesh cleared, with an error.
    static void ApplyMeshData(Engine::Mesh& mesh, const PuzzleMeshData& data);
};

} // namespace PhotoImport
