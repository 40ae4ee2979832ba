/*
 * Plays music, effects and voice through four sources and steers their levels through the mixer.
 * Music alternates between two sources: PlayMusic starts a clip on the one not used last and moves
 * the mixer to that one's snapshot, which crossfades. PlayTrack loops a single clip, while
 * StartPlaylist turns looping off so that Update can notice silence and raise the track-change
 * event, which brings the next clip. _mode holds the flags Update checks, and the player's
 * switches arrive as events and become mutes.
 */
#include "framework/core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/extensions/IListExtensions.h"
#include "common/helpers/Help.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/PlayerSoundEvents.h"

using Engine::AudioClip;
using Engine::AudioMixerSnapshot;
using Engine::AudioSource;

// ---------------------------------------------------------------------------------------
// Access
// ---------------------------------------------------------------------------------------

SoundManager* SoundManager::Instance() {
    Engine::Ref<SoundManager>& instance = Engine::ServiceState<InstanceSlot>().instance;
    // The scene is searched only while no live manager is remembered; a search that finds none
    // stores null, so the next call tries again.
    if (SoundManager* cached = instance.Get()) return cached;
    SoundManager* found = Engine::GameObject::FindObjectOfType<SoundManager>();
    instance = found;
    return found;
}

AudioClip* SoundManager::GetClip(const std::string& path) { return Engine::Resources::Load<AudioClip>(path); }

void SoundManager::Awake() {
    // A mixer set beforehand, as CreateGameSoundManager does, is kept; the resource is the
    // fallback.
    if (!Mixer) Mixer = Engine::Resources::Load<Engine::AudioMixer>("AudioMixer");
    if (!Mixer) {
        Engine::Debug::LogWarning("Can't find AudioMixer in the project!", this);
    } else {
        Music1Snapshot = Mixer->FindSnapshot("Music1");
        Music2Snapshot = Mixer->FindSnapshot("Music2");
        Music1LPSnapshot = Mixer->FindSnapshot("Music1Lowpass");
        Music2LPSnapshot = Mixer->FindSnapshot("Music2Lowpass");
    }
    // A manager under a parent is left to the lifetime of that parent.
    if (!GetTransform()->Parent()) Engine::Object::DontDestroyOnLoad(GetGameObject());
    PlayerSoundEvents::MusicEnabledChanged() += Engine::Event<bool>::DelegateType(this, &SoundManager::OnMusicEnabledChanged);
    PlayerSoundEvents::SfxEnabledChanged() += Engine::Event<bool>::DelegateType(this, &SoundManager::OnSfxEnabledChanged);
    // A manager made after the player's data takes the player's switches.
    if (const std::optional<PlayerSoundEvents::Switches> switches = PlayerSoundEvents::CurrentSwitches()) {
        // A switch that is on means not muted, so equal values are the mismatch: music true with
        // _muteMusic true calls SetMuteMusic(false). When the two already agree, the mixer is not
        // written.
        if (switches->music == _muteMusic) SetMuteMusic(!switches->music);
        if (switches->sfx == _muteSfx) SetMuteSfx(!switches->sfx);
    }
}

void SoundManager::OnDestroy() {
    // These have to name the same object and methods as the delegates added in Awake; otherwise
    // the events would keep pointing to a destroyed manager.
    PlayerSoundEvents::MusicEnabledChanged() -= Engine::Event<bool>::DelegateType(this, &SoundManager::OnMusicEnabledChanged);
    PlayerSoundEvents::SfxEnabledChanged() -= Engine::Event<bool>::DelegateType(this, &SoundManager::OnSfxEnabledChanged);
}

// Every awake manager listens; the one Instance answers (awake, so listening) acts, as a
// direct call through Instance would.
void SoundManager::OnMusicEnabledChanged(bool enabled) {
    if (Instance() == this) SetMuteMusic(!enabled);
}

void SoundManager::OnSfxEnabledChanged(bool enabled) {
    if (Instance() == this) SetMuteSfx(!enabled);
}

// ---------------------------------------------------------------------------------------
// Volumes
// ---------------------------------------------------------------------------------------

void SoundManager::SetVolume(const std::string& key, float value) {
    if (!Mixer) return;
    // NaN counts as below 0: a NaN level would poison every sample of the mix.
    const float db = (value < 0 || std::isnan(value)) ? -80.0f : std::min(value, 1.0f) * 100.0f - 80.0f;
    Mixer->SetFloat(key, db);
}

float SoundManager::GetVolume(const std::string& key) const {
    float db = 0;
    if (!Mixer || !Mixer->GetFloat(key, db)) return 0;
    // Undoes the scale of SetVolume, so -30 dB reads as 0.5. A capped level does not come back:
    // 1.5 reads as 1.
    return (db + 80.0f) / 100.0f;
}

