// The statistics service as the match uses it: the rules its counters keep, the hard-mode
// pacing, the success rule of a completed match and the record of the analytics door.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/java/JavaBridge.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"
#include "framework/host/CairnFoundation.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "progress/PlayTimeCounter.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/StatisticsManager.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "puzzle/SphereObject.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/SphereSettings.h"

namespace {

// The counter of an achievement in the achievements file.
int AchievementValue(AchievementType type) {
    return AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(type)->currentValue;
}

// The harness member is built before the constructor body runs, so the foundation and the service
// start on a running engine.
class StatisticsManagerTest : public ::testing::Test {
protected:
    StatisticsManagerTest() {
        // The play-time achievement reaches the achievements file, which needs the native part.
        Cairn::CairnFoundation::Instance()->RunStage1();
        statistics = StatisticsManager::Instance();
        // Joined after the instance exists, so an event sent while it was being created would not
        // be in the list.
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : sent) names.push_back(event.name);
        return names;
    }

    // Sets the counters the hard-mode decision reads so that every condition holds.
    void MakeHardModeDue() {
        // One above the threshold, because reaching it exactly is not enough: the TooFewArtworks
        // case below sets the bare threshold and expects an easy match.
        statistics->SetArtworksCompleteCount(SphereSettings::Instance()->ArtworksCountBeforeHardDifficulty() + 1);
        statistics->SetUnSeccessfullMatchCount(0);
        statistics->SetLastSeccessFullGameDate(Engine::DateTime::Now());
        // Raises the count instead of setting a fixed one, so a repeated call stands for a further
        // match.
        statistics->SetMatchCount(statistics->MatchCount() + 1);
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<AnalyticsEvent> sent;
    Engine::Harness harness;
    StatisticsManager* statistics = nullptr;
};

TEST_F(StatisticsManagerTest, StatisticsManager_CountersThatOnlyGrowIgnoreLowerValues) {
    statistics->SetArtworksCompleteCount(3);
    // The setter drops 2 because 3 is already stored. A test that needs a lower value has to write
    // the store directly.
    statistics->SetArtworksCompleteCount(2);
    EXPECT_EQ(statistics->ArtworksCompleteCount(), 3);

    statistics->SetSecondsInGame(100.0f);
    statistics->SetSecondsInGame(50.0f);
    EXPECT_FLOAT_EQ(statistics->SecondsInGame(), 100.0f);
}

TEST_F(StatisticsManagerTest, StatisticsManager_HintStockNeverGoesBelowZero) {
    statistics->SetHintsCount(1);
    statistics->SetHintsCount(statistics->HintsCount() - 1);
    // Starting from 1, the first use leaves 0 and this one asks for -1, which is held at 0.
    statistics->SetHintsCount(statistics->HintsCount() - 1);
    EXPECT_EQ(statistics->HintsCount(), 0);
    EXPECT_FALSE(statistics->IsHintAvailable());
    // The fallback -7 could not be mistaken for a stored value, so reading 0 proves that the
    // limited count was written, not just returned.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(StatisticsManager::HINTS_COUNT_KEY, -7), 0);
}

TEST_F(StatisticsManagerTest, StatisticsManager_PlayTimeCountsWholeMinutesOnceEach) {
    struct Case {
        float seconds;
        int minutes;
    };
    // Halves round to the even neighbour: 60.0 s is still minute 0.
    const std::vector<Case> cases{{59.9f, 0}, {60.0f, 0}, {60.5f, 1}, {119.9f, 1}, {150.5f, 2}};
    // The expected minutes fit seconds / 60 - 0.5, rounded half to even: 60.0 gives 0.5 and so 0,
    // 60.5 gives about 0.508 and so 1, and 150.5 gives about 2.008 and so 2.
    for (const Case& c : cases) {
        statistics->SetSecondsInGame(c.seconds);
        EXPECT_EQ(statistics->MinutesInGame(), c.minutes) << c.seconds;
    }
    // Five updates but two new minutes, 0 to 1 and 1 to 2. The achievement must grow with the
    // minute and not with each call.
    EXPECT_EQ(AchievementValue(AchievementType::TimeInGame), 2);
}

TEST_F(StatisticsManagerTest, StatisticsManager_ThePlayTimeStepCountsWholeMinutesOnceEach) {
    struct Case {
        double seconds;
        int minutes;
    };
    // Totals that the frames reach exactly.
    double played = 0.0;
    // The fractions are eighths and halves, which binary floats hold exactly. The steps 59.875,
    // 0.125, 0.5, 59.375 and 30.625 therefore add up without error, and 60.0 sits exactly on the
    // rounding edge.
    for (const Case& c : {Case{59.875, 0}, Case{60.0, 0}, Case{60.5, 1}, Case{119.875, 1}, Case{150.5, 2}}) {
        // AddPlayTime takes a step, not a total, so the part already played is subtracted first.
        statistics->AddPlayTime(static_cast<float>(c.seconds - played));
        played = c.seconds;
        EXPECT_EQ(statistics->MinutesInGame(), c.minutes) << c.seconds;
    }
    EXPECT_EQ(AchievementValue(AchievementType::TimeInGame), 2);
}

TEST_F(StatisticsManagerTest, StatisticsManager_PlayTimeGrowsWithTheFrames) {
    // Sixty frames should come to about one second. The tolerance of 0.05 s is three frames of
    // 1/60 s.
    harness.Step(60);
    EXPECT_NEAR(statistics->SecondsInGame(), 1.0f, 0.05f);
}

TEST_F(StatisticsManagerTest, StatisticsManager_FirstHardModeDecisionOfARunIsEasy) {
    MakeHardModeDue();
    // Nothing is changed between the two questions, yet the answers differ. Asking uses up the
    // run's first, easy decision, so an extra call to this method changes what the next caller
    // gets.
    EXPECT_FALSE(statistics->IsHardModeAvailable());
    EXPECT_TRUE(statistics->IsHardModeAvailable());
}

// One condition of the hard-mode decision spoilt after the run's first (easy) decision.
struct SpoiltCondition {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*spoil)(StatisticsManager*);
};

