// The ad mediation wrapper against fakes of the plugin set's classes: the consent guard, the
// start sequence with its settings, the Amazon routing, the notifications turned into events
// (the video's dismissal later, on the game loop), the offerwall credits and the masked keys.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "progress/StatisticsManager.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "progress/ironsource/QKIronSourceSettings.h"

namespace {

using Engine::JavaValue;
using M = QKIronSourceManager;

// The fake is installed under this name, so the wrapper's calls land in it only while the wrapper
// looks up the same class.
constexpr const char* IRONSOURCE_CLASS = "com.trandle.QKIronSourceManager.QKIronSourceManager";

// An Amazon build with keys set, so that the masking can be seen.
constexpr const char* AMAZON_SETTINGS = R"({"androidPlatform": "Amazon", "appKey": "iron-key-1234",
    "amazonAppKey": "amazon-key-5678", "amazonInterstitialUuid": "slot-9", "unitId": "unit-7"})";

// Each test gets a fresh fake of the wrapper's Java class next to a game loop that it steps by
// hand. Assets and prepared answers have to be in place before the wrapper call that reads them.
class QKIronSourceManagerTest : public ::testing::Test {
protected:
    // The harness is declared before the fake, so it is already built when the fake is installed.
    QKIronSourceManagerTest() : java(Engine::FakeJavaClass::Install(IRONSOURCE_CLASS)) {}
    // The body runs before the members are destroyed, so the bridge is reset while the harness
    // still exists. Tests that switch the call log on leave it on and rely on this reset.
    ~QKIronSourceManagerTest() override { Engine::JavaBridge::Reset(); }

    // Makes `json` the settings asset; before the wrapper's first use.
    static void UseSettings(const std::string& json) {
        auto* settings = Engine::ScriptableObject::CreateInstance<QKIronSourceSettings>();
        // A failed ASSERT leaves this helper only: the settings stay unregistered and the calling
        // test is marked failed, but it runs on.
        ASSERT_TRUE(Engine::JsonFieldReader(json, "test settings").ReadInto(*settings));
        // Registered under the class's own file name, so the wrapper finds this object where it
        // would look for the shipped asset.
        Engine::Resources::Register(QKIronSourceSettings::FileName(), settings);
    }

    // "Method(arg, arg)" per call, proxies shown as "proxy" and secrets as "***".
    static std::vector<std::string> Described(const Engine::FakeJavaClass& fake) {
        std::vector<std::string> out;
        // The calls keep the order in which they were made, and a call without arguments reads
        // "Method()". Comparing the whole list therefore checks the order and the absence of extra
        // calls together.
        for (const Engine::FakeJavaCall& call : fake.Calls()) {
            std::string text = call.method + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                if (i) text += ", ";
                // Proxies become a fixed word so that expected lists can be written as plain text.
                // The masking of secrets comes from Describe, which also puts strings in quotes,
                // as in "slot-9".
                text += call.args[i].Type() == Engine::JavaType::Proxy ? "proxy" : call.args[i].Describe();
            }
            out.push_back(text + ")");
        }
        return out;
    }

    // The proxy at `index` of the last call of `method`.
    std::shared_ptr<Engine::AndroidJavaProxy> ProxyOf(const std::string& method, std::size_t index) const {
        const auto args = java->LastArgs(method);
        // A method that was never called and an index past its arguments both give null, so a
        // caller that isn't sure of the registration has to check the result.
        if (!args || index >= args->size()) return nullptr;
        return (*args)[index].AsProxy();
    }

    // Consent goes first because Initialize without it logs an error and quits instead of
    // registering the proxies that the notification tests need. Own settings must be registered
    // before this call.
    void Start() {
        M::SetUserConsent(true);
        M::Initialize();
    }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java;
};

// ---- the consent guard ------------------------------------------------------------------

TEST_F(QKIronSourceManagerTest, InitializeWithoutConsent_LogsTheErrorQuitsAndCallsNothing) {
    // The capture has to exist before Initialize, since the error is logged during that call.
    Engine::LogCapture log;
    M::Initialize();
    EXPECT_TRUE(java->Calls().empty());
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("You should call SetUserConsent method before Initialize!"));
    // One step of the loop runs before the check, so the test doesn't depend on the quit being
    // finished inside Initialize.
    harness.Step();
    EXPECT_TRUE(harness.GetRuntime().HasQuit());
}

// ---- the start sequence -----------------------------------------------------------------

