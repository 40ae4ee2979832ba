// Audio clips: interleaved float samples with their rate and channel count, made in code
// or decoded from WAV files. A plain data class; the mixer reads the samples directly.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Sound data of one clip; an asset object.
class AudioClip : public Object {
public:
    // Most samples (frames x channels) a clip may hold: 2^28 floats, 1 GiB.
    static constexpr std::uint64_t kMaxSamples = 1ull << 28;
    static constexpr int kMaxChannels = 8;

    // Silent samples. Throws std::invalid_argument unless frames > 0, 1 <= channels <=
    // kMaxChannels, frequency > 0 and frames x channels <= kMaxSamples.
    AudioClip(std::string name, int frames, int channels, int frequency);

    // A silent clip owned by the current runtime. Bad sizes log an error and give null;
    // throws std::logic_error when no runtime exists.
    static AudioClip* Create(const std::string& name, int frames, int channels, int frequency);

    // Decodes a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float, 1 to
    // kMaxChannels channels. A malformed, truncated or unsupported file, and a float file
    // with a NaN or infinite sample, logs one error and
    // gives null; every size in the file is checked against the bytes present before
    // anything is allocated. Not runtime-owned: the caller adopts the result.
    static std::unique_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);

    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Length in frames (samples per channel).
    int Samples() const { return _frames; }
    // Length in seconds.
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }

    // Interleaved samples, Samples() x Channels() of them, nominally in [-1, 1].
    const std::vector<float>& Data() const { return _data; }

    // Fills `data` with interleaved samples from frame `offsetFrame` on, wrapping to the
    // start of the clip when it reaches the end. False with an error when the offset lies
    // outside [0, Samples()).
    bool GetData(std::span<float> data, int offsetFrame) const;
    // Writes interleaved samples from frame `offsetFrame` on, wrapping like GetData.
    bool SetData(std::span<const float> data, int offsetFrame);

private:
    int _frames;
    int _channels;
    int _frequency;
    std::vector<float> _data;
};

} // namespace Engine
