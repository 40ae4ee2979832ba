// The runtime's audio: the voices that sources play, mixed through the mixers' groups into
// stereo at 48 kHz, and the output the mix goes to. One per runtime (a runtime service).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Runtime;

// Mixes every playing voice; stepped once per frame from the runtime's early-frame hook.
class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();

    // The current runtime's audio system, made on first use; null without a runtime.
    static AudioSystem* Instance();

    // Replaces the output (the null output by default).
    void SetOutput(std::unique_ptr<AudioOutput> output);
    // Sends the mix to the sound device when the game shows a window, where a player hears
    // it; headless runs and tests keep the null output, even where a device could open.
    // Answers whether the device output is now in use; when no device opens, the null output
    // stays (with the device's warning).
    bool ChooseOutput(bool windowed);
    AudioOutput& Output() { return *_output; }

    // Starts a voice; `delaySeconds` of silence come first. Returns a voice id (0 for none).
    int Play(const AudioClip* clip, AudioMixerGroup* group, float volume, bool loop, double delaySeconds,
             const AudioSource* owner, bool oneShot);
    void Stop(int voice);
    void StopAllOf(const AudioSource* owner);
    bool IsPlaying(int voice) const;
    // Seconds into the clip of a playing voice.
    float PlaybackTime(int voice) const;
    int ActiveVoiceCount() const;

    // Renders `frames` interleaved stereo frames into `stereo`. Allocates only when a block
    // larger than any before is asked for.
    void Mix(float* stereo, int frames);

    // Per-frame step: snapshot transitions move, then the output is fed.
    void Update(float unscaledSeconds);

    // Mixers register themselves so their transitions advance even while silent.
    void Track(AudioMixer* mixer);

private:
    struct Voice {
        int id = 0;
        Ref<AudioClip> clip;
        Ref<AudioMixerGroup> group;
        Ref<AudioSource> owner;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        double position = 0;
        long long delayFrames = 0;
    };
    void RenderVoice(Voice& voice, float* target, int frames, bool& finished);

    std::unique_ptr<AudioOutput> _output;
    std::vector<Voice> _voices;
    std::vector<Ref<AudioMixer>> _mixers;
    std::vector<AudioMixer*> _mixing;
    std::vector<float> _direct;
    int _nextVoice = 1;
};

} // namespace Engine
