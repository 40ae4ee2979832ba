// The game's haptic service: short taps of the device's vibration, gated by the player's
// haptic switch.
#pragma once

namespace Korrimond {

// Static; main thread only.
class Haptic {
public:
    Haptic() = delete;

    // A light impact (QKVibrationManager's ImpactLight) when the player's haptic switch
    // (Player::TapticEnabled) is on; nothing otherwise.
    static void DoLight();
};

} // namespace Korrimond
