// The consent flow against a recording consent server and fake Java classes: the first start
// inside and outside the EEA, offline, with the popups answered before, the terms detour, the
// user-state check and its half-second limit, deletion found at resume, the resend timing of
// the updates, and the mended faults (refused addresses and ids, garbled replies, the
// advertising id that never comes, the start callback that runs once, secrets kept out of logs).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/app/Application.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "platform/location/QKInternetReachabilityManager.h"
#include "platform/privacy/QKConsentServer.h"
#include "platform/privacy/QKPrivacyClasses.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "platform/privacy/QKPrivacySettings.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "support/ScopedDebugBuild.h"

namespace {

using Engine::JavaValue;
using QKConsentServer::Reply;
using QKConsentServer::Request;
using Manager = QKPrivacyManager;

constexpr const char* ACTIVITY_CLASS = "com.trandle.QKActivity.QKActivity";
constexpr const char* EEA_CLASS = "com.trandle.QKEeaLocationManager.QKEeaLocationManager";
constexpr const char* SHOW_POPUP = "QKActivityShowPopup";
constexpr const char* EEA_REQUEST = "QKEEALocationManagerRequestLocation";
constexpr const char* BASE = "https://consent.test/api";
constexpr const char* SECRET = "s3cr3t-production-key";
constexpr const char* DEV_SECRET = "s3cr3t-development-key";
constexpr float FRAME = 1.0f / 60.0f;

Reply Ok(std::string body) { return Reply{true, 200, std::move(body), ""}; }
Reply Status(long status) { return Reply{true, status, "", ""}; }
Reply NoReply() { return Reply{false, 0, "", "timed out"}; }

// The consent server as the flow sees it: every request recorded; each path answered by its
// queued replies, then by its standing reply; none is a server that never answers.
class FakeConsentServer {
public:
    FakeConsentServer() {
        standing["/user"] = Ok(R"({"appId":"velmora-app-7","id":"user-1","idfv":"x","status":"OK","targeting":true})");
        standing["/user/idfa"] = Ok("{}");
        standing["/user/firebase"] = Ok("{}");
        QKConsentServer::SetTransportForTests([this](const Request& request, QKConsentServer::ReplyHandler handler) {
            requests.push_back(request);
            std::optional<Reply> reply = ReplyFor(Path(request));
            if (reply) handler(*reply);
            else stalled.push_back({Path(request), std::move(handler)});
        });
    }
    ~FakeConsentServer() { QKConsentServer::SetTransportForTests(nullptr); }

    static std::string Path(const Request& request) { return request.url.substr(std::string(BASE).size()); }
    std::vector<Request> To(const std::string& path) const {
        std::vector<Request> out;
        for (const Request& r : requests)
            if (Path(r) == path) out.push_back(r);
        return out;
    }
    // Answers the oldest stalled request.
    void AnswerStalled(const Reply& reply) {
        ASSERT_FALSE(stalled.empty());
        auto handler = std::move(stalled.front().second);
        stalled.pop_front();
        handler(reply);
    }

    std::map<std::string, std::deque<std::optional<Reply>>> queued;
    std::map<std::string, std::optional<Reply>> standing;
    std::vector<Request> requests;
    std::deque<std::pair<std::string, QKConsentServer::ReplyHandler>> stalled;

private:
    std::optional<Reply> ReplyFor(const std::string& path) {
        auto& queue = queued[path];
        if (!queue.empty()) {
            std::optional<Reply> reply = queue.front();
            queue.pop_front();
            return reply;
        }
        auto found = standing.find(path);
        return found == standing.end() ? std::optional<Reply>(NoReply()) : found->second;
    }
};

// One run of the game for the flow: a harness, the fake Java classes, the recording server,
// two consent receivers and a settings asset with a production and a development server.
class ConsentWorld {
public:
    ConsentWorld() {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-id-1", true, ""});
        Engine::Application::SetOpenUrlHandler([this](const std::string& url) { opened.push_back(url); });
        Engine::Analytics::OnCustomEvent().Add(Engine::Delegate<void(const std::string&, const Engine::AnalyticsParameters*)>(
            [this](const std::string& name, const Engine::AnalyticsParameters*) { engineEvents.push_back(name); }));
        for (const char* name : {"QKAppsflyerManager", "QKIronSourceManager"})
            QKPrivacyClasses::RegisterConsentReceiver(name, [this, name](bool consent) {
                consents.push_back(std::string(name) + (consent ? "=true" : "=false"));
            });
        activity->AnswerWith(SHOW_POPUP, [](const std::vector<JavaValue>&) { return JavaValue(); });
        UseSettings(R"({"productionServerUri": "https://consent.test/api", "appID": "velmora-app-7",
                        "productionSecretKey": "s3cr3t-production-key",
                        "developmentServerUri": "https://consent.test/api",
                        "developmentSecretKey": "s3cr3t-development-key",
                        "termsOfUseUri": "https://terms.test/page", "secondsForSendDataOnServer": 2})");
    }
    ~ConsentWorld() {
        Engine::Application::SetInternetReachabilityOverride(std::nullopt);
        Engine::Application::SetAdvertisingIdentifierForTests(std::nullopt);
        Engine::Application::SetOpenUrlHandler(nullptr);
        Engine::JavaBridge::SetCallLog(false);
        Engine::JavaBridge::Reset();
    }

