/*
 * Keeps the list of playing voices and renders them on demand into one stereo block. Each frame
 * Update moves the mixers' transitions, drops dead voices and pumps the output, which calls back
 * into Mix for as many frames as it wants. Mix adds each voice to its group's buffer, or to a
 * direct buffer when it has no group, then folds the groups upward into the final block. Voices
 * refer to clips, groups and sources through Ref and check them before use, as these can go away
 * while a sound plays.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
// 0 dB gives 1 and -20 dB gives 0.1; from -80 down the result is exactly 0, not the small
// remainder of the formula.
float DbToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }
} // namespace

AudioSystem::AudioSystem(Runtime& runtime) : _output(std::make_unique<NullAudioOutput>()) {
    runtime.EarlyFrame().Add(Delegate<void()>::Keyed(this, [this, &runtime] { Update(runtime.TimeData().unscaledDeltaTime); }));
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Instance() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? &runtime->GetService<AudioSystem>() : nullptr;
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // A null argument becomes a null output, so _output is always set and Update can pump it
    // unchecked.
    _output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

bool AudioSystem::ChooseOutput(bool windowed) {
    std::unique_ptr<SdlAudioOutput> device = windowed ? SdlAudioOutput::Open(kSampleRate) : nullptr;
    const bool opened = device != nullptr;
    SetOutput(std::move(device));
    return opened;
}

void AudioSystem::Track(AudioMixer* mixer) {
    std::erase_if(_mixers, [](const Ref<AudioMixer>& m) { return !m; });
    _mixers.emplace_back(mixer);
}

int AudioSystem::Play(const AudioClip* clip, AudioMixerGroup* group, float volume, bool loop, double delaySeconds,
                      const AudioSource* owner, bool oneShot) {
    // Real ids start at 1, which leaves 0 free to mean that nothing was started.
    if (!clip || clip->Samples() <= 0) return 0;
    Voice voice;
    voice.id = _nextVoice++;
    voice.clip = const_cast<AudioClip*>(clip);
    voice.group = group;
    voice.owner = const_cast<AudioSource*>(owner);
    voice.volume = volume;
    voice.loop = loop;
    voice.oneShot = oneShot;
    // The delay is counted in output frames, so 0.5 s becomes 24000.
    voice.delayFrames = delaySeconds > 0 ? static_cast<long long>(delaySeconds * kSampleRate) : 0;
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void AudioSystem::Stop(int voice) {
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopAllOf(const AudioSource* owner) {
    // Voices whose owner has been destroyed are swept out too, whichever source is being stopped.
    std::erase_if(_voices, [owner](const Voice& v) { return v.owner.Get() == owner || v.owner.IsDestroyed(); });
}

bool AudioSystem::IsPlaying(int voice) const {
    if (voice == 0) return false;
    for (auto& v : _voices)
        if (v.id == voice) return v.clip != nullptr;
    return false;
}

float AudioSystem::PlaybackTime(int voice) const {
    for (auto& v : _voices)
        if (v.id == voice && v.clip) return static_cast<float>(v.position / v.clip->Frequency());
    return 0;
}

int AudioSystem::ActiveVoiceCount() const { return static_cast<int>(_voices.size()); }

// Adds the voice to what `target` already holds, so voices can share a buffer that Mix has
// cleared. Position and delay are kept in the voice for the next block.
void AudioSystem::RenderVoice(Voice& voice, float* target, int frames, bool& finished) {
    finished = false;
    const AudioClip* clip = voice.clip.Get();
    if (!clip) {
        finished = true;
        return;
    }
    int start = 0;
    // A delay can span blocks: with 700 frames to wait and blocks of 512, the first block stays
    // silent and the second starts at frame 188.
    if (voice.delayFrames > 0) {
        long long skip = std::min<long long>(voice.delayFrames, frames);
        voice.delayFrames -= skip;
        start = static_cast<int>(skip);
        if (start >= frames) return;
    }
    float gain = voice.volume;
    bool loop = voice.loop;
    if (const AudioSource* source = voice.owner.Get()) {
        gain *= source->Mute() ? 0.0f : source->Volume();
        // The main clip follows the source's loop setting even while playing; a one-shot keeps the
        // one it was started with.
        if (!voice.oneShot) loop = source->Loop();
    }
    const float* data = clip->Data().data();
    const int channels = clip->Channels();
    const long long length = clip->Samples();
    // Position counts clip frames, not output frames: a 24000 Hz clip advances by 0.5 per output
    // frame, and the loop interpolates between neighbours.
    const double step = static_cast<double>(clip->Frequency()) / kSampleRate;
    double position = voice.position;
    for (int i = start; i < frames; ++i) {
        if (position >= length) {
            if (!loop) {
                finished = true;
                break;
            }
            // The remainder keeps the fraction, so a 100-frame loop at 100.5 resumes at 0.5 and
            // stays in time.
            position = std::fmod(position, static_cast<double>(length));
        }
        long long index = static_cast<long long>(position);
        float fraction = static_cast<float>(position - index);
        // The last frame blends towards the first when looping and holds its own value otherwise,
        // which avoids reading past the data.
        long long next = index + 1 < length ? index + 1 : (loop ? 0 : index);
        float left, right;
        if (channels == 1) {
            float a = data[index], b = data[next];
            left = right = a + (b - a) * fraction;
        } else {
            float la = data[index * channels], lb = data[next * channels];
            float ra = data[index * channels + 1], rb = data[next * channels + 1];
            left = la + (lb - la) * fraction;
            right = ra + (rb - ra) * fraction;
        }
        target[2 * i] += left * gain;
        target[2 * i + 1] += right * gain;
        position += step;
    }
    voice.position = position;
}

void AudioSystem::Mix(float* stereo, int frames) {
    const size_t samples = static_cast<size_t>(frames) * 2;
    std::fill(stereo, stereo + samples, 0.0f);
    if (_direct.size() < samples) _direct.resize(samples);
    std::fill(_direct.begin(), _direct.begin() + samples, 0.0f);

    // Every mixer that a voice plays through takes part; their group buffers start silent.
    _mixing.clear();
    for (auto& voice : _voices)
        if (AudioMixerGroup* group = voice.group.Get()) {
            AudioMixer* mixer = &group->Mixer();
            if (std::find(_mixing.begin(), _mixing.end(), mixer) == _mixing.end()) _mixing.push_back(mixer);
        }
    for (AudioMixer* mixer : _mixing)
        for (auto& group : mixer->Groups()) {
            if (group->_buffer.size() < samples) group->_buffer.resize(samples);
            std::fill(group->_buffer.begin(), group->_buffer.begin() + samples, 0.0f);
            group->_touched = false;
        }

    for (size_t i = 0; i < _voices.size();) {
        Voice& voice = _voices[i];
        AudioMixerGroup* group = voice.group.Get();
        float* target = group ? group->_buffer.data() : _direct.data();
        if (group) group->_touched = true;
        bool finished = false;
        RenderVoice(voice, target, frames, finished);
        if (finished) {
            // The next voice slides into slot i, so i stays put; `voice` must not be used after
            // this.
            _voices.erase(_voices.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }

    // Children are made after their parents, so walking backwards sums each group before its parent.
    for (AudioMixer* mixer : _mixing) {
        auto& groups = mixer->Groups();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            AudioMixerGroup& group = **it;
            if (!group._touched) continue;
            float* buffer = group._buffer.data();
            // Set for each block because a ramp or SetFloat may have moved the cutoff since the
            // last one.
            group._filter.SetCutoff(group._cutoffHz, static_cast<float>(kSampleRate));
            if (!group._filter.IsOpen()) group._filter.Process(buffer, frames);
            float gain = DbToGain(group._volumeDb);
            float* destination = group._parent ? group._parent->_buffer.data() : stereo;
            for (size_t s = 0; s < samples; ++s) destination[s] += buffer[s] * gain;
            // Passes the mark upward, so a parent without voices of its own is still processed
            // when its turn comes.
            if (group._parent) group._parent->_touched = true;
        }
    }
    // Direct voices join after the groups, so no master volume or filter applies to them.
    for (size_t s = 0; s < samples; ++s) stereo[s] = std::clamp(stereo[s] + _direct[s], -1.0f, 1.0f);
}

void AudioSystem::Update(float unscaledSeconds) {
    // Dead mixers go first because the loop below dereferences each one. Transitions move before
    // the pump so that this frame's block hears the new settings.
    std::erase_if(_mixers, [](const Ref<AudioMixer>& m) { return !m; });
    for (auto& mixer : _mixers) mixer->Advance(unscaledSeconds);
    std::erase_if(_voices, [](const Voice& v) { return !v.clip || v.owner.IsDestroyed(); });
    _output->Pump(*this, unscaledSeconds);
}

} // namespace Engine
