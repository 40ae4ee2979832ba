/*
 * A tap passes two switches: TapticEnabled here, then the "Vibration" preference inside
 * PlayVibration.
 */
#include "platform/Haptic.h"

#include "platform/QKVibrationManager.h"
#include "storage/savedata/Player.h"

namespace Korrimond {

void Haptic::DoLight() {
    if (Player::Instance().TapticEnabled) QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
}

} // namespace Korrimond
