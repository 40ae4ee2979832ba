/*
 * Turns the Firebase settings asset into data for three readers: the field visitor, the Android
 * build and callers asking for the bundle identifier. The Gradle methods return lists of text
 * lines, from a constant and from the asset's repository address.
 */
#include "progress/firebase/QKFirebaseSettings.h"

#include "engine/app/Application.h"
#include "engine/resources/SettingsAsset.h"
#include "platform/build/AndroidSettingUtils.h"

VELMORA_SETTINGS_TYPE(QKFirebaseSettings, "QKFirebaseSettings")

void DefaultValueStruct::Describe(Engine::FieldVisitor& v) {
    v("key", key);
    v("value", value);
    v("description", description);
}

std::string QKFirebaseSettings::BunldeID() { return Engine::Application::Identifier(); }

std::vector<std::string> QKFirebaseSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

std::vector<std::string> QKFirebaseSettings::RepositoriesGradleElements() {
    const std::string& url = Instance()->googleRepositoryUrl;
    if (url.empty()) return {};
    // An address X gives the single element maven { url 'X' }; X must hold no single quote, which
    // would end the Gradle string early.
    return {"maven { url '" + url + "' }"};
}

void QKFirebaseSettings::Describe(Engine::FieldVisitor& v) {
    v("appID", appID);
    v("gcmSenderID", gcmSenderID);
    v("apiKey", apiKey);
    v("clientID", clientID);
    v("cacheExpiration", cacheExpiration);
    v("androidSettings", androidSettings);
    v("defaultValues", defaultValues);
    v("googleRepositoryUrl", googleRepositoryUrl);
}
