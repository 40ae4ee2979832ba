// The puzzle's perimeter lines and the fill-order replay: operations on the prepared mesh
// for tools; no screen calls them.
#include <algorithm>
#include <string>

#include "common/extensions/VectorExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/Puzzle.h"

namespace {

// Tolerance in mesh units. Each polygon has its own vertices, so neighbours meet at equal
// positions, not at equal indices, and edges have to be matched by position.
constexpr float kSameEdgePrecision = 0.05f;

bool SamePoint(const Engine::Vector3& a, const Engine::Vector3& b) {
    return VectorExtension::Same(a, VectorExtension::ToVector2(b), kSameEdgePrecision);
}

// Two triangles can list their common edge from opposite ends, hence the second, swapped
// comparison.
bool SameEdge(const Puzzle::Edge& a, const Puzzle::Edge& b) {
    return (SamePoint(a.v1, b.v1) && SamePoint(a.v2, b.v2)) || (SamePoint(a.v1, b.v2) && SamePoint(a.v2, b.v1));
}

} // namespace

// A quad with indices 0,1,2, 0,2,3 gives (0,1), (0,2), (1,2), (0,2), (0,3), (2,3): the diagonal
// appears twice. Every index must lie within the vertices; an incomplete last triple is dropped.
std::vector<Puzzle::Edge> Puzzle::GetMeshEdges(const Engine::Mesh& mesh) {
    const std::vector<Engine::Vector3>& vertices = mesh.Vertices();
    const std::vector<int>& triangles = mesh.Triangles();
    std::vector<Edge> edges;
    edges.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Engine::Vector3& a = vertices[static_cast<std::size_t>(triangles[t])];
        const Engine::Vector3& b = vertices[static_cast<std::size_t>(triangles[t + 1])];
        const Engine::Vector3& c = vertices[static_cast<std::size_t>(triangles[t + 2])];
        edges.emplace_back(a, b);
        edges.emplace_back(a, c);
        edges.emplace_back(b, c);
    }
    return edges;
}

std::vector<Engine::Vector2> Puzzle::CalculatePerimeter(const Engine::Mesh& mesh) {
    std::vector<Engine::Vector2> points;
    const std::vector<Engine::Vector2>& stored = mesh.Uv2();
    if (!stored.empty()) {
        // Inner points are written twice, as the end of one segment and the start of the next: n
        // points give n - 1 segments, and a single point gives none. The line is not closed unless
        // the last point repeats the first.
        for (std::size_t i = 0; i + 1 < stored.size(); ++i) {
            points.push_back(stored[i]);
            points.push_back(stored[i + 1]);
        }
        return points;
    }
    Engine::Mesh* own = Mesh();
    if (!own) return points;
    const std::vector<Edge> edges = GetMeshEdges(*own);
    // An edge shared by two triangles lies inside; what is left is the boundary.
    std::vector<bool> shared(edges.size(), false);
    // Compares edges pairwise, so the cost grows with the square of their number. The inner loop
    // goes on after a match, so that three or more coinciding edges are all marked.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (shared[i]) continue;
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            if (!SameEdge(edges[i], edges[j])) continue;
            shared[i] = true;
            shared[j] = true;
        }
    }
    // For the quad 0,1,2, 0,2,3 the diagonal is left out and the four sides remain, giving eight
    // points.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (shared[i]) continue;
        points.emplace_back(edges[i].v1.x, edges[i].v1.y);
        points.emplace_back(edges[i].v2.x, edges[i].v2.y);
    }
    return points;
}

void Puzzle::DrawPerimeter(const std::vector<Engine::Vector2>& points) {
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const Engine::Vector2& from = points[i];
        const Engine::Vector2& to = points[i + 1];
        // Lets a zero-filled tail of the list end the drawing. A segment with only one end at the
        // origin is still drawn.
        if (from == Engine::Vector2::Zero() && to == Engine::Vector2::Zero()) return;
        Engine::GameObject* line = Engine::GameObject::Create("line" + std::to_string(i));
        line->GetTransform()->SetParent(GetTransform(), false);
        line->GetTransform()->SetLocalPosition(Engine::Vector3(0, 0, 10));
        auto* renderer = line->AddComponent<Engine::LineRenderer>();
        renderer->SetSharedMaterial(colorMaterial.Get());
        // Points are read in the line object's local space, so the lines follow the puzzle when it
        // moves or scales.
        renderer->SetUseWorldSpace(false);
        renderer->SetWidthMultiplier(4.0f);
        renderer->SetPositions({Engine::Vector3(from.x, from.y, 0), Engine::Vector3(to.x, to.y, 0)});
    }
}

