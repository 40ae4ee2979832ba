// The settings asset of the AppsFlyer attribution SDK: the app's ids, the SDK's debug switch
// and the Android build lines the SDK needs.
#pragma once

#include <string>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// The asset "QKAppsflyerSettings", reached through Instance(); its empty defaults stand when
// no asset is shipped. Main thread only.
class QKAppsflyerSettings : public ScriptableSingleton<QKAppsflyerSettings> {
public:
    // The SDK's Gradle dependency lines, separated by tabs.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS =
        "compile 'com.appsflyer:af-android-sdk:4.8.15@aar'\t"
        "compile 'com.android.installreferrer:installreferrer:1.0'";

    std::string appID;
    // The SDK's developer key: a credential, set in the asset only and passed to the Java side
    // as a secret, so no log shows it.
    std::string devKey;
    bool enableDebug = false;
    AndroidBuildSettings androidSettings;

    static const std::string& AppID() { return Instance()->appID; }
    static const std::string& DevKey() { return Instance()->devKey; }
    static bool EnableDebug() { return Instance()->enableDebug; }

    void Describe(Engine::FieldVisitor& v) override;
};
