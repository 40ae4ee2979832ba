/*
 * Runs the consent flow: reads the stored answers, shows two popups in turn where needed, passes
 * the consent to the registered classes and reports to the consent server. Initialize asks for the
 * advertising id, checks the user's state on the server and then lets CheckShowingPopup choose
 * between data removal, a start with known consent and the popups. Branches that end in a start
 * meet in TriggerInitCallback. Answers live in CustomPlayerPrefs, while flags in the object keep a
 * second send of the same kind from starting. Asynchronous steps that use the object hold an
 * Engine::Ref and stop when it yields null.
 */
#include "platform/privacy/QKPrivacyManager.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "common/helpers/CustomDebug.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/time/GameScheduler.h"
#include "platform/activity/QKActivity.h"
#include "platform/location/QKEeaLocationManager.h"
#include "platform/location/QKInternetReachabilityManager.h"
#include "platform/privacy/QKConsentServer.h"
#include "platform/privacy/QKPrivacyClasses.h"
#include "platform/privacy/QKPrivacyMessages.h"
#include "platform/privacy/QKPrivacySettings.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

using Button = QKAndroidButtonOnPopup;

// Kept in the runtime's state and not in the manager, so a subscription does not depend on a
// manager object being alive.
struct PrivacyEvents {
    Engine::Event<> firstPopupReadyToShow;
    Engine::Event<> personalDataDeletingDetect;
};

PrivacyEvents& Events() { return Engine::ServiceState<PrivacyEvents>(); }

struct AdvertisingIdHook {
    QKPrivacyManager::AdvertisingIdRequest request;
};

// Looked up again on each use, so the result follows the current registration; callers have to
// handle null.
const QKPrivacyClasses::AnalyticsClass* Firebase() {
    return QKPrivacyClasses::FindAnalyticsClass(QKPrivacyManager::FIREBASE_CLASS_NAME);
}

// A call that runs its function the first time only, whoever calls first.
class Once {
public:
    // The action sits behind a shared pointer, so all copies of one Once share it: a timer and a
    // reply can each hold a copy, and the action still runs once.
    explicit Once(std::function<void()> action) : _action(std::make_shared<std::function<void()>>(std::move(action))) {}
    void operator()() const {
        if (!*_action) return;
        // The action is moved out and the shared slot cleared before the call, so a call made from
        // inside the action finds nothing to run.
        std::function<void()> action = std::move(*_action);
        *_action = nullptr;
        action();
    }

private:
    std::shared_ptr<std::function<void()>> _action;
};

