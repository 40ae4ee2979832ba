// Frame costs of the GL device offscreen: many small meshes sharing one material (merged into
// few draws, beside the floor of the same triangles as one mesh), and a partial re-upload of
// a few vertices of a large mesh, each measured as time per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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

namespace {

using namespace Engine;

// A harness with an offscreen device and one orthographic camera over [-50, 50]^2.
struct Scene {
    Scene() {
        harness = std::make_unique<Harness>();
        auto device = RenderBackend::CreateOffscreen(256, 256);
        backend = device != nullptr;
        if (backend) Graphics::SetBackend(std::move(device));
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(50);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
    }
    ~Scene() {
        harness.reset();
        Graphics::SetBackend(nullptr);
    }
    // One frame, finished: reading a pixel waits for the device to complete it.
    void Frame() {
        harness->Step();
        Color32 pixel;
        Graphics::Backend().SetRenderTarget(nullptr);
        Graphics::Backend().ReadPixels(0, 0, 1, 1, &pixel);
        benchmark::DoNotOptimize(pixel);
    }

    std::unique_ptr<Harness> harness;
    bool backend = false;
};

Mesh* Quad(float size, int vertsPerSide) {
    Mesh* mesh = Mesh::Create("Quad");
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    const int n = vertsPerSide;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            vertices.emplace_back(size * x / (n - 1) - size / 2, size * y / (n - 1) - size / 2, 0.0f);
            colors.emplace_back(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13), 200, 255);
        }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const int a = y * n + x;
            triangles.insert(triangles.end(), {a, a + n, a + n + 1, a + n + 1, a + 1, a});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors32(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void Place(Mesh* mesh, Material* material, const Vector3& position) {
    GameObject* object = GameObject::Create("Piece");
    object->GetTransform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

// 10,000 meshes of one quad each, all with one material: the per-draw cost of the device.
void BM_Frame10000SmallMeshesOneMaterial(benchmark::State& state) {
    Scene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    Material* material = Material::Create("Unlit/VertexColor");
    for (int i = 0; i < 10000; ++i) Place(Quad(0.8f, 2), material, Vector3(static_cast<float>(i % 100) - 49.5f, static_cast<float>(i / 100) - 49.5f, 0));
    scene.Frame();  // uploads and compiles once
    for (auto _ : state) scene.Frame();
    state.counters["draws"] = Graphics::Stats().drawn;
}
BENCHMARK(BM_Frame10000SmallMeshesOneMaterial)->Unit(benchmark::kMillisecond);

// A match's pieces: `count` separate quads with one material on a square grid over the view.
void PlacePieces(int count, Material* material) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
    const float spacing = 100.0f / static_cast<float>(side);
    for (int i = 0; i < count; ++i)
        Place(Quad(0.8f * spacing, 2), material,
              Vector3((static_cast<float>(i % side) + 0.5f) * spacing - 50.0f, (static_cast<float>(i / side) + 0.5f) * spacing - 50.0f, 0));
}

// The same triangles as PlacePieces, merged beforehand into one mesh drawn by one renderer.
void PlaceMergedPieces(int count, Material* material) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
    const float spacing = 100.0f / static_cast<float>(side);
    Mesh* quad = Quad(0.8f * spacing, 2);
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    for (int i = 0; i < count; ++i) {
        const Vector3 at((static_cast<float>(i % side) + 0.5f) * spacing - 50.0f, (static_cast<float>(i / side) + 0.5f) * spacing - 50.0f, 0);
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& v : quad->Vertices()) vertices.push_back(v + at);
        colors.insert(colors.end(), quad->ColorsBytes().begin(), quad->ColorsBytes().end());
        for (int index : quad->Triangles()) triangles.push_back(base + index);
    }
    Mesh* merged = Mesh::Create("Pieces");
    merged->SetVertices(std::move(vertices));
    merged->SetColors32(std::move(colors));
    merged->SetTriangles(std::move(triangles));
    Place(merged, material, Vector3());
}

// Seconds per frame of a warmed-up scene.
template <class Build>
double SecondsPerFrame(Build build, int frames) {
    Scene scene;
    if (!scene.backend) return 0;
    build();
    scene.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) scene.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// One frame of `count` pieces sharing a material; "vs_floor" is the frame time over that of
// the same triangles drawn as one mesh, measured in the same run (goal: at most 2).
void BM_DrawPieces(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double floor = SecondsPerFrame([count] { PlaceMergedPieces(count, Material::Create("Unlit/VertexColor")); }, 20);
    Scene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    PlacePieces(count, Material::Create("Unlit/VertexColor"));
    scene.Frame();
    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(frames);
    state.counters["draws"] = Graphics::Stats().drawCalls;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["vs_floor"] = floor > 0 ? seconds / floor : 0;
}
BENCHMARK(BM_DrawPieces)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor of BM_DrawPieces: the same triangles pre-merged into one mesh drawn in one call.
void BM_DrawPiecesFloor(benchmark::State& state) {
    Scene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    PlaceMergedPieces(static_cast<int>(state.range(0)), Material::Create("Unlit/VertexColor"));
    scene.Frame();
    for (auto _ : state) scene.Frame();
    state.counters["draws"] = Graphics::Stats().drawCalls;
}
BENCHMARK(BM_DrawPiecesFloor)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// A 40,000-vertex mesh of which 1,000 vertices move every frame.
void BM_FramePartialUpload1000Of40000Vertices(benchmark::State& state) {
    Scene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    Mesh* mesh = Quad(90.0f, 200);
    mesh->MarkDynamic();
    Place(mesh, Material::Create("Unlit/VertexColor"), Vector3());
    scene.Frame();
    std::vector<Vector3> moved(mesh->Vertices().begin() + 20000, mesh->Vertices().begin() + 21000);
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (Vector3& v : moved) v.z = phase;
        mesh->UpdateVertices(20000, moved);
        scene.Frame();
    }
}
BENCHMARK(BM_FramePartialUpload1000Of40000Vertices)->Unit(benchmark::kMillisecond);

// The same mesh replaced whole every frame, for comparison with the partial upload.
void BM_FrameFullUpload40000Vertices(benchmark::State& state) {
    Scene scene;
    if (!scene.backend) {
        state.SkipWithError("offscreen GL is not available");
        return;
    }
    Mesh* mesh = Quad(90.0f, 200);
    mesh->MarkDynamic();
    Place(mesh, Material::Create("Unlit/VertexColor"), Vector3());
    scene.Frame();
    std::vector<Vector3> vertices = mesh->Vertices();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (int i = 20000; i < 21000; ++i) vertices[i].z = phase;
        mesh->SetVertices(vertices);
        scene.Frame();
    }
}
BENCHMARK(BM_FrameFullUpload40000Vertices)->Unit(benchmark::kMillisecond);

} // namespace
