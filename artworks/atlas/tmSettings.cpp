/*
 * Passes the settings and each platform entry to a field visitor under their field names, and
 * looks platforms up by name.
 */
#include "artworks/atlas/tmSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(tmSettings, "tmSettings")

void tmPlatform::Describe(Engine::FieldVisitor& v) {
    v("name", name);
    v("postfix", postfix);
    v("scale", scale);
    v("guid", guid);
}

const tmPlatform* tmSettings::GetPlatformWithName(const std::string& platformName) const {
    // The first match wins when names repeat. The pointer leads into texturePlatforms, so it holds
    // only until that vector changes.
    for (const tmPlatform& platform : texturePlatforms)
        if (platform.name == platformName) return &platform;
    return nullptr;
}

void tmSettings::Describe(Engine::FieldVisitor& v) {
    v("texturePlatforms", texturePlatforms);
    v("currentPlatform", currentPlatform);
    v("lightmapPlatform", lightmapPlatform);
    v("targetPlatform", targetPlatform);
    v("defaultPlatform", defaultPlatform);
    v("autoRebuild", autoRebuild);
    v("rebuildMesh", rebuildMesh);
    v("batching", batching);
    v("isImmediateTextureLoadEnabled", isImmediateTextureLoadEnabled);
    v("isAtlasesPreloadEnabled", isAtlasesPreloadEnabled);
    v("isAtlasesUnloadEnabled", isAtlasesUnloadEnabled);
}
