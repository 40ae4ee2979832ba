// The achievements service: level thresholds from a definition's curve, the steps of an
// increase and a reset, the mission event and count, unknown kinds, definitions newer than
// the file, the file across a pause and a restart, the rows of the achievements screen, and
// the definitions the game ships.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "../storage/StorageEngineFixture.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/testing/LogCapture.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/achievements/AchievementsSettings.h"
#include "progress/achievements/AchievementsStatusWorkspace.h"
#include "storage/serialization/ObjectSerializer.h"
#include "support/ScopedDebugBuild.h"

namespace {

// Gems for one level gained. Rewards in the tables below are written as multiples of it, so 3 *
// GEMS reads as three levels reached and not yet claimed.
constexpr int GEMS = 7;

// n = 4, c = 10, a straight curve from 0 at 0 to 1 at 1.
AchievementInfo LinearInfo(AchievementType type = AchievementType::HelpUsage) {
    AchievementInfo info;
    info.achievementType = type;
    // Curve, interval count and coefficient together give the thresholds 0, 2, 5, 8, 10 and then
    // 10 more per level. The snapshots in the tests below are worked out from these numbers, so
    // changing one of the three here changes what they must hold.
    info.increasingLevelCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    info.intervalsCount = 4;
    info.increasingCoefficient = 10;
    info.rewardGemsValue = GEMS;
    info.achievementTextKey = "Key." + AchievementTypeName(type);
    return info;
}

// Fixture of the manager tests. It installs the definitions, records the analytics events in sent
// and gives short access to the manager and its statuses. The status list is built from the
// definitions when the file is first used, so a test that wants others has to call Define() before
// it touches Manager() or the workspace.
class AchievementsManagerTest : public StorageTesting::StorageEngineFixture {
protected:
    // HelpUsage lands at index 0 of a new file and LevelReached at index 1; tests that index
    // achievementsStatus directly rely on this order.
    AchievementsManagerTest() { Begin({LinearInfo(AchievementType::HelpUsage), LinearInfo(AchievementType::LevelReached)}); }

    // The definitions of this runtime, and a listener on its analytics door.
    void Begin(std::vector<AchievementInfo> infos) {
        // Runs once per runtime: from the constructor, and again after Restart(). A second call
        // within one runtime would add a second listener and record each event twice.
        Define(std::move(infos));
        sent.clear();
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
    }
    // The definitions, before the achievements file is first used.
    void Define(std::vector<AchievementInfo> infos) { AchievementsSettings::Instance()->achievementsInfos = std::move(infos); }

    // Asks for the instance on each call, so the helper keeps no pointer across Restart().
    AchievementsManager& Manager() { return *AchievementsManager::Instance(); }
    // Needs a kind that has a definition: the manager answers null for others, and the result is
    // dereferenced here unchecked.
    AchievementStatus& Status(AchievementType type) { return *Manager().GetAchievementStatusForCurrentAchievement(type); }

    // Picks the mission events out of everything recorded, in the order they were sent, so front()
    // is the earliest one. The result is a copy and does not follow later events.
    std::vector<AnalyticsEvent> Missions() const {
        std::vector<AnalyticsEvent> missions;
        for (const AnalyticsEvent& event : sent)
            if (event.name == "mission_completed") missions.push_back(event);
        return missions;
    }

    // Events since the last clear(), oldest first. Tests clear it after their own setup so that
    // counts cover just the calls under test.
    std::vector<AnalyticsEvent> sent;
};

// The five numbers of a status as a plain value, so one comparison checks them together and a
// failure shows the whole state. next is the threshold for leaving the current level; previous is
// the threshold that was passed to reach it, or 0 at level 0. At level 2 of the linear definition
// that is next 5, previous 2.
struct Snapshot {
    int level, value, next, previous, reward;
    bool operator==(const Snapshot&) const = default;
};

// Copies the numbers, so a snapshot taken before a call still holds the old state after it.
Snapshot Of(const AchievementStatus& s) {
    // Filled by position: the order must match the fields of Snapshot, and as they are all ints a
    // swap would still compile.
    return {s.currentAchievementLevel, s.currentValue, s.nextValue, s.previousLevelValue, s.currentReward};
}

// GoogleTest finds this operator through the argument's namespace and uses it in failure messages;
// without it a Snapshot would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "{level " << s.level << ", value " << s.value << ", next " << s.next << ", previous " << s.previous
               << ", reward " << s.reward << "}";
}

