// The start of the AppsFlyer and Facebook wrappers: without a consent answer each writes the
// error line, quits the application and calls nothing; with one it starts the SDK with its
// credential passed as a secret, which the bridge's call log never shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/attribution/QKAppsflyerSettings.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/attribution/QKFacebookSettings.h"

namespace {

// Used in both directions: the line has to appear when the answer is missing and must be absent
// once one was given.
constexpr const char* GUARD_LINE = "You should call SetUserConsent method before Initialize!";
// One text is put into the settings, compared with what the Java side receives and searched for in
// the call log, so a leak shows up as a plain substring match.
constexpr const char* CREDENTIAL = "credential-7f3a";

// One wrapper as the guard sees it.
struct Wrapper {
    // Appears in failure messages alone, to tell which wrapper a looped check failed for.
    const char* name;
    const char* javaClass;
    const char* initMethod;
    // Holding the static functions as std::function lets the same test body run for both wrappers.
    std::function<void(bool)> setUserConsent;
    std::function<void()> initialize;
    // Puts CREDENTIAL into the wrapper's settings.
    std::function<void()> setCredential;
    // The start's arguments as the call log shows them.
    std::string expectedInit;
};

// The two rows differ in where the secret stands: it is the first argument for AppsFlyer and the
// third for Facebook. The other arguments stay readable, so the expected text also proves that
// masking is limited to the credential.
std::vector<Wrapper> Wrappers() {
    return {
        {"AppsFlyer", "com.trandle.QKAppsflyerManager.QKAppsflyerManager", QKAppsflyerManager::METHOD_INIT,
         QKAppsflyerManager::SetUserConsent, QKAppsflyerManager::Initialize,
         [] {
             QKAppsflyerSettings::Instance()->devKey = CREDENTIAL;
             QKAppsflyerSettings::Instance()->enableDebug = true;
         },
         "(***, true)"},
        {"Facebook", "com.trandle.QKFacebookManager.QKFacebookManager", QKFacebookManager::METHOD_INIT,
         QKFacebookManager::SetUserConsent, QKFacebookManager::Initialize,
         [] {
             QKFacebookSettings::Instance()->appID = "1234";
             QKFacebookSettings::Instance()->displayName = "Velmora";
             QKFacebookSettings::Instance()->clientToken = CREDENTIAL;
         },
         "(\"1234\", \"Velmora\", ***)"},
    };
}

class AttributionConsentGuardTest : public ::testing::Test {
protected:
    // Each test keeps its harness as a local, so it is already gone when this runs. The bridge is
    // reached through static calls and needs its own reset.
    ~AttributionConsentGuardTest() override { Engine::JavaBridge::Reset(); }
};

TEST_F(AttributionConsentGuardTest, Initialize_WithoutConsent_LogsTheErrorQuitsAndCallsNothing) {
    for (const Wrapper& wrapper : Wrappers()) {
        // The quit state is read from this harness's runtime, so each wrapper needs a fresh one.
        // Sharing it would let the first wrapper's quit count for the second.
        Engine::Harness own;
        Engine::JavaBridge::Reset();
        auto java = Engine::FakeJavaClass::Install(wrapper.javaClass);
        Engine::LogCapture log;
        wrapper.initialize();
        EXPECT_TRUE(java->Calls().empty()) << wrapper.name;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << wrapper.name;
        EXPECT_TRUE(log.Contains(GUARD_LINE)) << wrapper.name;
        // No frame is stepped after initialize, so a quit still under way is accepted as well as a
        // finished one.
        EXPECT_TRUE(own.GetRuntime().HasQuit() || own.GetRuntime().IsQuitting()) << wrapper.name;
    }
}

TEST_F(AttributionConsentGuardTest, Initialize_AfterEitherAnswer_StartsWithTheCredentialMasked) {
    for (const Wrapper& wrapper : Wrappers()) {
        // A refusal is an answer too: the guard asks whether consent was specified, not which way
        // it went, so both values have to start the SDK.
        for (const bool consent : {false, true}) {
            Engine::Harness own;
            Engine::JavaBridge::Reset();
            // Switched on after the reset and before the start, since the start's own entry is
            // needed below.
            Engine::JavaBridge::SetCallLog(true);
            auto java = Engine::FakeJavaClass::Install(wrapper.javaClass);
            // Has to come before initialize, which passes the settings on to the Java side.
            wrapper.setCredential();
            Engine::LogCapture log;
            wrapper.setUserConsent(consent);
            wrapper.initialize();
            EXPECT_FALSE(own.GetRuntime().HasQuit() || own.GetRuntime().IsQuitting()) << wrapper.name;
            EXPECT_FALSE(log.Contains(GUARD_LINE)) << wrapper.name;
            // Guards the dereference of LastArgs below and rules out a second start.
            ASSERT_EQ(java->CallCount(wrapper.initMethod), 1u) << wrapper.name;
            // The Java side gets the credential itself.
            bool credentialSent = false;
            const std::vector<Engine::JavaValue> sent = *java->LastArgs(wrapper.initMethod);
            // One argument has to satisfy both conditions: marked as secret and carrying the real
            // text. A masked text sent to Java, or a readable one without the mark, would fail.
            for (const Engine::JavaValue& arg : sent)
                credentialSent = credentialSent || (arg.IsSecret() && arg.AsString() == CREDENTIAL);
            EXPECT_TRUE(credentialSent) << wrapper.name;
            // For AppsFlyer this is the class name, a dot, the start method's name and then "(***,
            // true)".
            const std::string expected = std::string(wrapper.javaClass) + "." + wrapper.initMethod + wrapper.expectedInit;
            bool logged = false;
            // Each entry is searched for the credential, not just the start's, so a leak through
            // another logged call fails as well. The start's entry must match in full at least
            // once.
            for (const std::string& entry : Engine::JavaBridge::CallLog()) {
                EXPECT_EQ(entry.find(CREDENTIAL), std::string::npos) << wrapper.name << ": " << entry;
                logged = logged || entry == expected;
            }
            EXPECT_TRUE(logged) << wrapper.name << ": no call log entry " << expected;
        }
    }
}

TEST_F(AttributionConsentGuardTest, FacebookConsent_IsRecordedWithoutAJavaCall) {
    Engine::Harness harness;
    auto java = Engine::FakeJavaClass::Install("com.trandle.QKFacebookManager.QKFacebookManager");
    EXPECT_FALSE(QKFacebookManager::IsConsentSpecified());
    // False is used on purpose: the flag asked for below says that an answer exists, not that it
    // was yes.
    QKFacebookManager::SetUserConsent(false);
    EXPECT_TRUE(QKFacebookManager::IsConsentSpecified());
    EXPECT_TRUE(java->Calls().empty());
}

TEST_F(AttributionConsentGuardTest, ShippedSettings_LoadWithEmptyCredentials) {
    Engine::Harness harness;
    EXPECT_TRUE(QKAppsflyerSettings::DoesInstanceExist());
    EXPECT_TRUE(QKFacebookSettings::DoesInstanceExist());
    // These settings are read as loaded, without setCredential, so a key or token left in them
    // fails here.
    EXPECT_EQ(QKAppsflyerSettings::DevKey(), "");
    EXPECT_EQ(QKFacebookSettings::ClientToken(), "");
    EXPECT_TRUE(QKFacebookSettings::LinkFrameworks());
    EXPECT_EQ(QKFacebookSettings::URLScheme(), "fb");
}

} // namespace
