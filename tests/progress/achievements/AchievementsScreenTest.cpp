// The achievements screen: one row per achievement in the definitions' order, the gems a
// claim flies and adds (also with no gems per level), the bar's fraction, the description's
// threshold and its unformatted fallback, a level reached while the screen is open, the
// opening event and the back button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../../storage/StorageEngineFixture.h"
#include "engine/java/JavaBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementUIElement.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/achievements/AchievementsScreen.h"
#include "progress/achievements/AchievementsSettings.h"
#include "support/ScopedDebugBuild.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

using Status = AchievementUIElement::UIElementStatus;

// n = 4, c = 10, a straight curve; the description key is read as the text (the tables
// lack it), so each kind's text names its kind.
AchievementInfo Info(AchievementType type, int gems) {
    AchievementInfo info;
    info.achievementType = type;
    info.increasingLevelCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    info.intervalsCount = 4;
    info.increasingCoefficient = 10;
    info.rewardGemsValue = gems;
    info.achievementTextKey = AchievementTypeName(type) + " {0}";
    return info;
}

const AchievementType KINDS[] = {AchievementType::DaysInARow, AchievementType::DailyRewardCollected,
                                 AchievementType::HelpUsage, AchievementType::LevelReached, AchievementType::TimeInGame};

// One gems flight as the top bar would take it.
struct Flight {
    int count = 0;
    std::function<void()> onFirstArrival;
};

class AchievementsScreenTest : public StorageTesting::StorageEngineFixture {
protected:
    AchievementsScreenTest() {
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        game->WorldCamera = core->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        AchievementsScreen::RegisterScene();
        AchievementsScreen::SetGemsFlight([this](int count, Engine::Vector3, std::function<void()> first, std::function<void()>) {
            flights.push_back({count, std::move(first)});
        });
        std::vector<AchievementInfo> infos;
        for (AchievementType type : KINDS) infos.push_back(Info(type, 5));
        AchievementsSettings::Instance()->achievementsInfos = std::move(infos);
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
        harness->Step(2);
    }
    ~AchievementsScreenTest() override {
        vibrations.reset();
        harness.reset();
        Engine::JavaBridge::Reset();
    }

    // Opens the screen as the result screen does and steps until its rows are there.
    AchievementsScreen* Open(std::any data = {}) {
        Cairn::SceneManager::Instance()->LoadScene(
            std::make_shared<Cairn::SelfAnimatibleInTransition>(AchievementsScreen::SCENE_NAME, std::move(data)));
        AchievementsScreen* screen = nullptr;
        harness->StepUntil([&] {
            screen = Engine::GameObject::FindObjectOfType<AchievementsScreen>();
            return screen && !screen->AchievementUiElements().empty();
        }, 60);
        harness->Step(5);
        return screen;
    }

    static AchievementStatus& StatusOf(AchievementType type) {
        return *AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(type);
    }
    static AchievementUIElement& Row(AchievementsScreen* screen, std::size_t index) {
        return *screen->AchievementUiElements().at(index).Get();
    }
    static StatisticsManager& Statistics() { return *StatisticsManager::Instance(); }

    std::vector<AnalyticsEvent> sent;
    std::vector<Flight> flights;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
};

// ---- the rows ----------------------------------------------------------------------------

