// The Firebase wrapper: one event with five parameters (a string, two ints, a float and a
// bool) through LogEvent, the parameter text and the bridge to a Java class that records
// what it gets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/java/JavaClassHandler.h"
#include "engine/runtime/Harness.h"
#include "progress/firebase/QKFirebaseManager.h"

namespace {

// Keeps the last event's name and text, as the Java side would read them.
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

void BM_FirebaseLogEventParams(benchmark::State& state) {
    Engine::Harness harness;
    auto handler = std::make_shared<RecordingClass>();
    Engine::JavaBridge::RegisterClass("com.trandle.QKFirebaseManager.QKFirebaseManager", handler);
    const AnalyticsParameters parameters = {
        {"placement", std::string("for_help")}, {"match_number", 12}, {"artwork_id", 40213},
        {"time", 73.25f},                       {"hard_mode", false},
    };
    for (auto _ : state) QKFirebaseManager::LogEvent("video_show", parameters);
    benchmark::DoNotOptimize(handler->text.data());
    state.SetItemsProcessed(handler->calls);
    Engine::JavaBridge::Reset();
}
BENCHMARK(BM_FirebaseLogEventParams);

} // namespace
