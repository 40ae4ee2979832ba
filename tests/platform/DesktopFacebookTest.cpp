// The desktop's Facebook class behind the wrapper: nobody is logged in, a login (with or
// without the token) and a logout are answered false on the next frame, never inside the call,
// the token request gets no answer, and the start and events are accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/attribution/QKFacebookSettings.h"

namespace {

using QKDesktop::DesktopFacebook;

class DesktopFacebookTest : public ::testing::Test {
protected:
    // The harness is a member and so is built before this body runs; the Java side is registered
    // with a runtime already there.
    DesktopFacebookTest() {
        QKDesktop::RegisterDesktopJavaSide({});
        QKFacebookManager::SetOnTokenGet([this](const std::string& token) { tokensTold.push_back(token); });
    }
    // This body runs before the members are destroyed, so the bridge lets go of its classes while
    // the harness still exists.
    ~DesktopFacebookTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
    std::vector<std::string> tokensTold;
};

TEST_F(DesktopFacebookTest, NobodyIsLoggedIn) {
    // The cached state is set to true first, so both answers below have to come from the Java
    // class. The order matters: IsLogin asks and updates the cache, and IsLoginCached then shows
    // the corrected value.
    QKFacebookManager::ActivatedFacebookLogin(true);
    EXPECT_FALSE(QKFacebookManager::IsLogin());
    EXPECT_FALSE(QKFacebookManager::IsLoginCached());
}

TEST_F(DesktopFacebookTest, LoginAndLogout_AreAnsweredFalseOnTheNextFrame) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"Login", QKFacebookManager::Login},
        {"LoginWithGetData", QKFacebookManager::LoginWithGetData},
        {"Logout", QKFacebookManager::Logout},
    };
    for (const auto& [name, operation] : operations) {
        // Needed in every round, because the round before left the cached state false and the
        // check after the step would then pass without an answer.
        QKFacebookManager::ActivatedFacebookLogin(true);
        operation();
        // Still true means that no answer has come yet; the change to false after one step is the
        // answer itself.
        EXPECT_TRUE(QKFacebookManager::IsLoginCached()) << name << ": answered inside the call";
        harness.Step();
        EXPECT_FALSE(QKFacebookManager::IsLoginCached()) << name;
    }
    // Checked after all three operations, so it also covers LoginWithGetData: a login answered
    // false must not produce a token.
    EXPECT_TRUE(tokensTold.empty());
    EXPECT_EQ(QKFacebookManager::CachedUserToken(), "");
}

TEST_F(DesktopFacebookTest, TokenRequest_GetsNoAnswer) {
    Engine::JavaBridge::SetCallLog(true);
    QKFacebookManager::ActivatedFacebookLogin(true);
    EXPECT_EQ(QKFacebookManager::GetCurrentUserToken(), "");
    // Five frames, where a login is answered after one, so a token that came a little late would
    // be noticed too.
    harness.Step(5);
    EXPECT_TRUE(tokensTold.empty());
    EXPECT_EQ(QKFacebookManager::CachedUserToken(), "");
    const std::vector<std::string> log = Engine::JavaBridge::CallLog();
    // Silence alone would also fit a request that was never sent. The log entry proves that it
    // reached the Java class with a callback to answer.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        std::string(DesktopFacebook::JAVA_CLASS) +
                            ".QKFacebookGetCurrentUserToken(proxy<com.trandle.QKActivity.ITrandleCallback>)"),
              log.end());
}

TEST_F(DesktopFacebookTest, StartAndEvents_AreAcceptedAndOnlyInTheCallLog) {
    Engine::JavaBridge::SetCallLog(true);
    QKFacebookSettings::Instance()->appID = "99";
    QKFacebookSettings::Instance()->clientToken = "client-token-0b9d";
    Engine::LogCapture log;
    // The consent has no entry in the expected list below, which begins with the start.
    QKFacebookManager::SetUserConsent(true);
    QKFacebookManager::Initialize();
    QKFacebookManager::LogEvent("purchase", 0.0, std::nullopt);
    QKFacebookManager::LogEvent("purchase", 1.5, AttributionParameters{{"k", "v"}});
    // Parameters that are present but empty travel as two empty arrays, while std::nullopt travels
    // as two nulls; the count is 0 in both cases. A value of 0.0 is still a value and stays with
    // QKFacebookLogEvent.
    QKFacebookManager::LogEventWithoutValue("open", AttributionParameters{});
    const std::string prefix = std::string(DesktopFacebook::JAVA_CLASS) + ".";
    // Of the start's arguments the client token alone is masked; the app id stays readable.
    EXPECT_EQ(Engine::JavaBridge::CallLog(), (std::vector<std::string>{
                                                 prefix + "QKFacebookInit(\"99\", \"\", ***)",
                                                 prefix + "QKFacebookLogEvent(\"purchase\", 0, 0, null, null)",
                                                 prefix + "QKFacebookLogEvent(\"purchase\", 1.5, 1, [\"k\"], [\"v\"])",
                                                 prefix + "QKFacebookLogEventWithEmptyValue(\"open\", 0, [], [])",
                                             }));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_FALSE(harness.GetRuntime().HasQuit() || harness.GetRuntime().IsQuitting());
}

TEST_F(DesktopFacebookTest, CallsWithOtherArguments_FailAsJavaWould) {
    Engine::AndroidJavaClass java(DesktopFacebook::JAVA_CLASS);
    // The QKFacebookLogEvent row differs from an accepted call in the type of its value: an
    // integer 1 where the wrapper passes a floating-point number. The row after it has a count of
    // 1 with empty arrays, and a null callback is refused just like a missing one.
    const std::vector<std::pair<std::string, std::vector<Engine::JavaValue>>> calls = {
        {"QKFacebookLogin", {}},
        {"QKFacebookLoginWithGetData", {nullptr}},
        {"QKFacebookInit", {"1", "2"}},
        {"QKFacebookLogEvent", {"e", 1, 0, nullptr, nullptr}},
        {"QKFacebookLogEventWithEmptyValue", {"e", 1, std::vector<std::string>{}, std::vector<std::string>{}}},
        {"QKFacebookIsLogin", {true}},
        {"QKFacebookShare", {}},
    };
    for (const auto& [method, args] : calls) EXPECT_THROW(java.InvokeStatic(method, args), Engine::AndroidJavaException) << method;
}

} // namespace