class HardModeConditionTest : public StatisticsManagerTest, public ::testing::WithParamInterface<SpoiltCondition> {};

TEST_P(HardModeConditionTest, StatisticsManager_HardModeNeedsEveryCondition) {
    MakeHardModeDue();
    // Uses up the first decision, which is easy anyway. Without this line the check after the
    // spoiling would pass for the wrong reason.
    ASSERT_FALSE(statistics->IsHardModeAvailable());
    GetParam().spoil(statistics);
    EXPECT_FALSE(statistics->IsHardModeAvailable());
    // The failed decision started a run of easy matches, which answers even once all holds.
    MakeHardModeDue();
    // All conditions hold again, so the false answer can come only from the run of easy matches
    // begun by the failed decision.
    EXPECT_FALSE(statistics->IsHardModeAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, HardModeConditionTest,
    ::testing::Values(
        SpoiltCondition{"UnsuccessfulMatch", [](StatisticsManager* s) { s->SetUnSeccessfullMatchCount(1); }},
        SpoiltCondition{"TooFewArtworks",
                        [](StatisticsManager*) {
                            // Written straight to the store because the setter ignores lower
                            // values: MakeHardModeDue has left the threshold plus one, and this
                            // needs the threshold itself.
                            CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY,
                                                      SphereSettings::Instance()->ArtworksCountBeforeHardDifficulty());
                        }},
        SpoiltCondition{"NoSuccessForTooLong",
                        [](StatisticsManager* s) {
                            // One minute beyond the limit, so the last success is surely too old
                            // by the time the decision is made.
                            const double minutes = SphereSettings::Instance()->MinutesToResetFirstMatch() + 1.0;
                            s->SetLastSeccessFullGameDate(Engine::DateTime::Now() - Engine::TimeSpan::FromMinutes(minutes));
                        }}),
    [](const ::testing::TestParamInfo<SpoiltCondition>& info) { return std::string(info.param.name); });

