// The flat puzzle at match scale: cutting a quad artwork of 2,500 or 10,000 polygons into
// records, and filling 10,000 polygons one at a time with each fill reaching the GPU, once
// through the partial upload of the filled polygon's own vertices and once re-uploading the
// whole metadata array as a full progress update does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/Puzzle.h"

namespace {

using namespace Engine;

// An n by n grid of quads over 900 by 900, four vertices per quad, ids row by row.
Mesh* QuadGrid(int n) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    const float cell = 900.0f / static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int base = static_cast<int>(vertices.size());
            const float id = static_cast<float>(y * n + x + 1);
            const float x0 = x * cell, y0 = y * cell;
            for (const Vector2& c : {Vector2(x0, y0), Vector2(x0 + cell, y0), Vector2(x0, y0 + cell), Vector2(x0 + cell, y0 + cell)}) {
                vertices.emplace_back(c.x, c.y, 0.0f);
                normals.emplace_back(id, 0.0f, 0.0f);
                uvs.emplace_back(c.x / 900.0f, c.y / 900.0f);
                colors.emplace_back(c.x / 900.0f, c.y / 900.0f, 0.5f, 1.0f);
            }
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    Mesh* mesh = Mesh::Create("Artwork");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uvs));
    mesh->SetColors(std::move(colors));
    return mesh;
}

Puzzle* MakePuzzle(Mesh* artwork) {
    GameObject* go = GameObject::Create("Puzzle");
    go->AddComponent<MeshFilter>()->SetSharedMesh(artwork);
    go->AddComponent<MeshRenderer>();
    return go->AddComponent<Puzzle>();
}

// Postprocess of a fresh copy of an n by n quad artwork (half size, so it is scaled).
void BM_Postprocess(benchmark::State& state) {
    Harness harness;
    const int n = static_cast<int>(state.range(0));
    Mesh* artwork = QuadGrid(n);
    std::vector<Vector3> half = artwork->Vertices();
    for (Vector3& v : half) v *= 0.5f;
    artwork->SetVertices(std::move(half));
    artwork->RecalculateBounds();
    Puzzle* puzzle = MakePuzzle(artwork);
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        puzzle->SetMesh(artwork);
        state.ResumeTiming();
        puzzle->Postprocess(Vector2(900, 900), [&](const std::vector<PolygonData>& r) { records = r.size(); }, true);
    }
    state.counters["polygons"] = static_cast<double>(n * n);
    benchmark::DoNotOptimize(records);
}
BENCHMARK(BM_Postprocess)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// A 100 by 100 puzzle drawn offscreen by a camera over it.
struct FillScene {
    FillScene() {
        harness = std::make_unique<Harness>();
        auto device = RenderBackend::CreateOffscreen(64, 64);
        backend = device != nullptr;
        if (!backend) return;
        Graphics::SetBackend(std::move(device));
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition(Vector3(450, 450, -10));
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(450);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        puzzle = MakePuzzle(QuadGrid(100));
        puzzle->SetMaterial(Puzzle::InstantiateMaterial("Materials/Artwork"));
        puzzle->Postprocess(Vector2(900, 900), {}, true);
        puzzle->ApplyProgress(std::vector<float>(10000, 0.0f));
        Frame();  // uploads and compiles once
    }
    ~FillScene() {
        harness.reset();
        Graphics::SetBackend(nullptr);
    }
    void Frame() {
        harness->Step();
        Color32 pixel;
        Graphics::Backend().SetRenderTarget(nullptr);
        Graphics::Backend().ReadPixels(0, 0, 1, 1, &pixel);
        benchmark::DoNotOptimize(pixel);
    }

    std::unique_ptr<Harness> harness;
    Puzzle* puzzle = nullptr;
    bool backend = false;
};

// One fill per iteration, 10,000 iterations over polygons 1 to 10,000, each followed by a
// drawn frame: the filled polygon's four vertices go up to the GPU.
void BM_FillSequencePartialUpload(benchmark::State& state) {
    FillScene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    int next = 1;
    for (auto _ : state) {
        scene.puzzle->FillPolygon(next);
        next = next % 10000 + 1;
        scene.Frame();
    }
}
BENCHMARK(BM_FillSequencePartialUpload)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// The same sequence written through the progress array, which re-uploads every vertex's
// metadata on each fill.
void BM_FillSequenceWholeUpload(benchmark::State& state) {
    FillScene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    std::vector<float>& progress = *scene.puzzle->Progress();
    int next = 0;
    for (auto _ : state) {
        progress[static_cast<std::size_t>(next)] = 1.0f;
        next = (next + 1) % 10000;
        scene.puzzle->UpdateProgress();
        scene.Frame();
    }
}
BENCHMARK(BM_FillSequenceWholeUpload)->Iterations(10000)->Unit(benchmark::kMicrosecond);

} // namespace
