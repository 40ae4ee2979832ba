// The settings asset "QKPromoFetchSettings" of the cross-promotion fetcher: the service's
// authorization token (an asset value, empty by default, never written in code) and the
// development and production base addresses of its configuration service (settings too).
#pragma once

#include <string>
#include <utility>

#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// Reached through Instance() or the static reads below; the defaults stand when no asset is
// shipped. Main thread only.
class QKPromoFetchSettings : public ScriptableSingleton<QKPromoFetchSettings> {
public:
    // The path of the configuration service under either base address.
    static constexpr const char* CONFIG_PATH = "/api/v3/config/";
    // The Gradle dependency line of the fetcher.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS = "compile 'com.google.code.gson:gson:2.8.2'";

    // The authorization token of the cross-promotion service; a credential.
    std::string authToken;
    // The configuration service's hosts as "https://host" (no path); empty until configured.
    std::string developmentServerBase;
    std::string productionServerBase;
    AndroidBuildSettings androidSettings;

    // The base addresses followed by CONFIG_PATH; empty while the base is not configured.
    static std::string DevelopmentServerUri();
    static std::string ProductionServerUri();
    // The development address in a development build, the production one otherwise.
    static std::string ServerUri();
    static const std::string& AuthorizationToken() { return Instance()->authToken; }
    static const AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings settings) { Instance()->androidSettings = std::move(settings); }

    void Describe(Engine::FieldVisitor& v) override;
};
