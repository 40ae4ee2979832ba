// The consent flow's exchanges as they reach a real server: a scripted https server on
// 127.0.0.1 whose certificate comes from the test authority. Each exchange carries Basic
// authentication and its content type, the bodies arrive as written, failed agreements are
// sent again one period apart, a server without a trusted certificate gets nothing, and a
// stalled server holds neither the start nor the terms answer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/JavaBridge.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/time/Time.h"
#include "platform/privacy/QKPrivacyClasses.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "platform/privacy/QKPrivacySettings.h"
#include "support/ScopedDebugBuild.h"

#if VELMORA_LOOPBACK_HTTP

#include "support/ScriptedServer.h"

namespace {

using Manager = QKPrivacyManager;
using Testing::ScriptedAnswer;
using Testing::ScriptedServer;
using Testing::TlsCertificate;

// base64("velmora-app-7:s3cr3t-production-key")
constexpr const char* BASIC = "Basic dmVsbW9yYS1hcHAtNzpzM2NyM3QtcHJvZHVjdGlvbi1rZXk=";

class QKConsentServerTest : public ::testing::Test {
protected:
    // The parameter exists for the derived fixture, which needs another certificate at the moment
    // the server is built. All members, the harness included, are constructed before this body
    // runs, so engine objects can be created in it.
    explicit QKConsentServerTest(TlsCertificate certificate = TlsCertificate::Trusted) : server(certificate) {
        Engine::Time::SetTimeScale(1.0f);
        // Reachability and the advertising identifier are fixed so that the results don't depend
        // on the machine. Both overrides outlast the fixture object, which is why the destructor
        // clears them.
        Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-id-1", true, ""});
        auto* settings = Engine::ScriptableObject::CreateInstance<QKPrivacySettings>();
        // The server's address is known only once it is running, so the settings text is put
        // together here instead of being a constant.
        const std::string json = R"({"productionServerUri": ")" + server.Url("/api") +
                                 R"(", "appID": "velmora-app-7", "productionSecretKey": "s3cr3t-production-key",
                                  "termsOfUseUri": "https://terms.test/page", "secondsForSendDataOnServer": 2})";
        // An EXPECT is used because GoogleTest's fatal assertions contain a return statement and
        // don't compile in a constructor.
        EXPECT_TRUE(Engine::JsonFieldReader(json, "test settings").ReadInto(*settings));
        Engine::Resources::Register(QKPrivacySettings::FileName(), settings);
    }
    ~QKConsentServerTest() override {
        Engine::Application::SetInternetReachabilityOverride(std::nullopt);
        Engine::Application::SetAdvertisingIdentifierForTests(std::nullopt);
        Engine::JavaBridge::Reset();
    }

    // Steps frames of `delta`, pausing a little between them, until `condition` holds or 10 s
    // of real time have gone.
    bool StepUntil(const std::function<bool()>& condition, float delta = 1.0f / 60.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            // Game time and real time run apart here. A frame advances the game by delta while
            // about a millisecond passes, so a large delta gets through game-time waits quickly
            // and the pause leaves the server's threads time to answer.
            harness.Step(1, delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is evaluated again so that a change made by the last step before the
        // deadline still counts. It may therefore run once more than expected and must have no
        // side effects.
        return condition();
    }

    Manager& Start() {
        Manager* manager = Manager::Instance();
        // The callback counts instead of setting a flag, so the conditions on starts == 1 would
        // also fail to hold if the start were reported twice.
        manager->Initialize([this](PrivacyPluginResponse) { ++starts; });
        return *manager;
    }

    int starts = 0;
    std::function<void(std::string)> instanceIdRequest;
    // The registered analytics class hands out a reference to this event, so it is a member and
    // not a local of the test.
    Engine::Event<> firebaseInitialized;
    // Declared before the harness and so destroyed after it: the server is still there while the
    // engine shuts down.
    ScriptedServer server;
    Engine::Harness harness;
    TestSupport::ScopedDebugBuild release{false};
    std::shared_ptr<Engine::FakeJavaClass> activity = Engine::FakeJavaClass::Install("com.trandle.QKActivity.QKActivity");
};

