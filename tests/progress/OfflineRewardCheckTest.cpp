// The offline reward's amount over the time away, and the once-a-day check that decides
// whether the dialog opens: the days of the year are compared, not the dates.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"
#include "progress/GameSettings.h"
#include "progress/StatisticsManager.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "support/ScopedDebugBuild.h"

namespace {

Engine::DateTime Utc(int year, int month, int day, int hour, int minute) {
    return Engine::DateTime(year, month, day, hour, minute, 0, 0, Engine::DateTimeKind::Utc);
}

void SetRange(int minValue, int maxValue, int minSeconds, int maxSeconds) {
    GameSettings* settings = GameSettings::Instance();
    settings->minOfflineRewardValue = minValue;
    settings->maxOfflineRewardValue = maxValue;
    settings->minSecondsForOfflineReward = minSeconds;
    settings->maxSecondsForOfflineReward = maxSeconds;
}

class OfflineRewardCheckTest : public ::testing::Test {
protected:
    OfflineRewardCheckTest() {
        statistics = StatisticsManager::Instance();
        SetRange(10, 100, 3600, 36000);
        // Stands in for the dialog: keeps what it was opened with.
        StatisticsManager::SetOfflineRewardDialogOpener([this](int reward, std::function<void(int)> claim, std::function<void()> closed) {
            opened = reward;
            onClaim = std::move(claim);
            onClosed = std::move(closed);
        });
    }

    // Runs the check at `now` and answers whether onClose ran.
    bool CheckAt(Engine::DateTime now) {
        clock.SetUtcNow(now);
        bool closedAtOnce = false;
        statistics->CheckOfflineReward([this, &closedAtOnce] {
            closedAtOnce = true;
            ++closeCalls;
        });
        return closedAtOnce;
    }

    Engine::Harness harness;
    Engine::ScopedTimeZone zone{"UTC0"};
    Engine::ManualClock clock;
    Engine::ScopedClock scopedClock{clock};
    StatisticsManager* statistics = nullptr;
    std::optional<int> opened;
    std::function<void(int)> onClaim;
    std::function<void()> onClosed;
    int closeCalls = 0;
};

TEST_F(OfflineRewardCheckTest, GetOfflineRewardValue_RampsFromTheMinimumToTheMaximum) {
    struct Case {
        double seconds;
        int reward;
    };
    const Case cases[] = {
        {0.0, 10},        {3599.0, 10},   {3600.0, 10},  {7200.0, 20},  {19800.0, 55},
        {36000.0, 100},   {90000.0, 100}, {-10800.0, 10}, // a clock set back three hours
        {-1.0e9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(StatisticsManager::GetOfflineRewardValue(Engine::TimeSpan::FromSeconds(c.seconds)), c.reward);
    }
}

TEST_F(OfflineRewardCheckTest, GetOfflineRewardValue_SettingsWithoutARampStepAtTheMaximumSeconds) {
    struct Case {
        int minSeconds;
        int maxSeconds;
        double seconds;
        int reward;
    };
    const Case cases[] = {
        {36000, 36000, 100.0, 10}, {36000, 36000, 35999.0, 10}, {36000, 36000, 36000.0, 100}, {36000, 36000, 1.0e6, 100},
        {36000, 3600, 3599.0, 10}, {36000, 3600, 3600.0, 100},  {36000, 3600, 20000.0, 100},  {0, 0, -5.0, 10},
    };
    // The warning is a development-build line.
    const TestSupport::ScopedDebugBuild debugBuild;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minSeconds) + " " + std::to_string(c.maxSeconds) + " " + std::to_string(c.seconds));
        SetRange(10, 100, c.minSeconds, c.maxSeconds);
        Engine::LogCapture log;
        EXPECT_EQ(StatisticsManager::GetOfflineRewardValue(Engine::TimeSpan::FromSeconds(c.seconds)), c.reward);
        EXPECT_TRUE(log.Contains("maxSecondsForOfflineReward must be greater"));
    }
}

