/*
 * Keeps the two switch events and the last recorded switches in one shared state, so those who
 * raise them and those who listen need not know each other.
 */
#include "framework/core/PlayerSoundEvents.h"

#include "engine/runtime/ServiceState.h"

namespace {

struct SwitchEvents {
    Engine::Event<bool> musicEnabledChanged;
    Engine::Event<bool> sfxEnabledChanged;
    std::optional<PlayerSoundEvents::Switches> switches;
};

} // namespace

Engine::Event<bool>& PlayerSoundEvents::MusicEnabledChanged() { return Engine::ServiceState<SwitchEvents>().musicEnabledChanged; }

Engine::Event<bool>& PlayerSoundEvents::SfxEnabledChanged() { return Engine::ServiceState<SwitchEvents>().sfxEnabledChanged; }

// Only stores the pair and raises nothing; listeners that are already awake learn of a change
// through the events.
void PlayerSoundEvents::RecordSwitches(bool music, bool sfx) { Engine::ServiceState<SwitchEvents>().switches = Switches{music, sfx}; }

std::optional<PlayerSoundEvents::Switches> PlayerSoundEvents::CurrentSwitches() { return Engine::ServiceState<SwitchEvents>().switches; }
