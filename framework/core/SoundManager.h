// SoundManager: the game's audio service. Music on two sources that crossfade through the
// mixer's snapshots, a low-pass variant of each snapshot while a dialog is up, an optional
// playlist, one-shot effects, a voice channel, and mute switches and volumes through the
// mixer's exposed parameters "MasterVolume", "BgmVolume" and "SfxVolume".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

// The one sound manager placed in a scene; found by type, never created on demand.
class SoundManager : public Engine::MonoBehaviour {
public:
    // How a playlist picks its next track.
    enum class PlayingOrder { Default = 0, Random = 1, Shuffle = 2 };

    // Bits of the music state.
    enum PlayMode : std::uint8_t {
        Silence = 0,
        // Music is not muted.
        PlayingMusic = 1,
        // A playlist runs.
        PlaylistActive = 2,
        // Both: the per-frame check may advance the playlist.
        NeedMusicSwitch = 3,
    };

    // Raised when a playlist track has ended.
    using PlaylistTrackChangeHandler = Engine::Delegate<void()>;

    static constexpr float DEFAULT_TRANSITION_TIME = 1.5f;
    static constexpr float LOWPASS_TIME = 0.4f;

    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    static constexpr const char* BGM_VOLUME = "BgmVolume";
    static constexpr const char* SFX_VOLUME = "SfxVolume";

    // ------------------------------------------------------------------------------------
    // Set in the scene
    // ------------------------------------------------------------------------------------

    // Loaded from the resources under "AudioMixer" on waking when not set.
    Engine::Ref<Engine::AudioMixer> Mixer;
    // The two music players that alternate.
    Engine::Ref<Engine::AudioSource> MusicSource1;
    Engine::Ref<Engine::AudioSource> MusicSource2;
    // One-shot effects.
    Engine::Ref<Engine::AudioSource> SfxSource;
    // Effects played with `fade`, and the voice channel.
    Engine::Ref<Engine::AudioSource> DuckSource;

    // Found in the mixer by name on waking.
    Engine::Ref<Engine::AudioMixerSnapshot> Music1Snapshot;
    Engine::Ref<Engine::AudioMixerSnapshot> Music2Snapshot;
    Engine::Ref<Engine::AudioMixerSnapshot> Music1LPSnapshot;
    Engine::Ref<Engine::AudioMixerSnapshot> Music2LPSnapshot;

    PlayingOrder PlaylistPlayingOrder = PlayingOrder::Default;
    Engine::Event<> OnPlaylistTrackChange;

    // ------------------------------------------------------------------------------------
    // Access
    // ------------------------------------------------------------------------------------

    // The cached manager; when none is cached (or it was destroyed), the first one in the
    // loaded scenes, which is then cached. Null when there is none: callers check.
    static SoundManager* Instance();
    // The clip at `path` in the resources, or null.
    static Engine::AudioClip* GetClip(const std::string& path);

    // ------------------------------------------------------------------------------------
    // Volumes (linear 0..1; the mixer holds min(v, 1) * 100 - 80 dB, -80 dB below 0)
    // ------------------------------------------------------------------------------------

    float MasterVolume() const { return GetVolume(MASTER_VOLUME); }
    void SetMasterVolume(float value) { SetVolume(MASTER_VOLUME, value); }
    float BgmVolume() const { return GetVolume(BGM_VOLUME); }
    // Kept as the volume to restore on unmute; reaches the mixer only while music is not muted.
    void SetBgmVolume(float value);
    float SfxVolume() const { return GetVolume(SFX_VOLUME); }
    // Kept as the volume to restore on unmute; reaches the mixer only while effects are not muted.
    void SetSfxVolume(float value);

    // Writes the mixer parameter `key`: -80 dB below 0 (and for NaN), else
    // min(value, 1) * 100 - 80 dB (0 -> -80, 0.6 -> -20, 1 -> +20). No-op without a mixer.
    void SetVolume(const std::string& key, float value);
    // (parameter in dB + 80) / 100; 0 without a mixer or for an unknown parameter.
    float GetVolume(const std::string& key) const;