void SoundManager::SetBgmVolume(float value) {
    // Remembered even while muted, so that unmuting brings back the latest value.
    _cachedBgmVolume = value;
    if (!_muteMusic) SetVolume(BGM_VOLUME, value);
}

void SoundManager::SetSfxVolume(float value) {
    _cachedSfxVolume = value;
    if (!_muteSfx) SetVolume(SFX_VOLUME, value);
}

void SoundManager::SetMuteMusic(bool mute) {
    if (mute) {
        // Muting lowers the volume and clears the flag but does not stop the sources, so the
        // current track runs on silently.
        _mode = static_cast<std::uint8_t>(_mode & ~PlayingMusic);
        _muteMusic = true;
        SetVolume(BGM_VOLUME, 0);
    } else {
        _mode = static_cast<std::uint8_t>(_mode | PlayingMusic);
        _muteMusic = false;
        SetVolume(BGM_VOLUME, _cachedBgmVolume);
    }
}

void SoundManager::SetMuteSfx(bool mute) {
    _muteSfx = mute;
    SetVolume(SFX_VOLUME, mute ? 0.0f : _cachedSfxVolume);
}

// Zero, negative and NaN values all fail the comparison and fall back to the default.
void SoundManager::SetTransitionTime(float value) { _transitionTime = value > 0 ? value : DEFAULT_TRANSITION_TIME; }

// ---------------------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------------------

bool SoundManager::IsMusicPlaying() const {
    // Both sources count, since the one fading out may still be running after a change of clip.
    return (MusicSource1 && MusicSource1->IsPlaying()) || (MusicSource2 && MusicSource2->IsPlaying());
}

void SoundManager::PlayMusic(AudioClip* clip) {
    AudioSource* source;
    AudioMixerSnapshot* snapshot;
    // The flag tells which source was started last. When it is the first, the new clip goes to the
    // second and the flag turns false; the old source is not stopped here, so it can be heard
    // fading out.
    if (_activeFirstMusicSource) {
        source = MusicSource2.Get();
        snapshot = Music2Snapshot.Get();
        _activeFirstMusicSource = false;
    } else {
        source = MusicSource1.Get();
        snapshot = Music1Snapshot.Get();
        _activeFirstMusicSource = true;
    }
    if (source) {
        source->SetClip(clip);
        source->Play();
    }
    if (snapshot) snapshot->TransitionTo(_transitionTime);
}

void SoundManager::PlayMusic(const std::vector<std::string>& playlist) {
    // An empty list leaves the current music as it is.
    if (playlist.empty()) return;
    if (playlist.size() == 1) {
        PlayTrack(GetClip(playlist[0]));
        return;
    }
    StartPlaylist(playlist);
}

void SoundManager::PlayMusic(const std::string& first, const std::vector<std::string>& playlist) {
    if (first.empty()) return;
    if (playlist.empty()) {
        PlayTrack(GetClip(first));
        return;
    }
    // Joined into a list of its own, so "a" with {b, c} becomes {a, b, c}; the playing order is
    // left to StartPlaylist.
    std::vector<std::string> tracks;
    tracks.reserve(playlist.size() + 1);
    tracks.push_back(first);
    tracks.insert(tracks.end(), playlist.begin(), playlist.end());
    StartPlaylist(std::move(tracks));
}

void SoundManager::PlayTrack(AudioClip* clip) {
    if (MusicSource1) MusicSource1->SetLoop(true);
    if (MusicSource2) MusicSource2->SetLoop(true);
    // Dropping both the flag and the handler keeps Update from replacing the looping clip with a
    // playlist track.
    _mode = static_cast<std::uint8_t>(_mode & ~PlaylistActive);
    DetachTrackChange();
    PlayMusic(clip);
}

void SoundManager::StartPlaylist(std::vector<std::string> playist) {
    _playlist = std::move(playist);
    // The source that is fading out must stop looping as well: IsMusicPlaying looks at both, and a
    // looping one would hide the end of a track from Update.
    if (MusicSource1) MusicSource1->SetLoop(false);
    if (MusicSource2) MusicSource2->SetLoop(false);
    _mode = static_cast<std::uint8_t>(_mode | PlaylistActive);
    AttachTrackChange();
    // One before the start, so the increment in OnTrackChange lands on index 0.
    _playlistPointer = -1;
    // Shuffled once per start; when the pointer wraps, the same order plays again.
    if (PlaylistPlayingOrder == PlayingOrder::Shuffle) IListExtensions::Shuffle(_playlist);
    // Called directly, so the first track replaces the current music at once instead of waiting
    // for silence.
    OnTrackChange();
}

