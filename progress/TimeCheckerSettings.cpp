/*
 * Registers the settings type under its asset name and hands its three fields to a visitor by
 * name.
 */
#include "progress/TimeCheckerSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(TimeCheckerSettings, "TimeCheckerSettings")

void TimeCheckerSettings::Describe(Engine::FieldVisitor& v) {
    v("baseAddress", baseAddress);
    v("connectTimeoutSeconds", connectTimeoutSeconds);
    v("timeoutSeconds", timeoutSeconds);
}