struct StartCase {
    // Also used as the suffix of the generated test's name, so it must be unique in the suite and
    // hold only characters googletest accepts there.
    const char* name;
    const char* settings;
    bool consent;
    std::vector<std::string> ironSourceCalls;
    // An empty list is a check too: the Amazon class must not be called at all.
    std::vector<std::string> amazonCalls;
};
// Googletest finds this overload through the type's namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class QKIronSourceStartTest : public QKIronSourceManagerTest, public ::testing::WithParamInterface<StartCase> {};

// The part of the start that the cases share. The four registrations stand before the init call,
// so a start that initialises first and registers its proxies afterwards fails.
const std::vector<std::string> CALLBACKS = {
    "QKIronSourceSetInterstitialCallbacks(proxy, proxy, proxy, proxy)",
    "QKIronSourceSetVideoCallbacks(proxy, proxy, proxy)",
    "QKIronSourceSetOfferwallCallbacks(proxy, proxy, proxy)",
    "QKIronSourceSetBannerCallbacks(proxy, proxy)",
    "QKIronSourceInit(***)",
};

// `first` is taken by value, so joining never alters the shared CALLBACKS. Nested calls build one
// list: consent (1), CALLBACKS (5) and a banner load (1) make seven expected calls.
std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST_P(QKIronSourceStartTest, Initialize_MakesTheCallsInOrder) {
    const StartCase& c = GetParam();
    // Comes before SetUserConsent, which is already a use of the wrapper.
    UseSettings(c.settings);
    // Installed for each case, the non-Amazon ones included, so that a stray Amazon call is
    // recorded and breaks the comparison with the empty list.
    auto amazon = Engine::FakeJavaClass::Install(M::AMAZON_CLASS_NAME_PATH);
    // The guard asks whether consent was specified, not whether it was given: false is passed on
    // to Java and the start goes ahead.
    M::SetUserConsent(c.consent);
    M::Initialize();
    // The two lists are compared separately, so the order is checked within each class but not
    // between the two.
    EXPECT_EQ(Described(*java), c.ironSourceCalls);
    EXPECT_EQ(Described(*amazon), c.amazonCalls);
    EXPECT_FALSE(harness.GetRuntime().IsQuitting() || harness.GetRuntime().HasQuit());
}