    void UseSettings(const char* json) {
        auto* settings = Engine::ScriptableObject::CreateInstance<QKPrivacySettings>();
        ASSERT_TRUE(Engine::JsonFieldReader(json, "test settings").ReadInto(*settings));
        Engine::Resources::Register(QKPrivacySettings::FileName(), settings);
    }

    // The analytics wrapper, linked by name before the manager is made.
    void LinkFirebase() {
        QKPrivacyClasses::AnalyticsClass firebase;
        firebase.logEvent = [this](const std::string& name) { firebaseEvents.push_back(name); };
        firebase.fetchInstanceId = [this](std::function<void(std::string)> callback) { instanceIdRequest = std::move(callback); };
        firebase.onInitialize = [this]() -> Engine::Event<>& { return firebaseInitialized; };
        QKPrivacyClasses::RegisterAnalyticsClass(Manager::FIREBASE_CLASS_NAME, std::move(firebase));
    }

    Manager& Start() {
        Manager* manager = Manager::Instance();
        manager->Initialize([this](PrivacyPluginResponse response) { responses.push_back(response); });
        return *manager;
    }

    std::size_t Popups() const { return activity->CallCount(SHOW_POPUP); }
    std::vector<JavaValue> LastPopup() const { return *activity->LastArgs(SHOW_POPUP); }
    // Presses the button of `slot` (4 Positive, 5 Negative, 6 Neutral) on the last popup.
    void Press(std::size_t slot) const {
        const std::vector<JavaValue> args = LastPopup();
        ASSERT_EQ(args.size(), 8u);
        ASSERT_FALSE(args[slot].IsNull());
        args[slot].AsProxy()->Invoke("OnCallback", {});
    }
    static constexpr std::size_t POSITIVE = 4;
    static constexpr std::size_t NEUTRAL = 6;
    void EeaAnswers(bool inEea) const {
        const auto args = eea->LastArgs(EEA_REQUEST);
        ASSERT_TRUE(args.has_value());
        (*args)[2].AsProxy()->Invoke("OnCallback", {inEea});
    }
    static int Count(const std::vector<std::string>& events, const std::string& name) {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // What the fakes record outlives the runtime, whose teardown may still reach it.
    std::vector<PrivacyPluginResponse> responses;
    std::vector<std::string> consents;
    std::vector<std::string> engineEvents;
    std::vector<std::string> firebaseEvents;
    std::vector<std::string> opened;
    Engine::Event<> firebaseInitialized;
    std::function<void(std::string)> instanceIdRequest;
    Engine::Harness harness;
    TestSupport::ScopedDebugBuild release{false};
    std::shared_ptr<Engine::FakeJavaClass> activity = Engine::FakeJavaClass::Install(ACTIVITY_CLASS);
    std::shared_ptr<Engine::FakeJavaClass> eea = Engine::FakeJavaClass::Install(EEA_CLASS);
    FakeConsentServer server;
};

class QKPrivacyManagerTest : public ::testing::Test, public ConsentWorld {
protected:
    // Steps frames of 1/8 s (exact in binary) until `path` has received one more request;
    // answers the frames it took, or -1 after 20 s.
    int FramesUntilNextRequest(const std::string& path) {
        const std::size_t before = server.To(path).size();
        for (int frame = 1; frame <= 160; ++frame) {
            harness.Step(1, 0.125f);
            if (server.To(path).size() > before) return frame;
        }
        return -1;
    }
};

// ---------------------------------------------------------------------------------------
// First start

TEST_F(QKPrivacyManagerTest, FirstStartInTheEea_AcceptThenDeny_StartsWithoutConsent_AndReportsTheCountersOnceAnalyticsStarted) {
    LinkFirebase();
    Manager::DisableEngineAnalyticsOnLoad();
    Start();
    harness.Step(3, FRAME);
    ASSERT_EQ(eea->CallCount(EEA_REQUEST), 1u);
    EeaAnswers(true);
    EXPECT_FALSE(Manager::IsLastPositionInEurope() == false);
    // The first popup comes 0.1 s after the answer (the asset's -1 is raised to 0.1).
    harness.Step(5, FRAME);
    EXPECT_EQ(Popups(), 0u);
    harness.Step(2, FRAME);
    ASSERT_EQ(Popups(), 1u);
    std::vector<JavaValue> popup = LastPopup();
    EXPECT_EQ(popup[0].AsString(), "Important");
    EXPECT_EQ(popup[1].AsString(), "By choosing ACCEPT, I agree with the Terms of Use and Privacy Policy.");
    EXPECT_FALSE(popup[2].AsBool());
    EXPECT_EQ(popup[3].AsNullableStringArray(),
              (std::vector<std::optional<std::string>>{"ACCEPT", std::nullopt, "Terms of Use"}));
    EXPECT_TRUE(popup[5].IsNull());
    EXPECT_TRUE(popup[7].AsBool());

    Press(POSITIVE);
    ASSERT_EQ(Popups(), 2u);
    popup = LastPopup();
    EXPECT_EQ(popup[1].AsString(), Manager::SECOND_SYSTEM_POPUP_MESSAGE);
    EXPECT_NE(popup[1].AsString().find("users.  Check out"), std::string::npos);
    EXPECT_EQ(popup[3].AsNullableStringArray(), (std::vector<std::optional<std::string>>{"ACCEPT", std::nullopt, "Deny"}));
    EXPECT_TRUE(responses.empty());

    Press(NEUTRAL);
    EXPECT_EQ(responses, std::vector<PrivacyPluginResponse>{PrivacyPluginResponse::AppInitializationAvailable});
    EXPECT_EQ(consents, (std::vector<std::string>{"QKAppsflyerManager=false", "QKIronSourceManager=false"}));
    EXPECT_TRUE(Manager::WasPrivacyPopupsShown());
    EXPECT_TRUE(Manager::IsPrivacyButtonAvailable());
    EXPECT_FALSE(Manager::IsUserConsentAvailable());
    EXPECT_TRUE(Engine::Analytics::Enabled());
    // The agreement carries the refusal and the advertising id; its reply gives the user id.
    const std::vector<Request> agreements = server.To("/user");
    ASSERT_EQ(agreements.size(), 1u);
    EXPECT_EQ(agreements[0].method, "POST");
    EXPECT_EQ(agreements[0].body, R"({"appId":"velmora-app-7","idfa":"ad-id-1","idfv":")" +
                                      Engine::Application::DeviceUniqueIdentifier() +
                                      R"(","osType":"ANDROID","targeting":false})");
    EXPECT_EQ(Manager::UserId(), "user-1");
    EXPECT_EQ(Manager::SavedIdfa(), "ad-id-1");
    EXPECT_TRUE(Manager::WasIdfaSavedOnServer());

    // The analytics wrapper has not started: the counters wait.
    EXPECT_TRUE(engineEvents.empty());
    EXPECT_EQ(Manager::ConsentPopupDenyClickCount(), 1);
    firebaseInitialized.Invoke();
    for (const char* name : {"terms_of_use_popup_show", "terms_of_use_popup_accept", "consent_popup_show", "consent_popup_deny"}) {
        EXPECT_EQ(Count(engineEvents, name), 1) << name;
        EXPECT_EQ(Count(firebaseEvents, name), 1) << name;
    }
    EXPECT_EQ(Count(engineEvents, "consent_popup_accept"), 0);
    EXPECT_EQ(Count(engineEvents, "terms_of_use_popup_details"), 0);
    EXPECT_EQ(Manager::ConsentPopupDenyClickCount(), 0);
    EXPECT_EQ(Manager::TermsOfUsePopupShowCount(), 0);
}

