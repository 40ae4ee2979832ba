/*
 * Registers the settings type, turns link placeholders into its addresses and shows its fields to
 * a visitor by name.
 */
#include "ui/LinkSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(LinkSettings, "LinkSettings")

std::string LinkSettings::ResolveTarget(const std::string& target) const {
    // The whole target must match: "{terms}" inside a longer string is not replaced.
    if (target == "{terms}") return _termsUrl;
    if (target == "{privacy}") return _privacyUrl;
    return target;
}

void LinkSettings::Describe(Engine::FieldVisitor& v) {
    v("defaultUrl", _defaultUrl);
    v("termsUrl", _termsUrl);
    v("privacyUrl", _privacyUrl);
}
