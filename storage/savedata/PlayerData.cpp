/*
 * Reads and sets the player's music and sound-effect switches, raising an event when a switch
 * really changes. A setter alters the data in memory and marks it dirty; storing it takes a later
 * Save.
 */
#include "storage/savedata/PlayerData.h"

#include "engine/runtime/ServiceState.h"
#include "framework/core/PlayerSoundEvents.h"

namespace Cairn {

namespace {
struct InstanceSlot {
    std::unique_ptr<PlayerData> instance;
};
} // namespace

std::unique_ptr<PlayerData>& PlayerData::Slot() { return Engine::ServiceState<InstanceSlot>().instance; }

PlayerData& PlayerData::Instance() { return GetInstance<PlayerData>(); }

bool PlayerData::MusicEnabled() { return _musicEnabled.GetValue(*this); }

void PlayerData::SetMusicEnabled(bool value) {
    // Setting the value already held stops here, so no event fires.
    if (!_musicEnabled.SetValue(*this, value)) return;
    PlayerSoundEvents::MusicEnabledChanged().Invoke(value);
}

bool PlayerData::SfxEnabled() { return _sfxEnabled.GetValue(*this); }

void PlayerData::SetSfxEnabled(bool value) {
    if (!_sfxEnabled.SetValue(*this, value)) return;
    PlayerSoundEvents::SfxEnabledChanged().Invoke(value);
}

} // namespace Cairn
