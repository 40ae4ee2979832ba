// The core object's two full-screen covers drawn through the offscreen GL device at a portrait
// phone size and a wide one: the loading picture hides everything from the first frame until
// the first match has loaded, and the fade of a scene switch covers the match and the top bar
// (half way through its cover, then whole) and uncovers them again. Set VELMORA_TEST_PICTURES
// to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreObject.h"
#include "engine/app/Screen.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "framework/core/Game.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "puzzle/Gameplay.h"
#include "screens/UniversalScreen.h"

namespace {

struct Size {
    const char* name;
    int width, height;
};

class CoreObjectRender : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(GetParam().width, GetParam().height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        QKDesktop::RegisterDesktopJavaSide(QKDesktop::DesktopJavaOptions{});
        Velmora::RegisterFrameworkLayer();
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Velmora::InstantiateCore();
    }
    void TearDown() override {
        Engine::JavaBridge::Reset();
        harness.reset();
        Engine::Graphics::SetBackend(nullptr);
    }

    void ReadPicture(const std::string& name) {
        const int width = GetParam().width, height = GetParam().height;
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/core_" + name + "_" + GetParam().name + ".png");
    }

    // The share of the picture within `tolerance` of the core's cover colour.
    double CoveredShare(int tolerance = 3) const {
        std::size_t covered = 0;
        for (const Engine::Color32& c : pixels)
            covered += std::abs(c.r - COVER.r) <= tolerance && std::abs(c.g - COVER.g) <= tolerance && std::abs(c.b - COVER.b) <= tolerance;
        return static_cast<double>(covered) / static_cast<double>(pixels.size());
    }

    // The cameras' clear colour, which the covers take (0.11, 0.13, 0.18).
    static constexpr Engine::Color32 COVER{28, 33, 45, 255};

    std::unique_ptr<Engine::Harness> harness;
    std::vector<Engine::Color32> pixels;
};

TEST_P(CoreObjectRender, LoadingPictureHidesTheStartAndTheFadeCoversAndUncoversTheMatch) {
    harness->Step(3);
    ReadPicture("loading");
    EXPECT_LT(CoveredShare(), 0.001) << "the loading picture covers the whole screen: the world's clear colour shows nowhere";

    ASSERT_TRUE(harness->StepUntil([] { return Gameplay::Current() && UniversalScreen::Current() && !Game::Registered()->LoadingSplash; }, 900));
    // The match's opening has settled.
    harness->Step(120);
    ReadPicture("match");
    const double matchCovered = CoveredShare();
    EXPECT_LT(matchCovered, 0.5) << "the match and its background show";

    bool covered = false;
    Game::Registered()->CloseAnimation([&covered] { covered = true; });
    harness->Step(15);
    ReadPicture("fading");
    EXPECT_FALSE(covered);
    const double halfway = CoveredShare();
    EXPECT_GT(halfway, matchCovered - 0.01);
    EXPECT_LT(halfway, 0.9) << "half way through the cover the match still shows through";
    ASSERT_TRUE(harness->StepUntil([&covered] { return covered; }, 60));
    harness->Step();
    ReadPicture("covered");
    EXPECT_GT(CoveredShare(), 0.999) << "the cover hides the match and the top bar";

    bool uncovered = false;
    Game::Registered()->OpenAnimation([&uncovered] { uncovered = true; });
    ASSERT_TRUE(harness->StepUntil([&uncovered] { return uncovered; }, 60));
    harness->Step();
    ReadPicture("uncovered");
    EXPECT_NEAR(CoveredShare(), matchCovered, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CoreObjectRender,
                         ::testing::Values(Size{"portrait", 1080, 1920}, Size{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

} // namespace
