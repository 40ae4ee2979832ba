/*
 * Names the five settings fields to the visitor; the static getters read the same members through
 * Instance().
 */
#include "progress/attribution/QKFacebookSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKFacebookSettings, "QKFacebookSettings")

void QKFacebookSettings::Describe(Engine::FieldVisitor& v) {
    v("appID", appID);
    v("displayName", displayName);
    v("clientToken", clientToken);
    v("linkFrameworks", linkFrameworks);
    v("androidSettings", androidSettings);
}
