// The Firebase wrapper against a fake Java class: the consent guard, the start with the
// remote-config defaults, the three event forms and their parameter text, the fetch result and
// instance id through their proxies, remote-config reads, and the player data's start-up read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../storage/StorageEngineFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "progress/ProgressRegistration.h"
#include "progress/firebase/FirebaseKeys.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "progress/firebase/QKFirebaseSettings.h"
#include "storage/savedata/Player.h"

namespace {

using Engine::JavaType;
using Engine::JavaValue;

// Both fixtures install their fake under this name, so the wrapper's Java calls reach the fake as
// long as it matches the class the wrapper asks for.
constexpr const char* JAVA_CLASS = "com.trandle.QKFirebaseManager.QKFirebaseManager";

class QKFirebaseManagerTest : public ::testing::Test {
protected:
    // A destructor body runs before the members are destroyed, so the bridge is reset while the
    // harness and the fake still exist.
    ~QKFirebaseManagerTest() override { Engine::JavaBridge::Reset(); }

    // Gives the arguments of the latest call to the method. The fallback is an empty list, so a
    // call without arguments and no call look alike here; CallCount tells them apart. Check the
    // size or use at() before taking an element.
    std::vector<JavaValue> Last(const char* method) const {
        const auto args = java->LastArgs(method);
        return args ? *args : std::vector<JavaValue>{};
    }

