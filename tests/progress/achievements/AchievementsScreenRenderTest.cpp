// The achievements screen drawn through the offscreen GL device at a tall phone size and at a
// wide 4:3 size, under the top bar, with the shipped definitions: a row in the claim view and
// bars at several fractions, then gems flying from a claimed row to the gems button. Set
// VELMORA_TEST_PICTURES to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../storage/StorageEngineFixture.h"
#include "engine/app/Screen.h"
#include "engine/java/JavaBridge.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "progress/StatisticsManager.h"
#include "progress/achievements/AchievementUIElement.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/achievements/AchievementsScreen.h"
#include "screens/UniversalScreen.h"
#include "support/GLDriverPin.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/GoodiesPuff.h"
#include "ui/WidgetTemplates.h"

namespace {

// One run's picture size and language. The name ends both the test's name and the picture's file
// name, so it must be unique and made of characters that gtest accepts in test names.
struct Size {
    int width, height;
    const char* name;
    const char* language;
};

class AchievementsScreenRender : public StorageTesting::StorageEngineFixture, public ::testing::WithParamInterface<Size> {
protected:
    AchievementsScreenRender() {
        const Size size = GetParam();
        auto backend = Engine::RenderBackend::CreateOffscreen(size.width, size.height);
        // A constructor cannot hold a fatal assertion, so without a device it stops here and
        // leaves game null, which the test asserts on first.
        if (!backend) return;
        TestSupport::PinGLDriver();
        Engine::Graphics::SetBackend(std::move(backend));
        // The same size as the offscreen picture, so the layout fills exactly what Read returns.
        Engine::Screen::SetSize(size.width, size.height);
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // An orthographic camera may have a near plane behind it; here it draws from 1000 units
        // behind to 1000 in front.
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // In eight bits this is (128, 0, 128), the exact colour the test counts as uncovered;
        // change both together.
        camera->SetBackgroundColor(Engine::Color(0.5f, 0.0f, 0.5f, 1.0f));
        game->WorldCamera = camera;
        Engine::LocalizationManager::Instance().SetLanguage(size.language);
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        AchievementsScreen::RegisterScene();
        // Claimed gems fly through the top bar's own code, so the test can wait on
        // UniversalScreen's list of flying gems.
        AchievementsScreen::SetGemsFlight(&UniversalScreen::SpawnGems);
        harness->Step(2);
    }
    // The recorder goes while the engine still stands, then the harness, and the Java bridge is
    // reset once the engine is gone.
    ~AchievementsScreenRender() override {
        vibrations.reset();
        harness.reset();
        Engine::JavaBridge::Reset();
    }

    void Write(const std::string& name) {
        // Without the variable nothing is written. With it, the tall run gives files such as
        // achievements_tall.png.
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/" + name + "_" + GetParam().name + ".png");
    }

    // Pixels of the picture, from the bottom left.
    std::vector<Engine::Color32> Read() {
        const Size size = GetParam();
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(size.width) * size.height);
        // Selects the screen's own picture, in case a texture is still set as the target.
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        EXPECT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, size.width, size.height, pixels.data()));
        return pixels;
    }

    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
    Engine::Camera* camera = nullptr;
};

// The camera's clear colour never shows (the backdrop covers it at every aspect); the bars'
// green fill, the claim glow's gold and the gems buttons' blue all show.
TEST_P(AchievementsScreenRender, RowsUnderTheTopBarAndGemsFlyingFromAClaim) {
    ASSERT_NE(game, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
    StatisticsManager::Instance()->SetGemsCount(120);
    AchievementsManager* manager = AchievementsManager::Instance();
    for (int i = 0; i < 3; ++i) manager->IncreaseAchievement(AchievementType::LevelReached);
    for (int i = 0; i < 8; ++i) manager->IncreaseAchievement(AchievementType::TimeInGame);
    // A waiting reward would put this row in the claim view; at zero it shows its bar instead.
    manager->GetAchievementStatusForCurrentAchievement(AchievementType::TimeInGame)->currentReward = 0;
    manager->IncreaseAchievement(AchievementType::HelpUsage);

    // The top bar has to be there first, since the achievements screen opens over it and the gems
    // fly to it.
    UniversalScreen::Show();
    ASSERT_TRUE(harness->StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30));
    Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(AchievementsScreen::SCENE_NAME));
    AchievementsScreen* screen = nullptr;
    ASSERT_TRUE(harness->StepUntil([&] {
        screen = Engine::GameObject::FindObjectOfType<AchievementsScreen>();
        return screen && screen->AchievementUiElements().size() == 5;
    }, 60));
    // Lets the opening movement settle before the picture is taken.
    harness->Step(40);
    Write("achievements");

    const std::vector<Engine::Color32> pixels = Read();
    int clear = 0, green = 0, gold = 0, blue = 0;
    // The ranges do not overlap: gold needs red above 220, where green and blue stay below 120 and
    // 100, and green needs a green value above 170, where blue stays below 130. The clear colour
    // falls in none of them.
    for (const Engine::Color32& c : pixels) {
        clear += (c.r == 128 && c.g == 0 && c.b == 128) ? 1 : 0;
        green += (c.g > 170 && c.r < 120 && c.b < 150) ? 1 : 0;
        gold += (c.r > 220 && c.g > 150 && c.g < 210 && c.b < 90) ? 1 : 0;
        blue += (c.b > 160 && c.r < 100 && c.g < 130) ? 1 : 0;
    }
    EXPECT_EQ(clear, 0) << "the backdrop covers the screen below";
    // Lower bounds and not exact counts, since the two sizes draw different areas.
    EXPECT_GT(green, 100) << "bars filled part of the way";
    EXPECT_GT(gold, 100) << "the claim view's glow";
    EXPECT_GT(blue, 1000) << "the gems buttons";

    // Claim the waiting gems of the row in the claim view and catch them in flight.
    AchievementUIElement* claimed = nullptr;
    // With several rows in the claim view, the last one is taken.
    for (const auto& row : screen->AchievementUiElements())
        if (row->CurrentUiElementStatus() == AchievementUIElement::UIElementStatus::Claim) claimed = row.Get();
    ASSERT_NE(claimed, nullptr);
    // Read before the press, because the claim sets the reward back to zero when the first gem
    // arrives.
    const int waiting = claimed->UiData().achievementStatus->currentReward;
    claimed->achievementButton->Press(true);
    // Few enough frames to catch the gems still on their way.
    harness->Step(30);
    Write("achievements_claim");
    // The list is empty once the last gem has landed, so the full reward is in the count: 120 and
    // what was waiting.
    ASSERT_TRUE(harness->StepUntil([] { return UniversalScreen::ActiveFlyingGems().empty(); }, 900));
    EXPECT_EQ(StatisticsManager::Instance()->GemsCount(), 120 + waiting);
    harness->Step(30);
    Write("achievements_claimed");
}

// Runs the test once for each size, with a different language for each, so the texts vary along
// with the layout.
INSTANTIATE_TEST_SUITE_P(Sizes, AchievementsScreenRender,
                         ::testing::Values(Size{1080, 1920, "tall", "en"}, Size{1440, 1080, "wide", "de"}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

} // namespace