// A failure to show is logged and goes no further; the caller is not told.
void ShowPopup(const char* title, const char* message, const std::vector<Button>& buttons) {
    try {
        QKActivity::ShowPopup(title, message, false, buttons, true);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("QKPrivacyManager: the popup could not be shown: ") + error.what());
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Stored state

bool QKPrivacyManager::WasPrivacyPopupsShown() { return CustomPlayerPrefs::GetBool(WAS_PRIVACY_POPUPS_SHOWN_KEY, false); }
void QKPrivacyManager::SetWasPrivacyPopupsShown(bool value) { CustomPlayerPrefs::SetBool(WAS_PRIVACY_POPUPS_SHOWN_KEY, value); }
std::string QKPrivacyManager::UserId() { return CustomPlayerPrefs::GetString(USER_ID_KEY, ""); }
void QKPrivacyManager::SetUserId(const std::string& value) { CustomPlayerPrefs::SetString(USER_ID_KEY, value); }
bool QKPrivacyManager::WasPersonalDataDeleted() { return CustomPlayerPrefs::GetBool(WAS_PERSONAL_DATA_DELETED_KEY, false); }
void QKPrivacyManager::SetWasPersonalDataDeleted(bool value) { CustomPlayerPrefs::SetBool(WAS_PERSONAL_DATA_DELETED_KEY, value); }
// Reads true when nothing is stored. CheckShowingPopup therefore takes it as the player's answer
// only after WasPrivacyPopupsShown has confirmed that there is one.
bool QKPrivacyManager::IsUserConsentAvailable() { return CustomPlayerPrefs::GetBool(IS_USER_CONSENT_AVAILABLE_KEY, true); }
void QKPrivacyManager::SetIsUserConsentAvailable(bool value) { CustomPlayerPrefs::SetBool(IS_USER_CONSENT_AVAILABLE_KEY, value); }
bool QKPrivacyManager::WasIdfaSavedOnServer() { return CustomPlayerPrefs::GetBool(WAS_IDFA_SAVED_ON_SERVER_KEY, false); }
void QKPrivacyManager::SetWasIdfaSavedOnServer(bool value) { CustomPlayerPrefs::SetBool(WAS_IDFA_SAVED_ON_SERVER_KEY, value); }
// Reads true when nothing is stored, so a first run without a network shows the popups.
bool QKPrivacyManager::IsLastPositionInEurope() { return CustomPlayerPrefs::GetBool(IS_LAST_POSITION_IN_EUROPE_KEY, true); }
void QKPrivacyManager::SetIsLastPositionInEurope(bool value) { CustomPlayerPrefs::SetBool(IS_LAST_POSITION_IN_EUROPE_KEY, value); }
std::string QKPrivacyManager::SavedIdfa() { return CustomPlayerPrefs::GetString(SAVED_IDFA_KEY, ""); }
void QKPrivacyManager::SetSavedIdfa(const std::string& value) { CustomPlayerPrefs::SetString(SAVED_IDFA_KEY, value); }
std::string QKPrivacyManager::SavedFirebaseId() { return CustomPlayerPrefs::GetString(SAVED_FIREBASE_ID_KEY, ""); }
void QKPrivacyManager::SetSavedFirebaseId(const std::string& value) { CustomPlayerPrefs::SetString(SAVED_FIREBASE_ID_KEY, value); }
// The show and click counters hold what has not been reported yet; SendStartPopupsAnalytics turns
// them into events and sets them back to 0.
int QKPrivacyManager::TermsOfUsePopupShowCount() { return CustomPlayerPrefs::GetInt(TERMS_OF_USE_POPUP_SHOW_KEY, 0); }
void QKPrivacyManager::SetTermsOfUsePopupShowCount(int value) { CustomPlayerPrefs::SetInt(TERMS_OF_USE_POPUP_SHOW_KEY, value); }
int QKPrivacyManager::TermsOfUsePopupAcceptClickCount() { return CustomPlayerPrefs::GetInt(TERMS_OF_USE_POPUP_ACCEPT_KEY, 0); }
void QKPrivacyManager::SetTermsOfUsePopupAcceptClickCount(int value) { CustomPlayerPrefs::SetInt(TERMS_OF_USE_POPUP_ACCEPT_KEY, value); }
int QKPrivacyManager::TermsOfUsePopupDetailsClickCount() { return CustomPlayerPrefs::GetInt(TERMS_OF_USE_POPUP_DETAILS_KEY, 0); }
void QKPrivacyManager::SetTermsOfUsePopupDetailsClickCount(int value) { CustomPlayerPrefs::SetInt(TERMS_OF_USE_POPUP_DETAILS_KEY, value); }
int QKPrivacyManager::ConsentPopupShowCount() { return CustomPlayerPrefs::GetInt(CONSENT_POPUP_SHOW_KEY, 0); }
void QKPrivacyManager::SetConsentPopupShowCount(int value) { CustomPlayerPrefs::SetInt(CONSENT_POPUP_SHOW_KEY, value); }
int QKPrivacyManager::ConsentPopupAcceptClickCount() { return CustomPlayerPrefs::GetInt(CONSENT_POPUP_ACCEPT_KEY, 0); }
void QKPrivacyManager::SetConsentPopupAcceptClickCount(int value) { CustomPlayerPrefs::SetInt(CONSENT_POPUP_ACCEPT_KEY, value); }
int QKPrivacyManager::ConsentPopupDenyClickCount() { return CustomPlayerPrefs::GetInt(CONSENT_POPUP_DENY_KEY, 0); }
void QKPrivacyManager::SetConsentPopupDenyClickCount(int value) { CustomPlayerPrefs::SetInt(CONSENT_POPUP_DENY_KEY, value); }

// An absent value keeps the earlier identifier; a present one replaces it even when empty, which
// is why the callers test for an empty id first.
void QKPrivacyManager::SetIdfa(const std::optional<std::string>& value) {
    if (value) _idfa = *value;
}

// An empty request brings back the engine's own call, because RequestAdvertisingId tests the hook
// each time it runs.
void QKPrivacyManager::SetAdvertisingIdRequestForTests(AdvertisingIdRequest request) {
    Engine::ServiceState<AdvertisingIdHook>().request = std::move(request);
}

Engine::Event<>& QKPrivacyManager::OnFirstGDPRPopupReadyToShow() { return Events().firstPopupReadyToShow; }
Engine::Event<>& QKPrivacyManager::OnPersonalDataDeletingDetect() { return Events().personalDataDeletingDetect; }

// ---------------------------------------------------------------------------------------
// Consent fan-out and the engine's analytics

void QKPrivacyManager::SetUserConsent(bool consent) {
    for (const char* name : CONSENT_API_CLASSES_NAMES) {
        const QKPrivacyClasses::SetUserConsentMethod* receiver = QKPrivacyClasses::FindConsentReceiver(name);
        if (!receiver) continue;
        // The try block sits inside the loop, so a receiver that throws does not keep the consent
        // from those after it.
        try {
            (*receiver)(consent);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("QKPrivacyManager: ") + name + " did not take the consent: " + error.what());
        }
    }
}

