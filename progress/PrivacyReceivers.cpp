/*
 * Binds names to small forwarding lambdas, so the consent code can reach the SDK wrappers by
 * string and needs none of their headers.
 */
#include "progress/PrivacyReceivers.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/privacy/QKPrivacyClasses.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "progress/tapdaq/QKTapdaqManager.h"

void RegisterPrivacyReceivers() {
    // The string is the lookup key, so it must match the name the consent flow asks for.
    QKPrivacyClasses::RegisterConsentReceiver("QKAppsflyerManager", [](bool consent) { QKAppsflyerManager::SetUserConsent(consent); });
    QKPrivacyClasses::RegisterConsentReceiver("QKFirebaseManager", [](bool consent) { QKFirebaseManager::SetUserConsent(consent); });
    QKPrivacyClasses::RegisterConsentReceiver("QKFacebookManager", [](bool consent) { QKFacebookManager::SetUserConsent(consent); });
    QKPrivacyClasses::RegisterConsentReceiver("QKIronSourceManager", [](bool consent) { QKIronSourceManager::SetUserConsent(consent); });
    QKPrivacyClasses::RegisterConsentReceiver("QKTapdaqManager", [](bool consent) { QKTapdaqManager::SetUserConsent(consent); });

    QKPrivacyClasses::AnalyticsClass firebase;
    firebase.logEvent = [](const std::string& name) { QKFirebaseManager::LogEvent(name); };
    firebase.fetchInstanceId = [](std::function<void(std::string)> callback) {
        QKFirebaseManager::FetchInstanceId(std::move(callback));
    };
    // The return type is spelled out because a lambda would otherwise return the event by value,
    // and listeners must reach the wrapper's own event.
    firebase.onInitialize = []() -> Engine::Event<>& { return QKFirebaseManager::OnInitialize(); };
    // Handed over last, since the struct is moved from and must be filled by then.
    QKPrivacyClasses::RegisterAnalyticsClass("QKFirebaseManager", std::move(firebase));
}
