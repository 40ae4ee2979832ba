// The static wrapper of the IronSource ad mediation SDK on the native plugin set: it registers
// the game's callbacks with the Java side, starts the SDK, answers availability questions,
// starts rewarded videos, interstitials, the banner and the offerwall, and turns the Java
// notifications into twelve per-run events. On the Amazon platform interstitials come from
// the plugin set's Amazon ads class instead.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "progress/ironsource/QKAndroidPlatforms.h"

// The wrapper of "com.trandle.QKIronSourceManager.QKIronSourceManager"; static, main thread
// only. Its state (the consent mark, the platform, the Amazon class handle, the events) lives
// in the runtime's service state. Java errors reach the caller.
class QKIronSourceManager : public QKAndroidJavaSingletone<QKIronSourceManager> {
public:
    // ---- Java methods of the IronSource class ----
    static constexpr const char* METHOD_SET_USER_CONSENT = "QKIronSourceSetUserConsent";
    static constexpr const char* METHOD_INIT = "QKIronSourceInit";
    static constexpr const char* METHOD_SET_INTERSTITIAL_CALLBACKS = "QKIronSourceSetInterstitialCallbacks";
    static constexpr const char* METHOD_SET_VIDEO_CALLBACKS = "QKIronSourceSetVideoCallbacks";
    static constexpr const char* METHOD_SET_OFFERWALL_CALLBACKS = "QKIronSourceSetOfferwallCallbacks";
    static constexpr const char* METHOD_SET_BANNER_CALLBACKS = "QKIronSourceSetBannerCallbacks";
    static constexpr const char* METHOD_LOAD_BANNER = "QKIronSourceLoadBanner";
    static constexpr const char* METHOD_VALIDATE_INTEGRATION = "QKIronSourceValidateIntegration";
    static constexpr const char* METHOD_IS_VIDEO_AVAILABLE = "QKIronSourceIsVideoAvailable";
    static constexpr const char* METHOD_IS_INTERSTITIAL_AVAILABLE = "QKIronSourceIsInterstitialAvailable";
    static constexpr const char* METHOD_IS_BANNER_AVAILABLE = "QKIronSourceIsBannerAvailable";
    static constexpr const char* METHOD_GET_VERSION = "QKIronSourceGetVersion";
    static constexpr const char* METHOD_SHOW_VIDEO_AD = "QKIronSourceShowVideoAd";
    static constexpr const char* METHOD_SHOW_INTERSTITIAL = "QKIronSourceShowInterstitial";
    static constexpr const char* METHOD_FETCH_INTERSTITIAL = "QKIronSourceFetchInterstitial";
    static constexpr const char* METHOD_SHOW_BANNER = "QKIronSourceShowBanner";
    static constexpr const char* METHOD_HIDE_BANNER = "QKIronSourceHideBanner";
    static constexpr const char* METHOD_SHOW_OFFERWALL = "QKIronSourceShowOfferwall";
    static constexpr const char* METHOD_RECEIVE_CREDITS = "QKIronSourceReceiveCredits";

    // ---- the Amazon ads class and its methods ----
    static constexpr const char* AMAZON_CLASS_NAME = "QKAmazonAdsManager";
    static constexpr const char* AMAZON_CLASS_NAME_PATH = "com.trandle.QKAmazonAdsManager.QKAmazonAdsManager";
    static constexpr const char* AMAZON_METHOD_SET_INTERSTITIAL_CALLBACKS = "QKAmazonAdsSetInterstitialCallbacks";
    static constexpr const char* AMAZON_METHOD_SET_INTERSTITIAL_DATA = "QKAmazonAdsSetInterstitialData";
    static constexpr const char* AMAZON_METHOD_INIT = "QKAmazonAdsInit";
    static constexpr const char* AMAZON_METHOD_IS_INTERSTITIAL_AVAILABLE = "QKAmazonAdsIsInterstitialAvailable";
    static constexpr const char* AMAZON_METHOD_SHOW_INTERSTITIAL = "QKAmazonAdsShowInterstitial";

    // The preference of the offerwall's credit base (an int in the engine's preferences).
    static constexpr const char* CURRENT_RECEIVED_CREDITS = "current_received_credits";
    // The analytics event of VideoCallbacksWrongOrder.
    static constexpr const char* VIDEO_CALLBACKS_WRONG_ORDER = "video_callbacks_wrong_order";
    // The engine error line of Initialize without a consent answer.
    static constexpr const char* CONSENT_MISSING_ERROR = "You should call SetUserConsent method before Initialize!";
    // Seconds of unscaled time between the Java side's video dismissal and VideoDidDismiss.
    static constexpr float VIDEO_DISMISS_DELAY = 0.05f;

