/*
 * Lists the Play Games settings fields for the engine's visitor and cuts the tab-separated Gradle
 * constant, which holds three dependency lines, into separate strings.
 */
#include "platform/playgames/QKGPGSSettings.h"

#include "engine/resources/SettingsAsset.h"
#include "platform/build/AndroidSettingUtils.h"

VELMORA_SETTINGS_TYPE(QKGPGSSettings, "QKGPGSSettings")

std::vector<std::string> QKGPGSSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

void QKGPGSSettings::Describe(Engine::FieldVisitor& v) {
    v("appId", appId);
    v("webClientId", webClientId);
    v("androidSettings", androidSettings);
}