TEST_F(StatisticsManagerTest, StatisticsManager_AFailedDecisionStartsARunOfEasyMatchesOfTheDrawnLength) {
    MakeHardModeDue();
    ASSERT_FALSE(statistics->IsHardModeAvailable());
    // One failed match spoils the decision below, and that failure is what draws the length of the
    // easy run. MakeHardModeDue then sets the count back to 0, so the run alone keeps the matches
    // easy.
    statistics->SetUnSeccessfullMatchCount(1);
    ASSERT_FALSE(statistics->IsHardModeAvailable());
    MakeHardModeDue();
    // Counts the easy answers after the failed decision, which is not counted itself. The loop's
    // limit of 100 ends it if hard mode never returns, and the upper check then fails.
    int easy = 0;
    while (!statistics->IsHardModeAvailable() && easy < 100) ++easy;
    // The settings asset draws runs of 2 to 4 easy matches.
    EXPECT_GE(easy, 2);
    EXPECT_LE(easy, 4);
}

TEST_F(StatisticsManagerTest, StatisticsManager_CompletionBelowTheSuccessTimeIsASuccess) {
    const float limit = SphereSettings::Instance()->TimeToSuccessfulComplete();
    struct Case {
        float time;
        bool success;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limit itself is no success, so the comparison is strict. NaN compares false with any
    // number and has to end up on the unsuccessful side, not reset the count.
    for (const Case c : {Case{limit - 0.01f, true}, Case{limit, false}, Case{limit + 5.0f, false}, Case{nan, false}}) {
        // Starting from 2 separates the outcomes: a success resets the count to 0, a failure
        // raises it to 3. The date starts at the minimum so that a success shows as a change.
        statistics->SetUnSeccessfullMatchCount(2);
        statistics->SetLastSeccessFullGameDate(Engine::DateTime::MinValue());
        // The result arrives through the event that the service listens to, so the test also
        // covers that subscription.
        SphereObject::OnTargetAchieved().Invoke(c.time, 3);
        EXPECT_EQ(statistics->UnSeccessfullMatchCount(), c.success ? 0 : 3) << c.time;
        EXPECT_EQ(statistics->LastSeccessFullGameDate() != Engine::DateTime::MinValue(), c.success) << c.time;
    }
}

TEST_F(StatisticsManagerTest, StatisticsManager_MatchCountSendsItsMilestonesOnly) {
    statistics->SetMatchCount(14);
    statistics->SetMatchCount(15);
    statistics->SetMatchCount(16);
    // 14 and 16 send nothing and 15 sends one event. The assertion stops the test here if the list
    // is empty, before sent[0] is read.
    ASSERT_EQ(SentNames(), std::vector<std::string>{"matches_count_15"});
    EXPECT_EQ(sent[0].backEnds, AnalyticsType::DefaultAd);
    // Three calls make three matches in the session, though the stored total is 16. The session
    // counts the calls, not the difference between totals.
    EXPECT_EQ(statistics->MatchPerSession(), 3);
}

TEST_F(StatisticsManagerTest, StatisticsManager_AnalyticsKeepParametersInOrderAndNoneWithoutThem) {
    statistics->SendAnalytics("match_start", AnalyticsParameters{{"match_type", std::string("cat")}, {"match_number", 2},
                                                                 {"sec_in_game", 1.5f}, {"hard_mode", true}});
    statistics->SendAnalytics("tutorial_1_start");
    statistics->SendSimpleEvent("", AnalyticsType::All);
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"match_start", "tutorial_1_start"}));
    ASSERT_TRUE(sent[0].parameters.has_value());
    std::vector<std::string> keys;
    // match_type comes before match_number, which is not alphabetical, so a container that sorts
    // its keys would fail here.
    for (const auto& [key, value] : *sent[0].parameters) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"match_type", "match_number", "sec_in_game", "hard_mode"}));
    EXPECT_EQ(std::get<int>(*sent[0].Find("match_number")), 2);
    // Without parameters the optional itself is empty, which differs from holding a list with no
    // entries.
    EXPECT_FALSE(sent[1].parameters.has_value());
}

TEST_F(StatisticsManagerTest, StatisticsManager_GemsCountRaisesItsUpdateEvenWhenUnchanged) {
    std::vector<int> updates;
    StatisticsManager::GemsCountUpdate().Add([&](int value) { updates.push_back(value); });
    statistics->SetGemsCount(20);
    // The second call stores the same number and is still announced, so a listener must not take
    // an update as proof that the count changed.
    statistics->SetGemsCount(20);
    EXPECT_EQ(updates, (std::vector<int>{20, 20}));
}