// The engine's analytics stay off from here until TriggerInitCallback has passed on a consent
// value and enables them.
void QKPrivacyManager::DisableEngineAnalyticsOnLoad() { Engine::Analytics::SetEnabled(false); }

// ---------------------------------------------------------------------------------------
// Life cycle

void QKPrivacyManager::Awake() {
    SingletonSceneComponent<QKPrivacyManager>::Awake();
    QKInternetReachabilityManager::OnInternetReachabilityChanged().Add(
        Engine::Delegate<void(Engine::NetworkReachability)>(this, &QKPrivacyManager::OnReachabilityChanged));
    // The analytics class has to be registered by now, since the subscription is made here alone.
    // OnFirebaseInitialized sets the flag that SendEvent and SendStartPopupsAnalytics wait for.
    if (const QKPrivacyClasses::AnalyticsClass* firebase = Firebase()) {
        // The event's address is kept so that OnDestroy unsubscribes from this same event without
        // a second lookup by name.
        _firebaseInitialized = &firebase->onInitialize();
        _firebaseInitialized->Add(Engine::Delegate<void()>(this, &QKPrivacyManager::OnFirebaseInitialized));
    }
}

void QKPrivacyManager::OnDestroy() {
    QKInternetReachabilityManager::OnInternetReachabilityChanged().Remove(
        Engine::Delegate<void(Engine::NetworkReachability)>(this, &QKPrivacyManager::OnReachabilityChanged));
    if (_firebaseInitialized) {
        _firebaseInitialized->Remove(Engine::Delegate<void()>(this, &QKPrivacyManager::OnFirebaseInitialized));
        _firebaseInitialized = nullptr;
    }
    SingletonSceneComponent<QKPrivacyManager>::OnDestroy();
}

void QKPrivacyManager::OnApplicationPause(bool paused) {
    // Acts on a return to the game, and only after Initialize, so that an early resume does not
    // get ahead of the start-up sequence.
    if (paused || !_initialized) return;
    CheckIdfa();
    Engine::Ref<QKPrivacyManager> self(this);
    // No time limit is needed because nothing waits for this check. If the reply marks the data as
    // deleted, the removal popup appears during the run and not just at the next start.
    CheckUserStatus(
        [self] {
            QKPrivacyManager* manager = self.Get();
            if (manager && WasPersonalDataDeleted()) manager->TriggerDataDeletingActions();
        },
        false);
}

void QKPrivacyManager::OnApplicationFocus(bool focused) {
    // Only a return from the terms page, which OnTermsOfUsePressed has marked, brings the popup
    // back; other focus changes pass through.
    if (!focused || !_isNeedShowFirstSystemPopupOnGameFocus) return;
    // Cleared before anything else, so another focus event does not schedule a second popup.
    _isNeedShowFirstSystemPopupOnGameFocus = false;
    ShowFirstSystemPopup();
    Engine::Ref<QKPrivacyManager> self(this);
    RequestAdvertisingId([self](std::optional<AdvertisingAnswer> answer) {
        QKPrivacyManager* manager = self.Get();
        if (!manager) return;
        if (answer && answer->trackingEnabled && !answer->id.empty()) manager->SetIdfa(answer->id);
        // There is no continuation because the popup is already scheduled; the check just
        // refreshes the stored state.
        manager->CheckUserStatus(nullptr, true);
    });
}

void QKPrivacyManager::OnFirebaseInitialized() {
    _isFirebaseAnalyticsInitialized = true;
    // Sends the counts that were held back while the analytics wrapper had not started.
    SendStartPopupsAnalytics();
}

void QKPrivacyManager::OnReachabilityChanged(Engine::NetworkReachability reachability) {
    // Covers a player who answered the popups offline: the agreement goes out when a network
    // appears, unless it was accepted earlier or a send is already under way.
    if (!WasPrivacyPopupsShown() || reachability == Engine::NetworkReachability::NotReachable) return;
    if (WasIdfaSavedOnServer() || _isAgreementSendScheduled) return;
    _isAgreementSendScheduled = true;
    SendAgreement();
}

// ---------------------------------------------------------------------------------------
// Start-up

