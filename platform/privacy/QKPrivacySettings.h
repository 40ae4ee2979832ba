// The privacy settings asset "QKPrivacySettings": what the consent flow, its server and the
// EEA request read. The consent server's addresses and credentials are set in the asset only;
// their defaults are empty, and an empty address means the game talks to no consent server.
#pragma once

#include <optional>
#include <string>

#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"

// The settings asset; its defaults stand when no asset is shipped. Reached through Instance().
class QKPrivacySettings : public ScriptableSingleton<QKPrivacySettings> {
public:
    // The consent library's Gradle lines.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS = "compile 'com.google.android.ads.consent:consent-library:1.0.4'";
    static constexpr const char* REPOSITORIES_GRADLE_ELEMENTS = "maven { url 'https://maven.google.com' }";
    // The terms-and-policy page opened when the asset names none.
    static constexpr const char* DEFAULT_TERMS_OF_USE_URI = "https://velmora.example/terms-and-policy";

    // The consent server's user name ("appID"). A credential: never logged.
    const std::string& AppId() const { return _appID; }
    // The consent server's password: "developmentSecretKey" in a development build, else
    // "productionSecretKey". A credential: never logged.
    const std::string& SecretKey() const;
    // The consent server's base address, ending in "/api": "developmentServerUri" in a
    // development build, else "productionServerUri". Empty (the default) when none is set.
    const std::string& ServerUri() const;
    // The terms-and-policy page ("termsOfUseUri").
    const std::string& TermsOfUseUri() const { return _termsOfUseUri; }
    // The engine's development-build flag.
    static bool IsDebugBuild();
    // The delay before a failed consent-server message is sent again, in seconds
    // ("secondsForSendDataOnServer", default 10).
    float SecondsForSendDataOnServer() const { return _secondsForSendDataOnServer; }
    // The ad publisher id handed to the EEA request ("publisherID"); none while the asset
    // leaves it unset or empty. Not a secret: the Java side sends it to the consent library.
    std::optional<std::string> PublisherId() const;
    // The longest the Java side may take to answer the EEA request, in seconds
    // ("maxSecondsBeforeEeaLocationResponse", default 2).
    float MaxSecondsBeforeEeaLocationResponse() const { return _maxSecondsBeforeEeaLocationResponse; }
    // Extra delay before the first consent popup ("additionalDelayBeforeFirstGDPRPopup",
    // default -1); the flow never waits less than 0.1 s.
    float AdditionalDelayBeforeFirstGDPRPopup() const { return _additionalDelayBeforeFirstGDPRPopup; }

    const AndroidBuildSettings& AndroidSettings() const { return _androidSettings; }

    void Describe(Engine::FieldVisitor& v) override;

private:
    std::string _appID;
    std::string _developmentSecretKey;
    std::string _productionSecretKey;
    std::string _developmentServerUri;
    std::string _productionServerUri;
    std::string _termsOfUseUri = DEFAULT_TERMS_OF_USE_URI;
    float _secondsForSendDataOnServer = 10.0f;
    std::string _publisherID;
    float _maxSecondsBeforeEeaLocationResponse = 2.0f;
    float _additionalDelayBeforeFirstGDPRPopup = -1.0f;
    AndroidBuildSettings _androidSettings;
};