// Five kinds, five rows in the definitions' order; the divider under every row but the last;
// a waiting reward opens its row in the claim view with the waiting gems, the others show
// their progress and the gems of one level.
TEST_F(AchievementsScreenTest, AchievementsScreen_OneRowPerKindInOrderWithTheViewOfItsState) {
    StatusOf(AchievementType::HelpUsage).currentReward = 15;
    StatusOf(AchievementType::LevelReached).currentValue = 3;
    StatusOf(AchievementType::LevelReached).nextValue = 10;
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->AchievementUiElements().size(), 5u);

    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(AchievementTypeName(KINDS[i]));
        AchievementUIElement& row = Row(screen, i);
        EXPECT_EQ(row.UiData().achievementStatus.get(), &StatusOf(KINDS[i])) << "the row shares the file's status";
        EXPECT_EQ(row.stripeSprite->GetGameObject()->ActiveSelf(), i != 4);
        EXPECT_FALSE(row.availabilitySprite->GetGameObject()->ActiveSelf());
        const bool claim = KINDS[i] == AchievementType::HelpUsage;
        EXPECT_EQ(row.CurrentUiElementStatus(), claim ? Status::Claim : Status::Progress);
        EXPECT_EQ(row.rewardLabel->Text(), claim ? "15" : "5");
        EXPECT_EQ(row.statusObjectsController->GetGameObject()->ActiveSelf(), !claim);
        EXPECT_EQ(row.rewardObjectsController->GetGameObject()->ActiveSelf(), claim);
    }
    EXPECT_EQ(Row(screen, 3).progressLabel->Text(), "3/10");
    EXPECT_EQ(Row(screen, 0).descriptionLabel->Text(), "DaysInARow 0") << "the next threshold, level 0's";
}

// ---- the claim ---------------------------------------------------------------------------

// The gems fly in a scaled-down count, and the waiting gems join the player's only when the
// first arrives; with no gems per level a single gem flies and the reward still counts.
TEST_F(AchievementsScreenTest, AchievementsScreen_ClaimFliesOneGemPerLevelPlusOneAndAddsTheRewardOnArrival) {
    struct Case {
        int reward, perLevel, gemsFlying;
    };
    const Case cases[] = {{15, 5, 4}, {0, 5, 1}, {7, 5, 2}, {15, 0, 1}, {15, -3, 1}};
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementUIElement& row = Row(screen, 2);
    AchievementStatus& status = StatusOf(AchievementType::HelpUsage);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + " at " + std::to_string(c.perLevel) + " per level");
        Statistics().SetGemsCount(100);
        status.currentReward = c.reward;
        const_cast<AchievementUIData&>(row.UiData()).rewardForOneLevel = c.perLevel;
        row.UpdateAchievementStatusElement(row.UiData(), 0.0f);
        flights.clear();
        const std::size_t haptics = vibrations->Types().size();

        row.achievementButton->Press(true);
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights[0].count, c.gemsFlying);
        EXPECT_EQ(Statistics().GemsCount(), 100) << "nothing before the first gem arrives";
        EXPECT_FALSE(row.achievementButton->Collider->Enabled()) << "no collider where the gems set off";
        ASSERT_EQ(vibrations->Types().size(), haptics + 1);
        EXPECT_EQ(vibrations->Types().back(), VibrationType::ImpactMedium);

        flights[0].onFirstArrival();
        EXPECT_EQ(Statistics().GemsCount(), 100 + c.reward);
        EXPECT_EQ(status.currentReward, 0);
        EXPECT_EQ(row.CurrentUiElementStatus(), Status::Progress);
        harness->Step(60);
        EXPECT_TRUE(row.statusObjectsController->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(row.rewardObjectsController->GetGameObject()->ActiveSelf()) << "the claim view goes";
        EXPECT_TRUE(row.achievementButton->Collider->Enabled()) << "the button takes touches again";
    }
}

// A gem that arrives after the screen has closed still pays the reward.
TEST_F(AchievementsScreenTest, AchievementsScreen_RewardArrivingAfterTheScreenClosedStillCounts) {
    StatusOf(AchievementType::DaysInARow).currentReward = 10;
    Statistics().SetGemsCount(0);
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Row(screen, 0).AchievementButton_OnPressed();
    ASSERT_EQ(flights.size(), 1u);
    screen->BackButton_OnPressed();
    ASSERT_TRUE(harness->StepUntil([] { return Engine::GameObject::FindObjectOfType<AchievementsScreen>() == nullptr; }, 120));
    flights[0].onFirstArrival();
    EXPECT_EQ(Statistics().GemsCount(), 10);
    EXPECT_EQ(StatusOf(AchievementType::DaysInARow).currentReward, 0);
}

// ---- the bar and the description ----------------------------------------------------------

