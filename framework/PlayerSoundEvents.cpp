/*
 * Keeps both switch events in one per-run state, so handlers added during a finished run are not
 * called in the next.
 */
#include "framework/PlayerSoundEvents.h"

#include "framework/RunState.h"

namespace {

struct SwitchEvents {
    Engine::Event<bool> musicEnabledChanged;
    Engine::Event<bool> sfxEnabledChanged;
};

} // namespace

Engine::Event<bool>& PlayerSoundEvents::MusicEnabledChanged() { return Cairn::RunState<SwitchEvents>().musicEnabledChanged; }

Engine::Event<bool>& PlayerSoundEvents::SfxEnabledChanged() { return Cairn::RunState<SwitchEvents>().sfxEnabledChanged; }