    bool MuteMusic() const { return _muteMusic; }
    // Muting clears the PlayingMusic bit and silences "BgmVolume"; unmuting sets the bit and
    // restores the last music volume written.
    void SetMuteMusic(bool mute);
    bool MuteSfx() const { return _muteSfx; }
    // Muting silences "SfxVolume"; unmuting restores the last effects volume written.
    void SetMuteSfx(bool mute);

    float TransitionTime() const { return _transitionTime; }
    // A value of 0 or below (or NaN) sets DEFAULT_TRANSITION_TIME.
    void SetTransitionTime(float value);

    // ------------------------------------------------------------------------------------
    // Music
    // ------------------------------------------------------------------------------------

    // Either music source is playing.
    bool IsMusicPlaying() const;
    // Crossfades to `clip` on the source that did not play last, towards its plain snapshot
    // (also while the low-pass is on).
    void PlayMusic(Engine::AudioClip* clip);
    // Nothing for an empty list; one path loops that track; more start a playlist of them.
    void PlayMusic(const std::vector<std::string>& playlist);
    // Nothing for an empty `first`; `first` looped when `playlist` is empty; otherwise a
    // playlist of `first` followed by `playlist`.
    void PlayMusic(const std::string& first, const std::vector<std::string>& playlist = {});
    // Plays one looping track; ends a playlist.
    void PlayTrack(Engine::AudioClip* clip);
    // Starts a playlist of resource paths in PlaylistPlayingOrder (a Shuffle list is shuffled
    // once here) and plays its first track. An empty list plays nothing.
    void StartPlaylist(std::vector<std::string> playist);
    // Ends a playlist and stops both music sources.
    void StopMusic();
    // Moves the mixer over LOWPASS_TIME to the active source's low-pass (or plain) snapshot,
    // only when `enable` differs from the current request.
    void Lowpass(bool enable);

    // ------------------------------------------------------------------------------------
    // Effects and voice
    // ------------------------------------------------------------------------------------

    // Plays `clip` once on DuckSource when `fade`, else on SfxSource, at `volume`, and keeps
    // it among the active effects for its length in game time. A null clip is ignored.
    void PlaySfx(Engine::AudioClip* clip, bool fade = false, float volume = 1.0f);
    // The clip loaded from `path` first; a path without a clip plays nothing.
    void PlaySfx(const std::string& path, bool fade = false, float volume = 1.0f);
    // Puts `clip` on DuckSource and plays it, after `delay` seconds when above 0.
    void PlayVoice(Engine::AudioClip* clip, float delay = 0.0f);
    // The clip loaded from `path`, without delay.
    void PlayVoice(const std::string& path);
    void StopVoice();

    // Effects still sounding, in the order they started.
    const std::vector<Engine::Ref<Engine::AudioClip>>& ActiveSfx() const { return _activeSfx; }
    std::uint8_t Mode() const { return _mode; }
    int PlaylistPointer() const { return _playlistPointer; }
    const std::vector<std::string>& Playlist() const { return _playlist; }
    bool IsLowpass() const { return _lowpass; }

protected:
    // Also follows the player's sound switches (PlayerSoundEvents) until destroyed, and takes
    // them at once when the player's data has recorded them already.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // A switch of the player's reaches the manager that Instance answers.
    void OnMusicEnabledChanged(bool enabled);
    void OnSfxEnabledChanged(bool enabled);
    // Picks the next playlist index by the playing order and crossfades to its track.
    void OnTrackChange();
    void AttachTrackChange();
    void DetachTrackChange();
    Engine::Routine TrackActiveSfx(Engine::Ref<Engine::AudioClip> clip, float seconds);

    // The manager the current runtime last found.
    struct InstanceSlot {
        Engine::Ref<SoundManager> instance;
    };

    std::vector<std::string> _playlist;
    int _playlistPointer = -1;
    std::uint8_t _mode = Silence;
    bool _activeFirstMusicSource = false;
    bool _lowpass = false;
    bool _muteMusic = false;
    bool _muteSfx = false;
    float _cachedBgmVolume = 0.6f;
    float _cachedSfxVolume = 0.6f;
    float _transitionTime = DEFAULT_TRANSITION_TIME;
    std::vector<Engine::Ref<Engine::AudioClip>> _activeSfx;
    // The handler is attached at most once, however many playlists start.
    bool _trackChangeAttached = false;
};