TEST_F(QKConsentServerTest, TheStateIdentifierInstanceIdAndTokenExchanges_ArriveAuthenticated_AsTheServerExpects) {
    QKPrivacyClasses::AnalyticsClass firebase;
    firebase.logEvent = [](const std::string&) {};
    // The request is stored and not answered, which lets the test choose the moment the identifier
    // arrives, after the start has finished.
    firebase.fetchInstanceId = [this](std::function<void(std::string)> callback) { instanceIdRequest = std::move(callback); };
    firebase.onInitialize = [this]() -> Engine::Event<>& { return firebaseInitialized; };
    QKPrivacyClasses::RegisterAnalyticsClass(Manager::FIREBASE_CLASS_NAME, std::move(firebase));
    Manager::SetUserId("user 1");
    Manager::SetWasPrivacyPopupsShown(true);
    Manager::SetWasIdfaSavedOnServer(true);
    // The stored identifier differs on purpose from the fixture's "ad-id-1". That difference is
    // what makes the identifier exchange due although the flag above says one was already saved.
    Manager::SetSavedIdfa("old-ad-id");
    // The server reads the path decoded: "user%201" arrives as one segment "user 1".
    server.On("GET", "/api/user/user 1", ScriptedAnswer::Reply(200, R"({"targeting":false,"userStatus":"ACTIVE"})"));
    server.On("POST", "/api/user/idfa", ScriptedAnswer::Reply(200, "{}"));
    server.On("POST", "/api/user/firebase", ScriptedAnswer::Reply(200, "{}"));
    // The reply ends with a line break, while the address expected below ends in "tok-1", so the
    // token has to be trimmed before it is appended.
    server.On("GET", "/api/user/token/user 1", ScriptedAnswer::Reply(200, "tok-1\n", "text/plain"));

    Start();
    // The state reply may come after the start's half second; the stored consent follows it.
    ASSERT_TRUE(StepUntil([&] { return starts == 1 && instanceIdRequest && !Manager::IsUserConsentAvailable(); }));
    instanceIdRequest("fid-1");
    // Neither value was stored at the beginning, so reaching both shows that the two exchanges
    // have been completed.
    ASSERT_TRUE(StepUntil([&] { return Manager::SavedIdfa() == "ad-id-1" && Manager::SavedFirebaseId() == "fid-1"; }));
    std::optional<std::string> terms;
    Manager::Instance()->GetTermsAndPolicyURI([&](bool ok, std::optional<std::string> uri) { terms = ok ? uri : "failed"; });
    ASSERT_TRUE(StepUntil([&] { return terms.has_value(); }));
    EXPECT_EQ(terms, "https://terms.test/page?token=tok-1");

    const std::vector<Testing::RecordedRequest> requests = server.Requests();
    // One request per exchange: state, advertising identifier, instance identifier and token. A
    // repeated or additional one would fail here.
    ASSERT_EQ(requests.size(), 4u);
    for (const Testing::RecordedRequest& request : requests) {
        SCOPED_TRACE(request.method + " " + request.path);
        EXPECT_EQ(request.Header("Authorization"), BASIC);
        // rfind with position 0 can match only at the beginning, which makes it a prefix test. The
        // token request is the one that must come without a content type.
        if (request.path.rfind("/api/user/token/", 0) == 0) {
            EXPECT_FALSE(request.HasHeader("Content-Type"));
        } else {
            EXPECT_EQ(request.Header("Content-Type"), "application/json");
        }
    }
    EXPECT_EQ(server.Count("POST", "/api/user/idfa"), 1);
    EXPECT_EQ(server.Count("POST", "/api/user/firebase"), 1);
    for (const Testing::RecordedRequest& request : requests) {
        if (request.path == "/api/user/idfa") {
            // The body is compared as text, so the order of the keys and the absence of spaces
            // matter too.
            EXPECT_EQ(request.body, R"({"appId":"velmora-app-7","idfa":"ad-id-1","userId":"user 1"})");
        }
        if (request.path == "/api/user/firebase") {
            EXPECT_EQ(request.body, R"({"firebaseId":"fid-1","userId":"user 1"})");
        }
    }
}

