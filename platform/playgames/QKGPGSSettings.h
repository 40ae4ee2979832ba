// The settings asset of Play Games: the app id and web client id, and the Android build lines
// the services need.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// The asset "QKGPGSSettings", reached through Instance(); its empty defaults stand when no
// asset is shipped. Main thread only.
class QKGPGSSettings : public ScriptableSingleton<QKGPGSSettings> {
public:
    // The services' Gradle dependency lines, separated by tabs.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS =
        "compile \"com.google.android.gms:play-services-auth:$GOOGLE_PLAY_SERVICES\"\t"
        "compile \"com.google.android.gms:play-services-games:$GOOGLE_PLAY_SERVICES\"\t"
        "compile \"com.android.support:support-fragment:$SUPPORT_V7\"";

    std::string appId;
    std::string webClientId;
    AndroidBuildSettings androidSettings;

    static const std::string& AppId() { return Instance()->appId; }
    static const std::string& WebClientId() { return Instance()->webClientId; }
    static const AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings settings) { Instance()->androidSettings = std::move(settings); }
    // DEPENDENCIES_GRADLE_ELEMENTS cut at its tabs.
    static std::vector<std::string> DependenciesGradleElements();

    void Describe(Engine::FieldVisitor& v) override;
};
