// The statistics service as the match uses it: the rules its counters keep, the hard-mode
// pacing, the success rule of a completed match and the record of the analytics door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/time/DateTime.h"
#include "framework/host/CairnFoundation.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/StatisticsManager.h"
#include "puzzle/SphereObject.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/SphereSettings.h"

namespace {

// The counter of an achievement in the achievements file.
int AchievementValue(AchievementType type) {
    return AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(type)->currentValue;
}

class StatisticsManagerTest : public ::testing::Test {
protected:
    StatisticsManagerTest() {
        // The play-time achievement reaches the achievements file, which needs the native part.
        Cairn::CairnFoundation::Instance()->RunStage1();
        statistics = StatisticsManager::Instance();
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : sent) names.push_back(event.name);
        return names;
    }

    // Sets the counters the hard-mode decision reads so that every condition holds.
    void MakeHardModeDue() {
        statistics->SetArtworksCompleteCount(SphereSettings::Instance()->ArtworksCountBeforeHardDifficulty() + 1);
        statistics->SetUnSeccessfullMatchCount(0);
        statistics->SetLastSeccessFullGameDate(Engine::DateTime::Now());
        statistics->SetMatchCount(statistics->MatchCount() + 1);
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<AnalyticsEvent> sent;
    Engine::Harness harness;
    StatisticsManager* statistics = nullptr;
};

TEST_F(StatisticsManagerTest, StatisticsManager_CountersThatOnlyGrowIgnoreLowerValues) {
    statistics->SetArtworksCompleteCount(3);
    statistics->SetArtworksCompleteCount(2);
    EXPECT_EQ(statistics->ArtworksCompleteCount(), 3);

    statistics->SetSecondsInGame(100.0f);
    statistics->SetSecondsInGame(50.0f);
    EXPECT_FLOAT_EQ(statistics->SecondsInGame(), 100.0f);
}

TEST_F(StatisticsManagerTest, StatisticsManager_HintStockNeverGoesBelowZero) {
    statistics->SetHintsCount(1);
    statistics->SetHintsCount(statistics->HintsCount() - 1);
    statistics->SetHintsCount(statistics->HintsCount() - 1);
    EXPECT_EQ(statistics->HintsCount(), 0);
    EXPECT_FALSE(statistics->IsHintAvailable());
    EXPECT_EQ(CustomPlayerPrefs::GetInt(StatisticsManager::HINTS_COUNT_KEY, -7), 0);
}

TEST_F(StatisticsManagerTest, StatisticsManager_PlayTimeCountsWholeMinutesOnceEach) {
    struct Case {
        float seconds;
        int minutes;
    };
    // Halves round to the even neighbour: 60.0 s is still minute 0.
    const std::vector<Case> cases{{59.9f, 0}, {60.0f, 0}, {60.5f, 1}, {119.9f, 1}, {150.5f, 2}};
    for (const Case& c : cases) {
        statistics->SetSecondsInGame(c.seconds);
        EXPECT_EQ(statistics->MinutesInGame(), c.minutes) << c.seconds;
    }
    EXPECT_EQ(AchievementValue(AchievementType::TimeInGame), 2);
}

TEST_F(StatisticsManagerTest, StatisticsManager_PlayTimeGrowsWithTheFrames) {
    harness.Step(60);
    EXPECT_NEAR(statistics->SecondsInGame(), 1.0f, 0.05f);
}

TEST_F(StatisticsManagerTest, StatisticsManager_FirstHardModeDecisionOfARunIsEasy) {
    MakeHardModeDue();
    EXPECT_FALSE(statistics->IsHardModeAvailable());
    EXPECT_TRUE(statistics->IsHardModeAvailable());
}

// One condition of the hard-mode decision spoilt after the run's first (easy) decision.
struct SpoiltCondition {
    const char* name;
    void (*spoil)(StatisticsManager*);
};

class HardModeConditionTest : public StatisticsManagerTest, public ::testing::WithParamInterface<SpoiltCondition> {};

TEST_P(HardModeConditionTest, StatisticsManager_HardModeNeedsEveryCondition) {
    MakeHardModeDue();
    ASSERT_FALSE(statistics->IsHardModeAvailable());
    GetParam().spoil(statistics);
    EXPECT_FALSE(statistics->IsHardModeAvailable());
    // The failed decision started a run of easy matches, which answers even once all holds.
    MakeHardModeDue();
    EXPECT_FALSE(statistics->IsHardModeAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, HardModeConditionTest,
    ::testing::Values(
        SpoiltCondition{"UnsuccessfulMatch", [](StatisticsManager* s) { s->SetUnSeccessfullMatchCount(1); }},
        SpoiltCondition{"TooFewArtworks",
                        [](StatisticsManager*) {
                            CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY,
                                                      SphereSettings::Instance()->ArtworksCountBeforeHardDifficulty());
                        }},
        SpoiltCondition{"NoSuccessForTooLong",
                        [](StatisticsManager* s) {
                            const double minutes = SphereSettings::Instance()->MinutesToResetFirstMatch() + 1.0;
                            s->SetLastSeccessFullGameDate(Engine::DateTime::Now() - Engine::TimeSpan::FromMinutes(minutes));
                        }}),
    [](const ::testing::TestParamInfo<SpoiltCondition>& info) { return std::string(info.param.name); });

TEST_F(StatisticsManagerTest, StatisticsManager_AFailedDecisionStartsARunOfEasyMatchesOfTheDrawnLength) {
    MakeHardModeDue();
    ASSERT_FALSE(statistics->IsHardModeAvailable());
    statistics->SetUnSeccessfullMatchCount(1);
    ASSERT_FALSE(statistics->IsHardModeAvailable());
    MakeHardModeDue();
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
    for (const Case c : {Case{limit - 0.01f, true}, Case{limit, false}, Case{limit + 5.0f, false}}) {
        statistics->SetUnSeccessfullMatchCount(2);
        statistics->SetLastSeccessFullGameDate(Engine::DateTime::MinValue());
        SphereObject::OnTargetAchieved().Invoke(c.time, 3);
        EXPECT_EQ(statistics->UnSeccessfullMatchCount(), c.success ? 0 : 3) << c.time;
        EXPECT_EQ(statistics->LastSeccessFullGameDate() != Engine::DateTime::MinValue(), c.success) << c.time;
    }
}

TEST_F(StatisticsManagerTest, StatisticsManager_MatchCountSendsItsMilestonesOnly) {
    statistics->SetMatchCount(14);
    statistics->SetMatchCount(15);
    statistics->SetMatchCount(16);
    ASSERT_EQ(SentNames(), std::vector<std::string>{"matches_count_15"});
    EXPECT_EQ(sent[0].backEnds, AnalyticsType::DefaultAd);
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
    for (const auto& [key, value] : *sent[0].parameters) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"match_type", "match_number", "sec_in_game", "hard_mode"}));
    EXPECT_EQ(std::get<int>(*sent[0].Find("match_number")), 2);
    EXPECT_FALSE(sent[1].parameters.has_value());
}

TEST_F(StatisticsManagerTest, StatisticsManager_GemsCountRaisesItsUpdateEvenWhenUnchanged) {
    std::vector<int> updates;
    StatisticsManager::GemsCountUpdate().Add([&](int value) { updates.push_back(value); });
    statistics->SetGemsCount(20);
    statistics->SetGemsCount(20);
    EXPECT_EQ(updates, (std::vector<int>{20, 20}));
}

} // namespace
