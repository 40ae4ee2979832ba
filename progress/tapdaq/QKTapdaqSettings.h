// The settings asset "QKTapdaqSettings" of the second interstitial SDK's wrapper: the app id
// and client key (asset values, empty by default, never written in code), the placement, the
// start flags and the URL-scheme lists the Android and iOS builds take.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// Reached through Instance() or the static reads below; the defaults stand when no asset is
// shipped. Main thread only.
class QKTapdaqSettings : public ScriptableSingleton<QKTapdaqSettings> {
public:
    // The Gradle dependency line of the SDK.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS = "compile 'com.google.code.gson:gson:2.8.2'";
    // The line of the development error log when the placement tag is read empty.
    static constexpr const char* PLACEMENT_TAG_EMPTY_ERROR = "Placement tag is empty!";

    // The SDK's app id.
    std::string appID;
    // The SDK's client key; a credential.
    std::string key;
    // Build-time URL scheme prefix.
    std::string schemePrefix;
    // The interstitial placement.
    std::string placementTag;
    // Orientation and SDK test mode passed at start.
    bool isPortrait = false;
    bool enableTestMode = false;
    // Build-time scheme lists.
    std::vector<std::string> additionalURLSchemes;
    std::vector<std::string> additionalQueriesSchemes;
    std::vector<std::string> queriesSchemes = DefaultQueriesSchemes();
    std::string deepLinkName;
    AndroidBuildSettings androidSettings;

    // ---- static reads of the asset's fields ----
    static const std::string& AppID() { return Instance()->appID; }
    static const std::string& ClientKey() { return Instance()->key; }
    static const std::string& SchemePrefix() { return Instance()->schemePrefix; }
    // The placement; an empty one writes PLACEMENT_TAG_EMPTY_ERROR to the development error
    // log and is still answered.
    static const std::string& PlacementTag();
    static bool IsPortrait() { return Instance()->isPortrait; }
    static bool EnableTestMode() { return Instance()->enableTestMode; }
    static const std::vector<std::string>& QueriesSchemes() { return Instance()->queriesSchemes; }
    static const std::string& DeepLinkName() { return Instance()->deepLinkName; }
    static const AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings settings) { Instance()->androidSettings = std::move(settings); }

    // The URL schemes of other apps the SDK may ask about (62 of them).
    static std::vector<std::string> DefaultQueriesSchemes();

    void Describe(Engine::FieldVisitor& v) override;
};
