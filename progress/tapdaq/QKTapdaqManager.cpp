/*
 * Drives the SDK through static Java calls and relays its notifications to events kept in the
 * runtime's service state. SetUserConsent has to come before Initialize, which otherwise quits the
 * application. Java reaches the proxies, the proxies call the VideoDid and InterstitialDid
 * methods, and those raise the events for their subscribers.
 */
#include "progress/tapdaq/QKTapdaqManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/java/JavaValue.h"
#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "progress/tapdaq/QKTapdaqSettings.h"

namespace {

// What the wrapper keeps for the run.
struct TapdaqState {
    // Means that an answer was given, not that it was yes: SetUserConsent(false) sets it too.
    bool isConsentSpecified = false;
    Engine::Event<bool> interstitialShow;
    Engine::Event<> interstitialFinish;
    Engine::Event<> interstitialClick;
};

TapdaqState& Tapdaq() { return Engine::ServiceState<TapdaqState>(); }

} // namespace

void QKTapdaqManager::SetUserConsent(bool consent) {
    CallStatic(METHOD_SET_USER_CONSENT, {consent});
    Tapdaq().isConsentSpecified = true;
}

bool QKTapdaqManager::IsConsentSpecified() { return Tapdaq().isConsentSpecified; }

void QKTapdaqManager::Initialize() {
    if (!Tapdaq().isConsentSpecified) {
        Engine::Debug::LogError(CONSENT_MISSING_ERROR);
        Engine::Application::Quit();
        // Keeps the SDK calls below from running once the quit has been requested.
        return;
    }
    // Registered ahead of the start call, so a notification sent during the start already finds
    // its callback.
    CallStatic(METHOD_SET_CALLBACKS,
               {QKAndroidJavaCallback::ProxyCallback([](bool shown) { VideoDidShow(shown); }, -1.0f),
                QKAndroidJavaCallback::ProxyCallback([] { VideoDidDismiss(); }, -1.0f),
                QKAndroidJavaCallback::ProxyCallback([] { InterstitialDidClick(); }, -1.0f)});
    // Reading PlacementTag here logs an error when the tag is empty, yet the start still goes
    // ahead with the empty tag.
    CallStatic(METHOD_INIT, {QKTapdaqSettings::AppID(), Engine::JavaValue::Secret(QKTapdaqSettings::ClientKey()),
                             QKTapdaqSettings::PlacementTag(), QKTapdaqSettings::IsPortrait(),
                             QKTapdaqSettings::EnableTestMode()});
}

bool QKTapdaqManager::IsInterstitialAvailable() { return CallStatic<bool>(METHOD_IS_INTERSTITIAL_AVAILABLE); }

void QKTapdaqManager::ShowInterstitial() { CallStatic(METHOD_SHOW_INTERSTITIAL); }

Engine::Event<bool>& QKTapdaqManager::OnTapdaqInterstitialShow() { return Tapdaq().interstitialShow; }
Engine::Event<>& QKTapdaqManager::OnTapdaqInterstitialFinish() { return Tapdaq().interstitialFinish; }
Engine::Event<>& QKTapdaqManager::OnTapdaqInterstitialClick() { return Tapdaq().interstitialClick; }

void QKTapdaqManager::VideoDidShow(bool shown) {
    if (Tapdaq().interstitialShow.HasSubscribers()) Tapdaq().interstitialShow.Invoke(shown);
}

void QKTapdaqManager::VideoDidDismiss() {
    if (Tapdaq().interstitialFinish.HasSubscribers()) Tapdaq().interstitialFinish.Invoke();
}

void QKTapdaqManager::InterstitialDidClick() {
    if (Tapdaq().interstitialClick.HasSubscribers()) Tapdaq().interstitialClick.Invoke();
}
