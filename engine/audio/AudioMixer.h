// The audio mixer: groups that sum their sources and children, apply a low-pass and a gain,
// and pass the result up to the master group; exposed parameters in dB that code sets by
// name; snapshots of group settings that the mixer moves between over time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Biquad.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

// What a mixer parameter or snapshot value controls on a group.
enum class AudioMixerProperty { Volume, Cutoff };

// One bus of the mixer.
class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    AudioMixer& Mixer() const { return *_mixer; }
    AudioMixerGroup* Parent() const { return _parent; }
    // Attenuation in dB (0 is unity, -80 is silence).
    float VolumeDb() const { return _volumeDb; }
    void SetVolumeDb(float db) { _volumeDb = db; }
    // Low-pass cutoff in Hz; at or above 21 kHz the filter is bypassed.
    float CutoffHz() const { return _cutoffHz; }
    void SetCutoffHz(float hz) { _cutoffHz = hz; }

private:
    friend class AudioMixer;
    friend class AudioSystem;
    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    float _volumeDb = 0;
    float _cutoffHz = BiquadLowPass::kOpenCutoff;
    BiquadLowPass _filter;
    std::vector<float> _buffer;
    bool _touched = false;
};

// A stored set of group settings; moving to it interpolates every value it holds.
class AudioMixerSnapshot final : public Object {
public:
    AudioMixerSnapshot(AudioMixer& mixer, std::string name) : Object(std::move(name)), _mixer(&mixer) {}

    AudioMixer& Mixer() const { return *_mixer; }
    void SetValue(AudioMixerGroup* group, AudioMixerProperty property, float value);
    // Starts moving the mixer from its current settings to this snapshot over `seconds`
    // (at once for 0 or less), replacing any transition under way.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    struct Value {
        AudioMixerGroup* group;
        AudioMixerProperty property;
        float value;
    };
    AudioMixer* _mixer;
    std::vector<Value> _values;
};

// A mixer asset: a tree of groups under "Master", exposed parameters and snapshots.
class AudioMixer final : public Object {
public:
    explicit AudioMixer(std::string name = "AudioMixer");
    ~AudioMixer() override;

    AudioMixerGroup* Master() const { return _groups.front().get(); }
    // Adds a group under `parent` (the master when null).
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Exposes `property` of `group` under `name` for SetFloat and GetFloat.
    void ExposeParameter(const std::string& name, AudioMixerGroup* group, AudioMixerProperty property);
    // False for an unknown name.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;

    AudioMixerSnapshot* AddSnapshot(const std::string& name);
    // The snapshot with this name, or null.
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;

    // Advances a snapshot transition by `seconds`; called once per frame by the audio system.
    void Advance(float seconds);
    bool IsTransitioning() const { return _transition.active; }

private:
    friend class AudioMixerSnapshot;
    struct Exposed {
        AudioMixerGroup* group;
        AudioMixerProperty property;
    };
    struct Ramp {
        AudioMixerGroup* group;
        AudioMixerProperty property;
        float from;
        float to;
    };
    struct Transition {
        bool active = false;
        double elapsed = 0;
        double duration = 0;
        std::vector<Ramp> ramps;
    };
    static float Read(const AudioMixerGroup& group, AudioMixerProperty property);
    static void Write(AudioMixerGroup& group, AudioMixerProperty property, float value);
    void StartTransition(const AudioMixerSnapshot& snapshot, float seconds);

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::map<std::string, Exposed> _exposed;
    Transition _transition;
};

} // namespace Engine
