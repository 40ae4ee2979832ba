#include "platform/native/QKNotificationSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKNotificationSettings, "QKNotificationSettings")

void QKNotificationSettings::Describe(Engine::FieldVisitor& v) { v("iconFileName", iconFileName); }
