/*
 * Chooses the consent server's password and address by the engine's build flag and ties each field
 * to its name in the asset. SecretKey and ServerUri ask the same flag, so one build doesn't pair
 * the development key with the production address or the reverse.
 */
#include "platform/privacy/QKPrivacySettings.h"

#include "engine/app/Application.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKPrivacySettings, "QKPrivacySettings")

const std::string& QKPrivacySettings::SecretKey() const {
    return IsDebugBuild() ? _developmentSecretKey : _productionSecretKey;
}

const std::string& QKPrivacySettings::ServerUri() const {
    return IsDebugBuild() ? _developmentServerUri : _productionServerUri;
}

bool QKPrivacySettings::IsDebugBuild() { return Engine::Application::IsDevelopmentBuild(); }

std::optional<std::string> QKPrivacySettings::PublisherId() const {
    // An empty string in the asset becomes none here, so a caller has one test for an unset id.
    if (_publisherID.empty()) return std::nullopt;
    return _publisherID;
}

// The strings are the asset's own keys; a renamed one no longer matches the assets already
// written.
void QKPrivacySettings::Describe(Engine::FieldVisitor& v) {
    v("appID", _appID);
    v("developmentSecretKey", _developmentSecretKey);
    v("productionSecretKey", _productionSecretKey);
    v("developmentServerUri", _developmentServerUri);
    v("productionServerUri", _productionServerUri);
    v("termsOfUseUri", _termsOfUseUri);
    v("secondsForSendDataOnServer", _secondsForSendDataOnServer);
    v("publisherID", _publisherID);
    v("maxSecondsBeforeEeaLocationResponse", _maxSecondsBeforeEeaLocationResponse);
    v("additionalDelayBeforeFirstGDPRPopup", _additionalDelayBeforeFirstGDPRPopup);
    v("androidSettings", _androidSettings);
}
