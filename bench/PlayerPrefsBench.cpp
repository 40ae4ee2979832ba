// Cost of the preference calls game code makes every frame: setting and reading a float
// under a key that already exists (no allocation, no disk work).
#include <benchmark/benchmark.h>

#include "engine/prefs/PlayerPrefs.h"

namespace {

void BM_PlayerPrefsSetFloatExistingKey(benchmark::State& state) {
    Engine::PlayerPrefs::SetFloat("statistics_play_time_seconds", 0.0f);
    float value = 0.0f;
    for (auto _ : state) {
        value += 0.016f;
        Engine::PlayerPrefs::SetFloat("statistics_play_time_seconds", value);
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_PlayerPrefsSetFloatExistingKey);

void BM_PlayerPrefsGetFloat(benchmark::State& state) {
    Engine::PlayerPrefs::SetFloat("statistics_play_time_seconds", 1.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::PlayerPrefs::GetFloat("statistics_play_time_seconds"));
    }
}
BENCHMARK(BM_PlayerPrefsGetFloat);

} // namespace
