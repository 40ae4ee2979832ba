// Where the mixed sound goes: the sound device in the game, a buffer in tests.
#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AudioSystem;

// A sink for the mix, pumped once per frame on the main thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Renders through `system.Mix` as many frames as the output needs after `seconds` of
    // real time passed.
    virtual void Pump(AudioSystem& system, float seconds) = 0;
};

// Renders the mix into memory at the frame pace; keeps what it rendered when recording.
class NullAudioOutput final : public AudioOutput {
public:
    void Pump(AudioSystem& system, float seconds) override;
    void SetRecording(bool recording) { _recording = recording; }
    // Interleaved stereo samples rendered while recording.
    const std::vector<float>& Recorded() const { return _recorded; }
    void ClearRecorded() { _recorded.clear(); }

private:
    bool _recording = false;
    double _pending = 0;
    std::vector<float> _block;
    std::vector<float> _recorded;
};

// The SDL2 sound device, fed by queueing: the mix is made on the main thread a few frames
// ahead, so no game state is touched from the audio thread.
class SdlAudioOutput final : public AudioOutput {
public:
    // Null when no device can be opened (the caller keeps the null output).
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate);
    ~SdlAudioOutput() override;
    void Pump(AudioSystem& system, float seconds) override;

private:
    SdlAudioOutput() = default;
    unsigned int _device = 0;
    int _sampleRate = 48000;
    std::vector<float> _block;
};

} // namespace Engine