// ---- thresholds -------------------------------------------------------------------------

TEST(AchievementInfoTest, Thresholds_FollowTheCurveThenAddTheCoefficient_HalvesRoundToEven) {
    const AchievementInfo linear = LinearInfo();
    // Levels 0 to 4 give curve(level / 4) * 10. Levels 5 and 6 lie past the curve and add whole
    // steps to its end: (5 - 4) + curve(1) = 2, times 10 is 20.
    const std::vector<int> expected{0, 2, 5, 8, 10, 20, 30}; // 2.5 -> 2, 7.5 -> 8
    for (int level = 0; level < static_cast<int>(expected.size()); ++level)
        EXPECT_EQ(linear.GetNextValueForCurrentLevel(level), expected[level]) << "level " << level;

    struct Case {
        const char* label;
        int intervals;
        int coefficient;
        int level;
        int expected;
    };
    // A curve from 1 at 0 to 3 at 2, so curve(L) and curve(L / n) differ.
    const std::vector<Case> cases{
        {"no curve levels: the level itself is the curve's input", 0, 10, 0, 10},
        {"no curve levels, after them", 0, 10, 2, 40}, // (2 - 0) + curve(1) = 4
        {"one curve level", 1, 10, 1, 20},
        {"past the curve", 1, 10, 3, 40}, // (3 - 1) + curve(1) = 4
        {"a huge scale is clamped", 4, 2000000000, 1000, 2147483647},
    };
    for (const Case& c : cases) {
        AchievementInfo info = LinearInfo();
        // curve(1) is 2 on this line, so the row with one curve level gives curve(1 / 1) * 10 =
        // 20, and the row with no curve levels gives curve(0) * 10 = 10 at level 0.
        info.increasingLevelCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
        info.intervalsCount = c.intervals;
        info.increasingCoefficient = c.coefficient;
        // In the clamped row the scale is (1000 - 4) + curve(1) = 998, and 998 * 2000000000 is far
        // beyond an int, so the result stops at the largest int instead of wrapping.
        EXPECT_EQ(info.GetNextValueForCurrentLevel(c.level), c.expected) << c.label;
    }
}

// ---- increase and reset -----------------------------------------------------------------

TEST_F(AchievementsManagerTest, Increase_ReachesOneLevelPerStepAtMost_AndAddsEachLevelsGems) {
    // A reference to the live status, not a copy: increases change that object in place, so help
    // shows the new numbers after each call.
    AchievementStatus& help = Status(AchievementType::HelpUsage);
    ASSERT_EQ(Of(help), (Snapshot{0, 0, 0, 0, 0})) << "a fresh status waits for the threshold of level 0";
    // Each row is the state after one more increase. Step 2 brings the value to 2, which meets
    // threshold 2, so the level rises and next becomes 5. Steps 3 and 4 move just the value, and
    // step 5 meets 5.
    const std::vector<Snapshot> steps{
        {1, 1, 2, 0, GEMS},     // threshold 0: the first step reaches level 1
        {2, 2, 5, 2, 2 * GEMS}, // rewards add up until claimed
        {2, 3, 5, 2, 2 * GEMS},
        {2, 4, 5, 2, 2 * GEMS},
        {3, 5, 8, 5, 3 * GEMS},
    };
    // The status is not put back between rounds, so the rows depend on their order.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Manager().IncreaseAchievement(AchievementType::HelpUsage);
        EXPECT_EQ(Of(help), steps[i]) << "step " << i + 1;
    }
    EXPECT_EQ(Of(Status(AchievementType::LevelReached)), (Snapshot{0, 0, 0, 0, 0})) << "other kinds keep theirs";

    // A counter far past several thresholds still climbs one level per step.
    help.currentValue = 40;
    // The value goes from 40 to 41, past both 8 and 10, yet the level moves from 3 to 4 alone. The
    // next call finds 42 above 10 and takes the fifth level.
    Manager().IncreaseAchievement(AchievementType::HelpUsage);
    EXPECT_EQ(Of(help), (Snapshot{4, 41, 10, 8, 4 * GEMS}));
    Manager().IncreaseAchievement(AchievementType::HelpUsage);
    EXPECT_EQ(Of(help), (Snapshot{5, 42, 20, 10, 5 * GEMS}));
}

