// The static wrapper of the second interstitial SDK (Tapdaq) on the native plugin set: the
// consent flag, the start with the settings' credentials, interstitial availability and show,
// and the Java notifications turned into three per-run events. Only the SDK test screen, the
// developer overlay and the consent fan-out reach it.
#pragma once

#include "engine/core/Event.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"

// The wrapper of "com.trandle.QKTapdaqManager.QKTapdaqManager"; static, main thread only. Its
// consent mark and events live in the runtime's service state. Java errors reach the caller.
class QKTapdaqManager : public QKAndroidJavaSingletone<QKTapdaqManager> {
public:
    static constexpr const char* METHOD_INIT = "QKTapdaqInit";
    static constexpr const char* METHOD_SET_USER_CONSENT = "QKTapdaqSetUserConsent";
    static constexpr const char* METHOD_SET_CALLBACKS = "QKTapdaqSetCallbacks";
    static constexpr const char* METHOD_IS_INTERSTITIAL_AVAILABLE = "QKTapdaqIsInterstitialAvailable";
    static constexpr const char* METHOD_SHOW_INTERSTITIAL = "QKTapdaqShowInterstitial";
    // The engine error line of Initialize without a consent answer.
    static constexpr const char* CONSENT_MISSING_ERROR = "You should call SetUserConsent method before Initialize!";

    QKTapdaqManager() = delete;

    // Passes the consent flag to the SDK and records that an answer was given.
    static void SetUserConsent(bool consent);
    // Without a recorded consent answer: writes CONSENT_MISSING_ERROR to the engine's error
    // log and quits the application, nothing else. Otherwise registers the shown, dismissed
    // and clicked callbacks (run at once on the calling thread) and starts the SDK with the
    // settings' app id, client key (a secret, masked in every log), placement, orientation
    // and test mode.
    static void Initialize();
    static bool IsConsentSpecified();

    static bool IsInterstitialAvailable();
    // Asks for the show without checking availability.
    static void ShowInterstitial();

    // ---- events of the run ----
    static Engine::Event<bool>& OnTapdaqInterstitialShow();
    static Engine::Event<>& OnTapdaqInterstitialFinish();
    static Engine::Event<>& OnTapdaqInterstitialClick();

    // ---- the Java side's entry points (the callback proxies call them) ----
    static void VideoDidShow(bool shown);
    static void VideoDidDismiss();
    static void InterstitialDidClick();
};
