// The autoplay: its drags turn a real sphere to the good angle in every tutorial stage and
// in an ordinary match, and, over the whole game started as the executable starts it, it
// plays the first tutorial match through the engine's input to its result; a tap on the
// result then brings the next tutorial match, which it plays too. Every tutorial match of the
// catalogue and the first artworks after it can be finished that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CoreObject.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "artworks/catalogue/TutorialData.h"
#include "engine/app/Screen.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/input/Input.h"
#include "engine/java/JavaBridge.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "puzzle/SphereTestSupport.h"
#include "framework/core/Game.h"
#include "screens/ResultScreen.h"
#include "ui/Button.h"
#include "storage/savedata/Player.h"
#include "support/VibrationRecorder.h"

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

// A player who first swipes hard past a tutorial stage's limit, either way, is held back on
// the stage's own arc and can still finish with the stage's drags: a limit that throws the
// sphere onto a rotation those drags cannot bring to the picture fails here. The stages play
// the catalogue's own tutorial records.
struct SwipeCase {
    const char* name;
    int stage;
    // The swipe goes along the stage's drag direction times this.
    float sign;
};

class AutoplaySwipePastLimitTest : public SphereTesting::SphereFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(AutoplaySwipePastLimitTest, Autoplay_TutorialMatchFinishesAfterASwipePastItsLimit) {
    constexpr int SWIPE_FRAMES = 12;
    const SwipeCase& c = GetParam();
    const ArtworksLibrary* library = ArtworksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    const auto record = std::find_if(library->TutorialDatas().begin(), library->TutorialDatas().end(),
                                     [&](const TutorialData& t) { return t.completeArtworkCount == c.stage; });
    ASSERT_NE(record, library->TutorialDatas().end());
    AddPieces({SphereTesting::Square(1, Vector2(0, 0))});
    StartTutorial(c.stage, record->tutorialStartRotation, record->maxAngles, record->minAngles);
    ASSERT_TRUE(harness.StepUntil([&] { return sphere->CurrentSphereState() == SphereState::Collecting; }, 600));
    // The arrival's turn to the start rotation outlasts its scale-in.
    harness.Step(static_cast<int>(settings->InAnimationTime() * 60.0f) + 1);

    // The fastest swipe a step allows, for longer than any limit lets the sphere go.
    const float s = c.sign * SphereObject::SPHERE_CLAMP_ROTATION_VALUE;
    const Vector2 swipe = c.stage == 0 ? Vector2(s, 0) : c.stage == 1 ? Vector2(0, s) : Vector2(s, s);
    for (int frame = 0; frame < SWIPE_FRAMES; ++frame) {
        sphere->ApplyDragStep(swipe);
        harness.Step();
    }
    harness.Step(60);
    ASSERT_FALSE(sphere->IsPictureCompleted()) << "the swipe itself held the good angle";

    const float k = settings->SphereRotationVelocityCoefficient();
    for (int frame = 0; frame < 900 && !sphere->IsPictureCompleted(); ++frame) {
        sphere->ApplyDragStep(Velmora::Autoplay::DragToward(sphere->SphereTransform()->Rotation(), k, c.stage, 0.2f) * 0.35f);
        harness.Step();
    }
    const Vector3 e = sphere->SphereTransform()->EulerAngles();
    EXPECT_TRUE(sphere->IsPictureCompleted()) << "held at Euler (" << e.x << ", " << e.y << ", " << e.z << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, AutoplaySwipePastLimitTest,
    ::testing::Values(SwipeCase{"Rightward", 0, 1.0f}, SwipeCase{"Leftward", 0, -1.0f}, SwipeCase{"Upward", 1, 1.0f},
                      SwipeCase{"Downward", 1, -1.0f}, SwipeCase{"UpRight", 2, 1.0f}, SwipeCase{"DownLeft", 2, -1.0f}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The whole game
// ---------------------------------------------------------------------------------------

class AutoplayGameTest : public ::testing::Test {
protected:
    // The storage files live with the test's runtime and its fresh data folder: the game
    // starts as a fresh install would.
    AutoplayGameTest() {
        // The desktop's Java side accepts the consent popups, as the executable's does.
        QKDesktop::RegisterDesktopJavaSide(QKDesktop::DesktopJavaOptions{});
        Velmora::RegisterFrameworkLayer();
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Velmora::InstantiateCore();
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event.name); });
    }
    ~AutoplayGameTest() override { Engine::JavaBridge::Reset(); }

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

    // A tap on the open result screen's close button: the game goes on to the next match.
    void TapResult() {
        ResultScreen* result = Engine::GameObject::FindObjectOfType<ResultScreen>();
        Button* close = result ? result->nextButton.GetButton() : nullptr;
        ASSERT_NE(close, nullptr) << "no result screen to close";
        const Engine::Vector3 point = Game::Instance()->WorldCamera->WorldToScreenPoint(close->GetTransform()->Position());
        const Vector2 position(point.x, point.y);
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, position);
        harness.Step();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, position);
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<std::string> sent;
    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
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
    TapResult();
    ASSERT_TRUE(harness.StepUntil([&] { return PlayedArtwork() == "tutorial_strawberry"; }, 600));
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompletedGlobally(), 1);

    Velmora::Autoplay* second = StartAutoplay();
    ASSERT_TRUE(harness.StepUntil([&] { return second->IsDone(); }, 3000)) << "the second match did not reach its result";
    EXPECT_EQ(StatisticsManager::Instance()->ArtworksCompleteCount(), 2);
}