TEST_F(AchievementsManagerTest, ALevelReached_SendsMissionCompletedWithItsParametersInOrder_AndCountsTheMission) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    // These counters have to be set before the increases, because the event takes its numbers from
    // them when it is sent.
    statistics->SetSessionsCount(4);
    statistics->SetArtworksCompletedGlobally(6);
    statistics->SetSecondsInGame(12.5f);
    statistics->SetMissionsCompletedCount(2);
    int updates = 0;
    Status(AchievementType::LevelReached).OnAchievementStatusUpdate().Add([&updates] { ++updates; });
    // Drops whatever the setup above may have sent, so the mission count starts from nothing.
    sent.clear();

    Manager().IncreaseAchievement(AchievementType::LevelReached); // level 1
    Manager().IncreaseAchievement(AchievementType::LevelReached); // level 2
    Manager().IncreaseAchievement(AchievementType::LevelReached); // 3 of 5: no level
    EXPECT_EQ(updates, 3) << "raised after every step";
    const std::vector<AnalyticsEvent> missions = Missions();
    ASSERT_EQ(missions.size(), 2u);
    const AnalyticsEvent& event = missions.front();
    // An assertion that stops the test, since the optional is dereferenced below.
    ASSERT_TRUE(event.parameters.has_value());
    // match_number is one above the 6 artworks set earlier. Values compare by held type as well as
    // by number, so 12.5f has to stay a float and the name a std::string.
    const AnalyticsParameters expected{
        {"mission_name", std::string("reachlvl_reward")},
        {"match_number", 7},
        {"session_number", 4},
        {"sec_in_game", 12.5f},
    };
    EXPECT_EQ(*event.parameters, expected);
    // Two missions were set beforehand and two levels were reached, which makes 4.
    EXPECT_EQ(statistics->MissionsCompletedCount(), 4);

    Manager().ResetAchievementCurrentValue(AchievementType::LevelReached);
    EXPECT_EQ(updates, 3) << "a reset raises nothing";
    EXPECT_EQ(Missions().size(), 2u);
}

TEST_F(AchievementsManagerTest, EachKindSendsItsMissionName) {
    const std::vector<std::pair<AchievementType, std::string>> kinds{
        {AchievementType::DaysInARow, "playrow_reward"},   {AchievementType::DailyRewardCollected, "dailyreward_reward"},
        {AchievementType::HelpUsage, "usehelp_reward"},     {AchievementType::LevelReached, "reachlvl_reward"},
        {AchievementType::TimeInGame, "ingametime_reward"},
    };
    std::vector<AchievementInfo> infos;
    for (const auto& kind : kinds) infos.push_back(LinearInfo(kind.first));
    // Swaps the definitions alone. Going through Begin() would add another listener, and the size
    // check of 1 below would see 2.
    AchievementsSettings::Instance()->achievementsInfos = infos;
    for (const auto& [type, name] : kinds) {
        sent.clear();
        // Threshold 0 is met by the first step, so a single increase is enough to send the event
        // for any of these kinds.
        Manager().IncreaseAchievement(type);
        ASSERT_EQ(Missions().size(), 1u) << name;
        EXPECT_EQ(std::get<std::string>(*Missions().front().Find("mission_name")), name);
    }
}

