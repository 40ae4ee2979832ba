// The settings asset of the Firebase wrapper: the app's Firebase ids (build-time values of the
// asset), the remote-config cache time and default values passed when the SDK starts, and
// the lines the SDK adds to the Android build.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// One remote-config default.
struct DefaultValueStruct {
    std::string key;
    std::string value;
    // For whoever edits the asset; never sent.
    std::string description;

    void Describe(Engine::FieldVisitor& v);
};

// The asset "QKFirebaseSettings", reached through the static reads; the empty defaults
// stand when it is missing. The ids and the API key are values of the shipped asset and are
// empty in the repository. Main thread only.
class QKFirebaseSettings : public ScriptableSingleton<QKFirebaseSettings> {
public:
    // The two SDK artifacts, separated by a tab.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS =
        "compile \"com.google.firebase:firebase-core:16.0.6\"\t"
        "compile \"com.google.firebase:firebase-config:16.1.2\"";
    static constexpr const char* PLUGINS_BELOW_GRADLE_DEPENDENCIES_ELEMENTS =
        "apply plugin: 'com.google.gms.google-services'";

    std::string appID;
    std::string gcmSenderID;
    // A credential: never logged, never shown in the clear.
    std::string apiKey;
    std::string clientID;
    // Seconds.
    std::int64_t cacheExpiration = 3600;
    AndroidBuildSettings androidSettings;
    std::vector<DefaultValueStruct> defaultValues;
    // The address of Google's Maven repository for the build; empty until the build sets it.
    std::string googleRepositoryUrl;

    static const std::string& AppID() { return Instance()->appID; }
    static const std::string& GCMSenderID() { return Instance()->gcmSenderID; }
    static const std::string& ApiKey() { return Instance()->apiKey; }
    static const std::string& ClientID() { return Instance()->clientID; }
    static std::int64_t CacheExpiration() { return Instance()->cacheExpiration; }
    static AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings settings) { Instance()->androidSettings = std::move(settings); }
    static const std::vector<DefaultValueStruct>& DefaultValues() { return Instance()->defaultValues; }
    // The application's bundle identifier as the engine reports it.
    static std::string BunldeID();

    // DEPENDENCIES_GRADLE_ELEMENTS, one string per line.
    static std::vector<std::string> DependenciesGradleElements();
    // The one Maven repository line for googleRepositoryUrl; no line while the address is
    // empty, as a repository without an address would break the build.
    static std::vector<std::string> RepositoriesGradleElements();

    void Describe(Engine::FieldVisitor& v) override;
};
