// The result scene as the match screen opens it: it comes in with touch off, gives the touch
// back once its elements are in, and a tap anywhere closes it: the close button's events in
// order, the artwork completed once, the hide begun, the close handler told, the scene gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "progress/StatisticsManager.h"
#include "screens/ResultScreen.h"
#include "support/VibrationRecorder.h"
#include "ui/SphereSettings.h"

namespace {

class ResultScreenTest : public ::testing::Test {
protected:
    ResultScreenTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        // The game's world camera sees from behind its own plane, where screen canvases sit.
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        world->SetNearClipPlane(-1000.0f);
        game = core->AddComponent<Game>();
        game->WorldCamera = world;
        Engine::GameObject* dialogCamera = Engine::GameObject::Create("DialogCamera");
        game->DialogCamera = dialogCamera->AddComponent<Engine::Camera>();
        ResultScreen::RegisterScene();
        harness.Step(2);

        ResultScreen::OnCloseButtonPressed().Add([this] { events.push_back("CloseButtonPressed"); });
        ResultScreen::OnArtworkCompleteFully().Add([this] { events.push_back("ArtworkCompleteFully"); });
        ResultScreen::OnResultHideBegin().Add(
            [this](bool restarted) { events.push_back(restarted ? "HideBegin:true" : "HideBegin:false"); });
    }

    // Opens the screen as the match screen does and steps until it is open for a tap.
    ResultScreen* ShowAndOpen() {
        ResultScreen::Show([this](const std::string& result) { events.push_back("OnClose:" + result); }, true, nullptr,
                           {}, false, -300.0f);
        ResultScreen* screen = nullptr;
        harness.StepUntil([&] {
            screen = Engine::GameObject::FindObjectOfType<ResultScreen>();
            return screen && screen->IsOpen();
        }, 300);
        return screen;
    }

    bool ResultLoaded() { return Engine::GameObject::FindObjectOfType<ResultScreen>() != nullptr; }

    void Tap(Engine::Vector2 position) {
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, position);
        harness.Step();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, position);
        harness.Step();
    }

    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    std::vector<std::string> events;
};

TEST_F(ResultScreenTest, ResultScreen_TouchStaysOffUntilTheElementsAreIn) {
    ResultScreen::Show({}, true, nullptr, {}, false, -250.0f);
    ResultScreen* screen = nullptr;
    // Loaded: the screen has its record.
    ASSERT_TRUE(harness.StepUntil([&] {
        screen = Engine::GameObject::FindObjectOfType<ResultScreen>();
        return screen && screen->ScreenData().Victory;
    }, 30));
    EXPECT_FALSE(game->ActiveTouch());
    EXPECT_FALSE(screen->IsOpen());
    ASSERT_TRUE(harness.StepUntil([&] { return screen->IsOpen(); }, 300));
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_FLOAT_EQ(screen->ScreenData().LowerArtYPosition, -250.0f);
}

TEST_F(ResultScreenTest, ResultScreen_ATapAnywhereClosesItAndStartsTheNextMatchInOrder) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    const int finished = statistics->ArtworksCompletedGlobally();
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(events.empty());

    Tap(Engine::Vector2(Engine::Screen::Width() * 0.3f, Engine::Screen::Height() * 0.7f));
    ASSERT_TRUE(harness.StepUntil([&] { return !ResultLoaded(); }, 300));

    EXPECT_EQ(events, (std::vector<std::string>{"CloseButtonPressed", "ArtworkCompleteFully", "OnClose:NEXT_TUTORIAL",
                                                "HideBegin:false"}));
    EXPECT_EQ(statistics->ArtworksCompletedGlobally(), finished + 1);
    EXPECT_TRUE(game->ActiveTouch());
}

TEST_F(ResultScreenTest, ResultScreen_TheScreenStaysForTheOutAnimationAfterTheHideBegins) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    screen->CloseButton_OnPress();
    ASSERT_TRUE(harness.StepUntil([&] { return !events.empty() && events.back() == "HideBegin:false"; }, 30));
    const float out = SphereSettings::Instance()->OutAnimationTime();
    harness.Step(static_cast<int>(out * 60.0f) - 3);
    EXPECT_TRUE(ResultLoaded());
    EXPECT_TRUE(harness.StepUntil([&] { return !ResultLoaded(); }, 30));
}

TEST_F(ResultScreenTest, ResultScreen_BackKeyClosesWithoutCompletingTheArtwork) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    const int finished = statistics->ArtworksCompletedGlobally();
    ASSERT_NE(ShowAndOpen(), nullptr);
    Engine::Input::InjectKey(Engine::KeyCode::Escape, true);
    harness.Step();
    Engine::Input::InjectKey(Engine::KeyCode::Escape, false);
    ASSERT_TRUE(harness.StepUntil([&] { return !ResultLoaded(); }, 300));
    EXPECT_EQ(events, (std::vector<std::string>{"OnClose:NEXT_TUTORIAL", "HideBegin:false"}));
    EXPECT_EQ(statistics->ArtworksCompletedGlobally(), finished);
}

TEST_F(ResultScreenTest, ResultScreen_SecondPressesCompleteTheArtworkOnce) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    screen->CloseButton_OnPress();
    screen->CloseButton_OnPress();
    harness.StepUntil([&] { return !ResultLoaded(); }, 300);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ArtworkCompleteFully"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "CloseButtonPressed"), 1);
    EXPECT_EQ(vibrations.Types(), (std::vector<VibrationType>{VibrationType::ImpactMedium, VibrationType::ImpactMedium}))
        << "the press and the close";
}

TEST_F(ResultScreenTest, ResultScreen_ReplayHandsReplayOverOnceTheScreenIsGone) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    screen->Close(ResultScreen::RES_REPLAY);
    harness.StepUntil([&] { return !ResultLoaded(); }, 300);
    harness.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"HideBegin:false", "OnClose:REPLAY"}));
}

} // namespace