TEST_F(AchievementsManagerTest, Reset_GoesBackToTheLastLevelsThreshold_KeepingLevelThresholdsAndReward) {
    struct Case {
        const char* label;
        Snapshot before;
        Snapshot after;
    };
    // The value falls to the previous threshold and the other four numbers stay: at level 5 it
    // goes from 17 to 10, at level 0 from 4 to 0. Without progress above the threshold nothing
    // changes.
    const std::vector<Case> cases{
        {"level 3", {3, 7, 8, 5, 21}, {3, 5, 8, 5, 21}},
        {"level 3, at its threshold", {3, 5, 8, 5, 0}, {3, 5, 8, 5, 0}},
        {"level 0", {0, 4, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"level 5", {5, 17, 20, 10, 0}, {5, 10, 20, 10, 0}},
    };
    AchievementStatus& help = Status(AchievementType::HelpUsage);
    for (const Case& c : cases) {
        // The state is written straight into the fields because some rows cannot be reached by
        // steps: with threshold 0, the first increase already leaves level 0. Writing all five
        // keeps a row free of the one before it.
        help.currentAchievementLevel = c.before.level;
        help.currentValue = c.before.value;
        help.nextValue = c.before.next;
        help.previousLevelValue = c.before.previous;
        help.currentReward = c.before.reward;
        Manager().ResetAchievementCurrentValue(AchievementType::HelpUsage);
        EXPECT_EQ(Of(help), c.after) << c.label;
    }
}

TEST_F(AchievementsManagerTest, AKindWithoutDefinition_LogsTheInfoErrorAndChangesNothing) {
    TestSupport::ScopedDebugBuild debug;
    AchievementsStatusWorkspace& workspace = AchievementsStatusWorkspace::Instance();
    // Taken before the failing calls and compared after them, to show that an unknown kind does
    // not touch the status of another.
    const Snapshot before = Of(*workspace.achievementsStatus.at(0));
    const std::string error = "Can't find achievement info with type TimeInGame";
    struct Case {
        const char* label;
        std::function<void()> call;
    };
    const std::vector<Case> cases{
        {"increase", [this] { Manager().IncreaseAchievement(AchievementType::TimeInGame); }},
        {"reset", [this] { Manager().ResetAchievementCurrentValue(AchievementType::TimeInGame); }},
        {"status", [this] { EXPECT_EQ(Manager().GetAchievementStatusForCurrentAchievement(AchievementType::TimeInGame), nullptr); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one error belongs to that call alone.
        Engine::LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(error)) << c.label;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << c.label;
    }
    Engine::LogCapture log;
    Manager().IncreaseAchievement(AchievementType::None);
    EXPECT_TRUE(log.Contains("Can't find achievement info with type None"));
    // The count stays at the two defined kinds: a failed lookup must not append a status.
    EXPECT_EQ(workspace.achievementsStatus.size(), 2u);
    EXPECT_EQ(Of(*workspace.achievementsStatus.at(0)), before);
    EXPECT_TRUE(sent.empty());
}

// ---- the file ---------------------------------------------------------------------------

TEST_F(AchievementsManagerTest, ANewFile_HoldsOneStatusPerDefinitionInTheirOrder_AtLevelZero) {
    AchievementInfo days = LinearInfo(AchievementType::DaysInARow);
    days.increasingLevelCurve = Engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f); // level 0: 5
    // Replaces the pair set by the constructor, which still works here because nothing has used
    // the file yet.
    Define({days, LinearInfo(AchievementType::TimeInGame), LinearInfo(AchievementType::HelpUsage)});
    const auto& statuses = AchievementsStatusWorkspace::Instance().achievementsStatus;
    ASSERT_EQ(statuses.size(), 3u);
    // TimeInGame stands before HelpUsage, the reverse of the shipped definitions, so the check
    // shows that the list follows the definitions it was given.
    const std::vector<AchievementType> order{AchievementType::DaysInARow, AchievementType::TimeInGame, AchievementType::HelpUsage};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(statuses[i]->achievementType, order[i]);
    // A new status already carries the threshold of level 0 as its next value: 0.5 * 10 = 5.
    EXPECT_EQ(Of(*statuses[0]), (Snapshot{0, 0, 5, 0, 0}));
}

TEST_F(AchievementsManagerTest, ADefinitionNewerThanTheFile_GetsAFreshStatusAppended) {
    AchievementsStatusWorkspace& workspace = AchievementsStatusWorkspace::Instance();
    // Using the workspace here fixes the file at two statuses, so the definition pushed below
    // really comes later than the file.
    ASSERT_EQ(workspace.achievementsStatus.size(), 2u);
    AchievementInfo days = LinearInfo(AchievementType::DaysInARow);
    days.intervalsCount = 0; // level 0: curve(0) * 10 = 0, level 1: (1 - 0) + curve(1) = 2 -> 20
    AchievementsSettings::Instance()->achievementsInfos.push_back(days);

    // One call both appends the missing status and steps it: value 1 passes threshold 0, so it
    // ends at level 1 with next 20.
    Manager().IncreaseAchievement(AchievementType::DaysInARow);
    ASSERT_EQ(workspace.achievementsStatus.size(), 3u);
    EXPECT_EQ(workspace.achievementsStatus[2]->achievementType, AchievementType::DaysInARow);
    EXPECT_EQ(Of(*workspace.achievementsStatus[2]), (Snapshot{1, 1, 20, 0, GEMS}));
    EXPECT_EQ(Missions().size(), 1u);

    // The screen's rows and a reset find the same one.
    AchievementsSettings::Instance()->achievementsInfos.push_back(LinearInfo(AchievementType::TimeInGame));
    // The rows are built on first request and then kept, so this has to be the first request of
    // the test and come after the last push_back.
    const std::vector<AchievementUIData>& rows = Manager().AchievementUiDatas();
    ASSERT_EQ(rows.size(), 4u);
    // Compares pointers: the row must refer to the very status in the file, not to an equal copy.
    EXPECT_EQ(rows[2].achievementStatus, workspace.achievementsStatus[2]);
    EXPECT_EQ(rows[3].achievementStatus, workspace.achievementsStatus[3]);
    EXPECT_EQ(workspace.achievementsStatus.size(), 4u);
}

TEST_F(AchievementsManagerTest, TheFile_IsWrittenAtThePause_AndReadBackByTheNextRun) {
    const std::string file = InternalFile("AchievementsStatusWorkspace_FileId.bson");
    // Three steps give level 2 with value 3, since the next threshold is 5.
    for (int i = 0; i < 3; ++i) Manager().IncreaseAchievement(AchievementType::LevelReached);
    Status(AchievementType::HelpUsage).currentReward = 99;
    EXPECT_FALSE(StorageTesting::Present(file)) << "the manager does not save";

    PauseAndResume();
    ASSERT_TRUE(StorageTesting::Present(file));
    // A separate object filled from the bytes on disk. Instance() would show the statuses in
    // memory and prove nothing about the file.
    AchievementsStatusWorkspace onDisk;
    Cairn::ObjectSerializer().FromBson(StorageTesting::ReadBytes(file), onDisk);
    ASSERT_EQ(onDisk.achievementsStatus.size(), 2u);
    EXPECT_EQ(onDisk.achievementsStatus[1]->achievementType, AchievementType::LevelReached);
    EXPECT_EQ(Of(*onDisk.achievementsStatus[1]), (Snapshot{2, 3, 5, 2, 2 * GEMS}));

    Restart();
    // The definitions and the listener have to be in place again before the first status is asked
    // for in the new run.
    Begin({LinearInfo(AchievementType::HelpUsage), LinearInfo(AchievementType::LevelReached)});
    EXPECT_EQ(Of(Status(AchievementType::LevelReached)), (Snapshot{2, 3, 5, 2, 2 * GEMS}));
    EXPECT_EQ(Of(Status(AchievementType::HelpUsage)), (Snapshot{0, 0, 0, 0, 99}));
    Manager().IncreaseAchievement(AchievementType::LevelReached);
    Manager().IncreaseAchievement(AchievementType::LevelReached);
    // The stored value 3 grows to 5 and meets the stored next threshold, so the reward becomes 2 *
    // GEMS + GEMS.
    EXPECT_EQ(Of(Status(AchievementType::LevelReached)), (Snapshot{3, 5, 8, 5, 3 * GEMS})) << "the next run climbs on";
}

// ---- the rows of the achievements screen -------------------------------------------------

TEST_F(AchievementsManagerTest, TheRows_AreBuiltOnce_OnePerDefinition_SharingTheFilesStatuses) {
    AchievementInfo level = LinearInfo(AchievementType::LevelReached);
    // Differs from GEMS, so a row that took its reward from the wrong definition would show.
    level.rewardGemsValue = 12;
    Define({LinearInfo(AchievementType::HelpUsage), level});
    const std::vector<AchievementUIData>& rows = Manager().AchievementUiDatas();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rewardForOneLevel, 12);
    EXPECT_EQ(rows[1].achievementDescriptionKeyText, "Key.LevelReached");
    EXPECT_EQ(rows[0].achievementStatus, Manager().GetAchievementStatusForCurrentAchievement(AchievementType::HelpUsage));

    Manager().IncreaseAchievement(AchievementType::LevelReached);
    EXPECT_EQ(rows[1].achievementStatus->currentReward, 12) << "a row sees later increases";
    EXPECT_EQ(rows[1].achievementStatus->GetAchievementProgress().currentLevelValue, 1);
    EXPECT_EQ(rows[1].achievementStatus->GetAchievementProgress().nextValue, 2);

    // Removes a definition after the rows were built; the same vector with two rows must still
    // come back.
    AchievementsSettings::Instance()->achievementsInfos.pop_back();
    EXPECT_EQ(&Manager().AchievementUiDatas(), &rows);
    EXPECT_EQ(Manager().AchievementUiDatas().size(), 2u) << "kept for the run";
}

