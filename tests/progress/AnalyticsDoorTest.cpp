// The analytics door of the statistics manager as its back-ends see it: the engine's own
// analytics and the Firebase, AppsFlyer and Facebook classes of the Java side, in the order
// the door calls them, the user properties the counters keep up to date, and a back-end
// that cannot be reached.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "platform/firebase/FirebaseParameterText.h"
#include "progress/AnalyticsKeys.h"
#include "progress/StatisticsManager.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "support/ScopedDebugBuild.h"

namespace {

using Engine::JavaValue;

// Joins the Describe() text of each argument with ", ", so one string comparison covers kinds,
// values and order together. An empty argument list gives an empty string.
std::string Described(const std::vector<JavaValue>& args) {
    std::string text;
    for (const JavaValue& arg : args) text += (text.empty() ? "" : ", ") + arg.Describe();
    return text;
}

// Every back-end call in the order the door made it: "<back-end> <name>" for events, with
// the Java method's arguments kept beside.
class AnalyticsDoorTest : public ::testing::Test {
protected:
    // The members declared below, harness first and then the three fakes, are already built when
    // this body runs, so Follow can use them. The handlers capture this and write into the
    // fixture's lists, and the statistics manager is fetched last, after stage one has run.
    AnalyticsDoorTest() {
        Engine::Analytics::OnCustomEvent().Add([this](const std::string& name, const Engine::AnalyticsParameters* parameters) {
            calls.push_back("Engine " + name);
            // The parameters arrive as a pointer that may be null. Copying them into an optional
            // keeps "no parameters" distinct from an empty list, and the record does not depend on
            // the pointer after the handler returns.
            engineParameters.push_back(parameters ? std::optional<Engine::AnalyticsParameters>(*parameters) : std::nullopt);
        });
        // Both Firebase event methods are recorded under the same "Firebase" prefix, so calls does
        // not show which one was used. Tests that care ask the fake for CallCount or CallsOf.
        Follow(firebase, "Firebase",
               {QKFirebaseManager::METHOD_LOG_EVENT, QKFirebaseManager::METHOD_LOG_EVENT_PARAMS,
                QKFirebaseManager::METHOD_SET_USER_PROPERTY});
        Follow(appsflyer, "AppsFlyer", {QKAppsflyerManager::METHOD_LOG_RICH_EVENT});
        Follow(facebook, "Facebook", {QKFacebookManager::METHOD_LOG_EVENT, QKFacebookManager::METHOD_LOG_EVENT_WITHOUT_VALUE});
        // Play time can reach the achievements file, which needs the native part.
        Cairn::CairnFoundation::Instance()->RunStage1();
        statistics = StatisticsManager::Instance();
    }
    // The destructor body runs before the members are destroyed, so the bridge is reset while the
    // fakes and the harness still exist.
    ~AnalyticsDoorTest() override { Engine::JavaBridge::Reset(); }

    // Gives each listed method an answer that records the call. The lambda copies backEnd, because
    // the reference may point to a temporary, but keeps method as a bare pointer, so the names
    // passed in have to outlive the fake.
    void Follow(const std::shared_ptr<Engine::FakeJavaClass>& fake, const std::string& backEnd,
                std::initializer_list<const char*> methods) {
        for (const char* method : methods)
            fake->AnswerWith(method, [this, backEnd, method](const std::vector<JavaValue>& args) {
                // User properties go into a list of their own, which lets tests compare calls
                // exactly without listing property updates. SetMatchCount(15), for example, leaves
                // "AppsFlyer matches_count_15" in calls and an entry ending in "=15" in
                // properties. The names are compared as strings, not as pointers.
                if (std::string(method) == QKFirebaseManager::METHOD_SET_USER_PROPERTY)
                    properties.push_back(args.at(0).AsString() + "=" + args.at(1).AsString());
                else
                    calls.push_back(backEnd + " " + args.at(0).AsString());
                // The recorder answers with a default JavaValue whichever list it wrote to.
                return JavaValue();
            });
    }

