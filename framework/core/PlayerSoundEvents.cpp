#include "framework/core/PlayerSoundEvents.h"

#include "engine/runtime/ServiceState.h"

namespace {

struct SwitchEvents {
    Engine::Event<bool> musicEnabledChanged;
    Engine::Event<bool> sfxEnabledChanged;
};

} // namespace

Engine::Event<bool>& PlayerSoundEvents::MusicEnabledChanged() { return Engine::ServiceState<SwitchEvents>().musicEnabledChanged; }

Engine::Event<bool>& PlayerSoundEvents::SfxEnabledChanged() { return Engine::ServiceState<SwitchEvents>().sfxEnabledChanged; }