TEST_F(OfflineRewardCheckTest, CheckOfflineReward_FirstLaunchStartsTheClockWithoutADialog) {
    ASSERT_FALSE(CustomPlayerPrefs::HasKey(StatisticsManager::LAST_OFFLINE_REWARD_CLAIM_DATE_KEY));
    EXPECT_TRUE(CheckAt(Utc(2021, 6, 1, 9, 0)));
    EXPECT_FALSE(opened.has_value());
    EXPECT_EQ(statistics->LastOfflineRewardClaimDate(), Utc(2021, 6, 1, 9, 0).ToLocalTime());
    // Later the same day: still nothing.
    EXPECT_TRUE(CheckAt(Utc(2021, 6, 1, 23, 59)));
    EXPECT_FALSE(opened.has_value());
    EXPECT_EQ(closeCalls, 2);
}

// Last claim, start-up time, and whether the dialog opens with which reward.
struct DayCase {
    const char* name;
    Engine::DateTime claim;
    Engine::DateTime now;
    std::optional<int> reward;
};

class OfflineRewardDayTest : public OfflineRewardCheckTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(OfflineRewardDayTest, CheckOfflineReward_OpensOnAnotherDayOfTheYear) {
    const DayCase& c = GetParam();
    // A ramp short enough to tell 20 minutes from a whole day.
    SetRange(10, 100, 0, 2400);
    statistics->SetLastOfflineRewardClaimDate(c.claim.ToLocalTime());
    const bool closedAtOnce = CheckAt(c.now);
    EXPECT_EQ(opened, c.reward);
    EXPECT_EQ(closedAtOnce, !c.reward.has_value());
    if (!c.reward) return;
    EXPECT_EQ(closeCalls, 0) << "onClose waits for the dialog";
    onClosed();
    onClosed();
    EXPECT_EQ(closeCalls, 1) << "onClose runs exactly once";
}

INSTANTIATE_TEST_SUITE_P(
    Days, OfflineRewardDayTest,
    ::testing::Values(
        // Ten to midnight, then ten past: another day, 20 minutes away.
        DayCase{"AcrossMidnight", Utc(2021, 3, 10, 23, 50), Utc(2021, 3, 11, 0, 10), 55},
        DayCase{"SameDay", Utc(2021, 3, 10, 0, 5), Utc(2021, 3, 10, 23, 55), std::nullopt},
        // The days of the year are compared alone: a year later on that day nothing opens.
        DayCase{"SameDayAYearLater", Utc(2021, 3, 10, 12, 0), Utc(2022, 3, 10, 12, 0), std::nullopt},
        // 1 March 2020 (a leap year) and 2 March 2021 are both the 61st day.
        DayCase{"SameDayOfYearAcrossALeapYear", Utc(2020, 3, 1, 12, 0), Utc(2021, 3, 2, 12, 0), std::nullopt},
        DayCase{"NextDayAYearLater", Utc(2021, 3, 10, 12, 0), Utc(2022, 3, 11, 12, 0), 100},
        // A clock set back to the day before pays the minimum.
        DayCase{"ClockSetBack", Utc(2021, 3, 10, 12, 0), Utc(2021, 3, 9, 12, 0), 10}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(OfflineRewardCheckTest, CheckOfflineReward_TheClaimAddsTheGemsAndStoresNow) {
    statistics->SetGemsCount(5);
    statistics->SetLastOfflineRewardClaimDate(Utc(2021, 3, 10, 10, 0).ToLocalTime());
    ASSERT_FALSE(CheckAt(Utc(2021, 3, 11, 12, 0)));
    ASSERT_EQ(opened, 100);
    clock.SetUtcNow(Utc(2021, 3, 11, 12, 1));
    onClaim(40);
    EXPECT_EQ(statistics->GemsCount(), 45);
    EXPECT_EQ(statistics->LastOfflineRewardClaimDate(), Utc(2021, 3, 11, 12, 1).ToLocalTime());

    // Claimed today: the next start-up today opens nothing.
    opened.reset();
    EXPECT_TRUE(CheckAt(Utc(2021, 3, 11, 18, 0)));
    EXPECT_FALSE(opened.has_value());
}

TEST_F(OfflineRewardCheckTest, CheckOfflineReward_AClosedDialogWithoutAClaimOffersItAgain) {
    statistics->SetLastOfflineRewardClaimDate(Utc(2021, 3, 10, 10, 0).ToLocalTime());
    ASSERT_FALSE(CheckAt(Utc(2021, 3, 11, 12, 0)));
    onClosed();
    opened.reset();
    EXPECT_FALSE(CheckAt(Utc(2021, 3, 11, 12, 5)));
    EXPECT_EQ(opened, 100);
}

} // namespace