TEST(AchievementUIElementNumbers, AchievementUIElement_BarFractionOfTheCurrentLevel) {
    struct Case {
        int value, next, previous, reward;
        float fraction;
    };
    const Case cases[] = {
        {3, 10, 0, 0, 0.3f},  {7, 10, 5, 0, 0.4f},   {5, 10, 5, 0, 0.0f}, {10, 10, 5, 0, 1.0f},
        {2, 10, 5, 4, 1.0f},  {8, 8, 8, 0, 0.0f},    {9, 8, 8, 0, 1.0f},  {0, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        AchievementStatus status;
        status.currentValue = c.value;
        status.nextValue = c.next;
        status.previousLevelValue = c.previous;
        status.currentReward = c.reward;
        EXPECT_FLOAT_EQ(AchievementUIElement::ProgressFraction(status), c.fraction)
            << c.value << " of " << c.previous << ".." << c.next << ", reward " << c.reward;
    }
}

// The mask slides from its empty place by the fraction of its width: at once on the first
// update, over progressFullingTime for a later one.
TEST_F(AchievementsScreenTest, AchievementsScreen_BarStandsAtTheFractionOfTheMaskWidth) {
    AchievementStatus& status = StatusOf(AchievementType::LevelReached);
    status.currentValue = 7;
    status.previousLevelValue = 5;
    status.nextValue = 10;
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementUIElement& row = Row(screen, 3);
    Engine::RectTransform* mask = row.progressMaskTransform.Get();
    const float width = mask->SizeDelta().x;
    EXPECT_NEAR(mask->LocalPosition().x, row.DefaultMaskPositionX() + 0.4f * width, 0.01f);

    status.currentValue = 9;
    row.UpdateAchievementStatusElement(row.UiData(), row.progressFullingTime);
    harness->Step();
    EXPECT_LT(mask->LocalPosition().x, row.DefaultMaskPositionX() + 0.79f * width) << "it slides, it does not jump";
    harness->Step(60);
    EXPECT_NEAR(mask->LocalPosition().x, row.DefaultMaskPositionX() + 0.8f * width, 0.01f);
    EXPECT_EQ(row.progressLabel->Text(), "9/10");
}

// A row opened in the claim view gets its bar at the real fraction when the claim's first gem
// arrives.
TEST_F(AchievementsScreenTest, AchievementsScreen_ClaimShowsTheBarAtItsRealFraction) {
    AchievementStatus& status = StatusOf(AchievementType::LevelReached);
    status.currentValue = 3;
    status.nextValue = 10;
    status.currentReward = 10;
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementUIElement& row = Row(screen, 3);
    ASSERT_EQ(row.CurrentUiElementStatus(), Status::Claim);
    row.AchievementButton_OnPressed();
    ASSERT_EQ(flights.size(), 1u);
    flights[0].onFirstArrival();
    harness->Step(60);
    Engine::RectTransform* mask = row.progressMaskTransform.Get();
    EXPECT_NEAR(mask->LocalPosition().x, row.DefaultMaskPositionX() + 0.3f * mask->SizeDelta().x, 0.01f);
    EXPECT_EQ(row.progressLabel->Text(), "3/10");
}

// The text names the next threshold while nothing waits and the one just reached while a
// reward waits; a text whose placeholders do not fit shows as it stands, with a warning.
TEST_F(AchievementsScreenTest, AchievementsScreen_DescriptionNamesTheThresholdOrFallsBackToTheText) {
    struct Case {
        const char* text;
        int reward;
        const char* shown;
        bool warned;
    };
    const Case cases[] = {
        {"Use {0} hints", 0, "Use 10 hints", false},
        {"Use {0} hints", 5, "Use 5 hints", false},
        {"Use hints", 0, "Use hints", false},
        {"Use {0 hints", 0, "Use {0 hints", true},
        {"Use {0} hints in {1} matches", 0, "Use {0} hints in {1} matches", true},
    };
    TestSupport::ScopedDebugBuild debug;
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementUIElement& row = Row(screen, 2);
    AchievementStatus& status = StatusOf(AchievementType::HelpUsage);
    status.previousLevelValue = 5;
    status.nextValue = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        status.currentReward = c.reward;
        const_cast<AchievementUIData&>(row.UiData()).achievementDescriptionKeyText = c.text;
        Engine::LogCapture log;
        row.UpdateDescription();
        EXPECT_EQ(row.descriptionLabel->Text(), c.shown);
        EXPECT_EQ(row.LastDescriptionText(), c.shown);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warned ? 1u : 0u);
    }
}