TEST_F(QKConsentServerTest, TwoFailedAgreements_ThenSuccess_AreThreePostsAndOneStoredId) {
    Manager::SetWasPrivacyPopupsShown(true);
    // The first two posts get a 503 and the third gets the reply with the id. No user id is set
    // beforehand, so "srv-77" can come only from that third reply.
    server.On("POST", "/api/user",
              Testing::FailuresThen(2, ScriptedAnswer::Reply(503, "busy", "text/plain"),
                                    ScriptedAnswer::Reply(200, R"({"appId":"velmora-app-7","id":"srv-77","status":"OK"})")));
    Manager& manager = Start();
    // At 0.125 s a frame, the two-second resend period from the settings takes 16 frames, so both
    // waits fit easily into the real-time limit.
    ASSERT_TRUE(StepUntil([&] { return Manager::UserId() == "srv-77"; }, 0.125f));
    EXPECT_FALSE(manager.IsAgreementSendScheduled());
    const std::vector<Testing::RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string expected = R"({"appId":"velmora-app-7","idfa":"ad-id-1","idfv":")" +
                                 Engine::Application::DeviceUniqueIdentifier() + R"(","osType":"ANDROID","targeting":true})";
    // A resent agreement must be identical to the first, so all three are compared with the same
    // text.
    for (const Testing::RecordedRequest& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, expected);
        EXPECT_EQ(request.Header("Authorization"), BASIC);
    }
    EXPECT_TRUE(Manager::WasIdfaSavedOnServer());
    EXPECT_EQ(Manager::SavedIdfa(), "ad-id-1");
}

TEST_F(QKConsentServerTest, AStalledServer_HoldsNeitherTheStartNorTheTermsAnswer) {
    Manager::SetUserId("user-1");
    Manager::SetWasPrivacyPopupsShown(true);
    Manager::SetWasIdfaSavedOnServer(true);
    // This matches the identifier the fixture reports, so no change is pending and the stalled
    // state request is what the start has to cope with.
    Manager::SetSavedIdfa("ad-id-1");
    // Thirty seconds is longer than StepUntil waits, so a start or an answer seen in this test
    // cannot have waited for the server to reply.
    server.On("GET", "/api/user/user-1", ScriptedAnswer::Stall(std::chrono::seconds(30)));
    server.On("GET", "/api/user/token/user-1", ScriptedAnswer::Stall(std::chrono::seconds(30)));
    Start();
    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, 0.1f));
    std::optional<bool> answered;
    const auto asked = std::chrono::steady_clock::now();
    Manager::Instance()->GetTermsAndPolicyURI([&](bool ok, std::optional<std::string> uri) {
        answered = ok;
        EXPECT_EQ(uri, std::nullopt);
    });
    ASSERT_TRUE(StepUntil([&] { return answered.has_value(); }));
    EXPECT_FALSE(*answered);
    // The limit is in real time, unlike the frame deltas: the player's question must be given up
    // well before the server's stall ends.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
}

class QKConsentServerUntrustedTest : public QKConsentServerTest {
protected:
    // The certificate is chosen while the base is constructed, because the server is created there
    // and the settings take their address from it.
    QKConsentServerUntrustedTest() : QKConsentServerTest(TlsCertificate::Untrusted) {}
};

TEST_F(QKConsentServerUntrustedTest, AServerWithoutATrustedCertificate_NeverSeesTheCredentials) {
    Manager::SetUserId("user-1");
    std::optional<bool> answered;
    Manager::Instance()->GetTermsAndPolicyURI([&](bool ok, std::optional<std::string>) { answered = ok; });
    ASSERT_TRUE(StepUntil([&] { return answered.has_value(); }));
    EXPECT_FALSE(*answered);
    // The failed answer alone could have other causes. The empty list shows that no HTTP request,
    // and so no Authorization header, got through: the TLS handshake comes first and is where the
    // certificate is rejected.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace

#endif
