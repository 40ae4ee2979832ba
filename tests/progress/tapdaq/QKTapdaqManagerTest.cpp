// The second interstitial SDK's wrapper against a fake of its plugin-set class: the consent
// guard, the start sequence with the settings (the client key masked, the empty placement's
// development error), the notifications turned into events, and its place among the
// consent receivers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "platform/privacy/QKPrivacyClasses.h"
#include "progress/PrivacyReceivers.h"
#include "progress/tapdaq/QKTapdaqManager.h"
#include "progress/tapdaq/QKTapdaqSettings.h"
#include "support/ScopedDebugBuild.h"

namespace {

using M = QKTapdaqManager;

// The name under which the fake takes the wrapper's calls; it must equal the one the wrapper uses.
constexpr const char* TAPDAQ_CLASS = "com.trandle.QKTapdaqManager.QKTapdaqManager";

// Gives each test its own fake and game loop. Tests that register no settings run on the shipped
// ones, whose credentials are empty.
class QKTapdaqManagerTest : public ::testing::Test {
protected:
    QKTapdaqManagerTest() : java(Engine::FakeJavaClass::Install(TAPDAQ_CLASS)) {}
    // Runs while the harness is still alive, and also ends a call log that a test has switched on.
    ~QKTapdaqManagerTest() override { Engine::JavaBridge::Reset(); }

    // Makes `json` the settings asset; before the settings' first read.
    static void UseSettings(const std::string& json) {
        auto* settings = Engine::ScriptableObject::CreateInstance<QKTapdaqSettings>();
        // A failure here returns from the helper alone; the test continues without the registered
        // asset.
        ASSERT_TRUE(Engine::JsonFieldReader(json, "test settings").ReadInto(*settings));
        Engine::Resources::Register(QKTapdaqSettings::FileName(), settings);
    }

    // "Method(arg, arg)" per call, proxies shown as "proxy" and secrets as "***".
    std::vector<std::string> Described() const {
        std::vector<std::string> out;
        for (const Engine::FakeJavaCall& call : java->Calls()) {
            std::string text = call.method + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                if (i) text += ", ";
                text += call.args[i].Type() == Engine::JavaType::Proxy ? "proxy" : call.args[i].Describe();
            }
            out.push_back(text + ")");
        }
        return out;
    }

    // The three proxies travel in a single registration call: 0 is the show, 1 the finish and 2
    // the click. The result is null until Initialize has registered them.
    std::shared_ptr<Engine::AndroidJavaProxy> Callback(std::size_t index) const {
        const auto args = java->LastArgs(M::METHOD_SET_CALLBACKS);
        if (!args || index >= args->size()) return nullptr;
        return (*args)[index].AsProxy();
    }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java;
};

TEST_F(QKTapdaqManagerTest, InitializeWithoutConsent_LogsTheErrorQuitsAndCallsNothing) {
    Engine::LogCapture log;
    M::Initialize();
    EXPECT_TRUE(java->Calls().empty());
    // A refused start must not count as consent: the state stays unspecified.
    EXPECT_FALSE(M::IsConsentSpecified());
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("You should call SetUserConsent method before Initialize!"));
    // The loop gets one step before the quit is checked, so it needn't be complete when Initialize
    // returns.
    harness.Step();
    EXPECT_TRUE(harness.GetRuntime().HasQuit());
}

TEST_F(QKTapdaqManagerTest, Initialize_RegistersTheCallbacksThenStartsWithTheSettings_TheKeyMasked) {
    UseSettings(R"({"appID": "app-42", "key": "client-key-9876", "placementTag": "menu",
                    "isPortrait": true, "enableTestMode": true})");
    Engine::JavaBridge::SetCallLog(true);
    // Consent is refused on purpose: any specified value satisfies the guard, and false has to
    // reach Java unchanged.
    M::SetUserConsent(false);
    M::Initialize();
    // The order matters: consent first, then the callbacks, then the init that carries the
    // settings. The key is the second init argument and the only masked one; the app ID and the
    // placement stay readable.
    EXPECT_EQ(Described(), (std::vector<std::string>{"QKTapdaqSetUserConsent(false)", "QKTapdaqSetCallbacks(proxy, proxy, proxy)",
                                                     "QKTapdaqInit(\"app-42\", ***, \"menu\", true, true)"}));
    EXPECT_EQ(java->LastArgs(M::METHOD_INIT)->at(1).AsString(), "client-key-9876") << "the SDK gets the key itself";
    // Looks through the complete log, so the key may not show up in any other call either.
    for (const std::string& entry : Engine::JavaBridge::CallLog()) EXPECT_EQ(entry.find("client-key-9876"), std::string::npos) << entry;
    EXPECT_FALSE(harness.GetRuntime().IsQuitting() || harness.GetRuntime().HasQuit());

    java->Answer(M::METHOD_IS_INTERSTITIAL_AVAILABLE, true);
    EXPECT_TRUE(M::IsInterstitialAvailable());
    M::ShowInterstitial();
    EXPECT_EQ(java->CallCount(M::METHOD_SHOW_INTERSTITIAL), 1u);
}

