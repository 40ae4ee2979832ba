// Haptics through the native plugin set's vibration class: each VibrationType plays its
// Android preset from QKVibrationSettings, gated by the player's vibration switch (the
// preference "Vibration") and the settings' master switch.
#pragma once

#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "platform/vibration/VibrationType.h"

// The wrapper of "com.trandle.QKVibrationManager.QKVibrationManager"; static, main thread only.
class QKVibrationManager : public QKAndroidJavaSingletone<QKVibrationManager> {
public:
    static constexpr const char* METHOD_PLAY_VIBRATION = "QKVibrationManagerPlayVibration";
    static constexpr const char* VIBRATION_KEY = "Vibration";

    QKVibrationManager() = delete;

    // Plays the type's preset: nothing when the preference "Vibration" is off, for None, when
    // the settings' master switch is off, or when the preset is disabled or missing; else
    // the Java call (milliseconds as long, amplitude as int, lowAmplitude as boolean). The
    // preset map is not looked at for None. Java errors reach the caller.
    static void PlayVibration(VibrationType type);

    // The player's switch: the preference "Vibration", true when never stored. The setter
    // leaves writing the store to the next save.
    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool enabled);

    // True on this platform; the answer is kept from the first read for the runtime.
    static bool IsAnyVibrationAvailable();
    // False for every type on this platform.
    static bool IsVibrationAvailable(VibrationType type);

    // Nothing to start on this platform; the start-up calls it once consent is given.
    static void Initialize();
};
