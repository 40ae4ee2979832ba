// The game's second haptic door: impact and notification taps through the framework's
// Cairn::Haptic, gated by the player's haptic switch. The game's usual haptics go through
// QKVibrationManager instead.
#pragma once

namespace Korrimond {

// Static; main thread only. Each operation reaches Cairn::Haptic only while
// Player::TapticEnabled is on, and does nothing otherwise.
class Haptic {
public:
    Haptic() = delete;

    // Impacts: Cairn::Haptic::DoHaptic with HapticForce Light, Medium, Heavy.
    static void DoLight();
    static void DoMedium();
    static void DoHeavy();
    // Notifications: Cairn::Haptic::DoHaptic with NotificationType Warning, Error, Success.
    static void DoWarning();
    static void DoError();
    static void DoSuccess();
};

} // namespace Korrimond