TEST_F(QKTapdaqManagerTest, AnEmptyPlacement_IsADevelopmentErrorAndStillSent) {
    // Both builds run in one test, so Initialize is called twice on the same fake, and LastArgs
    // picks the arguments of the current pass.
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        TestSupport::ScopedDebugBuild build(development);
        // Created inside the loop, so the development pass's error can't be mistaken for output of
        // the release pass.
        Engine::LogCapture log;
        M::SetUserConsent(true);
        M::Initialize();
        // The shipped settings have no placement tag. The error only informs the developer: the
        // empty tag is sent and the SDK still starts in both builds.
        EXPECT_EQ(java->LastArgs(M::METHOD_INIT)->at(2).AsString(), "");
        // Compares presence with the build kind, so a message that is missing in development and
        // one that appears in release both fail.
        EXPECT_EQ(log.Contains("Placement tag is empty!"), development);
    }
}

TEST_F(QKTapdaqManagerTest, EachNotification_RaisesItsEvent_AndNothingWithoutListeners) {
    M::SetUserConsent(true);
    M::Initialize();
    // No listeners yet: the calls do nothing and do not fail.
    EXPECT_NO_THROW(Callback(0)->Invoke("OnCallback", {true}));
    EXPECT_NO_THROW(Callback(1)->Invoke("OnCallback", {}));
    EXPECT_NO_THROW(Callback(2)->Invoke("OnCallback", {}));

    std::vector<std::string> heard;
    M::OnTapdaqInterstitialShow().Add([&](bool shown) { heard.push_back(shown ? "show true" : "show false"); });
    M::OnTapdaqInterstitialFinish().Add([&] { heard.push_back("finish"); });
    M::OnTapdaqInterstitialClick().Add([&] { heard.push_back("click"); });
    // Fired as 0, 2, 1 rather than in index order, so the expected list ties each index to its own
    // event. A mix-up of finish and click would change the order heard.
    Callback(0)->Invoke("OnCallback", {false});
    Callback(2)->Invoke("OnCallback", {});
    Callback(1)->Invoke("OnCallback", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"show false", "click", "finish"}));
}

TEST_F(QKTapdaqManagerTest, TheConsentFlowReachesItByName) {
    // The receivers have to be registered before the lookup, which goes by the class name as a
    // string.
    RegisterPrivacyReceivers();
    const QKPrivacyClasses::SetUserConsentMethod* receiver = QKPrivacyClasses::FindConsentReceiver("QKTapdaqManager");
    // An ASSERT, as the pointer is dereferenced next.
    ASSERT_NE(receiver, nullptr);
    (*receiver)(true);
    EXPECT_EQ(java->LastArgs(M::METHOD_SET_USER_CONSENT)->at(0).AsBool(), true);
    // Calling through the receiver must set the same state that the guard in Initialize checks,
    // not just forward the value to Java.
    EXPECT_TRUE(M::IsConsentSpecified());
}

// Nothing is registered over the asset, so credentials saved into the shipped file would fail
// here.
TEST_F(QKTapdaqManagerTest, TheShippedSettings_HoldNoCredentials) {
    ASSERT_TRUE(QKTapdaqSettings::DoesInstanceExist());
    EXPECT_EQ(QKTapdaqSettings::AppID(), "");
    EXPECT_EQ(QKTapdaqSettings::ClientKey(), "");
    // A fixed count: adding or removing a scheme in the shipped settings means changing this
    // number too.
    EXPECT_EQ(QKTapdaqSettings::QueriesSchemes().size(), 62u);
}

} // namespace