void QKPrivacyManager::Initialize(InitCallback callback) {
    _initCallback = std::move(callback);
    // From here on OnApplicationPause reacts to a resume.
    _initialized = true;
    Engine::Ref<QKPrivacyManager> self(this);
    RequestAdvertisingId([self](std::optional<AdvertisingAnswer> answer) {
        QKPrivacyManager* manager = self.Get();
        if (!manager) return;
        // With tracking off or an empty id, `_idfa` stays as it was, and the start goes on either
        // way.
        if (answer && answer->trackingEnabled && !answer->id.empty()) manager->SetIdfa(answer->id);
        // The zero delay hands the check to the scheduler, so it does not run inside the
        // identifier callback.
        manager->After(0.0f, false, [self] {
            if (QKPrivacyManager* later = self.Get())
                later->CheckUserStatus([self] {
                    if (QKPrivacyManager* decider = self.Get()) decider->CheckShowingPopup();
                }, true);
        });
    });
}

void QKPrivacyManager::RequestAdvertisingId(AdvertisingHandler handler) {
    // Shared by the answer and the time-out: the first to arrive sets it and the other is ignored.
    // An answer given inside the request call itself works too, as the later time-out then finds
    // the flag set.
    auto answered = std::make_shared<bool>(false);
    auto deliver = [answered, handler = std::move(handler)](const std::optional<AdvertisingAnswer>& answer) {
        if (*answered) return;
        *answered = true;
        handler(answer);
    };
    Engine::AdvertisingIdentifierCallback answer = [deliver](const std::string& id, bool trackingEnabled,
                                                             const std::string& error) {
        if (!error.empty()) CustomDebug::Log("QKPrivacyManager: no advertising identifier: " + error);
        // An answer with an error still counts as an answer. The empty optional is kept for a
        // request that was not accepted or ran out of time.
        deliver(AdvertisingAnswer{id, trackingEnabled});
    };
    const AdvertisingIdRequest& hook = Engine::ServiceState<AdvertisingIdHook>().request;
    const bool asked = hook ? hook(std::move(answer)) : Engine::Application::RequestAdvertisingIdentifierAsync(std::move(answer));
    // The request was not accepted, so the handler is told at once and no timer is started.
    if (!asked) {
        deliver(std::nullopt);
        return;
    }
    // Asks for unscaled time, unlike the other delays in this class, so the wait does not depend
    // on the game's time scale.
    After(ADVERTISING_ID_TIMEOUT_SECONDS, true, [deliver] { deliver(std::nullopt); });
}

void QKPrivacyManager::CheckUserStatus(std::function<void()> continuation, bool timeLimited) {
    // The continuation runs once, on the time limit or on the reply, whichever is first. A reply
    // that comes after the limit still updates the stored state and the receivers, but does not
    // run it again.
    const Once next(continuation ? std::move(continuation) : std::function<void()>([] {}));
    const std::string userId = UserId();
    // Without a user id there is no state to ask for, so the flow goes straight on.
    if (userId.empty()) {
        next();
        return;
    }
    if (timeLimited) After(USER_STATE_TIME_LIMIT_SECONDS, false, next);
    const std::optional<std::string> segment = QKPrivacyMessages::UserPathSegment(userId);
    if (!segment) {
        CustomDebug::LogWarning("QKPrivacyManager: the stored user id cannot be sent; the state stays as it is");
        next();
        return;
    }
    Engine::Ref<QKPrivacyManager> self(this);
    QKConsentServer::Send("GET", std::string(USER_STATE_PATH) + *segment, "", true, QKConsentServer::DEFAULT_LIMITS,
                          [self, next](const QKConsentServer::Reply& reply) {
                              if (reply.IsSuccess() && self.Get()) {
                                  const auto state = QKPrivacyMessages::ReadCheckUserStateResponse(reply.body);
                                  if (state) {
                                      // Any status other than the active one sets the marker, and
                                      // an active one does not clear it. The marker is acted on by
                                      // the continuation, not here.
                                      if (state->userStatus != ACTIVE_USER_STATUS) SetWasPersonalDataDeleted(true);
                                      // Only a changed flag is stored and passed on. With true
                                      // stored, a reply of false updates the store and tells the
                                      // receivers; a reply of true, or one without the flag, does
                                      // nothing.
                                      if (state->targeting && *state->targeting != IsUserConsentAvailable()) {
                                          SetIsUserConsentAvailable(*state->targeting);
                                          SetUserConsent(*state->targeting);
                                      }
                                  } else {
                                      CustomDebug::LogWarning("QKPrivacyManager: the user state reply cannot be read");
                                  }
                              }
                              // Reached on a failed or unreadable reply as well, so an unreachable
                              // server does not stop the start.
                              next();
                          });
}

