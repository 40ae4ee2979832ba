/*
 * Turns the component's settings into voices of the AudioSystem, which does the actual playing.
 * The source remembers the id of its main voice only, while one-shots are found again through
 * their owner.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioSource::SetLoop(bool loop) { _loop = loop; }

void AudioSource::SetVolume(float volume) { _volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    AudioSystem* system = AudioSystem::Instance();
    if (!system || !IsActiveAndEnabled()) return;
    // A restart ends the previous main voice but leaves the one-shots running.
    if (_voice) system->Stop(_voice);
    // The volume passed is 1 because RenderVoice multiplies by the source's current volume, so
    // SetVolume and SetMute also affect a voice already playing.
    _voice = system->Play(_clip.Get(), _group.Get(), 1.0f, _loop, seconds, this, false);
}

void AudioSource::Stop() {
    AudioSystem* system = AudioSystem::Instance();
    if (!system) return;
    system->StopAllOf(this);
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = AudioSystem::Instance();
    return system && system->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    AudioSystem* system = AudioSystem::Instance();
    if (!system || !clip || !IsActiveAndEnabled()) return;
    system->Play(clip, _group.Get(), volumeScale, false, 0, this, true);
}

float AudioSource::PlaybackTime() const {
    AudioSystem* system = AudioSystem::Instance();
    return system ? system->PlaybackTime(_voice) : 0.0f;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace Engine