TEST_F(QKPrivacyManagerTest, FirstStartOutsideTheEea_StartsWithConsent_WithoutPopups_AndStoresOnlyTheEeaAnswer) {
    Start();
    harness.Step(3, FRAME);
    EeaAnswers(false);
    harness.Step(30, FRAME);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_EQ(consents, (std::vector<std::string>{"QKAppsflyerManager=true", "QKIronSourceManager=true"}));
    EXPECT_FALSE(Manager::IsLastPositionInEurope());
    EXPECT_FALSE(Manager::WasPrivacyPopupsShown());
    EXPECT_TRUE(server.requests.empty());
    // Without an analytics wrapper the counters go to the engine's analytics at once (none here).
    EXPECT_TRUE(engineEvents.empty());
}

TEST(QKPrivacyManagerStarts, FirstStartOffline_TheLastEeaAnswerDecides) {
    struct Case {
        std::optional<bool> storedInEurope;
        bool popup;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.storedInEurope ? (*c.storedInEurope ? "stored: in" : "stored: out") : "nothing stored");
        ConsentWorld world;
        Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::NotReachable);
        if (c.storedInEurope) Manager::SetIsLastPositionInEurope(*c.storedInEurope);
        world.Start();
        world.harness.Step(20, FRAME);
        EXPECT_EQ(world.eea->CallCount(EEA_REQUEST), 0u);
        EXPECT_EQ(world.Popups(), c.popup ? 1u : 0u);
        EXPECT_EQ(world.responses.size(), c.popup ? 0u : 1u);
        EXPECT_TRUE(world.server.requests.empty());
    }
}

