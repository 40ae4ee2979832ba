#include "platform/privacy/QKPrivacySettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKPrivacySettings, "QKPrivacySettings")

std::optional<std::string> QKPrivacySettings::PublisherId() const {
    if (_publisherID.empty()) return std::nullopt;
    return _publisherID;
}

void QKPrivacySettings::Describe(Engine::FieldVisitor& v) {
    v("publisherID", _publisherID);
    v("maxSecondsBeforeEeaLocationResponse", _maxSecondsBeforeEeaLocationResponse);
}
