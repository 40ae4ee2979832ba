/*
 * Builds the game's mixer in code, registers it as a resource and puts the sound manager's object
 * together around it. CreateGameSoundManager asks RegisterGameAudioAssets for the mixer, which
 * builds one through CreateGameAudioMixer when none is found under its path. Names tie the parts
 * together: sources are routed by group name, and SoundManager looks its snapshots up by the names
 * given here.
 */
#include "framework/core/GameAudioAssets.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Biquad.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/core/SoundManager.h"

using Engine::AudioMixer;
using Engine::AudioMixerGroup;
using Engine::AudioMixerProperty;
using Engine::AudioMixerSnapshot;

namespace {

constexpr const char* kMixerPath = "AudioMixer";
// The same level that SoundManager::SetVolume writes for a volume of 0.
constexpr float kSilentDb = -80.0f;

// One music snapshot: `heard` at 0 dB, `quiet` silent, both filters at `cutoff`.
void FillMusicSnapshot(AudioMixerSnapshot& snapshot, AudioMixerGroup* heard, AudioMixerGroup* quiet, float cutoff) {
    // Volume and cutoff are set for both groups, so a move from "Music1" to "Music2" is a
    // crossfade: one group goes from 0 to -80 dB while the other goes from -80 to 0.
    snapshot.SetValue(heard, AudioMixerProperty::Volume, 0.0f);
    snapshot.SetValue(quiet, AudioMixerProperty::Volume, kSilentDb);
    snapshot.SetValue(heard, AudioMixerProperty::Cutoff, cutoff);
    snapshot.SetValue(quiet, AudioMixerProperty::Cutoff, cutoff);
}

Engine::AudioSource* AddSource(Engine::GameObject& owner, const char* name, AudioMixer* mixer, const char* group) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(owner.GetTransform(), false);
    auto* source = child->AddComponent<Engine::AudioSource>();
    // Without a mixer the source is still made, only not routed to a group.
    if (mixer) source->SetOutputAudioMixerGroup(mixer->FindGroup(group));
    return source;
}

} // namespace

AudioMixer* CreateGameAudioMixer() {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime) return nullptr;
    // Adopt takes over the unique_ptr, so the pointer returned from here is not the caller's to
    // delete.
    AudioMixer* mixer = runtime->Adopt(std::make_unique<AudioMixer>("AudioMixer"));

    AudioMixerGroup* music = mixer->AddGroup(GameAudioGroups::MUSIC);
    // Snapshots drive the volumes of these two groups and the exposed music volume drives their
    // parent, so a crossfade and the player's volume setting do not overwrite each other.
    AudioMixerGroup* music1 = mixer->AddGroup(GameAudioGroups::MUSIC1, music);
    AudioMixerGroup* music2 = mixer->AddGroup(GameAudioGroups::MUSIC2, music);
    AudioMixerGroup* sfx = mixer->AddGroup(GameAudioGroups::SFX);
    // Under the effects, so muting effects also silences faded effects and the voice.
    mixer->AddGroup(GameAudioGroups::DUCK, sfx);

    mixer->ExposeParameter(SoundManager::MASTER_VOLUME, mixer->Master(), AudioMixerProperty::Volume);
    mixer->ExposeParameter(SoundManager::BGM_VOLUME, music, AudioMixerProperty::Volume);
    mixer->ExposeParameter(SoundManager::SFX_VOLUME, sfx, AudioMixerProperty::Volume);

    // Lies 1000 Hz past kOpenCutoff, so the plain snapshots do not sit right on that limit.
    const float open = Engine::BiquadLowPass::kOpenCutoff + 1000.0f;
    FillMusicSnapshot(*mixer->AddSnapshot("Music1"), music1, music2, open);
    FillMusicSnapshot(*mixer->AddSnapshot("Music2"), music2, music1, open);
    FillMusicSnapshot(*mixer->AddSnapshot("Music1Lowpass"), music1, music2, GAME_MUSIC_LOWPASS_HZ);
    FillMusicSnapshot(*mixer->AddSnapshot("Music2Lowpass"), music2, music1, GAME_MUSIC_LOWPASS_HZ);
    mixer->FindSnapshot("Music1")->TransitionTo(0);
    return mixer;
}

AudioMixer* RegisterGameAudioAssets() {
    if (!Engine::Runtime::Instance()) return nullptr;
    if (auto* registered = Engine::Resources::Load<AudioMixer>(kMixerPath)) return registered;
    AudioMixer* mixer = CreateGameAudioMixer();
    Engine::Resources::Register(kMixerPath, mixer);
    return mixer;
}

SoundManager* CreateGameSoundManager(Engine::Transform* parent) {
    if (!Engine::Runtime::Instance()) return nullptr;
    // Registers the mixer when start-up has not done so yet, so this function does not depend on
    // an earlier call.
    AudioMixer* mixer = RegisterGameAudioAssets();
    Engine::GameObject* object = Engine::GameObject::Create("SoundManager");
    if (parent) object->GetTransform()->SetParent(parent, false);
    // Inactive while it is put together, so the manager wakes with its fields set.
    object->SetActive(false);
    auto* manager = object->AddComponent<SoundManager>();
    manager->Mixer = mixer;
    manager->MusicSource1 = AddSource(*object, "Music1", mixer, GameAudioGroups::MUSIC1);
    manager->MusicSource2 = AddSource(*object, "Music2", mixer, GameAudioGroups::MUSIC2);
    manager->SfxSource = AddSource(*object, "Sfx", mixer, GameAudioGroups::SFX);
    manager->DuckSource = AddSource(*object, "Duck", mixer, GameAudioGroups::DUCK);
    // Has to stay last: the manager's Awake reads Mixer to find its snapshots.
    object->SetActive(true);
    return manager;
}
