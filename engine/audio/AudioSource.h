// A component that plays audio clips through a mixer group: one main clip (looping or not,
// optionally delayed) and any number of one-shot sounds.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;

// Plays clips; disabling or destroying it stops everything it plays.
class AudioSource : public Behaviour {
public:
    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip) { _clip = clip; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _group = group; }

    // Restarts the main clip from its beginning; does nothing without a clip.
    void Play();
    // Plays the main clip after `seconds` of real time.
    void PlayDelayed(float seconds);
    // Stops the main clip and the one-shots.
    void Stop();
    // Whether the main clip is playing (a delayed one counts from the call on).
    bool IsPlaying() const;
    // Plays `clip` once on top of whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Seconds into the main clip.
    float PlaybackTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _group;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    float _volume = 1;
    int _voice = 0;
};

} // namespace Engine