void SoundManager::StopMusic() {
    // Keeps only the PlayingMusic flag, which follows the mute state, and so ends playlist mode.
    _mode = static_cast<std::uint8_t>(_mode & PlayingMusic);
    DetachTrackChange();
    if (MusicSource1) MusicSource1->Stop();
    if (MusicSource2) MusicSource2->Stop();
}

void SoundManager::Lowpass(bool enable) {
    if (enable == _lowpass) return;
    _lowpass = enable;
    // The snapshot has to belong to the active source; one from the other pair would also change
    // which music group is heard.
    AudioMixerSnapshot* snapshot = _activeFirstMusicSource ? (enable ? Music1LPSnapshot.Get() : Music1Snapshot.Get())
                                                           : (enable ? Music2LPSnapshot.Get() : Music2Snapshot.Get());
    if (snapshot) snapshot->TransitionTo(LOWPASS_TIME);
}

void SoundManager::OnTrackChange() {
    // Nothing to pick from: stay silent rather than index an empty list.
    if (_playlist.empty()) return;
    const int count = static_cast<int>(_playlist.size());
    if (PlaylistPlayingOrder == PlayingOrder::Random) {
        // With one track the loop below could never draw a different index and would not end.
        if (count == 1) {
            _playlistPointer = 0;
        } else {
            int next;
            // Draws again until the index changes: with 3 tracks and the pointer at 1, only 0 or 2
            // ends the loop.
            do {
                next = Help::Random().Next(count);
            } while (next == _playlistPointer);
            _playlistPointer = next;
        }
    } else {
        ++_playlistPointer;
        // Past the last track the list starts over: with 3 tracks, 2 becomes 3 and then 0.
        if (_playlistPointer >= count) _playlistPointer = 0;
    }
    PlayMusic(GetClip(_playlist[static_cast<std::size_t>(_playlistPointer)]));
}

void SoundManager::AttachTrackChange() {
    // Attached twice, the handler would run twice per change and skip a track each time.
    if (_trackChangeAttached) return;
    OnPlaylistTrackChange.Add(PlaylistTrackChangeHandler(this, &SoundManager::OnTrackChange));
    _trackChangeAttached = true;
}

void SoundManager::DetachTrackChange() {
    OnPlaylistTrackChange.Remove(PlaylistTrackChangeHandler(this, &SoundManager::OnTrackChange));
    _trackChangeAttached = false;
}

void SoundManager::Update() {
    // With looping off, a finished track leaves both sources silent, and that silence is the
    // signal for the next one.
    if (_mode == NeedMusicSwitch && OnPlaylistTrackChange.HasSubscribers() && !IsMusicPlaying())
        OnPlaylistTrackChange.Invoke();
}

// ---------------------------------------------------------------------------------------
// Effects and voice
// ---------------------------------------------------------------------------------------

Engine::Routine SoundManager::TrackActiveSfx(Engine::Ref<AudioClip> clip, float seconds) {
    // The clip is taken by value because the routine outlives the call that started it.
    co_await Engine::WaitForSeconds(seconds);
    auto it = std::find_if(_activeSfx.begin(), _activeSfx.end(),
                           [&clip](const Engine::Ref<AudioClip>& active) { return active.Get() == clip.Get(); });
    // Removes a single entry: a clip started twice has two entries and two routines, and each
    // routine takes out one.
    if (it != _activeSfx.end()) _activeSfx.erase(it);
}

void SoundManager::PlaySfx(AudioClip* clip, bool fade, float volume) {
    // The path overload also ends here when no clip was loaded.
    if (!clip) return;
    // Routines run only on an active object; an inactive manager plays nothing anyway.
    if (GetGameObject()->ActiveInHierarchy()) {
        _activeSfx.emplace_back(clip);
        StartCoroutine(TrackActiveSfx(Engine::Ref<AudioClip>(clip), clip->Length()));
    }
    // Faded effects share DuckSource with the voice.
    AudioSource* source = fade ? DuckSource.Get() : SfxSource.Get();
    if (source) source->PlayOneShot(clip, volume);
}

void SoundManager::PlaySfx(const std::string& path, bool fade, float volume) { PlaySfx(GetClip(path), fade, volume); }

void SoundManager::PlayVoice(AudioClip* clip, float delay) {
    if (!DuckSource) return;
    DuckSource->SetClip(clip);
    // A delay of 0 or less starts the voice at once.
    if (delay > 0)
        DuckSource->PlayDelayed(delay);
    else
        DuckSource->Play();
}

void SoundManager::PlayVoice(const std::string& path) { PlayVoice(GetClip(path), 0.0f); }

void SoundManager::StopVoice() {
    if (DuckSource) DuckSource->Stop();
}
