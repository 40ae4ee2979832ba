// The mix of one 512-frame block at 48 kHz with two music streams through low-passed music
// groups and eight effect voices, as CPU time per block; the counter "realtime_share" is the
// share of the block's own length (512 / 48000 s) that mixing it takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Harness.h"

namespace {

using namespace Engine;

AudioClip* Tone(float frequency, float seconds, int channels) {
    const int rate = 44100;
    int frames = static_cast<int>(seconds * rate);
    AudioClip* clip = AudioClip::Create("tone", frames, channels, rate);
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) data[i * channels + c] = 0.2f * std::sin(6.2831853f * frequency * i / rate);
    clip->SetData(data, 0);
    return clip;
}

void BM_MixBlock(benchmark::State& state) {
    Harness harness;
    AudioSystem* system = AudioSystem::Instance();
    auto mixer = std::make_unique<AudioMixer>();
    AudioMixerGroup* music = mixer->AddGroup("Music");
    AudioMixerGroup* music1 = mixer->AddGroup("Music1", music);
    AudioMixerGroup* music2 = mixer->AddGroup("Music2", music);
    AudioMixerGroup* sfx = mixer->AddGroup("Sfx");
    music1->SetCutoffHz(800);
    music2->SetCutoffHz(1200);
    system->Play(Tone(220, 4, 2), music1, 1, true, 0, nullptr, false);
    system->Play(Tone(330, 4, 2), music2, 1, true, 0, nullptr, false);
    for (int i = 0; i < 8; ++i) system->Play(Tone(440 + 50 * i, 4, 1), sfx, 1, true, 0, nullptr, true);

    constexpr int kFrames = 512;
    std::vector<float> block(kFrames * 2);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        system->Mix(block.data(), kFrames);
        benchmark::DoNotOptimize(block.data());
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double blockSeconds = double(kFrames) / AudioSystem::kSampleRate;
    state.counters["realtime_share"] = elapsed / double(state.iterations()) / blockSeconds;
}
BENCHMARK(BM_MixBlock);

}  // namespace