TEST_F(StatisticsManagerTest, StatisticsManager_AFreshInstallReadsItsDefaults) {
    EXPECT_EQ(statistics->CurrentLanguageIndex(), -1);
    EXPECT_EQ(statistics->CounterForAnnouncer(), 4);
    EXPECT_TRUE(statistics->IsFreeFirstHintAvailable());
    EXPECT_EQ(statistics->LastVideoWatchTime(), Engine::DateTime::MinValue());
    EXPECT_EQ(statistics->LastApplicationVersion(), "");
    // No claim yet reads as now.
    EXPECT_LT(std::abs((statistics->LastOfflineRewardClaimDate() - Engine::DateTime::Now()).TotalSeconds()), 5.0);
    // Nothing is completed yet, and the catalogue holds at least one tutorial game, as the next
    // test asserts.
    EXPECT_FALSE(statistics->IsTutorialComplete());
}

TEST_F(StatisticsManagerTest, StatisticsManager_TutorialGamesAreCountedOnceFromTheCatalogue) {
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    const int count = static_cast<int>(library->TutorialDatas().size());
    // With a count of zero, a player without any artwork would already have finished the tutorial,
    // and the checks below would mean nothing.
    ASSERT_GT(count, 0);
    EXPECT_EQ(statistics->TutorialGamesCount(), count);
    // The catalogue is emptied after the first read. The count must come from what the service
    // kept, or it would fall to 0 here and the tutorial would suddenly be complete.
    library->SetTutorialDatas({});
    EXPECT_EQ(statistics->TutorialGamesCount(), count) << "kept for the run";
    // One short of the count is not enough and the count itself is. The order matters too, since
    // the setter does not go down again.
    statistics->SetArtworksCompleteCount(count - 1);
    EXPECT_FALSE(statistics->IsTutorialComplete());
    statistics->SetArtworksCompleteCount(count);
    EXPECT_TRUE(statistics->IsTutorialComplete());
}

namespace {
// Reads the whole file with its white space. If the file cannot be opened the result is an empty
// text, so a search for a key then finds nothing.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(StatisticsManagerTest, StatisticsManager_SettersWaitForThePauseToReachTheDisk) {
    const std::string path = Engine::PlayerPrefs::FilePath();
    ASSERT_FALSE(path.empty());
    statistics->SetGemsCount(7);
    statistics->SetMatchCount(2);
    statistics->SetFirstLaunchTime(Engine::DateTime(2021, 1, 1));
    // Frames alone must not write the store, so none of the three setters may save by itself or
    // leave a save for the next frame.
    harness.Step(3);
    // Holds both when the file does not exist yet and when it exists without the key.
    EXPECT_EQ(FileText(path).find(StatisticsManager::GEMS_COUNT_KEY), std::string::npos);
    harness.Focus(false);
    harness.Pause();
    // The file is read again after the pause, as the earlier text was a copy taken before the
    // write.
    const std::string text = FileText(path);
    EXPECT_NE(text.find(StatisticsManager::GEMS_COUNT_KEY), std::string::npos);
    EXPECT_NE(text.find(StatisticsManager::MATCH_COUNT_KEY), std::string::npos);
}

TEST_F(StatisticsManagerTest, StatisticsManager_QuitLogsItsLineAndWritesTheStore) {
    statistics->SetHintsCount(3);
    // Opened after the setter and before the quit, so the capture covers the shutdown lines.
    Engine::LogCapture log;
    harness.Quit();
    EXPECT_TRUE(log.Contains(StatisticsManager::QUIT_LOG_LINE));
    // The harness still knows its data folder after the quit, so the file is found through it.
    EXPECT_NE(FileText((harness.DataFolder() / Engine::PlayerPrefs::FILE_NAME).string()).find(StatisticsManager::HINTS_COUNT_KEY),
              std::string::npos);
}