    QKIronSourceManager() = delete;

    // ---- start ----

    // Passes the consent flag to the SDK and records that an answer was given.
    static void SetUserConsent(bool consent);
    // Without a recorded consent answer: writes CONSENT_MISSING_ERROR to the engine's error
    // log and quits the application, nothing else. Otherwise registers the interstitial,
    // video (dismissal delayed by VIDEO_DISMISS_DELAY), offerwall and banner callbacks, starts
    // the SDK with the settings' app key (a secret), loads the banner when the settings'
    // modules have the banner bit, asks for the integration check when the settings say so,
    // and on Amazon registers the interstitial callbacks with the Amazon class and starts it.
    // No guard against a second call.
    static void Initialize();

    // ---- availability and version ----
    static bool IsVideoAvailable();
    // Asks the Amazon class on the Amazon platform, IronSource otherwise.
    static bool IsInterstitialAvailable();
    static bool IsBannerAvailable();
    // Always true; the Java side is not asked.
    static bool IsOfferwallAvailable() { return true; }
    // The SDK's version text.
    static std::string GetVersion();

    // ---- shows ----

    // Shows a rewarded video when the availability call answers true; else nothing.
    static void ShowVideo();
    // The same; answers whether the show was started.
    static bool TryShowVideo();
    // Shows an interstitial when available (the Amazon class on Amazon); else nothing.
    static void ShowInterstitial();
    // The same; answers whether the show was started.
    static bool TryShowInterstitial();
    // Asks IronSource to load an interstitial; nothing on the Amazon platform.
    static void RequestInterstitial();
    // Shows the banner when one is loaded.
    static void ShowBanner();
    static void HideBanner();
    static void ShowOfferwall();
    // Asks the Java side for the offerwall's credits (answered through OfferwallCreditsReceived).
    static void ReceiveCredits();

    // ---- offerwall credits ----

    // The stored base of the offerwall's credits: the preference CURRENT_RECEIVED_CREDITS
    // (0 when unset). The setter leaves writing the store to the next save.
    static int CurrentReceivedCredits();
    static void SetCurrentReceivedCredits(int credits);
    // Makes `amount` the new base.
    static void SaveCredits(int amount);

    // ---- events of the run ----
    static Engine::Event<bool>& OnIronSourceVideoShow();
    static Engine::Event<bool>& OnIronSourceVideoFinish();
    static Engine::Event<>& OnIronSourceVideoClicked();
    static Engine::Event<bool>& OnIronSourceInterstitialShow();
    static Engine::Event<>& OnIronSourceInterstitialFinish();
    static Engine::Event<>& OnIronSourceInterstitialClicked();
    static Engine::Event<>& OnIronSourceInterstitialLoaded();
    static Engine::Event<bool>& OnIronSourceBannerDidLoad();
    static Engine::Event<>& OnIronSourceBannerClick();
    static Engine::Event<bool>& OnIronSourceOfferwallShow();
    // Raised with the credits received since the stored base.
    static Engine::Event<int>& OnIronSourceOfferwallCreditsReceived();
    static Engine::Event<bool>& OnIronSourceOfferwallInitialized();

    // ---- the Java side's entry points (the callback proxies call them) ----
    static void InterstitialDidPresent(bool opened);
    static void InterstitialDidDismiss();
    static void InterstitialClicked();
    static void InterstitialLoaded();
    static void VideoDidPresent(bool opened);
    static void VideoClicked();
    static void VideoDidDismiss(bool rewarded);
    static void BannerDidLoad(bool loaded);
    static void OnBannerClickCallback();
    static void OfferwallIsInitialized(bool initialized);
    static void OfferwallDidPresent(bool opened);
    // On the run's first check stores the total as the base and raises nothing; otherwise
    // raises OnIronSourceOfferwallCreditsReceived with the total less the base (kept within
    // the int range) and leaves the base as it is.
    static void OfferwallCreditsReceived(int totalCredits, bool isFirstCreditsCheck);
    // Sends the engine analytics event VIDEO_CALLBACKS_WRONG_ORDER. No proxy leads here.
    static void VideoCallbacksWrongOrder();

    // The platform chosen on first use (from the settings).
    static QKAndroidPlatforms CurrentAndroidPlatform();
};
