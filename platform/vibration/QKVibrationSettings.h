// The settings asset of the native vibration: the master switch and one Android vibration
// preset (duration, amplitude, low-amplitude flag) per haptic kind.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "platform/vibration/VibrationType.h"

// How one haptic kind vibrates on Android.
struct AndroidVibrationPreset {
    VibrationType type = VibrationType::None;
    // The vibration's duration.
    std::int64_t milliseconds = 0;
    // The vibration's strength, passed to the platform as it is.
    std::int32_t amplitude = 0;
    // Passed to the platform with the amplitude.
    bool lowAmplitude = false;
    // A disabled preset plays nothing.
    bool disabled = false;

    void Describe(Engine::FieldVisitor& v);
};

// Reached through QKVibrationSettings::Instance() (the asset "QKVibrationSettings"); the
// defaults below stand when the asset is missing. Main thread only.
class QKVibrationSettings : public ScriptableSingleton<QKVibrationSettings> {
public:
    // The master switch.
    bool isVibrationOn = true;
    // The presets, one per kind but None, in the order the map is built from.
    std::vector<AndroidVibrationPreset> vibrationSettingsList = DefaultList();

    bool IsVibrationOn() const { return isVibrationOn; }

    // The presets by kind, built from the list on the first read (see SetDefaultAndroidPresets)
    // and kept from then on, also when the list changes.
    const std::map<VibrationType, AndroidVibrationPreset>& DefaultAndroidPresets();
    // The preset of `type` from the map (built first when missing); none, with a development
    // warning, for a kind the list has no preset for.
    std::optional<AndroidVibrationPreset> GetAndroidVibrationPreset(VibrationType type);
    // Builds a new map from the list in list order. A second preset of a kind already in the
    // map is left out with a development warning: the first one stands.
    void SetDefaultAndroidPresets();

    // The fourteen default presets.
    static std::vector<AndroidVibrationPreset> DefaultList();

    void Describe(Engine::FieldVisitor& v) override;

private:
    // Not serialised.
    std::optional<std::map<VibrationType, AndroidVibrationPreset>> _defaultAndroidPresets;
};