void QKPrivacyManager::CheckShowingPopup() {
    // Tested before everything else: a start that finds the marker shows the removal popup and
    // does not go on to TriggerInitCallback.
    if (WasPersonalDataDeleted()) {
        TriggerDataDeletingActions();
        return;
    }
    if (WasPrivacyPopupsShown()) {
        // The game is started before any message is sent, so a returning player does not wait for
        // the server.
        TriggerInitCallback(PrivacyPluginResponse::AppInitializationAvailable, IsUserConsentAvailable());
        // Once the agreement has been accepted only a changed identifier needs sending; before
        // that the whole agreement is still due.
        if (WasIdfaSavedOnServer()) {
            CheckIdfa();
        } else if (IsOnline() && !_isAgreementSendScheduled) {
            _isAgreementSendScheduled = true;
            SendAgreement();
        }
        return;
    }
    if (IsOnline()) {
        Engine::Ref<QKPrivacyManager> self(this);
        QKEeaLocationManager::RequestIsEeaLocation([self](bool inEea) {
            QKPrivacyManager* manager = self.Get();
            if (!manager) return;
            // Remembered for the next offline start, which has no other way to choose between
            // popups and a direct start.
            SetIsLastPositionInEurope(inEea);
            if (inEea)
                manager->ShowFirstSystemPopup();
            else
                manager->TriggerInitCallback(PrivacyPluginResponse::AppInitializationAvailable, true);
        });
        return;
    }
    // Offline, the last known position decides. Outside the area the start goes ahead with consent
    // true, and WasPrivacyPopupsShown stays false, so the location is asked for again at the next
    // online start.
    if (IsLastPositionInEurope())
        ShowFirstSystemPopup();
    else
        TriggerInitCallback(PrivacyPluginResponse::AppInitializationAvailable, true);
}

// ---------------------------------------------------------------------------------------
// Popups

void QKPrivacyManager::ShowFirstSystemPopup() {
    // Raised before the delay, which gives listeners that time to prepare. It is raised again
    // whenever the popup returns after a visit to the terms page.
    OnFirstGDPRPopupReadyToShow().Invoke();
    // The configured delay can lengthen the wait but not bring it below the minimum.
    const float delay = std::max(QKPrivacySettings::Instance()->AdditionalDelayBeforeFirstGDPRPopup(), MIN_FIRST_POPUP_DELAY_SECONDS);
    Engine::Ref<QKPrivacyManager> self(this);
    After(delay, false, [self] {
        if (QKPrivacyManager* manager = self.Get()) manager->ShowFirstSystemPopupNow();
    });
}

void QKPrivacyManager::ShowFirstSystemPopupNow() {
    // Counted before the popup is requested, so an attempt that fails to show is counted too.
    SetTermsOfUsePopupShowCount(TermsOfUsePopupShowCount() + 1);
    Engine::Ref<QKPrivacyManager> self(this);
    std::vector<Button> buttons;
    buttons.push_back(Button{FIRST_SYSTEM_POPUP_FIRST_BUTTON_TEXT,
                             [self] {
                                 if (QKPrivacyManager* manager = self.Get()) manager->OnTermsOfUsePressed();
                             },
                             Button::ButtonIndex::Neutral});
    buttons.push_back(Button{FIRST_SYSTEM_POPUP_SECOND_BUTTON_TEXT,
                             [self] {
                                 QKPrivacyManager* manager = self.Get();
                                 if (!manager) return;
                                 SetTermsOfUsePopupAcceptClickCount(TermsOfUsePopupAcceptClickCount() + 1);
                                 // Accepting the terms stores no consent yet; only an answer to
                                 // the second popup does.
                                 manager->ShowSecondSystemPopup();
                             },
                             Button::ButtonIndex::Positive});
    ShowPopup(FIRST_SYSTEM_POPUP_HEADER, FIRST_SYSTEM_POPUP_MESSAGE, buttons);
}

void QKPrivacyManager::OnTermsOfUsePressed() {
    SetTermsOfUsePopupDetailsClickCount(TermsOfUsePopupDetailsClickCount() + 1);
    Engine::Application::OpenURL(QKPrivacySettings::Instance()->TermsOfUseUri());
    // Makes the next focus gain show the first popup again; without it nothing here would lead the
    // player back from the terms page to the consent question.
    _isNeedShowFirstSystemPopupOnGameFocus = true;
}

