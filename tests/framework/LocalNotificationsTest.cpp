// The local notifications facade over the Java side's class, with the Java side faked: dates
// not in the future are refused before the instance, fire times go out in whole seconds as
// milliseconds, and the dummy platform has nothing pending.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "framework/notifications/LocalNotifications.h"
#include "framework/notifications/LocalNotifications_Android.h"
#include "framework/notifications/LocalNotifications_Dummy.h"

namespace {

using Cairn::LocalNotification;
using Cairn::LocalNotifications;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::JavaValue;

// The fixture's clock: 2024-05-01 09:00:00 UTC.
constexpr long long NOW_SECONDS = 1714554000;

// Starts the foundation over the faked Java class for each test, so a test can look at the exact
// calls that crossed to the Java side.
class LocalNotificationsTest : public FoundationTesting::FoundationFixture {
protected:
    LocalNotificationsTest() {
        StartNative().RunStage2();
        java->SetStrict(true);
        // Answers are set for the four methods the facade calls. The three without a result get an
        // empty value, and the count of 3 can't be mistaken for the dummy's 0.
        java->Answer("schedule", JavaValue());
        java->Answer("cancel", JavaValue());
        java->Answer("cancelAll", JavaValue());
        java->Answer("count", 3);
    }

    // Member initialisers run before the constructor's body, so the fake is in place by the time
    // the foundation starts.
    std::shared_ptr<Engine::FakeJavaClass> java =
        Engine::FakeJavaClass::Install("org.cairn.foundation.localnotifications.LocalNotifications");
};

TEST_F(LocalNotificationsTest, Schedule_RefusesNowAndThePastAndSendsLaterDatesInWholeSeconds) {
    const DateTime now = DateTime::UtcNow();
    // Checks that the clock agrees with NOW_SECONDS, since the expected times below are worked out
    // from that constant.
    ASSERT_EQ(now, DateTime(2024, 5, 1, 9, 0, 0, 0, DateTimeKind::Utc));
    struct Case {
        const char* name;
        DateTime date;
        bool sent;
        long long millis;
    };
    // The time goes out in whole seconds, cut and not rounded: 1.75 s later is sent as
    // 1714554001000, the same as one second later. The local-time rows are the same instants in
    // another kind and must be judged alike.
    const Case cases[] = {
        {"now", now, false, 0},
        {"a second ago", now.AddSeconds(-1), false, 0},
        {"now as local time", now.ToLocalTime(), false, 0},
        {"a second later", now.AddSeconds(1), true, (NOW_SECONDS + 1) * 1000},
        {"1.75 s later", now.AddSeconds(1.75), true, (NOW_SECONDS + 1) * 1000},
        {"an hour later as local time", now.AddHours(1).ToLocalTime(), true, (NOW_SECONDS + 3600) * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls are cleared and a new log is opened for each row, so neither a call nor a warning
        // from an earlier row can satisfy a later one.
        java->ClearCalls();
        Engine::LogCapture log;
        LocalNotifications::Schedule(LocalNotification("daily", "Title", "Come back"), c.date);
        EXPECT_EQ(java->CallCount("schedule"), c.sent ? 1u : 0u);
        // The warning and the call exclude each other: a refused date logs and sends nothing, an
        // accepted one sends and does not log.
        EXPECT_EQ(log.Contains(LocalNotifications::PAST_DATE_WARNING), !c.sent);
        if (c.sent) {
            EXPECT_EQ(*java->LastArgs("schedule"),
                      (std::vector<JavaValue>{"daily", "Title", "Come back", JavaValue(c.millis)}));
        }
    }
}

TEST_F(LocalNotificationsTest, RefusedDateNeverReachesAnUnstartedFoundation) {
    // The old engine is torn down before the new one is built, and the foundation is not started
    // on the new one. A refused date returns before the foundation is needed, while a later date
    // or a count needs it and throws.
    harness.reset();
    harness = std::make_unique<Engine::Harness>();
    Engine::LogCapture log;
    EXPECT_NO_THROW(LocalNotifications::Schedule("id", "text", DateTime::UtcNow()));
    EXPECT_TRUE(log.Contains(LocalNotifications::PAST_DATE_WARNING));
    EXPECT_THROW(LocalNotifications::Schedule("id", "text", DateTime::UtcNow().AddSeconds(1)), std::logic_error);
    EXPECT_THROW(LocalNotifications::Count(), std::logic_error);
    EXPECT_EQ(java->CallCount("schedule"), 0u);
}

TEST_F(LocalNotificationsTest, IdentifierAndTextForm_TakesTheProfilesProductNameAsTitle) {
    LocalNotifications::Schedule("offline", "Gems are waiting", DateTime::UtcNow().AddMinutes(5));
    const LocalNotification onlyId("bare");
    EXPECT_EQ(onlyId.Title(), "") << "the game's profile has no product name";
    EXPECT_EQ(onlyId.Text(), "");
    // Five minutes are 300 seconds, added before the change to milliseconds. The title is sent as
    // an empty string, not left out, so the argument count stays four.
    EXPECT_EQ(*java->LastArgs("schedule"),
              (std::vector<JavaValue>{"offline", "", "Gems are waiting", JavaValue((NOW_SECONDS + 300) * 1000LL)}));
}

TEST_F(LocalNotificationsTest, OtherOperations_ForwardToTheJavaSide) {
    EXPECT_TRUE(LocalNotifications::Supported());
    EXPECT_TRUE(LocalNotifications::HasPermissions());
    LocalNotifications::RequestPermissions();
    // Support and permission are answered without asking Java, so the list must still be empty at
    // this point.
    EXPECT_TRUE(java->Calls().empty()) << "the permission is the Java side's own business";
    LocalNotifications::Cancel("daily");
    LocalNotifications::CancelAll();
    EXPECT_EQ(LocalNotifications::Count(), 3);
    const std::vector<Engine::FakeJavaCall> calls = java->Calls();
    // Stops the test here if the number differs, since the checks below index into the list.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "cancel");
    EXPECT_EQ(calls[0].args, std::vector<JavaValue>{"daily"});
    EXPECT_EQ(calls[1].method, "cancelAll") << "sent even with nothing pending";
    EXPECT_TRUE(calls[1].args.empty());
    EXPECT_EQ(calls[2].method, "count");
}

// Calls the dummy directly and not through the facade. The date is a day ahead, so it is not
// refused for being past, and still nothing is counted or sent. Permission reads as granted
// although the platform is unsupported.
TEST_F(LocalNotificationsTest, Dummy_IsUnsupportedWithNothingPending) {
    Cairn::LocalNotifications_Dummy dummy;
    dummy.ScheduleImpl(LocalNotification("a", "b"), DateTime::UtcNow().AddDays(1));
    EXPECT_FALSE(dummy.SupportedImpl());
    EXPECT_TRUE(dummy.HasPermissionsImpl());
    EXPECT_EQ(dummy.CountImpl(), 0);
    EXPECT_TRUE(java->Calls().empty());
}

} // namespace
