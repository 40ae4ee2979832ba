#include "puzzle/Puzzle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

constexpr float kWaveSpeed = 0.85f;

int VerticesPerPolygon(int vertexCount) { return vertexCount % 4 == 0 ? 4 : 3; }

int PolygonsCount(int vertexCount) { return vertexCount / VerticesPerPolygon(vertexCount); }

// The inner centre of a triangle, the middle of the first and fourth corner of a quad; zero
// with an error for any other corner count. Degenerate triangles give NaN.
Engine::Vector2 ComputeIncenter(const std::vector<Engine::Vector3>& points) {
    if (points.size() == 3) {
        const Engine::Vector2 a(points[0].x, points[0].y), b(points[1].x, points[1].y), c(points[2].x, points[2].y);
        const float la = Engine::Vector2::Distance(b, c), lb = Engine::Vector2::Distance(a, c), lc = Engine::Vector2::Distance(a, b);
        const float sum = la + lb + lc;
        return Engine::Vector2((a.x * la + b.x * lb + c.x * lc) / sum, (a.y * la + b.y * lb + c.y * lc) / sum);
    }
    if (points.size() == 4) return Engine::Vector2((points[0].x + points[3].x) * 0.5f, (points[0].y + points[3].y) * 0.5f);
    Engine::Debug::LogError("Failed to find incenter for polygon!");
    return Engine::Vector2();
}

bool Finite(const Engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Calls `action(vertices, uvs, end)` once per run of vertices sharing a polygon id.
template <class F>
void ForEachPolygon(const std::vector<Engine::Vector3>& vertices, const std::vector<Engine::Vector3>& metadata,
                    const std::vector<Engine::Vector2>& uvs, F&& action) {
    if (vertices.empty()) return;
    std::vector<Engine::Vector3> points;
    std::vector<Engine::Vector2> coords;
    int current = static_cast<int>(metadata[0].x);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int id = static_cast<int>(metadata[i].x);
        if (id != current) {
            action(points, coords, static_cast<int>(i));
            points.clear();
            coords.clear();
            current = id;
        }
        points.push_back(vertices[i]);
        coords.push_back(uvs[i]);
    }
    action(points, coords, static_cast<int>(vertices.size()));
}

} // namespace

const float Puzzle::WAVE_MAX = std::sqrt(900.0f * 900.0f + 900.0f * 900.0f);

Engine::MeshRenderer* Puzzle::Renderer() {
    if (!_meshRenderer) _meshRenderer = GetComponent<Engine::MeshRenderer>();
    return _meshRenderer.Get();
}

Engine::Mesh* Puzzle::Mesh() {
    Engine::Mesh* mesh = _mesh.Get();
    if (mesh && mesh->VertexCount() > 0) return mesh;
    auto* filter = GetComponent<Engine::MeshFilter>();
    Engine::Mesh* shown = filter ? filter->SharedMesh() : nullptr;
    if (shown && shown != mesh && shown->VertexCount() > 0) {
        SetMesh(shown);
        return _mesh.Get();
    }
    Engine::Debug::LogError("Puzzle: Trying to use component without Mesh assigned!", this);
    return mesh;
}

void Puzzle::SetMesh(const Engine::Mesh* mesh) {
    if (_ownsMesh) Engine::Object::Destroy(_mesh.Get());
    _mesh = mesh ? Engine::Mesh::Copy(*mesh) : nullptr;
    _ownsMesh = mesh != nullptr;
    if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(_mesh.Get());
}

Engine::Material* Puzzle::Material() {
    if (!_material)
        if (Engine::MeshRenderer* renderer = Renderer()) _material = renderer->SharedMaterial();
    return _material.Get();
}

void Puzzle::SetMaterial(Engine::Material* material) {
    _material = material;
    if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetSharedMaterial(material);
}