// The play time past 2^19 s, where a float total can no longer take a 1/60 s frame.
TEST(PlayTimeCounterTest, PlayTimeCounter_StillAdvancesByTheFrameAfter150Hours) {
    constexpr float frame = 1.0f / 60.0f;
    // 150 hours at 60 frames a second make 32,400,000 steps.
    constexpr long long frames = 150LL * 3600 * 60;
    PlayTimeCounter counter;
    float stored = 0.0f;
    // The float result goes back in as the stored total, as it does in the game. The counter has
    // to recognise its own rounded value and go on from the finer total it keeps; starting from
    // the float each time would lose the frames.
    for (long long i = 0; i < frames; ++i) stored = static_cast<float>(counter.Advance(stored, frame));
    // The float form of 1/60 is about 9e-10 s too large, which adds up to some 0.03 s over the
    // run, well within the second allowed.
    EXPECT_NEAR(counter.Seconds(), 150.0 * 3600.0, 1.0);
    // Above 524288 neighbouring floats are 0.0625 s apart, so adding 0.0167 s rounds back to the
    // same number. A float total would stop there, far below the 534288 asked for.
    EXPECT_GT(stored, 524288.0f + 10000.0f);
}

TEST(PlayTimeCounterTest, PlayTimeCounter_StartsAgainFromAStoredTotalItDidNotWrite) {
    PlayTimeCounter counter;
    // A new counter has written nothing, so it takes the stored 100 as its start and adds the half
    // second.
    EXPECT_DOUBLE_EQ(counter.Advance(100.0f, 0.5f), 100.5);
    // Another writer cleared the store (the data deletion) or raised it.
    EXPECT_DOUBLE_EQ(counter.Advance(0.0f, 0.5f), 0.5);
    EXPECT_DOUBLE_EQ(counter.Advance(9000.0f, 0.25f), 9000.25);
    // 9000.25 is the counter's own last result, so it carries on from there. A negative frame adds
    // nothing, which keeps the total from going back.
    EXPECT_DOUBLE_EQ(counter.Advance(9000.25f, -1.0f), 9000.25);
    // NaN is dropped as well. Once added it would make the total NaN for good, since every later
    // sum would stay NaN.
    EXPECT_DOUBLE_EQ(counter.Advance(9000.25f, std::numeric_limits<float>::quiet_NaN()), 9000.25);
}

TEST_F(StatisticsManagerTest, StatisticsManager_PlayTimeStillGrowsAfter150Hours) {
    const float start = 150.0f * 3600.0f;
    statistics->SetSecondsInGame(start);
    const int minutes = statistics->MinutesInGame();
    // 540000 s is exactly 9000 minutes. By the rounding above this is 8999.5, whose even neighbour
    // is 9000, so here the full minute already counts.
    EXPECT_EQ(minutes, 9000);
    // 7200 frames make 120 s, each frame being too small to move a float of this size by itself.
    for (int i = 0; i < 120 * 60; ++i) statistics->AddPlayTime(1.0f / 60.0f);
    // The stored float moves in steps of 0.0625 s here, so the tolerance has to be wider than one
    // step.
    EXPECT_NEAR(statistics->SecondsInGame(), start + 120.0f, 0.1f);
    EXPECT_EQ(statistics->MinutesInGame(), minutes + 2);
    // The frames reach it too.
    harness.Step(60);
    // Sixty more frames add about a second, so the half second asked for leaves room for rounding.
    EXPECT_GT(statistics->SecondsInGame(), start + 120.5f);
}

// The first launch and the retention check on a clock the test moves, in Central European
// time (no daylight saving in January).
class StatisticsRetentionTest : public ::testing::Test {
protected:
    // The fake's answer is set before the instance is created, so an event sent during the first
    // start would be recorded as well. The first argument of the call is the event name.
    StatisticsRetentionTest() {
        appsflyer->AnswerWith(QKAppsflyerManager::METHOD_LOG_RICH_EVENT, [this](const std::vector<Engine::JavaValue>& args) {
            sent.push_back(args.at(0).AsString());
            return Engine::JavaValue();
        });
        // Creating the service counts as the first launch, so the clock must already stand at the
        // wanted time.
        statistics = StatisticsManager::Instance();
    }
    ~StatisticsRetentionTest() override { Engine::JavaBridge::Reset(); }

