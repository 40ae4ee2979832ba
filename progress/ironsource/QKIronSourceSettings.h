// The settings asset "QKIronSourceSettings" of the ad mediation wrapper: the app keys (asset
// values, empty by default, never written in code), the banner, the store platform with the
// Amazon interstitial slot, and the lines the Android build adds for the SDK.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"
#include "progress/ironsource/IronSourceBannerSettings.h"
#include "progress/ironsource/IronSourceModule.h"
#include "progress/ironsource/QKAndroidPlatforms.h"

// Reached through Instance() or the static reads below; the defaults stand when no asset is
// shipped. Main thread only.
class QKIronSourceSettings : public ScriptableSingleton<QKIronSourceSettings> {
public:
    // The network adapters the build links, for the build tooling; the game does not use them.
    struct IronSourceAdapters {
        static constexpr const char* ADCOLONY = "adcolonyadapter";
        static constexpr const char* ADMOB = "admobadapter";
        static constexpr const char* APPLOVIN = "applovinadapter";
        static constexpr const char* FACEBOOK = "facebookadapter";
        static constexpr const char* UNITYADS = "unityadsadapter";
        static constexpr const char* VUNGLE = "vungleadapter";
    };

    // The Gradle dependency lines of the SDK, tab-separated (see DependenciesGradleElements);
    // the last part holds several lines.
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS =
        "compile 'com.ironsource.sdk:mediationsdk:6.8.2@jar'\t"
        "compile 'com.ironsource.adapters:adcolonyadapter:4.1.4@jar'\t"
        "compile 'com.ironsource.adapters:admobadapter:4.3.2@jar'\t"
        "compile 'com.ironsource.adapters:applovinadapter:4.3.0@jar'\t"
        "compile 'com.ironsource.adapters:facebookadapter:4.3.3@jar'\t"
        "compile 'com.ironsource.adapters:unityadsadapter:4.1.3@jar'\t"
        "compile 'com.ironsource.adapters:vungleadapter:4.1.5@jar'\t"
        "compile 'com.android.support:recyclerview-v7:25.3.1'\t"
        "compile 'com.google.code.gson:gson:2.8.2'\t"
        "compile \"com.google.android.gms:play-services-ads:${GOOGLE_PLAY_SERVICES}\"\n"
        "compile 'javax.inject:javax.inject:1'\n"
        "compile 'de.greenrobot:eventbus:2.2.1'\n"
        "compile 'io.reactivex:rxjava:1.2.0'\n"
        "compile 'io.reactivex:rxandroid:1.2.1'\n"
        "compile 'com.squareup.okhttp3:okhttp:3.6.0'\n"
        "compile 'com.squareup.okio:okio:1.11.0'\n"
        "compile 'com.squareup.retrofit2:retrofit:2.2.0'\n"
        "compile 'com.squareup.retrofit2:converter-gson:2.2.0'\n"
        "compile 'com.squareup.retrofit2:adapter-rxjava:2.2.0'\n"
        "compile 'com.google.dagger:dagger:2.7'\n"
        "compile 'com.vungle:publisher-sdk-android:6.3.24'";
    // The three Maven repository lines, tab-separated, with {0} for the SDK repository, {1} for
    // the adapters' repository and {2} for the Git-based package repository; the addresses
    // are build settings (see RepositoriesGradleElements).
    static constexpr const char* REPOSITORIES_GRADLE_ELEMENTS =
        "maven { url \"{0}\" }\tmaven { url \"{1}\" }\tmaven { url \"{2}\" }";
    // The manifest element of the AdMob application id; {0} takes admobApplicationId.
    static constexpr const char* ADMOB_MANIFEST_ELEMENT =
        "<meta-data android:name=\"com.google.android.gms.ads.APPLICATION_ID\" android:value=\"{0}\"/>";

    // The mediation app key; a credential.
    std::string appKey;
    // Ask the SDK to validate its integration at start.
    bool checkValidate = false;
    // Build-time: frameworks left out of the build.
    std::vector<std::string> excludeFrameworks;
    // Build-time flag.
    bool linkIronSourceFramework = true;
    // The ad kinds the build carries; only the banner bit counts at run time.
    IronSourceModule modules =
        IronSourceModule::RewardedVideo | IronSourceModule::Interstitial | IronSourceModule::Banner;
    // Build-time flag.
    bool isNeedUseSafeArea = true;
    // The value ADMOB_MANIFEST_ELEMENT is filled with.
    std::string admobApplicationId;
    IronSourceBannerSettings bannerSettings;
    AndroidBuildSettings androidSettings;
    QKAndroidPlatforms androidPlatform = QKAndroidPlatforms::Android;
    // The Amazon ads app key; a credential.
    std::string amazonAppKey;
    // The Amazon interstitial slot and unit.
    std::string amazonInterstitialUuid;
    std::string unitId;
    // The addresses of the three repositories of REPOSITORIES_GRADLE_ELEMENTS; empty until
    // the build sets them.
    std::string sdkRepositoryUrl;
    std::string adaptersRepositoryUrl;
    std::string packagesRepositoryUrl;

    // ---- static reads of the asset's fields ----
    static const std::string& AppKey() { return Instance()->appKey; }
    static bool ValidateIntegration() { return Instance()->checkValidate; }
    static const std::vector<std::string>& ExcludeFrameworks() { return Instance()->excludeFrameworks; }
    static bool LinkIronSourceFramework() { return Instance()->linkIronSourceFramework; }
    static IronSourceModule Modules() { return Instance()->modules; }
    static bool IsNeedUseSafeArea() { return Instance()->isNeedUseSafeArea; }
    static const std::string& AdmobApplicationId() { return Instance()->admobApplicationId; }
    static const IronSourceBannerSettings& BannerSettings() { return Instance()->bannerSettings; }
    static const AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings settings) { Instance()->androidSettings = std::move(settings); }
    static QKAndroidPlatforms AndroidPlatform() { return Instance()->androidPlatform; }
    static const std::string& AmazonAppKey() { return Instance()->amazonAppKey; }
    static const std::string& AmazonInterstitialUuid() { return Instance()->amazonInterstitialUuid; }
    static const std::string& UnitId() { return Instance()->unitId; }

    // DEPENDENCIES_GRADLE_ELEMENTS split at its tabs.
    static std::vector<std::string> DependenciesGradleElements();
    // The repository lines with the asset's addresses, in order; a line whose address is
    // not set is left out, as a repository without an address breaks the Gradle build.
    static std::vector<std::string> RepositoriesGradleElements();

    void Describe(Engine::FieldVisitor& v) override;
};
