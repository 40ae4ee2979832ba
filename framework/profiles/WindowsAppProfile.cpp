/*
 * Describes the persisted fields of the Windows profiles in layers, each class visiting its base's
 * fields before its own.
 */
#include "framework/profiles/WindowsAppProfile.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(WindowsStandaloneAppProfile, "WindowsStandaloneAppProfile")
VELMORA_SETTINGS_TYPE(WindowsSteamAppProfile, "WindowsSteamAppProfile")

void WindowsAppProfile::Describe(Engine::FieldVisitor& visitor) {
    AppProfile::Describe(visitor);
    visitor("DefaultIsFullScreen", DefaultIsFullScreen);
    visitor("DefaultIsNativeResolution", DefaultIsNativeResolution);
    visitor("DefaultScreenHeight", DefaultScreenHeight);
    visitor("DefaultScreenWidth", DefaultScreenWidth);
    visitor("ForceToApplyResolution", ForceToApplyResolution);
}

void WindowsSteamAppProfile::Describe(Engine::FieldVisitor& visitor) {
    // Brings in the screen settings and, through them, the common profile fields; the standalone
    // profile needs no override because it adds no fields.
    WindowsAppProfile::Describe(visitor);
    visitor("AppId", AppId);
}