    // The first launch: 14 January 2021, 23:00 local (22:00 UTC).
    Engine::ManualClock clock{Engine::DateTime(2021, 1, 14, 22, 0, 0, 0, Engine::DateTimeKind::Utc)};
    // The clock and the time zone come before the harness, so the engine starts with both in place
    // and is gone before they are put back.
    Engine::ScopedClock useClock{clock};
    // In this notation the sign is reversed: CET-1 means one hour ahead of UTC, which turns 22:00
    // UTC into 23:00 local time.
    Engine::ScopedTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> appsflyer =
        Engine::FakeJavaClass::Install("com.trandle.QKAppsflyerManager.QKAppsflyerManager");
    std::vector<std::string> sent;
    StatisticsManager* statistics = nullptr;
};

TEST_F(StatisticsRetentionTest, StatisticsManager_TheFirstStartSetsBothFirstLaunchDates) {
    // The first date keeps the local day without its time, while the exact one keeps 23:00.
    // Retention is counted from the day, so a launch late in the evening still makes the next
    // morning day 1.
    EXPECT_EQ(statistics->FirstLaunchTime(), Engine::DateTime(2021, 1, 14));
    EXPECT_EQ(statistics->FirstLaunchExactTime(), Engine::DateTime(2021, 1, 14, 23, 0, 0));
}

TEST_F(StatisticsRetentionTest, StatisticsManager_RetentionCountsDaysFromTheFirstLaunchWithFourHoursOfGrace) {
    struct Return {
        const char* when;
        double hoursLater;
        std::vector<std::string> expected;
    };
    // Each row adds its hours to the row before. From midnight of 14 January, 01:00 is 25 hours
    // and 04:00 is 28; less the four hours of grace this gives 21 and 24, so day 1 starts at
    // 04:00. The fourth row is 10:00 on the 15th, and the last two are the same hour on the 16th
    // and 17th.
    const Return returns[] = {
        {"the first start", 0.0, {}},
        {"01:00 the next day, within the grace", 2.0, {}},
        {"04:00 the next day", 3.0, {"retention_1"}},
        {"a second return that day", 6.0, {}},
        {"the day after", 24.0, {"retention_2"}},
        {"the third day", 24.0, {}},
    };
    for (const Return& r : returns) {
        // Cleared for each row, so a row sees just the events of its own return.
        sent.clear();
        clock.Advance(Engine::TimeSpan::FromHours(r.hoursLater));
        // A return to the foreground.
        QKApplicationStateRegister::ApplicationChangedState(true);
        EXPECT_EQ(sent, r.expected) << r.when;
    }
    // The third day sends no event and does not move the stored day either, so it stays at 2.
    EXPECT_EQ(statistics->LastSendedRetentionDay(), 2);
}

TEST_F(StatisticsRetentionTest, StatisticsManager_RetentionIsNotCheckedWhenGoingToTheBackground) {
    // 07:00 the next day.
    clock.Advance(Engine::TimeSpan::FromHours(8.0));
    // The day 1 event is already due at this hour, so the silence comes from the direction of the
    // change and not from the time.
    QKApplicationStateRegister::ApplicationChangedState(false);
    statistics->CheckRetentionEvents(true);
    EXPECT_TRUE(sent.empty());
    // The event skipped on the way to the background is still sent now, so the earlier calls must
    // not have marked the day as done.
    statistics->CheckRetentionEvents(false);
    EXPECT_EQ(sent, std::vector<std::string>{"retention_1"});
    // Counts all calls since the fake was installed, so the first start and the two background
    // checks sent nothing either.
    EXPECT_EQ(appsflyer->CallCount(QKAppsflyerManager::METHOD_LOG_RICH_EVENT), 1u);
}

} // namespace

// With no time service configured each check finds no time at once, which shows when one runs.
TEST_F(StatisticsManagerTest, StatisticsManager_ChecksTheServerTimeOnWakeAndOnEachFocusGain) {
    // The state is already undefined right after the start, which is the result of the check on
    // wake.
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Undefined);
    // Normal is planted as a marker: a check that runs replaces it with Undefined, so the marker
    // shows whether one has run.
    statistics->SetCurrentTimeState(TimeState::Normal);
    harness.Focus(false);
    harness.Step(1);
    // The marker outlives the loss of focus and a frame, so losing focus starts no check.
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Normal);
    harness.Focus(true);
    // The frame gives the check started by the focus gain time to finish before the state is read.
    harness.Step(1);
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Undefined);
}
