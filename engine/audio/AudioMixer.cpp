/*
 * Group settings change here along two routes, exposed names through SetFloat and snapshots
 * through StartTransition and Advance, and both end in Write, which clamps the value. A snapshot
 * stores its targets as given; StartTransition pairs each with the group's current setting as a
 * ramp, and Advance moves the ramps until their time has run out. The mixer owns its groups and
 * snapshots and hands out raw pointers, so these must not outlive it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : Object(std::move(name)), _mixer(&mixer), _parent(parent) {}

void AudioMixerSnapshot::SetValue(AudioMixerGroup* group, AudioMixerProperty property, float value) {
    if (!group) return;
    // A group and property pair has at most one entry, so a transition never holds two ramps that
    // write the same setting.
    for (auto& v : _values)
        if (v.group == group && v.property == property) {
            v.value = value;
            return;
        }
    _values.push_back({group, property, value});
}

void AudioMixerSnapshot::TransitionTo(float seconds) { _mixer->StartTransition(*this, seconds); }

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    // The master has to be the first group made, since Master() returns the front of the list.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
    if (AudioSystem* system = AudioSystem::Instance()) system->Track(this);
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    // Appending puts a group after its parent, the order AudioSystem::Mix depends on when it sums
    // children first.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, parent ? parent : Master()));
    return _groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& group : _groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& name, AudioMixerGroup* group, AudioMixerProperty property) {
    if (group) _exposed[name] = {group, property};
}

float AudioMixer::Read(const AudioMixerGroup& group, AudioMixerProperty property) {
    return property == AudioMixerProperty::Volume ? group.VolumeDb() : group.CutoffHz();
}

void AudioMixer::Write(AudioMixerGroup& group, AudioMixerProperty property, float value) {
    if (property == AudioMixerProperty::Volume)
        group.SetVolumeDb(std::clamp(value, -80.0f, 20.0f));
    else
        group.SetCutoffHz(std::clamp(value, 10.0f, 22000.0f));
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    Write(*it->second.group, it->second.property, value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    value = Read(*it->second.group, it->second.property);
    return true;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& name) {
    _snapshots.push_back(std::make_unique<AudioMixerSnapshot>(*this, name));
    return _snapshots.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    for (auto& snapshot : _snapshots)
        if (snapshot->Name() == name) return snapshot.get();
    return nullptr;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, float seconds) {
    _transition = {};
    // Starting from the current settings lets a new transition take over midway without a jump: a
    // volume caught at -10 dB ramps on from -10.
    for (auto& value : snapshot._values)
        _transition.ramps.push_back({value.group, value.property, Read(*value.group, value.property), value.value});
    // Handling zero here also keeps Advance from dividing by a zero duration.
    if (seconds <= 0) {
        for (auto& ramp : _transition.ramps) Write(*ramp.group, ramp.property, ramp.to);
        _transition.ramps.clear();
        return;
    }
    _transition.active = true;
    _transition.duration = seconds;
}

void AudioMixer::Advance(float seconds) {
    if (!_transition.active) return;
    _transition.elapsed += seconds;
    // Frame steps rarely add up to the duration exactly; a microsecond short counts as done.
    double progress = (_transition.elapsed + 1e-6) / _transition.duration;
    float t = progress >= 1.0 ? 1.0f : static_cast<float>(progress);
    // A volume going from 0 to -20 dB over 2 s stands at -5 dB after 0.5 s. A ramped setting is
    // rewritten on each step, so a SetFloat on it lasts only until the next Advance.
    for (auto& ramp : _transition.ramps) Write(*ramp.group, ramp.property, ramp.from + (ramp.to - ramp.from) * t);
    if (t >= 1.0f) {
        _transition.active = false;
        _transition.ramps.clear();
    }
}

} // namespace Engine