TEST_F(QKPrivacyManagerTest, ALaterStart_UsesTheStoredConsent_WithoutPopupOrEeaQuestion_AndSendsTheMissingAgreement) {
    Manager::SetWasPrivacyPopupsShown(true);
    Manager::SetIsUserConsentAvailable(false);
    Start();
    harness.Step(3, FRAME);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_EQ(consents, (std::vector<std::string>{"QKAppsflyerManager=false", "QKIronSourceManager=false"}));
    EXPECT_EQ(eea->CallCount(EEA_REQUEST), 0u);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(server.To("/user").size(), 1u);
    EXPECT_EQ(Manager::UserId(), "user-1");
}

TEST_F(QKPrivacyManagerTest, TermsOfUseTwice_ShowsTheFirstPopupThreeTimes_AndCountsTwoDetails) {
    Start();
    harness.Step(3, FRAME);
    EeaAnswers(true);
    harness.Step(10, FRAME);
    ASSERT_EQ(Popups(), 1u);
    for (int i = 0; i < 2; ++i) {
        Press(NEUTRAL);
        EXPECT_EQ(opened.back(), "https://terms.test/page");
        harness.Focus(false);
        harness.Step(2, FRAME);
        harness.Focus(true);
        harness.Step(10, FRAME);
    }
    EXPECT_EQ(Popups(), 3u);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(Manager::TermsOfUsePopupDetailsClickCount(), 2);
    EXPECT_EQ(Manager::TermsOfUsePopupShowCount(), 3);
    // Focus without the detour shows nothing more.
    harness.Focus(false);
    harness.Focus(true);
    harness.Step(10, FRAME);
    EXPECT_EQ(Popups(), 3u);
    Press(POSITIVE);
    Press(POSITIVE);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_TRUE(Manager::IsUserConsentAvailable());
    // Without an analytics wrapper the counters go to the engine's analytics at the start.
    EXPECT_EQ(Count(engineEvents, "terms_of_use_popup_show"), 3);
    EXPECT_EQ(Count(engineEvents, "terms_of_use_popup_details"), 2);
    EXPECT_EQ(Count(engineEvents, "consent_popup_accept"), 1);
    EXPECT_EQ(Manager::TermsOfUsePopupDetailsClickCount(), 0);
}