// ---- the shipped definitions --------------------------------------------------------------

TEST(AchievementsSettingsTest, TheShippedAsset_DefinesEveryKindOnce_WithGemsAndATextOfEveryLanguage) {
    Engine::Harness harness;
    // Created before the settings are first asked for, so that a warning raised while loading the
    // asset is caught.
    Engine::LogCapture log;
    const std::vector<AchievementInfo>& infos = AchievementsSettings::Instance()->achievementsInfos;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u) << "the asset is found";
    const std::vector<AchievementType> kinds{AchievementType::DaysInARow, AchievementType::DailyRewardCollected,
                                             AchievementType::HelpUsage, AchievementType::LevelReached,
                                             AchievementType::TimeInGame};
    ASSERT_EQ(infos.size(), kinds.size());
    const std::vector<AchievementInfo> defaults = AchievementsSettings::DefaultInfos();
    Engine::LocalizationManager& texts = Engine::LocalizationManager::Instance();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const AchievementInfo& info = infos[i];
        SCOPED_TRACE(AchievementTypeName(kinds[i]));
        EXPECT_EQ(info.achievementType, kinds[i]);
        EXPECT_GT(info.rewardGemsValue, 0);
        EXPECT_EQ(info.achievementTextKey, "Achievements." + AchievementTypeName(kinds[i]));
        // No shipped kind starts from threshold 0, unlike LinearInfo.
        EXPECT_GE(info.GetNextValueForCurrentLevel(0), 1);
        for (int level = 1; level <= 20; ++level) {
            // Strict growth matters because thresholds are rounded: with a slow curve, two
            // neighbouring levels could fall on the same number.
            EXPECT_GT(info.GetNextValueForCurrentLevel(level), info.GetNextValueForCurrentLevel(level - 1)) << "level " << level;
            EXPECT_EQ(info.GetNextValueForCurrentLevel(level), defaults[i].GetNextValueForCurrentLevel(level))
                << "the asset and the built-in defaults agree";
        }
        for (const char* language : {"en", "de"}) {
            ASSERT_TRUE(texts.SetLanguage(language));
            const Engine::LocalizedEntry* entry = texts.GetLocalizedEntry(info.achievementTextKey);
            ASSERT_TRUE(entry && entry->Text) << language;
            // Each translation must keep the {0} placeholder, or there is no place for a value to
            // be filled in.
            EXPECT_NE(entry->Text->find("{0}"), std::string::npos) << language;
        }
    }
    EXPECT_EQ(infos[0].GetNextValueForCurrentLevel(0), 1);
    // A threshold is indexed by the current level, so 7 is what takes a player from level 4 to
    // level 5.
    EXPECT_EQ(infos[0].GetNextValueForCurrentLevel(4), 7) << "a week in a row";
}

} // namespace
