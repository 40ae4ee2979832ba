// The privacy consent flow: at every start it decides whether the game may start its
// data-collecting services, shows the two native consent popups where the EEA's law asks for
// them, keeps the answer and the player's consent-server identity in preferences, hands the
// consent flag to every SDK wrapper by name, reports how often the popups were shown and
// answered, and locks the game in the data-removal popup once the consent server reports the
// player's data deleted. Its server exchanges are QKConsentServer's.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/app/Application.h"
#include "engine/core/Event.h"

// The flow's answer to the app's start.
enum class PrivacyPluginResponse { None = 0, AppInitializationAvailable = 1 };

// The consent manager component, reached through Instance() (made on first use, living for
// the whole run). Main thread only; the popup buttons run within the Java side's call.
class QKPrivacyManager : public SingletonSceneComponent<QKPrivacyManager> {
public:
    using InitCallback = std::function<void(PrivacyPluginResponse)>;
    using TermsCallback = std::function<void(bool, std::optional<std::string>)>;

    // ---- the classes reached by name (QKPrivacyClasses) ----
    static constexpr const char* FIREBASE_CLASS_NAME = "QKFirebaseManager";
    static constexpr const char* FIREBASE_LOG_SIMPLE_EVENT_METHOD_NAME = "LogEvent";
    static constexpr const char* FIREBASE_FETCH_INSTANCE_ID_METHOD_NAME = "FetchInstanceId";
    static constexpr const char* FIREBASE_INITIALIZE_EVENT_NAME = "OnInitialize";
    static constexpr const char* SET_USER_CONSENT_METHOD_NAME = "SetUserConsent";
    static constexpr std::array<const char*, 12> CONSENT_API_CLASSES_NAMES{
        "QKAppsflyerManager", "QKFirebaseManager", "QKTenjinManager",     "QKTapjoyManager",
        "QKFacebookManager",  "QKAdmobManager",    "QKTapdaqManager",     "QKAppLovinManager",
        "QKIronSourceManager", "QKAppodealManager", "AppLovinManager",     "QKAppseeManager"};

    // ---- the consent server's protocol ----
    static constexpr const char* PLATFORM_TYPE = "ANDROID";
    static constexpr const char* AGREEMENT_PATH = "/user";
    static constexpr const char* ADD_IDFA_PATH = "/user/idfa";
    static constexpr const char* ADD_FIREBASE_ID_PATH = "/user/firebase";
    static constexpr const char* USER_STATE_PATH = "/user/";
    static constexpr const char* TERMS_TOKEN_PATH = "/user/token/";
    static constexpr const char* ACTIVE_USER_STATUS = "ACTIVE";

    // ---- timing ----
    // The longest the start waits for the state reply when the player has a server id.
    static constexpr float USER_STATE_TIME_LIMIT_SECONDS = 0.5f;
    // The first popup never comes sooner than this after it was asked for.
    static constexpr float MIN_FIRST_POPUP_DELAY_SECONDS = 0.1f;
    // The longest the flow waits for the advertising identifier (unscaled); it goes on
    // without one afterwards.
    static constexpr float ADVERTISING_ID_TIMEOUT_SECONDS = 2.0f;
    // Failed messages are never sent again sooner than this, whatever the settings say.
    static constexpr float MIN_RESEND_SECONDS = 1.0f;
    // A counter reports at most this many events per start.
    static constexpr int MAX_REPORTED_COUNT = 1000;

    // ---- popups ----
    static constexpr const char* FIRST_SYSTEM_POPUP_HEADER = "Important";
    static constexpr const char* FIRST_SYSTEM_POPUP_MESSAGE =
        "By choosing ACCEPT, I agree with the Terms of Use and Privacy Policy.";
    static constexpr const char* FIRST_SYSTEM_POPUP_FIRST_BUTTON_TEXT = "Terms of Use";
    static constexpr const char* FIRST_SYSTEM_POPUP_SECOND_BUTTON_TEXT = "ACCEPT";
    static constexpr const char* SECOND_SYSTEM_POPUP_HEADER = "Important";
    static constexpr const char* SECOND_SYSTEM_POPUP_MESSAGE =
        "Tap ACCEPT to get better experience in the game and receive personalized ads. When you tap ACCEPT, you "
        "let our ad partners to reach you with personalized ads, delivering high quality content that is relevant "
        "to you, and process your data for this purpose. Such processing should help to ensure the quality of "
        "relevant titles and improve experience of users.  Check out our privacy policy to know who our ad partners "
        "are and what kind of data they process. You must be at least 16 years old to ACCEPT.";
    static constexpr const char* SECOND_SYSTEM_POPUP_FIRST_BUTTON_TEXT = "Deny";
    static constexpr const char* SECOND_SYSTEM_POPUP_SECOND_BUTTON_TEXT = "ACCEPT";
    static constexpr const char* DELETED_DATA_SYSTEM_POPUP_HEADER = "Data removal";
    static constexpr const char* DELETED_DATA_SYSTEM_POPUP_MESSAGE =
        "Your data is being deleted. Please reinstall the game to start from the very beginning.";

