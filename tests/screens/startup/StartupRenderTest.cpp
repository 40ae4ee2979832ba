// The loading picture, the title page and the waiting screen drawn through the offscreen GL
// device at a phone's portrait size and at a wide 4:3 one. Set VELMORA_TEST_PICTURES to a
// folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "screens/WaitingScreen.h"
#include "screens/startup/DefaultLoadingSplash.h"
#include "screens/startup/SplashScreen.h"
#include "support/RenderCore.h"

namespace {

struct RenderSize {
    const char* name;
    int width;
    int height;
};

class StartupRender : public ::testing::TestWithParam<RenderSize> {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        width = GetParam().width;
        height = GetParam().height;
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(width, height);
        Cairn::CairnFoundation::Instance()->RunStage1();
        Engine::LocalizationManager::Instance().SetLanguage("en");
    }

    void TearDown() override { harness.reset(); }

    // The world and dialog cameras of the core object.
    void MakeCore() {
        const TestSupport::RenderCore made = TestSupport::MakeRenderCore(Engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
        game = made.game;
        harness->Step(2);
    }

    void ReadPicture(const std::string& name) {
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/" + name + "_" + GetParam().name + ".png");
    }

    // Rows count from the bottom of the screen.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }
    int CountAll(bool (*test)(const Engine::Color32&)) const { return Count(0, 0, width, height, test); }

    // The logo's facets: strongly coloured.
    static bool Colourful(const Engine::Color32& c) {
        const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        return high > 150 && high - low > 80;
    }
    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // The loading picture's dusk: dark, bluish.
    static bool Dusk(const Engine::Color32& c) { return c.r < 60 && c.b < 90 && c.b >= c.g; }
    // The world camera's magenta, which nothing here should leave showing.
    static bool WorldClear(const Engine::Color32& c) { return c.r > 240 && c.g < 16 && c.b > 240; }

    std::unique_ptr<Engine::Harness> harness;
    Game* game = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

TEST_P(StartupRender, TheLoadingPictureIsOnScreenBeforeTheFirstFrame) {
    MakeCore();
    DefaultLoadingSplash::Create(game->GetGameObject());
    // No frame has run since: the picture was drawn by the creation itself.
    ReadPicture("loading_picture");
    const int all = width * height;
    EXPECT_GT(Count(width / 3, 0, width * 2 / 3, height, Colourful), all / 40) << "the logo";
    EXPECT_GT(CountAll(Dusk), all / 2) << "the dusk around it";
    EXPECT_EQ(CountAll(WorldClear), 0) << "the picture covers the whole screen";
    // And it stays over everything while the frames run.
    harness->Step(3);
    ReadPicture("loading_picture_later");
    EXPECT_EQ(CountAll(WorldClear), 0);
}

TEST_P(StartupRender, TheTitlePageWithItsLogoLabelAndShards) {
    MakeCore();
    SplashScreen::RegisterScene();
    SplashScreen::Show();
    // Two seconds in: everything is in and the wave stands over the middle of the title.
    harness->Step(60 * 2);
    ReadPicture("splash");
    const int all = width * height;
    EXPECT_GT(Count(width / 3, 0, width * 2 / 3, height, Colourful), all / 60) << "the logo and shards";
    EXPECT_GT(Count(width / 4, 0, width * 3 / 4, height / 2, White), all / 400) << "the title under the logo";
    EXPECT_EQ(CountAll(WorldClear), 0) << "the page has its own ground";
}

TEST_P(StartupRender, TheWaitingScreenWaitingAndWithItsMessage) {
    MakeCore();
    WaitingScreen::RegisterScene();
    WaitingScreen::Show();
    harness->Step(70);
    ReadPicture("waiting");
    const int all = width * height;
    EXPECT_GT(Count(width / 3, 0, width * 2 / 3, height, Colourful), all / 100) << "the logo";
    EXPECT_GT(Count(width / 4, 0, width * 3 / 4, height / 2, White), all / 1500) << "the text and the dots";
    EXPECT_LT(CountAll(WorldClear), all / 20) << "the screen is dimmed";
    WaitingScreen::AlertAndHide("Your picture is saved", {});
    harness->Step(40);
    ReadPicture("waiting_message");
    EXPECT_GT(Count(width / 4, 0, width * 3 / 4, height / 2, White), all / 1500) << "the message";
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartupRender,
                         ::testing::Values(RenderSize{"portrait", 1080, 1920}, RenderSize{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<RenderSize>& info) { return std::string(info.param.name); });

} // namespace
