// The statistics manager on its hot paths: the per-frame play-time step (the stored total
// read, the running total advanced, the float written back and the minutes checked), and
// one event with four parameters through the analytics door to its two back-ends, the
// engine's analytics and Firebase through the bridge to a Java class that records what it
// gets. Heap allocations of the step are counted through the replaced global operator new.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/java/JavaBridge.h"
#include "engine/java/JavaClassHandler.h"
#include "engine/runtime/Harness.h"
#include "framework/host/CairnFoundation.h"
#include "progress/AnalyticsKeys.h"
#include "progress/StatisticsManager.h"

namespace {

void BM_StatisticsFrame(benchmark::State& state) {
    Engine::Harness harness;
    // Each whole minute reaches the achievements file, which needs the native part.
    Cairn::CairnFoundation::Instance()->RunStage1();
    StatisticsManager* statistics = StatisticsManager::Instance();
    // The first step makes the stored value; the first whole minute loads the achievements
    // file once, which a run does at its first minute of play and never again.
    statistics->AddPlayTime(60.5f);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        statistics->AddPlayTime(1.0f / 60.0f);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    benchmark::DoNotOptimize(statistics->SecondsInGame());
    // A whole minute of play also raises the time-in-game achievement once.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["minutes"] = statistics->MinutesInGame();
}
BENCHMARK(BM_StatisticsFrame);

// Counts the calls and keeps the last event's name and parameter text.
class RecordingClass final : public Engine::JavaClassHandler {
public:
    Engine::JavaValue CallStatic(const std::string&, const std::vector<Engine::JavaValue>& args) override {
        if (args.size() == 2) {
            name = args[0].AsString();
            text = args[1].AsString();
        }
        ++calls;
        return {};
    }
    std::string name;
    std::string text;
    int calls = 0;
};

void BM_SendAnalytics(benchmark::State& state) {
    Engine::Harness harness;
    auto recorder = std::make_shared<RecordingClass>();
    Engine::JavaBridge::RegisterClass("com.trandle.QKFirebaseManager.QKFirebaseManager", recorder);
    StatisticsManager* statistics = StatisticsManager::Instance();
    namespace Keys = AnalyticsKeys::ParametersKeys;
    const AnalyticsParameters parameters = {
        {Keys::MATCH_TYPE, std::string("tutorial_apple")},
        {Keys::MATCH_NUMBER, 12},
        {Keys::SECONDS_INGAME, 734.25f},
        {Keys::SESSIONS_COUNT, 5},
    };
    for (auto _ : state) statistics->SendAnalytics(AnalyticsKeys::UA::MATCH_START, parameters);
    benchmark::DoNotOptimize(recorder->text.data());
    state.SetItemsProcessed(recorder->calls);
    Engine::JavaBridge::Reset();
}
BENCHMARK(BM_SendAnalytics);

} // namespace