    // ---- preference keys; the six counters are also their events' names ----
    static constexpr const char* TERMS_OF_USE_POPUP_SHOW_KEY = "terms_of_use_popup_show";
    static constexpr const char* TERMS_OF_USE_POPUP_ACCEPT_KEY = "terms_of_use_popup_accept";
    static constexpr const char* TERMS_OF_USE_POPUP_DETAILS_KEY = "terms_of_use_popup_details";
    static constexpr const char* CONSENT_POPUP_SHOW_KEY = "consent_popup_show";
    static constexpr const char* CONSENT_POPUP_ACCEPT_KEY = "consent_popup_accept";
    static constexpr const char* CONSENT_POPUP_DENY_KEY = "consent_popup_deny";
    static constexpr const char* WAS_PRIVACY_POPUPS_SHOWN_KEY = "was_privacy_popups_shown";
    static constexpr const char* USER_ID_KEY = "user_id_gdpr";
    static constexpr const char* WAS_PERSONAL_DATA_DELETED_KEY = "was_personal_data_deleted";
    static constexpr const char* IS_USER_CONSENT_AVAILABLE_KEY = "is_user_consent_available";
    static constexpr const char* WAS_IDFA_SAVED_ON_SERVER_KEY = "was_idfa_saved_on_server";
    static constexpr const char* IS_LAST_POSITION_IN_EUROPE_KEY = "is_last_position_in_europe";
    static constexpr const char* SAVED_IDFA_KEY = "saved_idfa";
    static constexpr const char* SAVED_FIREBASE_ID_KEY = "saved_firebase_id";
    // The counters in the order they are reported.
    static constexpr std::array<const char*, 6> COUNTER_KEYS{
        TERMS_OF_USE_POPUP_SHOW_KEY, TERMS_OF_USE_POPUP_ACCEPT_KEY, TERMS_OF_USE_POPUP_DETAILS_KEY,
        CONSENT_POPUP_SHOW_KEY,      CONSENT_POPUP_ACCEPT_KEY,      CONSENT_POPUP_DENY_KEY};
    // The event of the data-removal popup (no counter).
    static constexpr const char* DELETED_DATA_POPUP_SHOW_EVENT = "deleted_data_popup_show";

    // Starts the flow: asks for the advertising identifier (going on without one after
    // ADVERTISING_ID_TIMEOUT_SECONDS), checks the player's state on the server for at most
    // USER_STATE_TIME_LIMIT_SECONDS, then decides: the data-removal popup when the server
    // reported the data deleted (the callback is never answered), the stored consent when the
    // popups were answered once, else the EEA question (or, offline, the last EEA answer) and
    // the popups inside the EEA. `callback` is answered AppInitializationAvailable the first
    // time the services start in this run, never again.
    void Initialize(InitCallback callback);

    // Answers the terms page to open: (true, TermsOfUseUri) at once without a server id;
    // else (true, the page signed with the server's token) or (false, none) when the token
    // request fails, its reply is empty or too long, or the id cannot be sent.
    void GetTermsAndPolicyURI(TermsCallback callback);

    // Whether the settings screen offers its terms-and-privacy button: the popups were answered.
    static bool IsPrivacyButtonAvailable() { return WasPrivacyPopupsShown(); }

    // ---- the stored state (preferences, written without saving at once) ----
    static bool WasPrivacyPopupsShown();
    static void SetWasPrivacyPopupsShown(bool value);
    static std::string UserId();
    static void SetUserId(const std::string& value);
    static bool WasPersonalDataDeleted();
    static void SetWasPersonalDataDeleted(bool value);
    static bool IsUserConsentAvailable();
    static void SetIsUserConsentAvailable(bool value);
    static bool WasIdfaSavedOnServer();
    static void SetWasIdfaSavedOnServer(bool value);
    static bool IsLastPositionInEurope();
    static void SetIsLastPositionInEurope(bool value);
    static std::string SavedIdfa();
    static void SetSavedIdfa(const std::string& value);
    static std::string SavedFirebaseId();
    static void SetSavedFirebaseId(const std::string& value);
    static int TermsOfUsePopupShowCount();
    static void SetTermsOfUsePopupShowCount(int value);
    static int TermsOfUsePopupAcceptClickCount();
    static void SetTermsOfUsePopupAcceptClickCount(int value);
    static int TermsOfUsePopupDetailsClickCount();
    static void SetTermsOfUsePopupDetailsClickCount(int value);
    static int ConsentPopupShowCount();
    static void SetConsentPopupShowCount(int value);
    static int ConsentPopupAcceptClickCount();
    static void SetConsentPopupAcceptClickCount(int value);
    static int ConsentPopupDenyClickCount();
    static void SetConsentPopupDenyClickCount(int value);

