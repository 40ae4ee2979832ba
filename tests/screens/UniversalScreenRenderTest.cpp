// The top bar drawn through the offscreen GL device while twenty gems fly from the middle of
// the screen into its gems button and the label counts up: the settings button in the top
// left corner, the gems button and its count in the top right one, and the gems on their way
// below them. Set VELMORA_TEST_PICTURES to a folder to keep the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/GoodiesPuff.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;

// An area of the picture in pixels, from the bottom left.
struct Area {
    int x0, y0, x1, y1;
};

class UniversalScreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(kWidth, kHeight);
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game->WorldCamera = camera;
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        harness->Step(2);
    }

    void TearDown() override {
        vibrations.reset();
        harness.reset();
    }

    void ReadPicture() {
        pixels.assign(static_cast<std::size_t>(kWidth) * kHeight, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, kWidth, kHeight, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/top_bar_gems_flying.png");
    }

    template <class Test>
    int Count(const Area& area, Test test) const {
        int count = 0;
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * kWidth + x]) ? 1 : 0;
        return count;
    }

    // The gem's blues and the light faces of its table.
    static bool Gem(const Engine::Color32& c) { return c.b > 150 && c.b > c.r + 60; }
    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<Engine::Color32> pixels;
};

TEST_F(UniversalScreenRender, TopBarWithGemsFlyingIntoTheGemsButton) {
    StatisticsManager::Instance()->SetGemsCount(120);
    UniversalScreen::Show();
    ASSERT_TRUE(harness->StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30));
    UniversalScreen* bar = UniversalScreen::Current();

    const Engine::Vector3 middle = camera->ScreenToWorldPoint(Engine::Vector3(kWidth / 2.0f, kHeight / 3.0f, 10.0f));
    bool finished = false;
    UniversalScreen::SpawnGems(20, middle, [] { StatisticsManager::Instance()->SetGemsCount(140); }, [&finished] { finished = true; });
    // Past the burst's pause, with the attractor pulling the gems up to the button.
    harness->Step(88);
    ASSERT_EQ(UniversalScreen::ActiveFlyingGems().size(), 1u) << "still flying";
    ReadPicture();

    const Area topRight{kWidth / 2, kHeight * 7 / 8, kWidth, kHeight};
    const Area topLeft{0, kHeight * 7 / 8, kWidth / 3, kHeight};
    const Area below{0, 0, kWidth, kHeight * 7 / 8};
    EXPECT_GT(Count(topRight, Gem), 20) << "the gems button's icon";
    EXPECT_GT(Count(topRight, White), 20) << "the count";
    EXPECT_GT(Count(topLeft, White), 60) << "the settings button's gear";
    EXPECT_GT(Count(below, Gem), 40) << "gems on their way";
    EXPECT_NE(bar->gemsLabel->Text(), "");
    ASSERT_TRUE(harness->StepUntil([&finished] { return finished; }, 900));
}

} // namespace