TEST_F(QKPrivacyManagerTest, AnswersGivenOffline_AreSentWhenTheNetworkComesBack_Once) {
    Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    Start();
    harness.Step(10, FRAME);
    Press(POSITIVE);
    Press(POSITIVE);
    EXPECT_TRUE(server.requests.empty());
    auto& changed = QKInternetReachabilityManager::OnInternetReachabilityChanged();
    changed.Invoke(Engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(server.requests.empty());
    server.standing["/user"] = std::nullopt;
    changed.Invoke(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    changed.Invoke(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(server.To("/user").size(), 1u);
    server.AnswerStalled(Ok(R"({"id":"user-9"})"));
    EXPECT_EQ(Manager::UserId(), "user-9");
    // Saved on the server: a later change sends nothing.
    changed.Invoke(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(server.To("/user").size(), 1u);
}

// ---------------------------------------------------------------------------------------
// User state

TEST_F(QKPrivacyManagerTest, AStalledStateReply_LetsTheDecisionRunOnTheFirstFrameAtOrAfterHalfASecond) {
    Manager::SetUserId("user-1");
    Manager::SetWasPrivacyPopupsShown(true);
    Manager::SetWasIdfaSavedOnServer(true);
    Manager::SetSavedIdfa("ad-id-1");
    server.standing["/user/user-1"] = std::nullopt;
    Start();
    // The advertising id comes at the next frame, the check starts at the one after.
    harness.Step(2, FRAME);
    ASSERT_EQ(server.To("/user/user-1").size(), 1u);
    int frames = 0;
    while (responses.empty() && frames < 100) {
        harness.Step(1, 0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(responses.size(), 1u);
}

TEST_F(QKPrivacyManagerTest, ALateNonActiveReply_StoresTheDeletion_AndResumeLocksTheGameInTheRemovalPopup) {
    Manager::SetUserId("user-1");
    Manager::SetWasPrivacyPopupsShown(true);
    Manager::SetWasIdfaSavedOnServer(true);
    Manager::SetSavedIdfa("ad-id-1");
    CustomPlayerPrefs::SetInt("gems_count", 40);
    CustomPlayerPrefs::SetInt(Manager::CONSENT_POPUP_SHOW_KEY, 3);
    server.standing["/user/user-1"] = std::nullopt;
    int deletions = 0;
    Manager::OnPersonalDataDeletingDetect().Add(Engine::Delegate<void()>([&deletions] { ++deletions; }));
    Start();
    harness.Step(40, FRAME);
    ASSERT_EQ(responses.size(), 1u);
    server.AnswerStalled(Ok(R"({"targeting":true,"userStatus":"DELETED"})"));
    EXPECT_TRUE(Manager::WasPersonalDataDeleted());
    EXPECT_EQ(Popups(), 0u);

    server.standing["/user/user-1"] = Ok(R"({"targeting":true,"userStatus":"DELETED"})");
    harness.Pause();
    harness.Resume();
    harness.Step(3, FRAME);
    ASSERT_EQ(Popups(), 1u);
    const std::vector<JavaValue> popup = LastPopup();
    EXPECT_EQ(popup[0].AsString(), "Data removal");
    EXPECT_EQ(popup[1].AsString(), "Your data is being deleted. Please reinstall the game to start from the very beginning.");
    EXPECT_EQ(popup[3].AsNullableStringArray(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Count(engineEvents, "deleted_data_popup_show"), 1);
    // The eight state keys stay, everything else is gone.
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("gems_count"));
    EXPECT_FALSE(CustomPlayerPrefs::HasKey(Manager::CONSENT_POPUP_SHOW_KEY));
    EXPECT_EQ(Manager::UserId(), "user-1");
    EXPECT_EQ(Manager::SavedIdfa(), "ad-id-1");
    EXPECT_TRUE(Manager::WasPersonalDataDeleted());
    EXPECT_TRUE(Manager::WasPrivacyPopupsShown());
    EXPECT_TRUE(Manager::WasIdfaSavedOnServer());
    for (const char* key : {Manager::USER_ID_KEY, Manager::SAVED_IDFA_KEY, Manager::SAVED_FIREBASE_ID_KEY,
                            Manager::WAS_PERSONAL_DATA_DELETED_KEY, Manager::WAS_PRIVACY_POPUPS_SHOWN_KEY,
                            Manager::IS_USER_CONSENT_AVAILABLE_KEY, Manager::WAS_IDFA_SAVED_ON_SERVER_KEY,
                            Manager::IS_LAST_POSITION_IN_EUROPE_KEY})
        EXPECT_TRUE(CustomPlayerPrefs::HasKey(key)) << key;
    // Another resume does not stack a second removal popup.
    harness.Pause();
    harness.Resume();
    harness.Step(3, FRAME);
    EXPECT_EQ(Popups(), 1u);
}

TEST_F(QKPrivacyManagerTest, AStoredDeletion_EndsTheStartInTheRemovalPopup_WithoutAnswering) {
    Manager::SetUserId("user-1");
    Manager::SetWasPersonalDataDeleted(true);
    server.standing["/user/user-1"] = Ok(R"({"targeting":true,"userStatus":"DELETED"})");
    Start();
    harness.Step(5, FRAME);
    EXPECT_TRUE(responses.empty());
    ASSERT_EQ(Popups(), 1u);
    EXPECT_EQ(LastPopup()[0].AsString(), "Data removal");
}

struct StateReplyCase {
    const char* name;
    Reply reply;
    bool deleted;
    bool consent;
};

TEST(QKPrivacyManagerStarts, StateReplies_ChangeTheStoredStateOnlyWhenWellFormed) {
    const StateReplyCase cases[] = {
        {"targeting off", Ok(R"({"targeting":false,"userStatus":"ACTIVE"})"), false, false},
        {"deleted", Ok(R"({"targeting":true,"userStatus":"DELETED"})"), true, true},
        {"status missing", Ok(R"({"targeting":false})"), false, true},
        {"status null", Ok(R"({"targeting":false,"userStatus":null})"), false, true},
        {"garbled", Ok(R"({"targeting":false,"userSt)"), false, true},
        {"targeting as text", Ok(R"({"targeting":"false","userStatus":"ACTIVE"})"), false, true},
        {"error status with a body", Reply{true, 500, R"({"targeting":false,"userStatus":"DELETED"})", ""}, false, true},
        {"created", Reply{true, 201, R"({"targeting":false,"userStatus":"DELETED"})", ""}, false, true},
        {"no reply", NoReply(), false, true},
    };
    for (const StateReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentWorld world;
        std::vector<std::string> received;
        QKPrivacyClasses::RegisterConsentReceiver("QKFacebookManager", [&](bool consent) { received.push_back(consent ? "on" : "off"); });
        Manager::SetUserId("user-1");
        Manager::SetWasPrivacyPopupsShown(true);
        Manager::SetWasIdfaSavedOnServer(true);
        world.server.standing["/user/user-1"] = c.reply;
        world.Start();
        world.harness.Step(5, FRAME);
        const std::vector<PrivacyPluginResponse>& answered = world.responses;
        EXPECT_EQ(Manager::WasPersonalDataDeleted(), c.deleted);
        EXPECT_EQ(Manager::IsUserConsentAvailable(), c.consent);
        if (c.deleted) {
            EXPECT_TRUE(answered.empty());
        } else {
            EXPECT_EQ(answered.size(), 1u);
            // A server change reaches every receiver before the start hands over the stored flag.
            const std::vector<std::string> expected =
                c.consent ? std::vector<std::string>{"on"} : std::vector<std::string>{"off", "off"};
            EXPECT_EQ(received, expected);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Resends

TEST_F(QKPrivacyManagerTest, TwoFailedAgreements_ThenSuccess_AreThreePostsOnePeriodApart_AndOneStoredId) {
    server.queued["/user"] = {NoReply(), Status(503)};
    Manager::SetWasPrivacyPopupsShown(true);
    Manager& manager = Start();
    harness.Step(2, FRAME);
    ASSERT_EQ(server.To("/user").size(), 1u);
    EXPECT_TRUE(manager.IsAgreementSendScheduled());
    // Reachability coming back while the agreement waits starts no second one.
    Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The asset's 2 s are 16 frames of 1/8 s, each time.
    EXPECT_EQ(FramesUntilNextRequest("/user"), 16);
    EXPECT_EQ(FramesUntilNextRequest("/user"), 16);
    EXPECT_EQ(server.To("/user").size(), 3u);
    EXPECT_FALSE(manager.IsAgreementSendScheduled());
    EXPECT_EQ(FramesUntilNextRequest("/user"), -1);
    EXPECT_EQ(server.To("/user").size(), 3u);
    EXPECT_EQ(Manager::UserId(), "user-1");
}

TEST_F(QKPrivacyManagerTest, AnAgreementReplyWithoutAStringId_IsSentAgain) {
    server.queued["/user"] = {Ok(R"({"status":"OK"})"), Ok(R"({"id":7})"), Ok(R"({"id":""})")};
    Manager::SetWasPrivacyPopupsShown(true);
    Start();
    harness.Step(2, FRAME);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FramesUntilNextRequest("/user"), 16);
    EXPECT_EQ(server.To("/user").size(), 4u);
    EXPECT_EQ(Manager::UserId(), "user-1");
    EXPECT_TRUE(Manager::WasIdfaSavedOnServer());
}

TEST_F(QKPrivacyManagerTest, TheIdentifierAndInstanceIdUpdates_ResendUntilAccepted) {
    LinkFirebase();
    Manager::SetUserId("user-1");
    Manager::SetWasPrivacyPopupsShown(true);
    Manager::SetWasIdfaSavedOnServer(true);
    Manager::SetSavedIdfa("old-ad-id");
    server.standing["/user/user-1"] = Ok(R"({"targeting":true,"userStatus":"ACTIVE"})");
    server.queued["/user/idfa"] = {Status(500)};
    server.queued["/user/firebase"] = {NoReply()};
    Manager& manager = Start();
    harness.Step(4, FRAME);
    ASSERT_TRUE(instanceIdRequest);
    instanceIdRequest("fid-9");
    ASSERT_EQ(server.To("/user/idfa").size(), 1u);
    EXPECT_EQ(server.To("/user/idfa")[0].body, R"({"appId":"velmora-app-7","idfa":"ad-id-1","userId":"user-1"})");
    ASSERT_EQ(server.To("/user/firebase").size(), 1u);
    EXPECT_EQ(server.To("/user/firebase")[0].body, R"({"firebaseId":"fid-9","userId":"user-1"})");
    EXPECT_TRUE(manager.IsAddUserIdfaSendScheduled());
    EXPECT_EQ(Manager::SavedIdfa(), "old-ad-id");
    EXPECT_GT(FramesUntilNextRequest("/user/idfa"), 0);
    harness.Step(1, 0.125f);
    EXPECT_EQ(server.To("/user/idfa").size(), 2u);
    EXPECT_EQ(server.To("/user/firebase").size(), 2u);
    EXPECT_EQ(Manager::SavedIdfa(), "ad-id-1");
    EXPECT_EQ(Manager::SavedFirebaseId(), "fid-9");
    EXPECT_FALSE(manager.IsAddUserIdfaSendScheduled());
    EXPECT_FALSE(manager.IsAddFirebaseIdSendScheduled());
    // The same id again sends nothing.
    instanceIdRequest("fid-9");
    EXPECT_EQ(server.To("/user/firebase").size(), 2u);
}

TEST_F(QKPrivacyManagerTest, TrackingOff_SendsAnEmptyIdfa_AndNeverTheIdentifierUpdate) {
    Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-id-1", false, ""});
    Manager::SetWasPrivacyPopupsShown(true);
    Manager& manager = Start();
    harness.Step(3, FRAME);
    ASSERT_EQ(server.To("/user").size(), 1u);
    EXPECT_NE(server.To("/user")[0].body.find(R"("idfa":"")"), std::string::npos);
    harness.Pause();
    harness.Resume();
    harness.Step(5, FRAME);
    EXPECT_TRUE(server.To("/user/idfa").empty());
    EXPECT_FALSE(manager.IsAddUserIdfaSendScheduled());
}

// ---------------------------------------------------------------------------------------
// Mended faults

TEST_F(QKPrivacyManagerTest, AnAdvertisingIdThatNeverComes_LetsTheFlowGoOnWithoutOneAfterTwoSeconds) {
    Manager::SetWasPrivacyPopupsShown(true);
    Engine::AdvertisingIdentifierCallback unanswered;
    Manager::SetAdvertisingIdRequestForTests([&](Engine::AdvertisingIdentifierCallback callback) {
        unanswered = std::move(callback);
        return true;
    });
    // The wait is counted in unscaled time: a paused game does not hold it.
    Engine::Time::SetTimeScale(0.0f);
    Start();
    harness.Step(15, 0.125f);
    EXPECT_TRUE(responses.empty());
    harness.Step(1, 0.125f);
    // The decision comes at the scheduler's next step in scaled time; let the clock run again.
    Engine::Time::SetTimeScale(1.0f);
    harness.Step(2, FRAME);
    ASSERT_EQ(responses.size(), 1u);
    ASSERT_EQ(server.To("/user").size(), 1u);
    EXPECT_NE(server.To("/user")[0].body.find(R"("idfa":"")"), std::string::npos);
    // A late answer changes nothing.
    unanswered("late-id", true, "");
    harness.Step(2, FRAME);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_EQ(Manager::Instance()->Idfa(), "");
}

TEST_F(QKPrivacyManagerTest, TheStartCallback_RunsOnce_EvenWhenTheServicesStartAgain) {
    Start();
    harness.Step(3, FRAME);
    EeaAnswers(true);
    harness.Step(10, FRAME);
    Press(POSITIVE);
    Press(POSITIVE);
    // The same answer pressed again (a Java side that calls twice).
    Press(POSITIVE);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_EQ(consents.size(), 4u);
}

TEST(QKPrivacyManagerStarts, AddressesAndIdsThatMayNotBeSent_MakeNoRequest_AndCountAsFailures) {
    struct Case {
        const char* name;
        const char* settings;
        std::string userId;
    };
    const Case cases[] = {
        {"plain http", R"({"productionServerUri": "http://consent.test/api", "appID": "a", "productionSecretKey": "k"})", "user-1"},
        {"no server", R"({"appID": "a", "productionSecretKey": "k"})", "user-1"},
        {"app id with a colon", R"({"productionServerUri": "https://consent.test/api", "appID": "a:b", "productionSecretKey": "k"})", "user-1"},
        {"dot-dot id", R"({"productionServerUri": "https://consent.test/api", "appID": "a", "productionSecretKey": "k"})", ".."},
        {"id with a line break", R"({"productionServerUri": "https://consent.test/api", "appID": "a", "productionSecretKey": "k"})", "u\r\nX: y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentWorld world;
        world.UseSettings(c.settings);
        Manager::SetUserId(c.userId);
        Manager::SetWasPrivacyPopupsShown(true);
        Manager::SetWasIdfaSavedOnServer(true);
        // The identifier on the server already: only the state and the token would be asked.
        Manager::SetSavedIdfa("ad-id-1");
        Manager* manager = &world.Start();
        world.harness.Step(3, FRAME);
        EXPECT_EQ(world.responses.size(), 1u);
        std::optional<std::pair<bool, std::optional<std::string>>> terms;
        manager->GetTermsAndPolicyURI([&](bool ok, std::optional<std::string> uri) { terms.emplace(ok, uri); });
        ASSERT_TRUE(terms.has_value());
        EXPECT_FALSE(terms->first);
        EXPECT_EQ(terms->second, std::nullopt);
        EXPECT_TRUE(world.server.requests.empty());
    }
}

TEST_F(QKPrivacyManagerTest, TheTermsAddress_IsThePlainPageWithoutAnId_AndTheSignedPageWithOne) {
    Manager* manager = Manager::Instance();
    std::vector<std::pair<bool, std::optional<std::string>>> answers;
    auto record = [&](bool ok, std::optional<std::string> uri) { answers.emplace_back(ok, uri); };
    manager->GetTermsAndPolicyURI(record);
    EXPECT_TRUE(server.requests.empty());

    Manager::SetUserId("user 1/x");
    server.standing["/user/token/user%201%2Fx"] = Ok(" tok&en \n");
    manager->GetTermsAndPolicyURI(record);
    ASSERT_EQ(server.requests.size(), 1u);
    const Request& token = server.requests[0];
    EXPECT_EQ(token.method, "GET");
    EXPECT_EQ(token.limits.timeoutSeconds, 2);
    for (const auto& header : token.headers) EXPECT_NE(header.first, "Content-Type");

    server.standing["/user/token/user%201%2Fx"] = Ok(std::string(5000, 't'));
    manager->GetTermsAndPolicyURI(record);
    server.standing["/user/token/user%201%2Fx"] = Status(404);
    manager->GetTermsAndPolicyURI(record);

    using Answer = std::pair<bool, std::optional<std::string>>;
    EXPECT_EQ(answers, (std::vector<Answer>{{true, "https://terms.test/page"},
                                            {true, "https://terms.test/page?token=tok%26en"},
                                            {false, std::nullopt},
                                            {false, std::nullopt}}));
}

TEST_F(QKPrivacyManagerTest, ADevelopmentBuild_SendsTheDevelopmentSecret_AndMarksTheTermsAddress) {
    TestSupport::ScopedDebugBuild development{true};
    Manager::SetUserId("u1");
    server.standing["/user/token/u1"] = Ok("T");
    std::optional<std::string> address;
    Manager::Instance()->GetTermsAndPolicyURI([&](bool, std::optional<std::string> uri) { address = uri; });
    EXPECT_EQ(address, "https://terms.test/page?token=T&dev=true");
    ASSERT_EQ(server.requests.size(), 1u);
    // base64("velmora-app-7:s3cr3t-development-key")
    EXPECT_EQ(server.requests[0].headers.at(0),
              (std::pair<std::string, std::string>{"Authorization", "Basic dmVsbW9yYS1hcHAtNzpzM2NyM3QtZGV2ZWxvcG1lbnQta2V5"}));
}

TEST_F(QKPrivacyManagerTest, TheCredentials_TravelOnlyInTheAuthorizationHeader_AndNeverReachALog) {
    Engine::LogCapture log;
    Engine::JavaBridge::SetCallLog(true);
    LinkFirebase();
    Manager::SetUserId("user-1");
    server.standing["/user/user-1"] = NoReply();
    server.queued["/user"] = {Status(401)};
    Start();
    harness.Step(3, FRAME);
    EeaAnswers(true);
    harness.Step(10, FRAME);
    Press(POSITIVE);
    Press(POSITIVE);
    FramesUntilNextRequest("/user");
    firebaseInitialized.Invoke();
    ASSERT_TRUE(instanceIdRequest);
    instanceIdRequest("fid-1");
    Manager::Instance()->GetTermsAndPolicyURI([](bool, std::optional<std::string>) {});
    ASSERT_GE(server.requests.size(), 5u);

    const std::string basic = "Basic dmVsbW9yYS1hcHAtNzpzM2NyM3QtcHJvZHVjdGlvbi1rZXk=";
    for (const Request& request : server.requests) {
        SCOPED_TRACE(request.url);
        EXPECT_EQ(request.url.rfind("https://", 0), 0u);
        EXPECT_EQ(request.url.find(SECRET), std::string::npos);
        EXPECT_EQ(request.body.find(SECRET), std::string::npos);
        int authorizations = 0;
        for (const auto& [name, value] : request.headers) {
            if (name == "Authorization") {
                EXPECT_EQ(value, basic);
                ++authorizations;
            } else {
                EXPECT_EQ(value.find(SECRET), std::string::npos);
            }
        }
        EXPECT_EQ(authorizations, 1);
    }
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(SECRET), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("dmVsbW9yYS1hcHAtNzpzM2NyM3Qt"), std::string::npos) << entry.message;
    }
    for (const std::string& line : Engine::JavaBridge::CallLog()) {
        EXPECT_EQ(line.find(SECRET), std::string::npos) << line;
        EXPECT_EQ(line.find(DEV_SECRET), std::string::npos) << line;
    }
}

} // namespace

namespace {

TEST(QKPrivacySettingsShipped, TheShippedAsset_HasNoServerAndNoCredentials_SoTheGameSendsNothing) {
    Engine::Harness harness;
    TestSupport::ScopedDebugBuild release{false};
    ASSERT_TRUE(QKPrivacySettings::DoesInstanceExist());
    const QKPrivacySettings& settings = *QKPrivacySettings::Instance();
    EXPECT_EQ(settings.AppId(), "");
    EXPECT_EQ(settings.SecretKey(), "");
    EXPECT_EQ(settings.ServerUri(), "");
    EXPECT_FLOAT_EQ(settings.SecondsForSendDataOnServer(), 10.0f);
    EXPECT_FLOAT_EQ(settings.AdditionalDelayBeforeFirstGDPRPopup(), -1.0f);
    EXPECT_EQ(settings.PublisherId(), std::nullopt);
    {
        TestSupport::ScopedDebugBuild development{true};
        EXPECT_EQ(settings.SecretKey(), "");
        EXPECT_EQ(settings.ServerUri(), "");
    }

    int requests = 0;
    QKConsentServer::SetTransportForTests([&](const Request&, QKConsentServer::ReplyHandler) { ++requests; });
    Manager::SetUserId("user-1");
    std::optional<bool> answered;
    Manager::Instance()->GetTermsAndPolicyURI([&](bool ok, std::optional<std::string>) { answered = ok; });
    EXPECT_EQ(answered, false);
    EXPECT_EQ(requests, 0);
}

} // namespace