// The catalogue's own tutorial records and artworks, played as a new player meets them: a
// start rotation that the stage's one drag direction cannot bring to the good angle, or
// limits that hold the sphere away from it, leave that match unfinished here.
TEST_F(AutoplayGameTest, Autoplay_FinishesEveryTutorialMatchAndTheFirstArtworksWithTheStagesDrags) {
    constexpr int ARTWORKS_AFTER_TUTORIAL = 3;
    constexpr int FRAMES_PER_MATCH = 3000;
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    const int tutorials = static_cast<int>(library->TutorialDatas().size());
    ASSERT_GT(tutorials, 0);
    StatisticsManager* statistics = StatisticsManager::Instance();

    // Per match: drag steps the sphere received, and those outside the stage's direction. Kept
    // outside the loop: a match's gesture lives until the next match has loaded.
    std::vector<int> steps(tutorials + ARTWORKS_AFTER_TUTORIAL), offStage(steps.size());
    Engine::Ref<Gameplay> previous;
    for (int match = 0; match < tutorials + ARTWORKS_AFTER_TUTORIAL; ++match) {
        if (match > 0) TapResult();
        const auto loaded = [&] {
            Gameplay* current = previous.Get() ? nullptr : Gameplay::Current();
            return current && current->SphereObject() && current->SphereObject()->TransformGesture();
        };
        ASSERT_TRUE(harness.StepUntil(loaded, 600)) << "match " << match + 1 << " did not load";
        Gameplay* screen = Gameplay::Current();
        previous = screen;
        const std::string name = PlayedArtwork();
        const bool tutorial = match < tutorials;
        if (tutorial) {
            const auto record = std::find_if(library->TutorialDatas().begin(), library->TutorialDatas().end(),
                                             [&](const TutorialData& t) { return t.completeArtworkCount == match; });
            ASSERT_NE(record, library->TutorialDatas().end()) << "no tutorial record for stage " << match;
            EXPECT_EQ(name, record->workName);
        } else {
            EXPECT_TRUE(statistics->IsTutorialComplete()) << name;
        }

        // Every drag step the sphere receives is one a finger can make in this stage: sideways,
        // up and down, or along the rising diagonal (within 1%, the finger's pixels); free after
        // the tutorial.
        const int stage = tutorial ? match : -1;
        const Vector2 along = stage == 0 ? Vector2(1, 0) : stage == 1 ? Vector2(0, 1) : Vector2(1, 1).Normalized();
        Engine::TransformGesture* gesture = screen->SphereObject()->TransformGesture();
        gesture->Transformed.Add([&steps, &offStage, gesture, match, stage, along](Engine::Gesture*) {
            const Vector3& d = gesture->DeltaPosition();
            ++steps[match];
            const float across = std::fabs(along.x * d.y - along.y * d.x);
            if (stage >= 0 && across > 0.01f * Vector2(d.x, d.y).Magnitude()) ++offStage[match];
        });

        // A free match's random start can fall in the good angle already; it then completes
        // without a drag.
        bool goodBeforeAnyDrag = false;
        Engine::Ref<SphereObject> sphere(screen->SphereObject());
        Velmora::Autoplay* autoplay = StartAutoplay();
        ASSERT_TRUE(harness.StepUntil(
            [&] {
                if (steps[match] == 0 && sphere && sphere->IsInGoodAngle()) goodBeforeAnyDrag = true;
                return autoplay->IsDone();
            },
            FRAMES_PER_MATCH))
            << name << " (match " << match + 1 << ") did not reach its result within " << FRAMES_PER_MATCH << " frames";
        if (tutorial || !goodBeforeAnyDrag) {
            EXPECT_GT(steps[match], 0) << name;
        }
        EXPECT_EQ(offStage[match], 0) << name << ": drag steps outside the stage's direction";
        EXPECT_EQ(statistics->ArtworksCompleteCount(), match + 1) << name;
        Engine::Object::Destroy(autoplay->GetGameObject());
    }
}

} // namespace
