/*
 * Holds the default vibration presets and answers lookups by kind. The serialised list is the
 * source; the first lookup turns it into a map, which later lookups reuse. Editing the list
 * afterwards changes nothing until SetDefaultAndroidPresets runs again. Missing and duplicate
 * presets are logged by name and otherwise tolerated.
 */
#include "platform/vibration/QKVibrationSettings.h"

#include <string>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKVibrationSettings, "QKVibrationSettings")

namespace {

// The kind's name as the settings file spells it; the number for one outside the list.
std::string NameOf(VibrationType type) {
    for (const Engine::EnumName& name : EnumNames(type))
        if (name.value == static_cast<std::int64_t>(type)) return std::string(name.name);
    return std::to_string(static_cast<std::int64_t>(type));
}

} // namespace

void AndroidVibrationPreset::Describe(Engine::FieldVisitor& v) {
    v("type", type);
    v("milliseconds", milliseconds);
    v("amplitude", amplitude);
    v("lowAmplitude", lowAmplitude);
    v("disabled", disabled);
}

std::vector<AndroidVibrationPreset> QKVibrationSettings::DefaultList() {
    // The columns follow the struct's field order: kind, milliseconds, amplitude, lowAmplitude,
    // disabled. ImpactHeavy thus runs 35 ms at amplitude 200 without the low flag. Reordering the
    // struct's fields would shift the values silently wherever the types still convert.
    return {
        {VibrationType::Pop, 15, 10, true, false},
        {VibrationType::Peek, 15, 10, true, false},
        {VibrationType::NotificationError, 15, 20, true, false},
        {VibrationType::NotificationSuccess, 15, 20, true, false},
        {VibrationType::NotificationWarning, 15, 20, true, false},
        {VibrationType::ImpactLight, 10, 25, true, false},
        {VibrationType::ImpactMedium, 15, 100, false, false},
        {VibrationType::ImpactHeavy, 35, 200, false, false},
        {VibrationType::Selection, 15, 15, true, false},
        {VibrationType::Failed, 150, 70, false, false},
        {VibrationType::Cancel, 50, 70, false, false},
        {VibrationType::TryAgain, 150, 50, false, false},
        {VibrationType::Standard, 150, 50, false, false},
        {VibrationType::Alert, 150, 50, false, false},
    };
}

const std::map<VibrationType, AndroidVibrationPreset>& QKVibrationSettings::DefaultAndroidPresets() {
    if (!_defaultAndroidPresets) SetDefaultAndroidPresets();
    return *_defaultAndroidPresets;
}

std::optional<AndroidVibrationPreset> QKVibrationSettings::GetAndroidVibrationPreset(VibrationType type) {
    const auto& presets = DefaultAndroidPresets();
    const auto found = presets.find(type);
    if (found == presets.end()) {
        CustomDebug::LogWarning("QKVibrationSettings: no vibration preset for " + NameOf(type) + ", nothing plays");
        return std::nullopt;
    }
    // Returns a copy, so the caller's preset outlives a rebuild of the map.
    return found->second;
}

void QKVibrationSettings::SetDefaultAndroidPresets() {
    std::map<VibrationType, AndroidVibrationPreset> presets;
    for (const AndroidVibrationPreset& preset : vibrationSettingsList) {
        // emplace leaves an existing entry alone and reports false, which is how the first preset
        // of a kind wins.
        if (!presets.emplace(preset.type, preset).second)
            CustomDebug::LogWarning("QKVibrationSettings: a second vibration preset for " + NameOf(preset.type) +
                                    " is ignored, the first one stands");
    }
    // The finished map replaces the old one in a single step, so presets of kinds removed from the
    // list disappear; references into the old map's entries must not be kept across this call.
    _defaultAndroidPresets = std::move(presets);
}

// The map is left out, as it can be rebuilt from the list.
void QKVibrationSettings::Describe(Engine::FieldVisitor& v) {
    v("isVibrationOn", isVibrationOn);
    v("vibrationSettingsList", vibrationSettingsList);
}
