// The tween manager's frame step under the game's heaviest loads: 2,000 targets (the flat
// puzzle) and 10,000 (a sphere of pieces) each running a curve-eased scale, a colour step and
// a call, stepped for 600 frames, beside 400 targets whose state stays in the cache (the
// step's own work, without waiting for memory); and 200 tweens started and stopped by tag per frame. Heap allocations per frame are counted through the
// replaced global operator new below; after the first frame there should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "animation/actions/ColorActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TweenTarget.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Repeat.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/TweenManager.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"

#include "AllocationCounter.h"

namespace {

// A transform target with a colour of its own, like the sprite and label targets.
class BenchTarget : public Tween::TweenTarget {
public:
    Engine::Color Color() const override { return _color; }
    void SetColor(const Engine::Color& value) override { _color = value; }

private:
    Engine::Color _color = Engine::Color::White();
};

constexpr int kFrames = 600;
constexpr int kTweensPerTarget = 3;

// The argument is the number of targets; "time_per_tween_step" is the figure to watch.
void BM_TweenStep(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    Engine::Harness harness;
    auto curve = std::make_shared<Engine::AnimationCurve>(
        std::vector<Engine::Keyframe>{{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.1f}, {1.0f, 1.0f}});
    long long calls = 0;
    for (int i = 0; i < targets; ++i) {
        auto* target = Engine::GameObject::Create("piece")->AddComponent<BenchTarget>();
        const float phase = static_cast<float>(i % 17) * 0.01f;
        target->RunTween(std::make_shared<Tween::RepeatForever>(std::make_shared<Tween::Sequence>(
            std::make_shared<Tween::EaseCurve>(curve, std::make_shared<Tween::ScaleTo>(1.5f, 0.5f + phase)),
            std::make_shared<Tween::InvokeAction<>>([&calls] { ++calls; }, true))));
        target->RunTween(std::make_shared<Tween::RepeatForever>(
            std::make_shared<Tween::ColorTo>(Engine::Color(0.2f, 0.5f, 0.9f, 0.5f), 0.75f + phase)));
        target->RunTween(std::make_shared<Tween::RepeatForever>(std::make_shared<Tween::Sequence>(
            std::make_shared<Tween::Delay>(0.25f + phase), std::make_shared<Tween::InvokeAction<>>([&calls] { ++calls; }, true))));
    }
    Tween::TweenManager& manager = Tween::TweenManager::Instance();
    harness.Step(1, 1.0f / 60.0f);
    manager.Update();  // the first frame may still fill pools and caches

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        // The frame time stays the last harness frame's 1/60 s, so only the manager is timed.
        for (int frame = 0; frame < kFrames; ++frame) manager.Update();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        frames += kFrames;
    }
    benchmark::DoNotOptimize(calls);
    state.counters["time_per_tween_step"] =
        benchmark::Counter(static_cast<double>(kFrames) * targets * kTweensPerTarget,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * kFrames * targets * kTweensPerTarget);
}
BENCHMARK(BM_TweenStep)->Arg(400)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Each frame: 200 tagged tweens run on 200 targets and then stopped by tag (the manager step
// is measured above). The argument is the number of other targets running a long tween
// meanwhile, which must not change the cost of finding a target.
void BM_StartStopByTag_200PerFrame(benchmark::State& state) {
    Engine::Harness harness;
    constexpr int kSwapped = 200;
    constexpr int kTag = 96;
    std::vector<BenchTarget*> targets;
    std::vector<std::shared_ptr<Tween::BaseTween>> tweens;
    for (int i = 0; i < kSwapped; ++i) {
        targets.push_back(Engine::GameObject::Create("button")->AddComponent<BenchTarget>());
        auto tween = std::make_shared<Tween::Sequence>(std::make_shared<Tween::ScaleTo>(0.8f, 0.8f, 0.1f),
                                                       std::make_shared<Tween::ScaleTo>(1.0f, 1.0f, 0.4f));
        tween->Tag = kTag;
        tweens.push_back(tween);
    }
    for (int i = 0; i < state.range(0); ++i)
        Engine::GameObject::Create("busy")->AddComponent<BenchTarget>()->RunTween(std::make_shared<Tween::ScaleTo>(2.0f, 1e6f));

    Tween::TweenManager& manager = Tween::TweenManager::Instance();
    harness.Step(1, 1.0f / 60.0f);
    auto frame = [&] {
        for (int i = 0; i < kSwapped; ++i) targets[static_cast<std::size_t>(i)]->RunTween(tweens[static_cast<std::size_t>(i)]);
        for (BenchTarget* target : targets) target->StopTween(kTag);
    };
    // Warm the node pools, also through a manager step with the swapped tweens running.
    for (int i = 0; i < kSwapped; ++i) targets[static_cast<std::size_t>(i)]->RunTween(tweens[static_cast<std::size_t>(i)]);
    manager.Update();
    for (BenchTarget* target : targets) target->StopTween(kTag);
    frame();

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["time_per_start_stop"] =
        benchmark::Counter(kSwapped, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartStopByTag_200PerFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