    Engine::Harness harness;
    // Declared after the harness, so the fake is installed once the engine is up and goes away
    // before it.
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(JAVA_CLASS);
};

TEST_F(QKFirebaseManagerTest, InitializeWithoutConsent_LogsTheErrorAndQuitsWithoutStarting) {
    // The capture has to be open before Initialize, or the error line would be logged unseen.
    Engine::LogCapture log;
    QKFirebaseManager::Initialize();

    EXPECT_TRUE(log.Contains("You should call SetUserConsent method before Initialize!"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(harness.GetRuntime().HasQuit());
    // A count of zero shows that the guard returns before the Java start, not merely that it logs
    // and quits.
    EXPECT_EQ(java->CallCount(QKFirebaseManager::METHOD_INIT), 0u);
    EXPECT_FALSE(QKFirebaseManager::IsInitialized());
}

TEST_F(QKFirebaseManagerTest, SetUserConsent_PassesTheFlag_AndEitherAnswerOpensInitialize) {
    for (const bool flag : {false, true}) {
        QKFirebaseManager::SetUserConsent(flag);
        EXPECT_EQ(Last(QKFirebaseManager::METHOD_SET_CONSENT), (std::vector<JavaValue>{flag}));
    }
    // Initialize runs once here, after both answers, so the last one given is true. The next test
    // covers a start after false alone.
    QKFirebaseManager::Initialize();
    EXPECT_FALSE(harness.GetRuntime().HasQuit());
    EXPECT_EQ(java->CallCount(QKFirebaseManager::METHOD_INIT), 1u);
}

TEST_F(QKFirebaseManagerTest, Initialize_SendsTheCacheTimeAndDefaults_InTheSettingsOrder) {
    struct Case {
        std::vector<DefaultValueStruct> defaults;
        std::int64_t cacheExpiration;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };
    // The first row checks that no defaults still send a count of 0 and two arrays. The second
    // puts b_key before a_key, so a sorted list would fail, and its third field must not turn up
    // in either array.
    const std::vector<Case> cases = {
        {{}, 3600, {}, {}},
        {{{"b_key", "2", "not sent"}, {"a_key", "one", ""}}, 60, {"b_key", "a_key"}, {"2", "one"}},
    };
    QKFirebaseManager::SetUserConsent(false);
    for (const Case& c : cases) {
        // The settings are changed between two starts without a reload, so Initialize has to read
        // them at the time of the call. The second pass would otherwise send the empty defaults of
        // the first.
        QKFirebaseSettings::Instance()->defaultValues = c.defaults;
        QKFirebaseSettings::Instance()->cacheExpiration = c.cacheExpiration;
        QKFirebaseManager::Initialize();
        const std::vector<JavaValue> args = Last(QKFirebaseManager::METHOD_INIT);
        // An assertion that stops the test, because the lines below index up to args[5].
        ASSERT_EQ(args.size(), 6u);
        // std::int64_t is long on some platforms and long long on others, so the cast settles
        // which JavaValue is built for the comparison.
        EXPECT_EQ(args[0], JavaValue(static_cast<long long>(c.cacheExpiration)));
        EXPECT_EQ(args[1], JavaValue(false));
        EXPECT_EQ(args[2].Type(), JavaType::Proxy);
        EXPECT_EQ(args[3], JavaValue(static_cast<int>(c.keys.size())));
        EXPECT_EQ(args[4], JavaValue(c.keys));
        EXPECT_EQ(args[5], JavaValue(c.values));
        // The type is checked apart from the content. That matters for the empty row, where no
        // element shows that the value is a string array.
        EXPECT_EQ(args[4].Type(), JavaType::StringArray);
    }
}

TEST_F(QKFirebaseManagerTest, ASecondInitialize_CallsJavaAgain_ButRaisesOnInitializeOnce) {
    int raised = 0;
    // The listener is added before the first Initialize, since the event is raised there and not
    // repeated: two starts give two Java calls but raised stays 1.
    QKFirebaseManager::OnInitialize().Add([&] { ++raised; });
    QKFirebaseManager::SetUserConsent(true);
    QKFirebaseManager::Initialize();
    EXPECT_TRUE(QKFirebaseManager::IsInitialized());
    QKFirebaseManager::Initialize();
    EXPECT_EQ(java->CallCount(QKFirebaseManager::METHOD_INIT), 2u);
    EXPECT_EQ(raised, 1);
}

TEST_F(QKFirebaseManagerTest, TheFetchResult_MarksAFetch_AndRaisesItsStatus_EvenAFailure) {
    std::vector<RemoteConfigFetchStatus> statuses;
    QKFirebaseManager::OnRemoteConfigDidFetch().Add([&](RemoteConfigFetchStatus status) { statuses.push_back(status); });
    QKFirebaseManager::SetUserConsent(true);
    QKFirebaseManager::Initialize();
    // Starting is not fetching: the flag stays false until the proxy passed to the start is called
    // back.
    EXPECT_FALSE(QKFirebaseManager::IsRemoteConfigDidFetched());

    // Argument 2 of the start call is the callback proxy, and the test plays the Java side through
    // it. The number 2 arrives as Failure and still marks the fetch as done, so the flag means
    // that a result came, not that it was a good one.
    Last(QKFirebaseManager::METHOD_INIT)[2].AsProxy()->Invoke("OnCallback", {2});
    EXPECT_TRUE(QKFirebaseManager::IsRemoteConfigDidFetched());
    // A later result is raised too, although the flag is already set. The number 1 arrives as
    // Success, which gives the list Failure, Success.
    Last(QKFirebaseManager::METHOD_INIT)[2].AsProxy()->Invoke("OnCallback", {1});
    EXPECT_EQ(statuses, (std::vector<RemoteConfigFetchStatus>{RemoteConfigFetchStatus::Failure, RemoteConfigFetchStatus::Success}));
}

TEST_F(QKFirebaseManagerTest, LogEvent_SendsEachFormToItsMethod) {
    QKFirebaseManager::LogEvent("app_start");
    QKFirebaseManager::LogEvent("level", 7);
    // The text is wrapped in std::string so that it is stored as text; a bare literal is a
    // pointer, which can convert to bool.
    QKFirebaseManager::LogEvent("video_show", AnalyticsParameters{{"placement", std::string("for_help")}, {"match_number", 3}});
    QKFirebaseManager::LogEvent("empty", AnalyticsParameters{});
    QKFirebaseManager::SetUserProperty("cheaters", "true");
    QKFirebaseManager::SetScreenName("Gallery", "GalleryScreen");

    EXPECT_EQ(Last(QKFirebaseManager::METHOD_LOG_EVENT), (std::vector<JavaValue>{"app_start"}));
    EXPECT_EQ(Last(QKFirebaseManager::METHOD_LOG_EVENT_INT), (std::vector<JavaValue>{"level", 7}));
    const auto params = java->CallsOf(QKFirebaseManager::METHOD_LOG_EVENT_PARAMS);
    // Two calls are expected because the empty parameter list also goes to the parameter method,
    // as "{}", and does not fall back to the form with a name alone.
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].args, (std::vector<JavaValue>{"video_show", R"({"placement": for_help,"match_number": 3})"}));
    EXPECT_EQ(params[1].args, (std::vector<JavaValue>{"empty", "{}"}));
    EXPECT_EQ(Last(QKFirebaseManager::METHOD_SET_USER_PROPERTY), (std::vector<JavaValue>{"cheaters", "true"}));
    EXPECT_EQ(Last(QKFirebaseManager::METHOD_SET_CURRENT_SCREEN), (std::vector<JavaValue>{"Gallery", "GalleryScreen"}));
    // Before Initialize every call reaches the Java side as it is.
    EXPECT_FALSE(QKFirebaseManager::IsInitialized());
}

TEST_F(QKFirebaseManagerTest, FetchInstanceId_AnswersTheLatestRequest_WhichStaysSet) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    QKFirebaseManager::FetchInstanceId([&](std::string id) { first.push_back(id); });
    // Last sees the newest call, so the first proxy has to be taken before the second request is
    // made.
    const auto firstProxy = Last(QKFirebaseManager::METHOD_FETCH_INSTANCE_ID).at(0).AsProxy();
    QKFirebaseManager::FetchInstanceId([&](std::string id) { second.push_back(id); });
    const auto secondProxy = Last(QKFirebaseManager::METHOD_FETCH_INSTANCE_ID).at(0).AsProxy();
    ASSERT_TRUE(firstProxy && secondProxy);
    EXPECT_NE(firstProxy, secondProxy);