void QKPrivacyManager::ShowSecondSystemPopup() {
    SetConsentPopupShowCount(ConsentPopupShowCount() + 1);
    Engine::Ref<QKPrivacyManager> self(this);
    std::vector<Button> buttons;
    // Both buttons finish the flow: refusing passes false to OnSecondPopupAnswered, accepting
    // passes true, and the game starts in either case.
    buttons.push_back(Button{SECOND_SYSTEM_POPUP_FIRST_BUTTON_TEXT,
                             [self] {
                                 QKPrivacyManager* manager = self.Get();
                                 if (!manager) return;
                                 SetConsentPopupDenyClickCount(ConsentPopupDenyClickCount() + 1);
                                 manager->OnSecondPopupAnswered(false);
                             },
                             Button::ButtonIndex::Neutral});
    buttons.push_back(Button{SECOND_SYSTEM_POPUP_SECOND_BUTTON_TEXT,
                             [self] {
                                 QKPrivacyManager* manager = self.Get();
                                 if (!manager) return;
                                 SetConsentPopupAcceptClickCount(ConsentPopupAcceptClickCount() + 1);
                                 manager->OnSecondPopupAnswered(true);
                             },
                             Button::ButtonIndex::Positive});
    ShowPopup(SECOND_SYSTEM_POPUP_HEADER, SECOND_SYSTEM_POPUP_MESSAGE, buttons);
}

void QKPrivacyManager::OnSecondPopupAnswered(bool consent) {
    // Both values are stored before anything is sent, because SendAgreement reads the consent from
    // the store. If the player is offline, the popups marker also lets OnReachabilityChanged send
    // the agreement later.
    SetWasPrivacyPopupsShown(true);
    SetIsUserConsentAvailable(consent);
    if (IsOnline() && !_isAgreementSendScheduled) {
        _isAgreementSendScheduled = true;
        SendAgreement();
    }
    TriggerInitCallback(PrivacyPluginResponse::AppInitializationAvailable, IsUserConsentAvailable());
}

// ---------------------------------------------------------------------------------------
// Starting the services

void QKPrivacyManager::TriggerInitCallback(PrivacyPluginResponse response, bool consent) {
    // The receivers get the consent before analytics are enabled and before the callback runs, so
    // whatever the callback starts finds them already informed.
    SetUserConsent(consent);
    Engine::Analytics::SetEnabled(true);
    FetchFirebaseInstanceId();
    SendStartPopupsAnalytics();
    // A repeated call passes the consent on again, but the callback is answered once. The flag is
    // set before the call, so a nested call cannot answer it twice.
    if (_initCallbackAnswered || !_initCallback) return;
    _initCallbackAnswered = true;
    _initCallback(response);
}

void QKPrivacyManager::FetchFirebaseInstanceId() {
    const QKPrivacyClasses::AnalyticsClass* firebase = Firebase();
    if (!firebase) return;
    Engine::Ref<QKPrivacyManager> self(this);
    try {
        firebase->fetchInstanceId([self](std::string id) {
            QKPrivacyManager* manager = self.Get();
            // An id equal to the saved one is already known to the server, so only a new one is
            // sent.
            if (!manager || id.empty() || id == SavedFirebaseId()) return;
            manager->_firebaseId = std::move(id);
            // If a retry is waiting, it picks up the new id by itself, because SendFirebaseId
            // reads the field when it runs.
            if (manager->_isAddFirebaseIdSendScheduled) return;
            manager->_isAddFirebaseIdSendScheduled = true;
            manager->SendFirebaseId();
        });
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("QKPrivacyManager: the analytics instance id was not fetched: ") + error.what());
    }
}

void QKPrivacyManager::SendStartPopupsAnalytics() {
    // Waits only if an analytics class is registered but has not started; the counts then stay
    // stored until OnFirebaseInitialized. With no such class they go to the engine's analytics
    // right away.
    if (Firebase() && !_isFirebaseAnalyticsInitialized) return;
    for (const char* key : COUNTER_KEYS) {
        // A stored count of 3 sends the event three times and is then set to 0, so the next call
        // sends nothing. Whatever lies above the cap is dropped by the reset, and a negative count
        // sends nothing.
        const int count = std::min(CustomPlayerPrefs::GetInt(key, 0), MAX_REPORTED_COUNT);
        for (int i = 0; i < count; ++i) SendEvent(key);
        CustomPlayerPrefs::SetInt(key, 0);
    }
}

void QKPrivacyManager::SendEvent(const std::string& name) {
    Engine::Analytics::CustomEvent(name);
    const QKPrivacyClasses::AnalyticsClass* firebase = Firebase();
    // Until the wrapper has started, an event reaches the engine's analytics only.
    if (!firebase || !_isFirebaseAnalyticsInitialized) return;
    try {
        firebase->logEvent(name);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("QKPrivacyManager: the event ") + name + " was not logged: " + error.what());
    }
}