// All checks come before the first write, so a refusal leaves mesh and saved data untouched. With
// three polygons and history {2, 0, 1}, the polygon with id 3 comes first and keeps id 3, id 1
// comes second as id 2, and id 2 comes last as id 1.
bool Puzzle::ApplyHistoryToNumbers(const std::vector<int>& history) {
    Engine::Mesh* mesh = _metadata ? Mesh() : nullptr;
    auto refuse = [&](const std::string& why) {
        Engine::Debug::LogWarning("Puzzle: fill-order replay refused: " + why, this);
        return false;
    };
    if (!mesh) return refuse("the mesh is not prepared");
    const int count = _progress ? static_cast<int>(_progress->size()) : 0;
    if (static_cast<int>(history.size()) != count)
        return refuse(Engine::Format("{0} history entries for {1} polygons", history.size(), count));
    if (count != static_cast<int>(_runs.size()) || count > static_cast<int>(_slots.size()))
        return refuse(Engine::Format("{0} progress entries for {1} polygons in the mesh", count, _runs.size()));
    // With the length already equal to the count, entries that are in range and not repeated name
    // every polygon exactly once, so the rebuilt arrays keep the vertex count.
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (int p : history) {
        if (p < 0 || p >= count || _slots[static_cast<std::size_t>(p)] < 0) return refuse(Engine::Format("no polygon {0}", p));
        if (seen[static_cast<std::size_t>(p)]) return refuse(Engine::Format("polygon {0} named twice", p));
        seen[static_cast<std::size_t>(p)] = true;
    }
    // The triangle list keeps pointing at fixed vertex positions, so a polygon can take another's
    // place only if it has as many vertices.
    const int size = _runs.empty() ? 0 : _runs.front().Count();
    for (const PolygonRun& run : _runs)
        if (run.Count() != size) return refuse("polygons of different sizes");

    const std::vector<Engine::Vector3>& vertices = mesh->Vertices();
    std::vector<Engine::Color> colors = mesh->Colors();
    std::vector<Engine::Vector2> uvs = mesh->Uv(), uvs2 = mesh->Uv2();
    const std::size_t vertexCount = vertices.size();
    // Padding with zeros makes the per-vertex reads below valid. An empty second UV set stays
    // empty, which marks it as absent.
    uvs.resize(vertexCount);
    if (!uvs2.empty()) uvs2.resize(vertexCount);
    // The snapshot includes the fill values held in the metadata, so restoring also brings back
    // the fill state from before the replay. Each successful call replaces the previous snapshot.
    verticesOrig = vertices;
    colorsOrig = colors;
    uvsOrig = uvs;
    uvs2Orig = uvs2;
    metaOrig = *_metadata;
    incentersOrig = _incenters;

    std::vector<Engine::Vector3> newVertices, newMeta;
    std::vector<Engine::Color> newColors;
    std::vector<Engine::Vector2> newUvs, newUvs2;
    std::vector<Engine::Vector2> newIncenters;
    newVertices.reserve(vertexCount);
    newMeta.reserve(vertexCount);
    for (int i = 0; i < count; ++i) {
        const int runIndex = _slots[static_cast<std::size_t>(history[static_cast<std::size_t>(i)])];
        const PolygonRun& run = _runs[static_cast<std::size_t>(runIndex)];
        for (int v = run.Begin; v < run.End; ++v) {
            const std::size_t k = static_cast<std::size_t>(v);
            Engine::Vector3 meta = (*metaOrig)[k];
            // Only the id changes; the fill value in y travels with its polygon. The progress
            // array is not reordered, so its entry k now applies to the polygon whose new id is k
            // + 1.
            meta.x = static_cast<float>(count - i);
            newMeta.push_back(meta);
            newVertices.push_back(vertices[k]);
            if (!colors.empty()) newColors.push_back(colors[k]);
            newUvs.push_back(uvs[k]);
            if (!uvs2.empty()) newUvs2.push_back(uvs2[k]);
        }
        // Incentres are kept in vertex order, parallel to the runs, so they move along with their
        // polygon.
        if (static_cast<std::size_t>(runIndex) < _incenters.size()) newIncenters.push_back(_incenters[static_cast<std::size_t>(runIndex)]);
    }

    mesh->SetVertices(std::move(newVertices));
    // Passed without a move because the same array becomes the stored metadata below.
    mesh->SetNormals(newMeta);
    if (!colors.empty()) mesh->SetColors(std::move(newColors));
    mesh->SetUv(std::move(newUvs));
    if (!uvs2.empty()) mesh->SetUv2(std::move(newUvs2));
    _metadata = std::move(newMeta);
    _incenters = std::move(newIncenters);
    // The runs and the id lookup still describe the old order; rebuilding them lets lookups by id
    // find the moved polygons.
    IndexPolygons(*_metadata, static_cast<int>(_slots.size()));
    return true;
}

void Puzzle::RestoreOriginalData() {
    if (!verticesOrig || !colorsOrig || !uvsOrig || !metaOrig) return;
    if (Engine::Mesh* mesh = Mesh()) {
        mesh->SetVertices(std::move(*verticesOrig));
        mesh->SetNormals(*metaOrig);
        if (!colorsOrig->empty()) mesh->SetColors(std::move(*colorsOrig));
        mesh->SetUv(std::move(*uvsOrig));
        if (uvs2Orig && !uvs2Orig->empty()) mesh->SetUv2(std::move(*uvs2Orig));
    }
    _metadata = std::move(*metaOrig);
    _incenters = std::move(incentersOrig);
    IndexPolygons(*_metadata, static_cast<int>(_slots.size()));
    // A moved-from optional still counts as holding a value. Without these resets a second call
    // would pass the check at the top and hand emptied arrays to the mesh.
    verticesOrig.reset();
    colorsOrig.reset();
    uvsOrig.reset();
    uvs2Orig.reset();
    metaOrig.reset();
    incentersOrig.clear();
}
