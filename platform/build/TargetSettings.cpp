/*
 * Describes the build identity of each platform to a field visitor; both platform blocks inherit
 * one Describe, so their fields are stored under the same names.
 */
#include "platform/build/TargetSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(TargetSettings, "TargetSettings")

void TargetSettings::PlatformSettings::Describe(Engine::FieldVisitor& v) {
    v("applicationIdentifier", applicationIdentifier);
    v("applicationName", applicationName);
    v("applicationCompany", applicationCompany);
    v("engineProjectId", engineProjectId);
    v("versionName", versionName);
}

void TargetSettings::Describe(Engine::FieldVisitor& v) {
    v("iosSettings", iosSettings);
    v("androidSettings", androidSettings);
}