// ---------------------------------------------------------------------------------------
// Identifier check and data deletion

void QKPrivacyManager::CheckIdfa() {
    Engine::Ref<QKPrivacyManager> self(this);
    RequestAdvertisingId([self](std::optional<AdvertisingAnswer> answer) {
        QKPrivacyManager* manager = self.Get();
        if (!manager || !answer || !answer->trackingEnabled) return;
        if (!answer->id.empty()) manager->SetIdfa(answer->id);
        // With "A" saved and "B" answered, one send starts; its success saves "B", and the next
        // check stays quiet. A send already under way is not doubled.
        if (SavedIdfa() == manager->_idfa || manager->_isAddUserIDFASendScheduled) return;
        manager->_isAddUserIDFASendScheduled = true;
        manager->SendIdfa();
    });
}

void QKPrivacyManager::TriggerDataDeletingActions() {
    // Both the start and a resume can lead here; the wipe and the popup happen once per manager
    // object.
    if (_dataDeletionShown) return;
    _dataDeletionShown = true;
    // The values to keep are read before the wipe and written back after it. Everything else in
    // the store is lost, the popup counters included, so a new key that must survive has to be
    // added to both lists.
    const std::string userId = UserId();
    const std::string savedIdfa = SavedIdfa();
    const std::string savedFirebaseId = SavedFirebaseId();
    const bool deleted = WasPersonalDataDeleted();
    const bool popupsShown = WasPrivacyPopupsShown();
    const bool consent = IsUserConsentAvailable();
    const bool idfaSaved = WasIdfaSavedOnServer();
    const bool inEurope = IsLastPositionInEurope();
    CustomPlayerPrefs::DeleteAll();
    SetUserId(userId);
    SetSavedIdfa(savedIdfa);
    SetSavedFirebaseId(savedFirebaseId);
    SetWasPersonalDataDeleted(deleted);
    SetWasPrivacyPopupsShown(popupsShown);
    SetIsUserConsentAvailable(consent);
    SetWasIdfaSavedOnServer(idfaSaved);
    SetIsLastPositionInEurope(inEurope);
    // The store on disk was just emptied: the kept state goes back to it at once, so that a
    // run that ends now still starts in the data-removal popup next time.
    CustomPlayerPrefs::Save();

    SendEvent(DELETED_DATA_POPUP_SHOW_EVENT);
    // The empty list gives this popup no buttons, so no answer from the player leads back into the
    // flow.
    ShowPopup(DELETED_DATA_SYSTEM_POPUP_HEADER, DELETED_DATA_SYSTEM_POPUP_MESSAGE, {});
    OnPersonalDataDeletingDetect().Invoke();
}

// ---------------------------------------------------------------------------------------
// Server messages

void QKPrivacyManager::SendAgreement() {
    const QKPrivacySettings& settings = *QKPrivacySettings::Instance();
    QKPrivacyMessages::AcceptMessage message{settings.AppId(), _idfa, Engine::Application::DeviceUniqueIdentifier(),
                                             PLATFORM_TYPE, IsUserConsentAvailable()};
    Engine::Ref<QKPrivacyManager> self(this);
    QKConsentServer::Send("POST", AGREEMENT_PATH, message.ToJson(), true, QKConsentServer::DEFAULT_LIMITS,
                          [self, idfa = message.idfa](const QKConsentServer::Reply& reply) {
                              QKPrivacyManager* manager = self.Get();
                              if (!manager) return;
                              const std::optional<std::string> id =
                                  reply.IsSuccess() ? QKPrivacyMessages::ReadAcceptResponseId(reply.body) : std::nullopt;
                              // A success whose body yields no id counts as a failure too, since
                              // the later messages need that id.
                              if (!id) {
                                  // The scheduled flag stays set while the retry waits, so a
                                  // reachability change does not start a second chain of sends.
                                  manager->ScheduleResend(&QKPrivacyManager::SendAgreement);
                                  return;
                              }
                              SetSavedIdfa(idfa);
                              SetWasIdfaSavedOnServer(true);
                              SetUserId(*id);
                              manager->_isAgreementSendScheduled = false;
                          });
}

