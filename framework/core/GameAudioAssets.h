// The game's audio assets: the mixer "AudioMixer" (groups, exposed volumes and the music
// snapshots the sound manager moves between) and the generated sound clips, made reachable
// through the engine's resources; plus the sound manager's object with its four sources.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Transform.h"

class SoundManager;

// Group names of the game's mixer: Master > Music > Music1, Music2; Master > Sfx > Duck.
namespace GameAudioGroups {
inline constexpr const char* MUSIC = "Music";
inline constexpr const char* MUSIC1 = "Music1";
inline constexpr const char* MUSIC2 = "Music2";
inline constexpr const char* SFX = "Sfx";
inline constexpr const char* DUCK = "Duck";
} // namespace GameAudioGroups

// The low-pass cutoff of the music groups in the "Lowpass" snapshots, in Hz.
inline constexpr float GAME_MUSIC_LOWPASS_HZ = 800.0f;

// Start-up step: registers the game's mixer under "AudioMixer" for the current runtime, so
// Resources::Load<AudioMixer>("AudioMixer") finds it (the sound clips are found under the
// asset roots). Calling it again gives the mixer already registered. Without a runtime the
// answer is null.
Engine::AudioMixer* RegisterGameAudioAssets();

// A new mixer owned by the current runtime (null without one): "MasterVolume", "BgmVolume"
// (Music) and "SfxVolume" (Sfx) exposed; snapshots "Music1" (Music1 at 0 dB, Music2 at
// -80 dB, filters open), "Music2" (the reverse) and their "Lowpass" variants with the music
// groups cut at GAME_MUSIC_LOWPASS_HZ. It starts as at "Music1".
Engine::AudioMixer* CreateGameAudioMixer();

// Adds the object "SoundManager" under `parent` (a root object when null) carrying the
// manager, with child sources "Music1", "Music2", "Sfx" and "Duck" routed to the groups of
// the registered mixer. The manager wakes with every field set. Null without a runtime.
SoundManager* CreateGameSoundManager(Engine::Transform* parent = nullptr);
