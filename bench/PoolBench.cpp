// Handing out and parking 10,000 pooled copies of one template through a warmed-up pool:
// each iteration pops all of them and pushes them back, notifications included. Heap
// allocations are counted through the replaced global operator new below; a warmed-up pool
// should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <vector>

#include "common/pools/IPoolCallback.h"
#include "common/pools/ObjectPool.h"
#include "common/pools/PoolManager.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include "AllocationCounter.h"

namespace {

constexpr int kCopies = 10000;

// A pool notification that only counts, so the callback walk is part of the cost.
class CountingCallback : public Engine::MonoBehaviour, public IPoolCallback {
public:
    int calls = 0;
    void OnCreateFromPool() override { ++calls; }
    void OnReturnToPool() override { ++calls; }
    void OnPop() override { ++calls; }
    void OnPush() override { ++calls; }
};

void BM_PoolPopAndPush10000(benchmark::State& state) {
    Engine::Harness harness;
    Engine::Template* prefab = harness.RegisterTemplate("Bench/Pooled", [](Engine::GameObject& root) {
        root.AddComponent<CountingCallback>();
        Engine::GameObject* child = Engine::GameObject::Create("Child");
        child->GetTransform()->SetParent(root.GetTransform(), false);
        child->AddComponent<CountingCallback>();
    });
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(prefab);
    harness.Step();  // the pool starts and becomes the parent of parked copies
    std::vector<Engine::GameObject*> out;
    out.reserve(kCopies);
    for (int i = 0; i < kCopies; ++i) out.push_back(pool->Pop());
    for (Engine::GameObject* copy : out) pool->Push(copy);
    out.clear();

    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        for (int i = 0; i < kCopies; ++i) out.push_back(pool->Pop());
        for (Engine::GameObject* copy : out) pool->Push(copy);
        out.clear();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.SetItemsProcessed(state.iterations() * kCopies * 2);
    state.counters["allocs_per_pop_and_push"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kCopies);
}

} // namespace

BENCHMARK(BM_PoolPopAndPush10000)->Unit(benchmark::kMillisecond);