    // The last user property `name` set, or none.
    std::optional<std::string> Property(const std::string& name) const {
        // Entries are walked from oldest to newest and each match overwrites the one before, so
        // the latest wins. The "=" belongs to the prefix searched for, so looking up "a" does not
        // match "ab=1". A property set to empty text still returns an engaged optional, unlike one
        // that was not set.
        std::optional<std::string> value;
        for (const std::string& entry : properties)
            if (entry.rfind(name + "=", 0) == 0) value = entry.substr(name.size() + 1);
        return value;
    }

    // Declared before the fakes, so it is constructed ahead of them and destroyed after them.
    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> firebase =
        Engine::FakeJavaClass::Install("com.trandle.QKFirebaseManager.QKFirebaseManager");
    std::shared_ptr<Engine::FakeJavaClass> appsflyer =
        Engine::FakeJavaClass::Install("com.trandle.QKAppsflyerManager.QKAppsflyerManager");
    std::shared_ptr<Engine::FakeJavaClass> facebook =
        Engine::FakeJavaClass::Install("com.trandle.QKFacebookManager.QKFacebookManager");
    std::vector<std::string> calls;
    // One entry for each engine event, with nullopt where it had no parameters. Back-end calls add
    // nothing here, so an index into this list is not an index into calls.
    std::vector<std::optional<Engine::AnalyticsParameters>> engineParameters;
    std::vector<std::string> properties;
    StatisticsManager* statistics = nullptr;
};

TEST_F(AnalyticsDoorTest, SimpleEvent_ReachesTheFlaggedBackEndsInTheirOrder) {
    struct Case {
        int flags;
        std::string name;
        std::vector<std::string> expected;
    };
    // The table pins down the bits: 1 reaches the engine, 2 Firebase, 4 AppsFlyer and 32 Facebook,
    // while 8 and 16 reach none of them. So 61 = 32 + 16 + 8 + 4 + 1 skips Firebase alone. The
    // last row sets all six bits, yet an empty name sends nothing.
    const Case cases[] = {
        {15, "e15", {"Engine e15", "Firebase e15", "AppsFlyer e15"}},
        {12, "e12", {"AppsFlyer e12"}},
        {3, "e3", {"Engine e3", "Firebase e3"}},
        {32, "e32", {"Facebook e32"}},
        {61, "e61", {"Engine e61", "AppsFlyer e61", "Facebook e61"}},
        {8 | 16, "inert", {}},
        {63, "", {}},
    };
    for (const Case& c : cases) {
        // The list grows over the whole test, so without this each row would also see the events
        // of the rows before it.
        calls.clear();
        statistics->SendSimpleEvent(c.name, static_cast<AnalyticsType>(c.flags));
        EXPECT_EQ(calls, c.expected) << "flags " << c.flags;
    }
}

TEST_F(AnalyticsDoorTest, SimpleEvent_SendsAppsFlyerAnEmptyValueAndFacebookAZeroWithoutParameters) {
    statistics->SendSimpleEvent("settings_open", static_cast<AnalyticsType>(4 | 32));
    const auto rich = appsflyer->LastArgs(QKAppsflyerManager::METHOD_LOG_RICH_EVENT);
    // Stops the test here if the call was not made, because the next line dereferences the result.
    ASSERT_TRUE(rich);
    EXPECT_EQ(Described(*rich), "\"settings_open\", 1, [\"af_param_1\"], [\"\"]");
    const auto social = facebook->LastArgs(QKFacebookManager::METHOD_LOG_EVENT);
    ASSERT_TRUE(social);
    EXPECT_EQ(Described(*social), "\"settings_open\", 0, 0, null, null");
    // The recorder would write the same "Facebook settings_open" entry for either Facebook method,
    // so the count is what rules out the one without a value.
    EXPECT_EQ(facebook->CallCount(QKFacebookManager::METHOD_LOG_EVENT_WITHOUT_VALUE), 0u);
}

TEST_F(AnalyticsDoorTest, SendAnalytics_GoesToTheEngineThenFirebase_WithTheParametersInOrderOrWithout) {
    const Engine::AnalyticsParameters parameters{
        {"match_type", std::string("cat")}, {"match_number", 2}, {"sec_in_game", 1.5f}, {"hard_mode", true}};
    // Three ways to call it: with a list, with nullptr and with no second argument. The last two
    // have to behave alike, as the two empty entries in engineParameters show.
    statistics->SendAnalytics("match_start", parameters);
    statistics->SendAnalytics("tutorial_1_start", nullptr);
    statistics->SendAnalytics("match_finish");

    // The pairs alternate, so both back-ends get one event before the next is sent, rather than
    // the events being collected per back-end.
    EXPECT_EQ(calls, (std::vector<std::string>{"Engine match_start", "Firebase match_start", "Engine tutorial_1_start",
                                               "Firebase tutorial_1_start", "Engine match_finish", "Firebase match_finish"}));
    // Asserted rather than expected, because the lines below index the list.
    ASSERT_EQ(engineParameters.size(), 3u);
    EXPECT_EQ(engineParameters[0], parameters) << "names, order and kinds kept";
    EXPECT_FALSE(engineParameters[1].has_value());
    EXPECT_FALSE(engineParameters[2].has_value());

    const auto withParameters = firebase->CallsOf(QKFirebaseManager::METHOD_LOG_EVENT_PARAMS);
    ASSERT_EQ(withParameters.size(), 1u);
    // The expected text comes from the same writer the product code offers, so this checks that
    // the text is passed on intact and says nothing about its format.
    EXPECT_EQ(withParameters[0].args.at(1).AsString(), QKFirebase::WriteParameterText(parameters));
    EXPECT_EQ(firebase->CallCount(QKFirebaseManager::METHOD_LOG_EVENT), 2u);
    // Calls() is asked instead of the calls list, so a call to a method that Follow does not
    // record would be noticed too.
    EXPECT_EQ(appsflyer->Calls().size(), 0u);
    EXPECT_EQ(facebook->Calls().size(), 0u);
}

TEST_F(AnalyticsDoorTest, SendAnalytics_WhileTheEnginesAnalyticsIsOff_StillReachesFirebase) {
    Engine::Analytics::SetEnabled(false);
    statistics->SendAnalytics("help_click");
    // The switch is set through a static call and not held by the fixture, so the test puts it
    // back by hand.
    Engine::Analytics::SetEnabled(true);
    EXPECT_EQ(calls, std::vector<std::string>{"Firebase help_click"});
}

TEST_F(AnalyticsDoorTest, ABackEndTheJavaSideCannotReach_IsSkippedWithOneWarning) {
    // The fixture has already installed the fake and still holds it, so the class has to be taken
    // out of the bridge for the Firebase calls to fail.
    Engine::JavaBridge::UnregisterClass("com.trandle.QKFirebaseManager.QKFirebaseManager");
    std::vector<std::string> recorded;
    StatisticsManager::OnAnalyticsSent().Add([&](const AnalyticsEvent& event) { recorded.push_back(event.name); });
    const TestSupport::ScopedDebugBuild development;
    Engine::LogCapture log;
    // Flags 15 include Firebase, so both events run into the missing class. Two names are needed
    // to tell one warning in all from one warning per event.
    for (const char* name : {"a", "b"}) EXPECT_NO_THROW(statistics->SendSimpleEvent(name, static_cast<AnalyticsType>(15)));
    // AppsFlyer comes after Firebase in the order, so its entries show that a failed back-end does
    // not stop the ones behind it.
    EXPECT_EQ(calls, (std::vector<std::string>{"Engine a", "AppsFlyer a", "Engine b", "AppsFlyer b"}));
    // The notification comes once per event, not once per back-end, and still comes when one of
    // them could not be reached.
    EXPECT_EQ(recorded, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

TEST_F(AnalyticsDoorTest, Counters_SetTheirUserPropertiesInDecimal) {
    struct Case {
        const char* property;
        std::function<void(StatisticsManager&)> set;
        const char* expected;
    };
    // Each row uses its own setter and property, so the rows do not depend on each other. The -1
    // shows that the skip count is passed on as given and not raised to zero.
    const Case cases[] = {
        {UserProperties::HINTS_USED, [](StatisticsManager& s) { s.SetHintsUsed(4); }, "4"},
        {UserProperties::FINISH_COUNT, [](StatisticsManager& s) { s.SetArtworksCompleteCount(12); }, "12"},
        {UserProperties::MISSIONS_COMPLETED_COUNT, [](StatisticsManager& s) { s.SetMissionsCompletedCount(3); }, "3"},
        {UserProperties::MATCHES_COUNT, [](StatisticsManager& s) { s.SetMatchCount(16); }, "16"},
        {UserProperties::SESSIONS_COUNT, [](StatisticsManager& s) { s.SetSessionsCount(2); }, "2"},
        {UserProperties::SKIP_COUNT, [](StatisticsManager& s) { s.SetSkipCount(-1); }, "-1"},
    };
    for (const Case& c : cases) {
        c.set(*statistics);
        EXPECT_EQ(Property(c.property), std::optional<std::string>(c.expected)) << c.property;
    }
}

TEST_F(AnalyticsDoorTest, FinishCount_IsSetOnlyWhenTheCountGrows) {
    statistics->SetArtworksCompleteCount(5);
    // Drops what the first call set, so the final check covers just the repeated 5 and the lower
    // 4. That a growing count does set the property is checked by the counters test above.
    properties.clear();
    statistics->SetArtworksCompleteCount(5);
    statistics->SetArtworksCompleteCount(4);
    EXPECT_TRUE(properties.empty());
}

TEST_F(AnalyticsDoorTest, MatchCount_SendsItsMilestoneOnceToAppsFlyer_AndAlwaysItsUserProperty) {
    statistics->SetMatchCount(15);
    EXPECT_EQ(calls, std::vector<std::string>{"AppsFlyer matches_count_15"});
    EXPECT_EQ(Property(UserProperties::MATCHES_COUNT), std::optional<std::string>("15"));
    calls.clear();
    // One past the milestone: no event is sent, but the property still moves from "15" to "16".
    statistics->SetMatchCount(16);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Property(UserProperties::MATCHES_COUNT), std::optional<std::string>("16"));
}

TEST_F(AnalyticsDoorTest, SessionsCount_SendsItsMilestonesToAppsFlyerOnly) {
    // Counts up one at a time as real sessions would. The exact comparison shows that 3 and 10 are
    // the only counts up to 11 with an event, and that no other back-end gets one.
    for (int count = 1; count <= 11; ++count) statistics->SetSessionsCount(count);
    EXPECT_EQ(calls, (std::vector<std::string>{"AppsFlyer sessions_count_3", "AppsFlyer sessions_count_10"}));
}

TEST_F(AnalyticsDoorTest, GoingToTheBackground_SetsTheTotalPlayTime_ComingBackDoesNot) {
    statistics->SetSecondsInGame(123.5f);
    // True means the application came to the front, false that it left. The order matters: the
    // absence check has to run before the background change sets the property. It also shows that
    // SetSecondsInGame alone does not send it.
    QKApplicationStateRegister::ApplicationChangedState(true);
    EXPECT_FALSE(Property(UserProperties::TOTAL_SECONDS_IN_GAME));
    QKApplicationStateRegister::ApplicationChangedState(false);
    EXPECT_EQ(Property(UserProperties::TOTAL_SECONDS_IN_GAME), std::optional<std::string>("123.5"));
}

TEST_F(AnalyticsDoorTest, ADisabledManager_NoLongerFollowsTheBackgroundChanges) {
    statistics->SetEnabled(false);
    QKApplicationStateRegister::ApplicationChangedState(false);
    EXPECT_FALSE(Property(UserProperties::TOTAL_SECONDS_IN_GAME));
    statistics->SetEnabled(true);
    // The same change as before, now with the manager enabled again, shows that the first silence
    // came from the switch and that enabling restores the reaction. The value is not checked, just
    // that there is one.
    QKApplicationStateRegister::ApplicationChangedState(false);
    EXPECT_TRUE(Property(UserProperties::TOTAL_SECONDS_IN_GAME));
}

} // namespace