    // The answer comes through the first request's proxy but reaches the second callback. The
    // wrapper therefore keeps one current callback, which a new request replaces, and does not tie
    // a callback to its proxy.
    firstProxy->Invoke("OnCallback", {"id-1"});
    // A second answer reaches the same callback again, so answering does not clear it. A caller
    // must be ready to be called more than once.
    secondProxy->Invoke("OnCallback", {"id-2"});
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"id-1", "id-2"}));
}

TEST_F(QKFirebaseManagerTest, RemoteConfigReads_AskForTheKey_AndReturnTheAnswer) {
    // The answers are set before the reads, since each getter returns what Java gives during the
    // call itself. 2.5 has an exact float form, so plain equality is enough for it.
    java->Answer(QKFirebaseManager::METHOD_FETCH_INT, 5);
    java->Answer(QKFirebaseManager::METHOD_FETCH_FLOAT, 2.5f);
    java->Answer(QKFirebaseManager::METHOD_FETCH_BOOL, true);
    java->Answer(QKFirebaseManager::METHOD_FETCH_STRING, "text");
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsInt("i"), 5);
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsFloat("f"), 2.5f);
    EXPECT_TRUE(QKFirebaseManager::GetRemoteSettingsBool("b"));
    EXPECT_EQ(QKFirebaseManager::GetRemoteSettingsString("s"), "text");
    EXPECT_EQ(Last(QKFirebaseManager::METHOD_FETCH_INT), (std::vector<JavaValue>{"i"}));
    EXPECT_EQ(Last(QKFirebaseManager::METHOD_FETCH_STRING), (std::vector<JavaValue>{"s"}));
}

