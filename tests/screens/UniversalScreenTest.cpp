// The top bar as the match and its dialogs use it: popup messages appear on its canvas, one
// at a time; flying gems call back once on the first arrival and once at the end; its gems
// label follows the stored count; its gems button keeps to the window's top right corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "ui/PopupMessage.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

class UniversalScreenTest : public ::testing::Test {
protected:
    UniversalScreenTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        game->WorldCamera = world;
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        harness.Step(2);
    }

    UniversalScreen* OpenBar() {
        Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(UniversalScreen::SCENE_NAME));
        harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30);
        return UniversalScreen::Current();
    }

    Engine::Harness harness;
    Game* game = nullptr;
};

TEST_F(UniversalScreenTest, UniversalScreen_PopupMessagesShowOneAtATimeOnceTheBarIsThere) {
    EXPECT_EQ(UniversalScreen::ShowPopupMessage({"No internet connection", true}), nullptr) << "no bar yet";
    ASSERT_NE(OpenBar(), nullptr);
    PopupMessage* first = UniversalScreen::ShowPopupMessage({"No internet connection", true});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UniversalScreen::ShowPopupMessage({"Video is not available right now", true}), nullptr);
    ASSERT_TRUE(harness.StepUntil([] { return !PopupMessage::IsMessageShowing(); }, 600));
    EXPECT_NE(UniversalScreen::ShowPopupMessage({"Video is not available right now", false}), nullptr);
}

TEST_F(UniversalScreenTest, UniversalScreen_FlyingGemsCallBackOnceEach) {
    int first = 0, finished = 0;
    UniversalScreen::SpawnGems(10, Engine::Vector3(), [&] { ++first; }, [&] { ++finished; });
    EXPECT_EQ(first, 1) << "without a bar both run at once";
    EXPECT_EQ(finished, 1);

    ASSERT_NE(OpenBar(), nullptr);
    first = finished = 0;
    UniversalScreen::SpawnGems(10, Engine::Vector3(0.0f, -2.0f, 0.0f), [&] { ++first; }, [&] { ++finished; });
    ASSERT_TRUE(harness.StepUntil([&] { return finished > 0; }, 900));
    harness.Step(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(UniversalScreenTest, UniversalScreen_GemsLabelFollowsTheStoredCount) {
    StatisticsManager::Instance()->SetGemsCount(35);
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->gemsLabel.Get(), nullptr);
    EXPECT_EQ(bar->gemsLabel->Text(), "35");
    StatisticsManager::Instance()->SetGemsCount(15);
    EXPECT_EQ(bar->gemsLabel->Text(), "15");
}

// At every aspect, and after the window changes from one to another, the gems button's centre
// lies (160, 80) reference units from the window's top right corner, scaled as the canvas is.
TEST_F(UniversalScreenTest, UniversalScreen_GemsButtonKeepsToTheTopRightCornerAtEveryAspect) {
    UniversalScreen* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->gemsButton.Get(), nullptr);
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1080, 1920}, Case{400, 900}, Case{1200, 700}, Case{720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSize(c.width, c.height);
        harness.Step();
        const float scale = std::min(static_cast<float>(c.width) / 1080.0f, static_cast<float>(c.height) / 1920.0f);
        const Engine::Vector3 centre = game->WorldCamera->WorldToScreenPoint(bar->gemsButton->Position());
        EXPECT_NEAR(centre.x, static_cast<float>(c.width) - 160.0f * scale, 1.0f);
        EXPECT_NEAR(centre.y, static_cast<float>(c.height) - 80.0f * scale, 1.0f);
    }
}

} // namespace