    // The advertising identifier; setting none leaves it unchanged.
    const std::string& Idfa() const { return _idfa; }
    void SetIdfa(const std::optional<std::string>& value);
    // The analytics SDK's instance id waiting to be sent (empty until one was fetched).
    const std::string& FirebaseId() const { return _firebaseId; }

    // Whether a message of each kind is in flight (set before the first send, kept through
    // resends, cleared on success or when a required value is missing).
    bool IsAgreementSendScheduled() const { return _isAgreementSendScheduled; }
    bool IsAddUserIdfaSendScheduled() const { return _isAddUserIDFASendScheduled; }
    bool IsAddFirebaseIdSendScheduled() const { return _isAddFirebaseIdSendScheduled; }

    // Hands `consent` to every consent receiver registered under a name of
    // CONSENT_API_CLASSES_NAMES, in that order; absent names are skipped, and a receiver that
    // throws is logged without stopping the others.
    static void SetUserConsent(bool consent);

    // Switches the engine's analytics off until the flow starts the services. Called once
    // when the app loads.
    static void DisableEngineAnalyticsOnLoad();

    // Replaces the engine's advertising-identifier request for the flow (tests stall or
    // answer with it); an empty one restores the engine's. Belongs to the runtime.
    using AdvertisingIdRequest = std::function<bool(Engine::AdvertisingIdentifierCallback)>;
    static void SetAdvertisingIdRequestForTests(AdvertisingIdRequest request);

    // Raised just before the first popup is scheduled.
    static Engine::Event<>& OnFirstGDPRPopupReadyToShow();
    // Raised after the data-deletion actions.
    static Engine::Event<>& OnPersonalDataDeletingDetect();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    struct AdvertisingAnswer {
        std::string id;
        bool trackingEnabled = false;
    };
    using AdvertisingHandler = std::function<void(std::optional<AdvertisingAnswer>)>;

    // Asks for the advertising identifier; `handler` gets the answer, or none when the
    // platform cannot answer or has not answered within ADVERTISING_ID_TIMEOUT_SECONDS.
    void RequestAdvertisingId(AdvertisingHandler handler);
    void CheckUserStatus(std::function<void()> continuation, bool timeLimited);
    void CheckShowingPopup();
    void ShowFirstSystemPopup();
    void ShowFirstSystemPopupNow();
    void ShowSecondSystemPopup();
    void OnTermsOfUsePressed();
    void OnSecondPopupAnswered(bool consent);
    void TriggerInitCallback(PrivacyPluginResponse response, bool consent);
    void FetchFirebaseInstanceId();
    void SendStartPopupsAnalytics();
    void SendEvent(const std::string& name);
    void CheckIdfa();
    void TriggerDataDeletingActions();
    void OnReachabilityChanged(Engine::NetworkReachability reachability);
    void OnFirebaseInitialized();

    // The three updates, sent with their in-flight flag set; each sends itself again after
    // the resend delay until it succeeds.
    void SendAgreement();
    void SendIdfa();
    void SendFirebaseId();
    void ScheduleResend(void (QKPrivacyManager::*send)());

    static bool IsOnline();
    // Runs `action` after `delay` seconds on the game Scheduler while this manager lives.
    void After(float delay, bool unscaled, std::function<void()> action);

    InitCallback _initCallback;
    bool _initialized = false;
    bool _initCallbackAnswered = false;
    bool _dataDeletionShown = false;
    std::string _idfa;
    std::string _firebaseId;
    bool _isNeedShowFirstSystemPopupOnGameFocus = false;
    bool _isFirebaseAnalyticsInitialized = false;
    bool _isAgreementSendScheduled = false;
    bool _isAddUserIDFASendScheduled = false;
    bool _isAddFirebaseIdSendScheduled = false;
    // The initialised event of the analytics wrapper while subscribed.
    Engine::Event<>* _firebaseInitialized = nullptr;
};