TEST_F(QKFirebaseManagerTest, TheApiKey_NeverAppearsInTheCallLogOrTheEngineLog) {
    Engine::LogCapture log;
    // Logging is switched on before the first wrapper call, so that consent, start and event are
    // all recorded.
    Engine::JavaBridge::SetCallLog(true);
    Engine::JavaBridge::SetCallLogEcho(true);
    QKFirebaseSettings::Instance()->apiKey = "AIzaSyExampleKey";
    QKFirebaseManager::SetUserConsent(true);
    QKFirebaseManager::Initialize();
    QKFirebaseManager::LogEvent("app_start");

    const std::vector<std::string> calls = Engine::JavaBridge::CallLog();
    // With an empty call log the loop below would pass without checking anything.
    ASSERT_FALSE(calls.empty());
    for (const std::string& call : calls) EXPECT_EQ(call.find("AIzaSyExampleKey"), std::string::npos) << call;
    EXPECT_FALSE(log.Contains("AIzaSyExampleKey"));
}

TEST_F(QKFirebaseManagerTest, TheShippedSettings_HaveNoCredentials_AndTheRateUsDefault) {
    Engine::LogCapture log;
    // The capture is already open when the settings are read, so a warning raised by this access
    // would be counted.
    const std::vector<DefaultValueStruct>& defaults = QKFirebaseSettings::DefaultValues();
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u) << "the asset is found";
    for (const std::string* credential : {&QKFirebaseSettings::AppID(), &QKFirebaseSettings::GCMSenderID(),
                                          &QKFirebaseSettings::ApiKey(), &QKFirebaseSettings::ClientID()})
        EXPECT_EQ(*credential, "");
    EXPECT_EQ(QKFirebaseSettings::CacheExpiration(), 3600);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].key, FirebaseKeys::RATE_US_MATCH_COUNT);
    EXPECT_EQ(defaults[0].value, "3");
    EXPECT_EQ(QKFirebaseSettings::DependenciesGradleElements(),
              (std::vector<std::string>{"compile \"com.google.firebase:firebase-core:16.0.6\"",
                                        "compile \"com.google.firebase:firebase-config:16.1.2\""}));
    EXPECT_TRUE(QKFirebaseSettings::RepositoriesGradleElements().empty()) << "no address, no repository line";
    // The same getter gave an empty list a moment ago. It builds its answer from the current
    // address, so setting one adds the line without a reload.
    QKFirebaseSettings::Instance()->googleRepositoryUrl = "https://maven.example/repo";
    EXPECT_EQ(QKFirebaseSettings::RepositoriesGradleElements(), (std::vector<std::string>{"maven { url 'https://maven.example/repo' }"}));
    EXPECT_EQ(QKFirebaseSettings::BunldeID(), Engine::Application::Identifier());
}

// The player file needs a started foundation.
class QKFirebasePlayerTest : public StorageTesting::StorageEngineFixture {
protected:
    ~QKFirebasePlayerTest() override { Engine::JavaBridge::Reset(); }

    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(JAVA_CLASS);
};

TEST_F(QKFirebasePlayerTest, PlayerInitialize_ReadsTheRateUsMatchCount_OnceRegistered) {
    java->Answer(QKFirebaseManager::METHOD_FETCH_INT, 4);
    Player& player = Player::Instance();
    // 9 differs from the Java answer 4, so the counter tells whether the remote value was taken.
    player.RateUsCounter = 9;
    player.Initialize();
    EXPECT_EQ(player.RateUsCounter, 9) << "without a registered source the counter keeps its value";
    EXPECT_EQ(java->CallCount(QKFirebaseManager::METHOD_FETCH_INT), 0u);

    // The same Initialize now finds a source. Registration has to come first: before it, the
    // player makes no Java call and keeps 9; after it, the counter becomes 4.
    RegisterProgress();
    player.Initialize();
    EXPECT_EQ(player.RateUsCounter, 4);
    EXPECT_EQ(java->LastArgs(QKFirebaseManager::METHOD_FETCH_INT), (std::vector<JavaValue>{FirebaseKeys::RATE_US_MATCH_COUNT}));
}

} // namespace
