/*
 * Holds the player's settings and passes their changes on. Loading fills the fields through
 * DescribeMembers without the setters, so OnAfterLoad hands on the loaded values afterwards. The
 * light-mode event and the match-count source belong to the runtime, not to the Player object.
 */
#include "storage/savedata/Player.h"

#include <utility>

#include "engine/runtime/ServiceState.h"
#include "framework/core/PlayerSoundEvents.h"

void Player::SetLightMode(bool value) {
    if (value == _lightMode) return;
    // Stored before the event is raised, so listeners that read LightMode see the new value.
    _lightMode = value;
    LightModeChanged().Invoke();
}

void Player::SetBgmEnabled(bool value) {
    _bgmEnabled = value;
    // Both switches are recorded before the event, so a listener consulting the record finds it up
    // to date.
    PlayerSoundEvents::RecordSwitches(_bgmEnabled, _sfxEnabled);
    PlayerSoundEvents::MusicEnabledChanged().Invoke(value);
}

void Player::SetSfxEnabled(bool value) {
    _sfxEnabled = value;
    PlayerSoundEvents::RecordSwitches(_bgmEnabled, _sfxEnabled);
    PlayerSoundEvents::SfxEnabledChanged().Invoke(value);
}

// If 10:00 was handed out and the clock then returns to 9:00, the answer stays 10:00 until the
// clock reaches it again.
Engine::DateTime Player::SafeUtcNow() {
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (now.Ticks() >= _safeUtcNow.Ticks()) _safeUtcNow = now;
    return _safeUtcNow;
}

namespace {
// The current runtime's light-mode event.
struct LightModeEvent {
    Engine::Event<> event;
};
} // namespace

Engine::Event<>& Player::LightModeChanged() { return Engine::ServiceState<LightModeEvent>().event; }

namespace {
struct RateUsMatchCountSlot {
    Player::RateUsMatchCountSource source;
};
} // namespace

void Player::SetRateUsMatchCountSource(RateUsMatchCountSource source) {
    Engine::ServiceState<RateUsMatchCountSlot>().source = std::move(source);
}

void Player::Initialize() {
    // A copy, so a source that unregisters itself stays alive while it runs.
    const RateUsMatchCountSource source = Engine::ServiceState<RateUsMatchCountSlot>().source;
    // If the source throws, the assignment never happens and the counter keeps its value.
    if (source) RateUsCounter = source();
}

void Player::ResetToDefault() {
    // Set without SafeUtcNow's comparison, so a reset can also move the stored time back.
    _safeUtcNow = Engine::DateTime::UtcNow();
    _bgmEnabled = true;
    _sfxEnabled = true;
    TapticEnabled = true;
    HintsEnabled = true;
    EcoMode = false;
    CompletedArtworks = 0;
    ImportLevel = 0.5f;
    ActiveCamera = -1;
    PlayerSoundEvents::RecordSwitches(_bgmEnabled, _sfxEnabled);
}

void Player::OnAfterLoad() {
    StorageFileSingleton<Player>::OnAfterLoad();
    PlayerSoundEvents::RecordSwitches(_bgmEnabled, _sfxEnabled);
    // Raised unconditionally, since the read overwrote the field and the previous theme is unknown
    // here.
    LightModeChanged().Invoke();
}

// The quoted keys are the file format: fields may be renamed, but a changed key no longer matches
// existing files.
void Player::DescribeMembers(Cairn::MemberVisitor& v) {
    v("utc", _safeUtcNow);
    v("bgm", _bgmEnabled);
    v("sfx", _sfxEnabled);
    v("ttc", TapticEnabled);
    v("hts", HintsEnabled);
    v("EcoMode", EcoMode);
    v("SharedCount", SharedCount);
    v("GameIsRated", GameIsRated);
    v("RateUsCounter", RateUsCounter);
    v("RateUsAppVersion", RateUsAppVersion);
    v("TutorialIsShown", TutorialIsShown);
    v("CurrentArtworkData", CurrentArtworkData);
    v("FinishedCount", FinishedCount);
    v("CompletedArtworks", CompletedArtworks);
    v("ImportLevel", ImportLevel);
    v("ActiveCamera", ActiveCamera);
    v("PhotoIdx", PhotoIdx);
    v("_lightMode", _lightMode);
    v("LastUnlockedDailyBundle", LastUnlockedDailyBundle);
    v("Version", Version);
    StorageFileSingleton<Player>::DescribeMembers(v);
}
