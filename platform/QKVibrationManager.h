// Haptics through the native vibration plugin, gated by the player's vibration switch (the
// preference "Vibration"). The desktop build has no plugin: the call ends with the switch.
#pragma once

#include <functional>

// Haptic presets of the native plugin; the numbers are the plugin's.
enum class VibrationType {
    None = 0,
    TryAgain = 13,
    NotificationSuccess = 100,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
};

// The vibration facade; static, main thread only.
class QKVibrationManager {
public:
    static constexpr const char* VIBRATION_KEY = "Vibration";

    // What plays a preset on the device: the native plugin's entry, set by the platform layer.
    using NativePlayer = std::function<void(VibrationType)>;

    QKVibrationManager() = delete;

    // Plays the preset when the preference "Vibration" is on (default true) and the type is
    // not None; otherwise nothing. Without a native player it does nothing either.
    static void PlayVibration(VibrationType type);

    // Installs (or, with an empty one, removes) the native player.
    static void SetNativePlayer(NativePlayer player);
};
