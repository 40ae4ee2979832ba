// The runtime at the scale of a sphere of pieces: destroying many children of one parent in
// one frame (the cost per piece should not grow with the count), and a steady frame of
// 10,000 behaviours that do nothing, with routines waiting, delayed destroys pending and
// renderers drawn on the null device. Heap allocations are counted through the replaced
// global operator new below; a steady frame should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "AllocationCounter.h"

namespace {

using namespace Engine;

// The cost shown per item, so arguments of different sizes compare directly.
void PerItem(benchmark::State& state, const char* name, double items) {
    state.counters[name] = benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// `count` children of one parent, made before timing, then all destroyed in one frame. The
// 2,500 case is the floor: linear cost shows the same time per piece.
void BM_DestroyPieces(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Harness harness;
    for (auto _ : state) {
        state.PauseTiming();
        Transform* sphere = GameObject::Create("Sphere")->GetTransform();
        std::vector<GameObject*> pieces;
        pieces.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            GameObject* piece = GameObject::Create("Piece");
            piece->GetTransform()->SetParent(sphere, false);
            pieces.push_back(piece);
        }
        harness.Step();
        state.ResumeTiming();
        for (GameObject* piece : pieces) Object::Destroy(piece);
        harness.Step();
        benchmark::DoNotOptimize(sphere->ChildCount());
        state.PauseTiming();
        Object::DestroyImmediate(sphere->GetGameObject());
        state.ResumeTiming();
    }
    PerItem(state, "time_per_piece", count);
}
BENCHMARK(BM_DestroyPieces)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// A behaviour with nothing to do each frame.
class Idle : public MonoBehaviour {
public:
    void Update() override {}
    void LateUpdate() override {}
};

// A behaviour that keeps one routine going: a frame wait, then a wait for seconds.
class Waiting : public MonoBehaviour {
protected:
    void Start() override { StartCoroutine(Loop()); }

private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            co_await WaitForSeconds(0.05f);
        }
    }
};

Mesh* Square() {
    Mesh* mesh = Mesh::Create("Square");
    mesh->SetVertices({{-0.1f, -0.1f, 0}, {-0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}, {0.1f, -0.1f, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

void BM_SteadyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Harness harness;
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
    eye->AddComponent<Camera>()->SetOrthographic(true);
    Transform* sphere = GameObject::Create("Sphere")->GetTransform();
    for (int i = 0; i < count; ++i) {
        GameObject* piece = GameObject::Create("Piece");
        piece->GetTransform()->SetParent(sphere, false);
        piece->AddComponent<Idle>();
    }
    Material* material = Material::Create("Unlit/VertexColor");
    for (int i = 0; i < 100; ++i) {
        GameObject* drawn = GameObject::Create("Drawn");
        drawn->GetTransform()->SetPosition(Vector3(static_cast<float>(i % 10) * 0.2f - 1.0f, static_cast<float>(i / 10) * 0.2f - 1.0f, 0));
        drawn->AddComponent<MeshFilter>()->SetSharedMesh(Square());
        drawn->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        drawn->AddComponent<Waiting>();
        // Pending for the whole run: the destroy pass walks past them every frame.
        Object::Destroy(GameObject::Create("Later"), 1e6f);
    }
    harness.Step(10);  // starts, first routine steps, caches

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        harness.Step();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    PerItem(state, "time_per_behaviour", count);
}
BENCHMARK(BM_SteadyFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
