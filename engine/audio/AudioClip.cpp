/*
 * Creates clips of interleaved float samples, decodes WAV bytes into them and copies ranges in and
 * out with wrap-around. DecodeWav works in stages: ReadLayout locates the format and data chunks,
 * FormatProblem and ShapeProblem judge them, SampleProblem scans float data, and only then is a
 * clip allocated and filled through DecodeSample. The checking helpers share one convention, an
 * empty string for success and otherwise the reason, so the first problem found is the one logged.
 * The order matters, because later stages divide by and index with values that earlier ones have
 * checked.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"

namespace Engine {

namespace {

// Empty when the clip shape is acceptable, else the reason.
std::string ShapeProblem(int frames, int channels, int frequency) {
    if (frames <= 0) return "the length must be larger than 0";
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return "the channel count must be between 1 and " + std::to_string(AudioClip::kMaxChannels);
    if (frequency <= 0) return "the frequency must be larger than 0";
    // Multiplied in 64 bits so the product cannot overflow int. Eight channels of 33554432 frames
    // make exactly 2^28 samples and still pass.
    if (static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels) > AudioClip::kMaxSamples)
        return "the clip would hold more than " + std::to_string(AudioClip::kMaxSamples) + " samples";
    return {};
}

// ---------------------------------------------------------------------------
// WAV reading
// ---------------------------------------------------------------------------

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV fields are little-endian; building them from bytes works on any host and at any alignment.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The parts of a WAV file the decoder needs, located but not yet converted.
struct WavLayout {
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    // A view into the caller's bytes, not a copy, so it is valid only while they are.
    std::span<const std::uint8_t> samples;
};

// Walks the chunks; an empty string means `layout` is complete.
std::string ReadLayout(std::span<const std::uint8_t> bytes, WavLayout& layout) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    // The position never passes the end, so the unsigned subtraction cannot wrap. The two chunks
    // may come in either order, and the walk stops once both are found.
    while (bytes.size() - at >= 8 && !(haveFormat && haveData)) {
        const std::uint8_t* header = bytes.data() + at;
        // Held in 64 bits so that adding the pad byte to a size of 0xFFFFFFFF does not wrap to 0.
        const std::uint64_t size = U32(header + 4);
        at += 8;
        const std::size_t remaining = bytes.size() - at;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16 || size > remaining) return "the format chunk is truncated";
            const std::uint8_t* f = bytes.data() + at;
            layout.format = U16(f);
            layout.channels = U16(f + 2);
            // Clamped so that a rate above the int range does not turn negative in the cast.
            layout.frequency = static_cast<int>(std::min<std::uint32_t>(U32(f + 4), 0x7FFFFFFF));
            layout.blockAlign = U16(f + 12);
            layout.bitsPerSample = U16(f + 14);
            // The sub-format lies at offset 24, beyond the 16 bytes checked above, so 26 bytes are
            // required before it is read.
            if (layout.format == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (size < 26) return "the extensible format chunk is truncated";
                layout.format = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (size > remaining) return "the sample data is truncated (" + std::to_string(remaining) + " of " +
                                         std::to_string(size) + " bytes present)";
            layout.samples = bytes.subspan(at, static_cast<std::size_t>(size));
            haveData = true;
        }
        // Chunks are padded to an even length; a missing pad byte at the very end is fine.
        const std::uint64_t advance = size + (size & 1);
        // Leaving here keeps the position inside the file even when an unknown chunk claims more
        // bytes than remain. Otherwise a chunk of 5 bytes advances by 6.
        if (advance >= remaining) break;
        at += static_cast<std::size_t>(advance);
    }
    if (!haveFormat) return "the format chunk is missing";
    if (!haveData) return "the data chunk is missing";
    return {};
}

// Empty when the format can be decoded, else the reason.
std::string FormatProblem(const WavLayout& layout) {
    const bool pcm = layout.format == kFormatPcm &&
                     (layout.bitsPerSample == 8 || layout.bitsPerSample == 16 || layout.bitsPerSample == 24 ||
                      layout.bitsPerSample == 32);
    const bool real = layout.format == kFormatFloat && layout.bitsPerSample == 32;
    if (!pcm && !real)
        return "unsupported sample format " + std::to_string(layout.format) + " with " +
               std::to_string(layout.bitsPerSample) + " bits";
    if (layout.channels < 1 || layout.channels > AudioClip::kMaxChannels)
        return "unsupported channel count " + std::to_string(layout.channels);
    if (layout.frequency <= 0) return "the sample rate must be larger than 0";
    // Decoding steps through tightly packed samples, so padded frames are refused: 16-bit stereo
    // must state 4. With the checks above, this also guarantees a divisor above zero for the frame
    // count.
    if (layout.blockAlign != layout.channels * (layout.bitsPerSample / 8))
        return "the block size " + std::to_string(layout.blockAlign) + " does not match " +
               std::to_string(layout.channels) + " channels of " + std::to_string(layout.bitsPerSample) + " bits";
    return {};
}

// Empty when every float sample is a finite number, else the reason: a NaN or infinite
// sample is not sound and would poison everything it is mixed with.
std::string SampleProblem(const WavLayout& layout, std::size_t samples) {
    // Integer samples cannot be NaN or infinite, so they need no scan.
    if (layout.format != kFormatFloat) return {};
    const std::uint8_t* p = layout.samples.data();
    for (std::size_t i = 0; i < samples; ++i, p += 4) {
        float value;
        const std::uint32_t raw = U32(p);
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value)) return "float sample " + std::to_string(i) + " is not a finite number";
    }
    return {};
}

// Expects a layout that FormatProblem accepted; the default case below then stands for 32-bit PCM
// alone.
float DecodeSample(const std::uint8_t* p, const WavLayout& layout) {
    if (layout.format == kFormatFloat) {
        float value;
        std::uint32_t raw = U32(p);
        // Copying the bits avoids reading an integer through a float pointer, which the aliasing
        // rules forbid.
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    switch (layout.bitsPerSample) {
    // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 0.9921875.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign from bit 23: 0xFFFFFF is 16777215, and less 16777216 it becomes -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    // Float rounding lifts the largest positive values to exactly 1.0.
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency)
    : Object(std::move(name)), _frames(frames), _channels(channels), _frequency(frequency) {
    // Checked before the sample buffer is allocated, so bad sizes never reach the multiplication
    // below.
    std::string problem = ShapeProblem(frames, channels, frequency);
    if (!problem.empty()) throw std::invalid_argument("AudioClip: " + problem);
    _data.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
}

AudioClip* AudioClip::Create(const std::string& name, int frames, int channels, int frequency) {
    // The constructor's own check is run first here, so that bad sizes end in a log entry and null
    // instead of its exception.
    std::string problem = ShapeProblem(frames, channels, frequency);
    if (!problem.empty()) {
        Debug::LogError("AudioClip.Create '" + name + "': " + problem);
        return nullptr;
    }
    return CreateAsset<AudioClip>(name, frames, channels, frequency);
}

std::unique_ptr<AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    WavLayout layout;
    std::string problem = ReadLayout(bytes, layout);
    if (problem.empty()) problem = FormatProblem(layout);
    // Divides only after the layout has passed, since the block size may be 0 until then. Bytes
    // short of a whole frame are dropped: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = problem.empty() ? layout.samples.size() / static_cast<std::size_t>(layout.blockAlign) : 0;
    if (problem.empty() && frames == 0) problem = "it holds no samples";
    // Must come before the casts to int below, which could otherwise change the frame count.
    if (problem.empty() && frames > static_cast<std::size_t>(0x7FFFFFFF)) problem = "it is too long";
    if (problem.empty())
        problem = ShapeProblem(static_cast<int>(frames), layout.channels, layout.frequency);
    if (problem.empty()) problem = SampleProblem(layout, frames * static_cast<std::size_t>(layout.channels));
    if (!problem.empty()) {
        Debug::LogError("AudioClip: cannot read WAV '" + name + "': " + problem);
        return nullptr;
    }

    auto clip = std::make_unique<AudioClip>(std::move(name), static_cast<int>(frames), layout.channels, layout.frequency);
    const std::size_t bytesPerSample = static_cast<std::size_t>(layout.bitsPerSample / 8);
    const std::uint8_t* p = layout.samples.data();
    // The buffer holds frames times channels samples, and the frame count was rounded down, so the
    // read pointer stays within the data chunk.
    for (float& sample : clip->_data) {
        sample = DecodeSample(p, layout);
        p += bytesPerSample;
    }
    return clip;
}

bool AudioClip::GetData(std::span<float> data, int offsetFrame) const {
    if (offsetFrame < 0 || offsetFrame >= _frames) {
        Debug::LogError("AudioClip.GetData: offset " + std::to_string(offsetFrame) + " lies outside the clip", this);
        return false;
    }
    const std::size_t total = _data.size();
    // The offset counts frames while the buffer is interleaved: frame 3 of a stereo clip starts at
    // index 6.
    std::size_t at = static_cast<std::size_t>(offsetFrame) * static_cast<std::size_t>(_channels);
    for (float& out : data) {
        out = _data[at];
        // Wrapping at each sample lets a request longer than the clip repeat it as often as
        // needed.
        if (++at == total) at = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetFrame) {
    if (offsetFrame < 0 || offsetFrame >= _frames) {
        Debug::LogError("AudioClip.SetData: offset " + std::to_string(offsetFrame) + " lies outside the clip", this);
        return false;
    }
    const std::size_t total = _data.size();
    std::size_t at = static_cast<std::size_t>(offsetFrame) * static_cast<std::size_t>(_channels);
    for (float in : data) {
        _data[at] = in;
        // Input longer than the clip overwrites what this call wrote earlier: five values put into
        // a four-sample clip from frame 0 leave the fifth at index 0.
        if (++at == total) at = 0;
    }
    return true;
}

} // namespace Engine