// Modules 3 and 1 both leave out the banner: its load disappears, yet its callbacks are still
// registered. The custom size 320.9 by 50.5 arrives as 320 and 50, so it is truncated, where
// rounding would give 321 for the width. The integration check follows the init call. On Amazon
// the IronSource start stays complete, banner included, and the Amazon class gets its callbacks
// and its data before its own init.
INSTANTIATE_TEST_SUITE_P(
    Settings, QKIronSourceStartTest,
    ::testing::Values(
        StartCase{
            "Defaults",
            "{}",
            true,
            Join(Join({"QKIronSourceSetUserConsent(true)"}, CALLBACKS), {"QKIronSourceLoadBanner(0, 100, 100, 0)"}),
            {}},
        StartCase{
            "ConsentFalseStillStarts",
            "{}",
            false,
            Join(Join({"QKIronSourceSetUserConsent(false)"}, CALLBACKS), {"QKIronSourceLoadBanner(0, 100, 100, 0)"}),
            {}},
        StartCase{
            "NoBannerModule", R"({"modules": 3})", true, Join({"QKIronSourceSetUserConsent(true)"}, CALLBACKS), {}},
        StartCase{
            "CustomBannerTruncated",
            R"({"bannerSettings": {"sizeType": "Custom", "position": "BottomRight",
                      "customBannerSize": {"x": 320.9, "y": 50.5}}})",
            true,
            Join(Join({"QKIronSourceSetUserConsent(true)"}, CALLBACKS), {"QKIronSourceLoadBanner(4, 320, 50, 5)"}),
            {}},
        StartCase{"ValidateIntegration",
                  R"({"checkValidate": true, "modules": 1})",
                  true,
                  Join(Join({"QKIronSourceSetUserConsent(true)"}, CALLBACKS), {"QKIronSourceValidateIntegration()"}),
                  {}},
        StartCase{
            "Amazon",
            AMAZON_SETTINGS,
            true,
            Join(Join({"QKIronSourceSetUserConsent(true)"}, CALLBACKS), {"QKIronSourceLoadBanner(0, 100, 100, 0)"}),
            {"QKAmazonAdsSetInterstitialCallbacks(proxy, proxy, proxy, proxy)",
             "QKAmazonAdsSetInterstitialData(\"slot-9\", \"unit-7\")", "QKAmazonAdsInit(***, false)"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(QKIronSourceManagerTest, Keys_TravelAsThemselvesButReadMaskedInTheCallLog) {
    UseSettings(AMAZON_SETTINGS);
    auto amazon = Engine::FakeJavaClass::Install(M::AMAZON_CLASS_NAME_PATH);
    // Switched on before the start; otherwise the init calls would be missing from the log and the
    // search below would have nothing to find.
    Engine::JavaBridge::SetCallLog(true);
    Start();

    // The mask affects only the text form. The argument itself still yields the real key, which
    // the SDK needs.
    EXPECT_EQ(java->LastArgs(M::METHOD_INIT)->at(0).AsString(), "iron-key-1234");
    EXPECT_EQ(amazon->LastArgs(M::AMAZON_METHOD_INIT)->at(0).AsString(), "amazon-key-5678");
    const std::vector<std::string> log = Engine::JavaBridge::CallLog();
    // Guards against an empty pass: with no entries the loop would succeed without checking
    // anything, so the masked init call must have been seen at least once.
    bool initLogged = false;
    for (const std::string& entry : log) {
        // The whole entry is searched for both keys, so a key that leaks through some call other
        // than init is caught as well.
        EXPECT_EQ(entry.find("iron-key-1234"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("amazon-key-5678"), std::string::npos) << entry;
        initLogged = initLogged || entry.find("QKIronSourceInit(***)") != std::string::npos;
    }
    EXPECT_TRUE(initLogged);
}

// ---- routing and shows ------------------------------------------------------------------

TEST_F(QKIronSourceManagerTest, OnAmazon_InterstitialsGoToTheAmazonClassAndVideosStayWithIronSource) {
    UseSettings(AMAZON_SETTINGS);
    auto amazon = Engine::FakeJavaClass::Install(M::AMAZON_CLASS_NAME_PATH);
    java->Answer(M::METHOD_IS_VIDEO_AVAILABLE, true);
    // IronSource would also report an interstitial here, so a wrongly routed request or show isn't
    // held back by a missing answer and turns up in the list below.
    java->Answer(M::METHOD_IS_INTERSTITIAL_AVAILABLE, true);
    amazon->Answer(M::AMAZON_METHOD_IS_INTERSTITIAL_AVAILABLE, true);

    // None of these calls needs Initialize first; the platform in the settings alone decides which
    // class is asked.
    EXPECT_TRUE(M::IsInterstitialAvailable());
    M::ShowInterstitial();
    M::RequestInterstitial();
    EXPECT_TRUE(M::IsVideoAvailable());
    M::ShowVideo();

    // Two availability queries are right: the first is the explicit one, the second is made by
    // ShowInterstitial before it shows. RequestInterstitial adds nothing to either list on Amazon.
    EXPECT_EQ(Described(*amazon),
              (std::vector<std::string>{"QKAmazonAdsIsInterstitialAvailable()", "QKAmazonAdsIsInterstitialAvailable()",
                                        "QKAmazonAdsShowInterstitial()"}));
    // The same pattern for the video: one explicit query, then the one ShowVideo makes itself. No
    // interstitial method may appear here, although its answer was prepared.
    EXPECT_EQ(Described(*java),
              (std::vector<std::string>{"QKIronSourceIsVideoAvailable()", "QKIronSourceIsVideoAvailable()",
                                        "QKIronSourceShowVideoAd()"}));
}

// No settings are registered, so the shipped ones apply, and they name Android. The fetch goes out
// without an availability query, whereas the show asks first.
TEST_F(QKIronSourceManagerTest, OnAndroid_InterstitialsAreRequestedAndShownByIronSource) {
    java->Answer(M::METHOD_IS_INTERSTITIAL_AVAILABLE, true);
    M::RequestInterstitial();
    M::ShowInterstitial();
    EXPECT_EQ(Described(*java),
              (std::vector<std::string>{"QKIronSourceFetchInterstitial()", "QKIronSourceIsInterstitialAvailable()",
                                        "QKIronSourceShowInterstitial()"}));
}

struct ShowCase {
    const char* name;
    // The Java method whose prepared answer decides the case; `show` is the Java method whose
    // calls are counted.
    const char* availability;
    const char* show;
    // Must return whether the show was started, as its result is compared with the prepared
    // answer.
    std::function<bool()> tryShow;
    std::function<void()> plainShow;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// Each show is paired with both answers, so three shows give six tests.
class QKIronSourceShowTest : public QKIronSourceManagerTest,
                             public ::testing::WithParamInterface<std::tuple<ShowCase, bool>> {};

TEST_P(QKIronSourceShowTest, AShow_StartsOnlyWhenAvailable_AndTheTryFormSaysWhetherItDid) {
    const auto& [c, available] = GetParam();
    // The one answer serves both shows below, since it stays in place for repeated queries.
    java->Answer(c.availability, available);
    EXPECT_EQ(c.tryShow(), available);
    // The counts add up over the test. With an ad available they go 1 after the try form and 2
    // after the plain form; without one they stay at 0, so neither form may pass the request on to
    // Java.
    EXPECT_EQ(java->CallCount(c.show), available ? 1u : 0u);
    c.plainShow();
    EXPECT_EQ(java->CallCount(c.show), available ? 2u : 0u);
}

// The pointers to the wrapper's static functions and the banner's lambda both fit into the
// std::function fields, so the test body treats the three kinds of ad alike.
INSTANTIATE_TEST_SUITE_P(
    Shows, QKIronSourceShowTest,
    ::testing::Combine(::testing::Values(ShowCase{"Video", M::METHOD_IS_VIDEO_AVAILABLE, M::METHOD_SHOW_VIDEO_AD,
                                                  &M::TryShowVideo, &M::ShowVideo},
                                         ShowCase{"Interstitial", M::METHOD_IS_INTERSTITIAL_AVAILABLE,
                                                  M::METHOD_SHOW_INTERSTITIAL, &M::TryShowInterstitial,
                                                  &M::ShowInterstitial},
                                         ShowCase{"Banner", M::METHOD_IS_BANNER_AVAILABLE, M::METHOD_SHOW_BANNER,
                                                  [] {
                                                      // The banner's try form is put together here from
                                                      // the show and a separate query. Its result repeats
                                                      // the prepared answer, so for the banner it is the
                                                      // call count that proves the show.
                                                      M::ShowBanner();
                                                      return M::IsBannerAvailable();
                                                  },
                                                  &M::ShowBanner}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ShowCase, bool>>& info) {
        // Joins both halves of the tuple, giving names such as "VideoAvailable" and
        // "BannerUnavailable".
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Available" : "Unavailable");
    });

// ---- notifications and events -----------------------------------------------------------

struct NotificationCase {
    // The Java method that received the proxy; together with `index`, the proxy's position among
    // that call's arguments, it picks out one callback.
    const char* registration;
    std::size_t index;
    std::vector<JavaValue> args;
    const char* expected;
};

TEST_F(QKIronSourceManagerTest, EachNotification_RaisesItsEvent_AndNothingWithoutListeners) {
    Start();
    // Video callback 2, the dismissal, is left out because its event comes later and would not be
    // in the list right after the call. The credits case passes false as its second value: true
    // would store 70 as the base and raise nothing. With the base still at 0, the event carries
    // the full 70.
    const std::vector<NotificationCase> cases = {
        {M::METHOD_SET_INTERSTITIAL_CALLBACKS, 0, {true}, "InterstitialShow(1)"},
        {M::METHOD_SET_INTERSTITIAL_CALLBACKS, 1, {}, "InterstitialFinish"},
        {M::METHOD_SET_INTERSTITIAL_CALLBACKS, 2, {}, "InterstitialClicked"},
        {M::METHOD_SET_INTERSTITIAL_CALLBACKS, 3, {}, "InterstitialLoaded"},
        {M::METHOD_SET_VIDEO_CALLBACKS, 0, {false}, "VideoShow(0)"},
        {M::METHOD_SET_VIDEO_CALLBACKS, 1, {}, "VideoClicked"},
        {M::METHOD_SET_OFFERWALL_CALLBACKS, 0, {true}, "OfferwallInitialized(1)"},
        {M::METHOD_SET_OFFERWALL_CALLBACKS, 1, {70, false}, "OfferwallCredits(70)"},
        {M::METHOD_SET_OFFERWALL_CALLBACKS, 2, {true}, "OfferwallShow(1)"},
        {M::METHOD_SET_BANNER_CALLBACKS, 0, {false}, "BannerDidLoad(0)"},
        {M::METHOD_SET_BANNER_CALLBACKS, 1, {}, "BannerClick"},
    };
    // Without listeners every notification passes without effect.
    for (const NotificationCase& c : cases) {
        auto proxy = ProxyOf(c.registration, c.index);
        // An ASSERT, since the next line dereferences the proxy. It also vouches for the second
        // loop, which fetches the same proxies without a check.
        ASSERT_TRUE(proxy) << c.expected;
        EXPECT_NO_THROW(proxy->Invoke("OnCallback", c.args)) << c.expected;
    }
    // The credits notification raises a difference but doesn't store it, so the base is still 0
    // for the second round.
    EXPECT_EQ(M::CurrentReceivedCredits(), 0);

    std::vector<std::string> got;
    // The inner lambda copies `name`, because the parameter is gone once the outer lambda returns.
    // `got` is held by reference so that the listeners write into the one list the test reads.
    auto flag = [&got](const char* name) {
        return [&got, name](bool value) { got.push_back(std::string(name) + "(" + (value ? "1" : "0") + ")"); };
    };
    auto plain = [&got](const char* name) { return [&got, name] { got.push_back(name); }; };
    M::OnIronSourceInterstitialShow().Add(flag("InterstitialShow"));
    M::OnIronSourceInterstitialFinish().Add(plain("InterstitialFinish"));
    M::OnIronSourceInterstitialClicked().Add(plain("InterstitialClicked"));
    M::OnIronSourceInterstitialLoaded().Add(plain("InterstitialLoaded"));
    M::OnIronSourceVideoShow().Add(flag("VideoShow"));
    M::OnIronSourceVideoClicked().Add(plain("VideoClicked"));
    M::OnIronSourceOfferwallInitialized().Add(flag("OfferwallInitialized"));
    M::OnIronSourceOfferwallCreditsReceived().Add(
        [&got](int credits) { got.push_back("OfferwallCredits(" + std::to_string(credits) + ")"); });
    M::OnIronSourceOfferwallShow().Add(flag("OfferwallShow"));
    M::OnIronSourceBannerDidLoad().Add(flag("BannerDidLoad"));
    M::OnIronSourceBannerClick().Add(plain("BannerClick"));

    for (const NotificationCase& c : cases) {
        // Cleared for each case, so the one-element comparison also shows that a notification
        // raises no second event.
        got.clear();
        ProxyOf(c.registration, c.index)->Invoke("OnCallback", c.args);
        EXPECT_EQ(got, (std::vector<std::string>{c.expected})) << c.registration << " #" << c.index;
    }
}

TEST_F(QKIronSourceManagerTest, VideoDismissal_ReachesItsEventAfterFiftyMillisecondsOfUnscaledTime) {
    Start();
    std::vector<bool> finished;
    M::OnIronSourceVideoFinish().Add([&finished](bool rewarded) { finished.push_back(rewarded); });
    // With game time frozen, a wait measured in scaled time would never end, so the event below
    // can only come from unscaled time.
    Engine::Time::SetTimeScale(0.0f);

    ProxyOf(M::METHOD_SET_VIDEO_CALLBACKS, 2)->Invoke("OnCallback", {true});
    // Still empty right after the notification: the event must not be raised inside the Java
    // callback itself.
    EXPECT_TRUE(finished.empty());
    // Four steps of 0.01 s make 0.04 s, short of the 0.05 s delay.
    harness.Step(4, 0.01f);
    EXPECT_TRUE(finished.empty());
    // Two more steps make 0.06 s. Passing the limit by a whole step keeps the result independent
    // of float rounding at exactly 0.05 s.
    harness.Step(2, 0.01f);
    EXPECT_EQ(finished, (std::vector<bool>{true}));
}

// ---- offerwall credits ------------------------------------------------------------------

struct CreditsCase {
    const char* name;
    bool saveBetween;
    // The last total is 60. With the base still at 40 the event carries 20; once 55 has been saved
    // it carries 5.
    int lastRaised;
};
void PrintTo(const CreditsCase& c, std::ostream* os) { *os << c.name; }

class QKIronSourceCreditsTest : public QKIronSourceManagerTest, public ::testing::WithParamInterface<CreditsCase> {};

TEST_P(QKIronSourceCreditsTest, TheFirstCheckStoresTheBase_LaterOnesRaiseTheDifference) {
    const CreditsCase& c = GetParam();
    Start();
    std::vector<int> raised;
    M::OnIronSourceOfferwallCreditsReceived().Add([&raised](int credits) { raised.push_back(credits); });
    auto credits = ProxyOf(M::METHOD_SET_OFFERWALL_CALLBACKS, 1);

    // The true flag marks the first check: 40 becomes the base and no event is raised, so credits
    // from before this point aren't paid out.
    credits->Invoke("OnCallback", {40, true});
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(M::CurrentReceivedCredits(), 40);
    // The event carries 55 - 40 = 15, and the base remains 40. Raising a difference doesn't move
    // the base; storing the new total is left to SaveCredits.
    credits->Invoke("OnCallback", {55, false});
    EXPECT_EQ(raised, (std::vector<int>{15}));
    EXPECT_EQ(M::CurrentReceivedCredits(), 40);
    // Stands for a game that has paid out the 15 credits and records the total. Without this step
    // the next event counts them again.
    if (c.saveBetween) M::SaveCredits(55);
    credits->Invoke("OnCallback", {60, false});
    EXPECT_EQ(raised, (std::vector<int>{15, c.lastRaised}));
}

INSTANTIATE_TEST_SUITE_P(Credits, QKIronSourceCreditsTest,
                         ::testing::Values(CreditsCase{"Unsaved", false, 20}, CreditsCase{"Saved55", true, 5}),
                         [](const ::testing::TestParamInfo<CreditsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(QKIronSourceManagerTest, CreditsFarFromTheBase_StayWithinTheIntRange) {
    std::vector<int> raised;
    M::OnIronSourceOfferwallCreditsReceived().Add([&raised](int credits) { raised.push_back(credits); });
    // A negative base makes the difference larger than the total: 2147483647 - (-10) would be
    // 2147483657, which doesn't fit in an int. The expected result is the upper limit, not a
    // wrapped negative number.
    M::SaveCredits(-10);
    // The wrapper's handler is called directly, so no start and no proxy are needed.
    M::OfferwallCreditsReceived(std::numeric_limits<int>::max(), false);
    EXPECT_EQ(raised, (std::vector<int>{std::numeric_limits<int>::max()}));
}

// ---- analytics and settings -------------------------------------------------------------

TEST_F(QKIronSourceManagerTest, VideoCallbacksWrongOrder_SendsItsEventToTheEngineAnalyticsOnly) {
    std::vector<AnalyticsEvent> sent;
    StatisticsManager::OnAnalyticsSent().Add([&sent](const AnalyticsEvent& event) { sent.push_back(event); });
    M::VideoCallbacksWrongOrder();
    // An ASSERT, because the checks below index the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "video_callbacks_wrong_order");
    EXPECT_EQ(sent[0].backEnds, AnalyticsType::Engine);
    EXPECT_FALSE(sent[0].parameters);
    // The report stays on the engine's side and must not touch the ad plugin.
    EXPECT_TRUE(java->Calls().empty());
}

// No settings are registered here, so the test reads the asset as shipped. It fails if keys,
// repository addresses or another platform are saved into that asset.
TEST_F(QKIronSourceManagerTest, TheShippedSettings_LoadWithEmptyKeysForAnAndroidBuild) {
    ASSERT_TRUE(QKIronSourceSettings::DoesInstanceExist());
    EXPECT_EQ(QKIronSourceSettings::AppKey(), "");
    EXPECT_EQ(QKIronSourceSettings::AmazonAppKey(), "");
    EXPECT_EQ(QKIronSourceSettings::AndroidPlatform(), QKAndroidPlatforms::Android);
    EXPECT_EQ(QKIronSourceSettings::Modules(),
              IronSourceModule::RewardedVideo | IronSourceModule::Interstitial | IronSourceModule::Banner);
    // Unset addresses yield no lines at all, not lines with an empty address.
    EXPECT_TRUE(QKIronSourceSettings::RepositoriesGradleElements().empty());
}

TEST_F(QKIronSourceManagerTest, RepositoryLines_TakeTheAddressesThatAreSet) {
    // Both addresses are set, and the result keeps a fixed order: the SDK's repository first, the
    // packages' second.
    UseSettings(R"({"sdkRepositoryUrl": "https://sdk.example", "packagesRepositoryUrl": "https://git.example"})");
    EXPECT_EQ(
        QKIronSourceSettings::RepositoriesGradleElements(),
        (std::vector<std::string>{"maven { url \"https://sdk.example\" }", "maven { url \"https://git.example\" }"}));
}

} // namespace
