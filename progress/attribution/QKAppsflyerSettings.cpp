/*
 * Names the settings asset's four fields to a field visitor, each under the name of its member.
 */
#include "progress/attribution/QKAppsflyerSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKAppsflyerSettings, "QKAppsflyerSettings")

void QKAppsflyerSettings::Describe(Engine::FieldVisitor& v) {
    v("appID", appID);
    v("devKey", devKey);
    v("enableDebug", enableDebug);
    v("androidSettings", androidSettings);
}