void Puzzle::Postprocess(const Engine::Vector2& newSize, const std::function<void(const std::vector<PolygonData>&)>& action,
                         bool createFrame, std::optional<Engine::Color> color) {
    Engine::Mesh* mesh = Mesh();
    if (!mesh) {
        Engine::Debug::LogError("Trying to postprocess empty mesh!", this);
        return;
    }
    const int vertexCount = mesh->VertexCount();
    if (vertexCount == 0) return;

    const Engine::Vector3 size = mesh->Bounds().Size();
    const bool rescale = newSize.x > 0 && newSize.y > 0 && std::fabs(size.x - newSize.x) > EPSILON &&
                         std::fabs(size.y - newSize.y) > EPSILON && size.x > 0 && size.y > 0;
    if (!rescale && !createFrame) return;

    std::vector<Engine::Vector3> vertices = mesh->Vertices();
    const std::vector<int> triangles = mesh->Triangles();
    const std::vector<Engine::Color> colors = mesh->Colors();
    std::vector<Engine::Vector2> uvs = mesh->Uv();
    uvs.resize(static_cast<std::size_t>(vertexCount));
    std::vector<Engine::Vector2> uvs2 = uvs;
    std::vector<Engine::Vector3> metadata = mesh->Normals();
    metadata.resize(static_cast<std::size_t>(vertexCount));
    const int perPolygon = VerticesPerPolygon(vertexCount);

    if (rescale) {
        const float factor = std::min(newSize.x / size.x, newSize.y / size.y);
        for (Engine::Vector3& v : vertices) v *= factor;
    }

    // Incentres into the UVs of each polygon (the second set for quads, the first for triangles).
    _incenters.clear();
    std::vector<Engine::Vector2>& incenterUvs = perPolygon == 4 ? uvs2 : uvs;
    ForEachPolygon(vertices, metadata, uvs, [&](const std::vector<Engine::Vector3>& points, const std::vector<Engine::Vector2>&, int end) {
        const Engine::Vector2 c = ComputeIncenter(points);
        const int begin = end - static_cast<int>(points.size());
        if (!Finite(c)) {
            Engine::Debug::LogWarning(Engine::Format("Found degenerated polygon! [id: {0}]", static_cast<int>(metadata[static_cast<std::size_t>(begin)].x)));
            return;
        }
        _incenters.push_back(c);
        for (int i = begin; i < end; ++i) incenterUvs[static_cast<std::size_t>(i)] = c;
    });

    // One record per polygon, in the slot of its id.
    std::vector<PolygonData> records(triangles.size() / static_cast<std::size_t>(perPolygon));
    ForEachPolygon(vertices, metadata, uvs, [&](const std::vector<Engine::Vector3>& points, const std::vector<Engine::Vector2>& coords, int end) {
        const int id = static_cast<int>(metadata[static_cast<std::size_t>(end - 1)].x);
        const Engine::Vector2 incenter = perPolygon == 4 ? ComputeIncenter(points) : Engine::Vector2();
        const Engine::Vector2 own = ComputeIncenter(points);
        std::vector<Engine::Vector3> moved = points;
        if (Finite(own))
            for (Engine::Vector3& v : moved) v = Engine::Vector3(v.x - own.x, v.y - own.y, v.z);
        const Engine::Color tint = colors.empty() ? Engine::Color::White() : colors[static_cast<std::size_t>(end - 1)];
        // Ids outside the slots have no record.
        if (id >= 1 && id <= static_cast<int>(records.size()))
            records[static_cast<std::size_t>(id - 1)] = PolygonData(id, std::move(moved), incenter, tint, coords);
    });
    if (action) action(records);

    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);
    if (!colors.empty()) mesh->SetColors(colors);
    mesh->SetUv(std::move(uvs));
    mesh->SetUv2(std::move(uvs2));
    mesh->SetNormals(metadata);
    mesh->RecalculateBounds();
    _metadata = std::move(metadata);
    (void)color;
}

void Puzzle::Fill(bool isCalculated) {
    if (!_progress) {
        Engine::Mesh* mesh = Mesh();
        _progress.emplace(static_cast<std::size_t>(mesh ? PolygonsCount(mesh->VertexCount()) : 0), 0.0f);
    }
    if (!isCalculated) std::fill(_progress->begin(), _progress->end(), 1.0f);
    UpdateProgress();
}

void Puzzle::UpdateProgress() {
    if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetEnabled(true);
    if (!_metadata || !_progress) return;
    std::vector<Engine::Vector3>& metadata = *_metadata;
    for (std::size_t k = 0; k < _progress->size() && 3 * (k + 1) <= metadata.size(); ++k)
        for (std::size_t v = 3 * k; v < 3 * k + 3; ++v) metadata[v].y = (*_progress)[k];
    if (Engine::Mesh* mesh = _mesh.Get(); mesh && mesh->VertexCount() == static_cast<int>(metadata.size())) mesh->SetNormals(metadata);
}

Engine::Vector2 Puzzle::GetIncenter(int idx) const {
    if (_incenters.empty()) return Engine::Vector2();
    const int last = static_cast<int>(_incenters.size()) - 1;
    return _incenters[static_cast<std::size_t>(std::clamp(idx - 1, 0, last))];
}

void Puzzle::InvokeWave(int idx, const std::function<void()>& onEachFrame) {
    SetWaveSource(GetIncenter(idx));
    if (_wave) {
        StopCoroutine(_wave);
        _wave = {};
    }
    if (IsActiveAndEnabled()) _wave = StartCoroutine(WaveAnimation(onEachFrame));
}

Engine::Routine Puzzle::WaveAnimation(std::function<void()> onEachFrame) {
    float t = 0.0f;
    while (true) {
        SetWaveProgress(t * WAVE_MAX);
        t += Engine::Time::DeltaTime() * kWaveSpeed;
        if (onEachFrame) onEachFrame();
        co_await Engine::NextFrame();
        if (t >= 1.0f) break;
    }
}

void Puzzle::SetWaveProgress(float radius) {
    if (Engine::Material* material = Material()) material->SetFloat("_Progress", radius);
}

void Puzzle::SetWaveSource(const Engine::Vector2& source) {
    if (Engine::Material* material = Material()) material->SetVector("_Source", Engine::Vector4(source.x, source.y, 0.0f, 0.0f));
}

void Puzzle::OnDestroy() {
    if (_ownsMesh) Engine::Object::Destroy(_mesh.Get());
}
