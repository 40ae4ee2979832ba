// Fuzz target for WAV clips: any bytes either decode to a clip whose samples are all finite
// (float files may go past 1) and whose size the bytes account for, or are refused, without
// a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<Engine::AudioClip> clip = Engine::AudioClip::DecodeWav(std::span<const std::uint8_t>(data, size), "fuzz");
    if (!clip) return 0;
    const std::size_t samples = static_cast<std::size_t>(clip->Samples()) * static_cast<std::size_t>(clip->Channels());
    if (clip->Channels() <= 0 || clip->Frequency() <= 0 || samples > size) std::abort();
    std::vector<float> out(samples);
    if (!out.empty() && clip->GetData(out, 0)) {
        for (float sample : out)
            if (!std::isfinite(sample)) std::abort();
    }
    return 0;
}
