// The autoplay: its drags turn a real sphere to the good angle in every tutorial stage and
// in an ordinary match, and, over the whole game started as the executable starts it, it
// plays the first tutorial match through the engine's input to its result; a tap on the
// result then brings the next tutorial match, which it plays too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CoreObject.h"
#include "artworks/ArtworkData.h"
#include "artworks/ArtworksLibraryWorkspace.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "puzzle/SphereTestSupport.h"
#include "screens/ResultScreen.h"
#include "storage/Player.h"

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// ---------------------------------------------------------------------------------------
// The drags against the sphere's own drag step
// ---------------------------------------------------------------------------------------

struct StageCase {
    const char* name;
    // -1 for an ordinary match.
    int stage;
    Quaternion start;
};

class AutoplayDragTest : public SphereTesting::SphereFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(AutoplayDragTest, Autoplay_DragsTurnTheSphereToTheGoodAngle) {
    const StageCase& c = GetParam();
    AddPieces({SphereTesting::Square(1, Vector2(0, 0))});
    if (c.stage < 0) StartOrdinary();
    else StartTutorial(c.stage);
    ASSERT_TRUE(harness.StepUntil([&] { return sphere->CurrentSphereState() == SphereState::Collecting; }, 600));
    sphere->SphereTransform()->SetRotation(c.start);
    const float k = settings->SphereRotationVelocityCoefficient();
    ASSERT_GT(Velmora::Autoplay::AngleFromTarget(c.start), 10.0f);

    for (int frame = 0; frame < 200; ++frame) {
        const Vector2 drag = Velmora::Autoplay::DragToward(sphere->SphereTransform()->Rotation(), k, c.stage, 0.2f) * 0.35f;
        // Each stage of the tutorial only drags in its own direction.
        const float offAxis = c.stage == 0 ? drag.y : c.stage == 1 ? drag.x : c.stage == 2 ? drag.x - drag.y : 0.0f;
        EXPECT_EQ(offAxis, 0.0f);
        sphere->ApplyDragStep(drag);
    }
    EXPECT_LT(Velmora::Autoplay::AngleFromTarget(sphere->SphereTransform()->Rotation()), 0.5f);
    const Vector3 fill = sphere->CurrentProgress();
    harness.Step();
    EXPECT_GE(sphere->CurrentProgress().x, settings->BorderCompleteValue()) << fill.x;
    EXPECT_GE(sphere->CurrentProgress().y, settings->BorderCompleteValue()) << fill.y;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, AutoplayDragTest,
    ::testing::Values(StageCase{"Ordinary", -1, Quaternion::Euler(25.0f, -35.0f, 10.0f)},
                      StageCase{"OrdinaryNearAHalfTurn", -1, Quaternion::Euler(160.0f, 200.0f, 0.0f)},
                      StageCase{"Sideways", 0, Quaternion::Euler(0.0f, 30.0f, 0.0f)},
                      StageCase{"UpAndDown", 1, Quaternion::Euler(-30.0f, 0.0f, 0.0f)},
                      StageCase{"Diagonal", 2, Quaternion::AngleAxis(30.0f, Vector3(1.0f, -1.0f, 0.0f))}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST(AutoplayDrag, Autoplay_NoDragWithinTheTolerance) {
    EXPECT_EQ(Velmora::Autoplay::DragToward(Quaternion::Euler(0.1f, 180.1f, 33.0f), 0.5f, -1, 0.4f).SqrMagnitude(), 0.0f);
    EXPECT_GT(Velmora::Autoplay::DragToward(Quaternion::Euler(3.0f, 0.0f, 0.0f), 0.5f, -1, 0.4f).SqrMagnitude(), 0.0f);
}

// ---------------------------------------------------------------------------------------
// The whole game
// ---------------------------------------------------------------------------------------

class AutoplayGameTest : public ::testing::Test {
protected:
    // The storage files live once per process, as on a device: the game starts as a fresh
    // install would.
    AutoplayGameTest() {
        ArtworksLibraryWorkspace::ResetForTests();
        Player::ResetForTests();
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Velmora::InstantiateCore();
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event.name); });
    }

    ~AutoplayGameTest() override {
        ArtworksLibraryWorkspace::ResetForTests();
        Player::ResetForTests();
    }

    Velmora::Autoplay* StartAutoplay() {
        Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
        Engine::Object::DontDestroyOnLoad(player);
        auto* autoplay = player->AddComponent<Velmora::Autoplay>();
        autoplay->quitWhenDone = false;
        return autoplay;
    }

    static std::string PlayedArtwork() {
        Gameplay* match = Gameplay::Current();
        if (!match || !match->DataProperty() || !match->DataProperty()->ArtworkData) return {};
        return match->DataProperty()->ArtworkData->Name();
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<std::string> sent;
    Engine::Harness harness;
};

TEST_F(AutoplayGameTest, Autoplay_PlaysTheTutorialMatchesThroughTheInput) {
    Velmora::Autoplay* first = StartAutoplay();
    ASSERT_TRUE(harness.StepUntil([&] { return first->IsDone(); }, 3000)) << "the first match did not reach its result";
    EXPECT_EQ(PlayedArtwork(), "tutorial_apple");
    EXPECT_GT(first->InjectedTouches(), 2) << "the sphere was turned by drags";
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompleteCount(), 1);
    const auto at = [&](const std::string& name) { return std::find(sent.begin(), sent.end(), name) - sent.begin(); };
    ASSERT_LT(at("match_start"), static_cast<long>(sent.size()));
    EXPECT_LT(at("match_start"), at("match_finish"));
    EXPECT_LT(at("match_finish"), at("tutorial_1_finish"));
    Engine::Object::Destroy(first->GetGameObject());

    // A tap on the result: the next tutorial match comes, and is played through as well.
    const Vector2 centre(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f);
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, centre);
    harness.Step();
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, centre);
    ASSERT_TRUE(harness.StepUntil([&] { return PlayedArtwork() == "tutorial_strawberry"; }, 600));
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompletedGlobally(), 1);

    Velmora::Autoplay* second = StartAutoplay();
    ASSERT_TRUE(harness.StepUntil([&] { return second->IsDone(); }, 3000)) << "the second match did not reach its result";
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompleteCount(), 2);
}

} // namespace