// ---- while open ------------------------------------------------------------------------------

// A level reached while the screen is open turns the row to its claim view (the progress view
// fades out, where the first update switched at once) and names the threshold just reached;
// after the claim the row counts towards the next one.
TEST_F(AchievementsScreenTest, AchievementsScreen_LevelReachedWhileOpenTurnsTheRowToItsClaimView) {
    AchievementsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    AchievementUIElement& row = Row(screen, 4);
    // Level 0's threshold is 0: the first step reaches level 1, whose threshold is 2.
    AchievementsManager::Instance()->IncreaseAchievement(AchievementType::TimeInGame);
    EXPECT_EQ(row.CurrentUiElementStatus(), Status::Claim);
    EXPECT_EQ(row.rewardLabel->Text(), "5");
    EXPECT_EQ(row.descriptionLabel->Text(), "TimeInGame 0");
    harness->Step(3);
    EXPECT_TRUE(row.statusObjectsController->GetGameObject()->ActiveSelf()) << "fading out over half the filling time";
    EXPECT_TRUE(row.rewardObjectsController->GetGameObject()->ActiveSelf());
    harness->Step(60);
    EXPECT_FALSE(row.statusObjectsController->GetGameObject()->ActiveSelf());

    row.AchievementButton_OnPressed();
    ASSERT_EQ(flights.size(), 1u);
    flights[0].onFirstArrival();
    EXPECT_EQ(row.CurrentUiElementStatus(), Status::Progress);
    EXPECT_EQ(row.progressLabel->Text(), "1/2");
    EXPECT_EQ(row.descriptionLabel->Text(), "TimeInGame 2") << "the next threshold again";

    AchievementsManager::Instance()->IncreaseAchievement(AchievementType::TimeInGame);
    EXPECT_EQ(row.CurrentUiElementStatus(), Status::Claim);
    EXPECT_EQ(row.descriptionLabel->Text(), "TimeInGame 2") << "the threshold just reached";
}

// ---- opening and closing -------------------------------------------------------------------

TEST_F(AchievementsScreenTest, AchievementsScreen_OpeningSendsTheMissionMenuEventWithSessionAndMatch) {
    Statistics().SetSessionsCount(4);
    Statistics().SetArtworksCompletedGlobally(6);
    ASSERT_NE(Open(), nullptr);
    std::vector<AnalyticsEvent> opened;
    for (const AnalyticsEvent& event : sent)
        if (event.name == "mission_menu_open") opened.push_back(event);
    ASSERT_EQ(opened.size(), 1u);
    const auto* session = opened[0].Find("session_number");
    const auto* match = opened[0].Find("match_number");
    ASSERT_TRUE(session && match);
    EXPECT_EQ(*session, AnalyticsValue(Statistics().SessionsCount()));
    EXPECT_EQ(*match, AnalyticsValue(Statistics().MatchNumber()));
}

// The back button plays the medium haptic, unloads the screen and hands the handler it was
// opened with the end of the closing; a second press does nothing more.
TEST_F(AchievementsScreenTest, AchievementsScreen_BackButtonClosesOnceAndRunsTheHandlerItWasOpenedWith) {
    int closed = 0;
    AchievementsScreen* screen = Open(std::any(Cairn::SceneLoadedHandler([&closed](Engine::Scene) { ++closed; })));
    ASSERT_NE(screen, nullptr);
    screen->backButton->Press(true);
    screen->BackButton_OnPressed();
    EXPECT_EQ(vibrations->Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    ASSERT_TRUE(harness->StepUntil([] { return Engine::GameObject::FindObjectOfType<AchievementsScreen>() == nullptr; }, 120));
    harness->Step(5);
    EXPECT_EQ(closed, 1);
}

} // namespace