void QKPrivacyManager::SendIdfa() {
    const std::string userId = UserId();
    // Without an identifier or a user id there is nothing to send. Releasing the flag lets a later
    // CheckIdfa try again, for instance after the agreement has brought the user id.
    if (_idfa.empty() || userId.empty()) {
        _isAddUserIDFASendScheduled = false;
        return;
    }
    const QKPrivacyMessages::AddIDFAMessage message{QKPrivacySettings::Instance()->AppId(), _idfa, userId};
    Engine::Ref<QKPrivacyManager> self(this);
    QKConsentServer::Send("POST", ADD_IDFA_PATH, message.ToJson(), true, QKConsentServer::DEFAULT_LIMITS,
                          [self, idfa = message.idfa](const QKConsentServer::Reply& reply) {
                              QKPrivacyManager* manager = self.Get();
                              if (!manager) return;
                              if (!reply.IsSuccess()) {
                                  manager->ScheduleResend(&QKPrivacyManager::SendIdfa);
                                  return;
                              }
                              SetSavedIdfa(idfa);
                              manager->_isAddUserIDFASendScheduled = false;
                          });
}

void QKPrivacyManager::SendFirebaseId() {
    const std::string userId = UserId();
    // The id is not saved in this case, so a later fetch still sees it as new and tries again.
    if (_firebaseId.empty() || userId.empty()) {
        _isAddFirebaseIdSendScheduled = false;
        return;
    }
    const QKPrivacyMessages::AddFirebaseIdMessage message{_firebaseId, userId};
    Engine::Ref<QKPrivacyManager> self(this);
    QKConsentServer::Send("POST", ADD_FIREBASE_ID_PATH, message.ToJson(), true, QKConsentServer::DEFAULT_LIMITS,
                          [self, firebaseId = message.firebaseId](const QKConsentServer::Reply& reply) {
                              QKPrivacyManager* manager = self.Get();
                              if (!manager) return;
                              if (!reply.IsSuccess()) {
                                  manager->ScheduleResend(&QKPrivacyManager::SendFirebaseId);
                                  return;
                              }
                              SetSavedFirebaseId(firebaseId);
                              manager->_isAddFirebaseIdSendScheduled = false;
                          });
}

void QKPrivacyManager::ScheduleResend(void (QKPrivacyManager::*send)()) {
    // The delay is the same for every retry, with the minimum as its floor, and the number of
    // retries has no limit.
    const float delay = std::max(QKPrivacySettings::Instance()->SecondsForSendDataOnServer(), MIN_RESEND_SECONDS);
    Engine::Ref<QKPrivacyManager> self(this);
    After(delay, false, [self, send] {
        // Runs the whole send method again, so the message is rebuilt from the values current at
        // that moment, such as a consent changed since the last attempt.
        if (QKPrivacyManager* manager = self.Get()) (manager->*send)();
    });
}

void QKPrivacyManager::GetTermsAndPolicyURI(TermsCallback callback) {
    if (!callback) return;
    const QKPrivacySettings& settings = *QKPrivacySettings::Instance();
    const std::string userId = UserId();
    // A player the server does not know yet gets the plain terms address, which counts as success
    // and needs no request.
    if (userId.empty()) {
        callback(true, settings.TermsOfUseUri());
        return;
    }
    const std::optional<std::string> segment = QKPrivacyMessages::UserPathSegment(userId);
    if (!segment) {
        callback(false, std::nullopt);
        return;
    }
    // The reply handler does not use the manager, so the callback is answered even if the manager
    // has been destroyed meanwhile.
    QKConsentServer::Send("GET", std::string(TERMS_TOKEN_PATH) + *segment, "", false, QKConsentServer::TOKEN_LIMITS,
                          [callback = std::move(callback)](const QKConsentServer::Reply& reply) {
                              const std::optional<std::string> token =
                                  reply.IsSuccess() ? QKPrivacyMessages::ReadToken(reply.body) : std::nullopt;
                              if (!token) {
                                  callback(false, std::nullopt);
                                  return;
                              }
                              // The settings are read afresh when the reply arrives, so no
                              // reference is held across the wait.
                              const QKPrivacySettings& current = *QKPrivacySettings::Instance();
                              callback(true, QKPrivacyMessages::SignedTermsAddress(current.TermsOfUseUri(), *token,
                                                                                  QKPrivacySettings::IsDebugBuild()));
                          });
}

// ---------------------------------------------------------------------------------------
// Helpers

bool QKPrivacyManager::IsOnline() {
    // Says that some network is reachable, not that the consent server is; a send can still fail
    // and be retried.
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

void QKPrivacyManager::After(float delay, bool unscaled, std::function<void()> action) {
    Scheduler* scheduler = Scheduler::Instance();
    // Without a scheduler the action is dropped silently, so time limits and retries depend on one
    // being present.
    if (!scheduler) return;
    scheduler->CallMethodWithDelay(this, Scheduler::Action(std::move(action)), delay, unscaled);
}
