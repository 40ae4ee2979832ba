// The settings asset of the Facebook SDK: the app's id, name and client token, and the Android
// build lines the SDK needs.
#pragma once

#include <string>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// The asset "QKFacebookSettings", reached through Instance(); its empty defaults stand when no
// asset is shipped. Main thread only.
class QKFacebookSettings : public ScriptableSingleton<QKFacebookSettings> {
public:
    // What the app's URL scheme starts with, before the app id.
    static constexpr const char* FB_PREFIX_URL_SCHEME = "fb";
    // The SDK's Gradle dependency lines, separated by tabs.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS =
        "compile 'com.facebook.android:facebook-login:4.36.0'\t"
        "compile \"com.android.support:customtabs:$SUPPORT_V7\"\t"
        "compile \"com.android.support:support-fragment:$SUPPORT_V7\"";

    std::string appID;
    std::string displayName;
    // The SDK's client token: a credential, set in the asset only and passed to the Java side
    // as a secret, so no log shows it.
    std::string clientToken;
    bool linkFrameworks = true;
    AndroidBuildSettings androidSettings;

    static const std::string& AppID() { return Instance()->appID; }
    static const std::string& DisplayName() { return Instance()->displayName; }
    static const std::string& ClientToken() { return Instance()->clientToken; }
    static bool LinkFrameworks() { return Instance()->linkFrameworks; }
    // "fb" followed by the app id.
    static std::string URLScheme() { return std::string(FB_PREFIX_URL_SCHEME) + AppID(); }

    void Describe(Engine::FieldVisitor& v) override;
};
