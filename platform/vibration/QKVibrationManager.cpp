/*
 * Plays a haptic kind by passing a chain of checks, looking up its preset in the settings and
 * handing the preset's three numbers to Java. The player's switch lives in the preferences, the
 * master switch and presets in the settings asset, and both switches must be on.
 */
#include "platform/vibration/QKVibrationManager.h"

#include <optional>

#include "engine/runtime/ServiceState.h"
#include "platform/vibration/QKVibrationSettings.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

struct VibrationState {
    // Unset until the first read of IsAnyVibrationAvailable.
    std::optional<bool> isAnyVibrationAvailable;
};

VibrationState& Vibration() { return Engine::ServiceState<VibrationState>(); }

} // namespace

void QKVibrationManager::PlayVibration(VibrationType type) {
    if (!IsVibrationEnabled()) return;
    QKVibrationSettings* settings = QKVibrationSettings::Instance();
    // None has to stop here: the default list holds no preset for it, so the lookup below would
    // log a warning.
    if (type == VibrationType::None || !settings->IsVibrationOn()) return;
    const std::optional<AndroidVibrationPreset> preset = settings->GetAndroidVibrationPreset(type);
    if (!preset || preset->disabled) return;
    // The casts fix the Java argument types as long and int, whatever the native typedefs are.
    CallStatic(METHOD_PLAY_VIBRATION, {static_cast<long long>(preset->milliseconds), static_cast<int>(preset->amplitude),
                                       preset->lowAmplitude});
}

bool QKVibrationManager::IsVibrationEnabled() { return CustomPlayerPrefs::GetBool(VIBRATION_KEY, true); }

void QKVibrationManager::SetIsVibrationEnabled(bool enabled) { CustomPlayerPrefs::SetBool(VIBRATION_KEY, enabled); }

bool QKVibrationManager::IsAnyVibrationAvailable() {
    VibrationState& state = Vibration();
    if (!state.isAnyVibrationAvailable) state.isAnyVibrationAvailable = true;
    return *state.isAnyVibrationAvailable;
}

bool QKVibrationManager::IsVibrationAvailable(VibrationType) { return false; }

void QKVibrationManager::Initialize() {}
