/*
 * Forwards a preset to the installed player once type and preference allow it; the player sits in
 * the runtime's service state, which both methods share.
 */
#include "platform/QKVibrationManager.h"

#include <utility>

#include "engine/runtime/ServiceState.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {
struct VibrationState {
    QKVibrationManager::NativePlayer player;
};
VibrationState& State() { return Engine::ServiceState<VibrationState>(); }
} // namespace

void QKVibrationManager::PlayVibration(VibrationType type) {
    if (type == VibrationType::None) return;
    if (!CustomPlayerPrefs::GetBool(VIBRATION_KEY, true)) return;
    // Calling an empty std::function would throw std::bad_function_call, hence the test.
    if (const NativePlayer& player = State().player) player(type);
}

void QKVibrationManager::SetNativePlayer(NativePlayer player) { State().player = std::move(player); }
