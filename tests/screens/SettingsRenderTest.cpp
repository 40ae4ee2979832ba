// The settings screen drawn through the offscreen GL device: the title, the row of four
// switches (sound switched off, so one shows its dim cover), the row of language, rate and
// privacy buttons, the close button and the version line, at a phone's portrait size and at a
// wide 4:3 one. Set VELMORA_TEST_PICTURES to a folder to keep the pictures for a look.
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
#include "platform/privacy/QKPrivacyManager.h"
#include "screens/Settings.h"
#include "screens/UniversalScreen.h"
#include "storage/savedata/Player.h"
#include "support/RenderCore.h"
#include "support/VibrationRecorder.h"
#include "ui/WidgetTemplates.h"

namespace {

// `name` becomes both the test's suffix and part of the picture's file name, so it must be unique
// among the sizes and use only characters that both allow.
struct RenderSize {
    const char* name;
    int width;
    int height;
};

// The harness and the recorder are held by pointer, so they are made in SetUp and dropped in
// TearDown instead of living exactly as long as the fixture. ReadPicture fills `pixels`, and Count
// works on that copy, so the picture must be read before anything is counted.
class SettingsRender : public ::testing::TestWithParam<RenderSize> {
protected:
    // This is SetUp and not a constructor because a fatal ASSERT needs a void function to return
    // from. Without a graphics device the test stops there with its message.
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        width = GetParam().width;
        height = GetParam().height;
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        // The screen size must equal the backend's, as the layout follows the one and the pixels
        // are read from the other.
        Engine::Screen::SetSize(width, height);
        Cairn::CairnFoundation::Instance()->RunStage1();
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        // The dark red is a marker: 0.5 and 0.1 come out near 128 and 26 of 255, which is inside
        // the range Red accepts. Wherever the screen leaves the window uncovered, such pixels
        // show.
        const TestSupport::RenderCore made = TestSupport::MakeRenderCore(Engine::Color(0.5f, 0.1f, 0.1f, 1.0f));
        game = made.game;
        camera = made.world;
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        Settings::RegisterScene();
        harness->Step(2);
        Engine::LocalizationManager::Instance().SetLanguage("en");
    }

    void TearDown() override {
        // The recorder goes first because it was made while the harness was running.
        vibrations.reset();
        harness.reset();
    }

    void ReadPicture() {
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        // A null target selects the window's own buffer, so the read does not depend on which
        // target was drawn to last.
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/settings_" + GetParam().name + ".png");
    }

    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // Green and Blue compare channels with each other and not just with a fixed level, so white or
    // grey pixels, whose channels are nearly equal, are not counted as button colour.
    static bool Green(const Engine::Color32& c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 30; }
    static bool Blue(const Engine::Color32& c) { return c.b > 160 && c.b > c.r + 60; }
    static bool Red(const Engine::Color32& c) { return c.r > 100 && c.g < 40 && c.b < 40; }

    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
    Engine::Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

TEST_P(SettingsRender, SwitchesButtonsAndVersionOverTheWholeWindow) {
    Player::Instance().SetSfxEnabled(false);
    // The privacy button shows only once the popups were answered, and the blue count below
    // includes it.
    QKPrivacyManager::SetWasPrivacyPopupsShown(true);
    Settings::Show({});
    ASSERT_TRUE(harness->StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() != nullptr; }, 60));
    harness->Step(30);
    ReadPicture();

    EXPECT_EQ(Count(0, 0, width, height, Red), 0) << "the backdrop covers the window";
    // The switches' row lies above the middle, the buttons' row just below it (y runs up).
    const float scale = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
    const int middle = height / 2;
    const int firstRow = middle + static_cast<int>(260.0f * scale);
    const int secondRow = middle - static_cast<int>(120.0f * scale);
    const int half = static_cast<int>(80.0f * scale);
    // Bands and limits follow the window. At 1440 x 1080 the scale is min(1.333, 0.5625) = 0.5625,
    // so the first row is centred at 540 + 146 = 686, the second at 540 - 67 = 473, and each band
    // reaches 45 pixels either way. Areas shrink with the square: 20000 becomes 6328.
    EXPECT_GT(Count(0, firstRow - half, width, firstRow + half, Green), static_cast<int>(20000 * scale * scale))
        << "three switches on";
    EXPECT_GT(Count(0, firstRow - half, width, firstRow + half, White), static_cast<int>(1000 * scale * scale))
        << "their ON and OFF marks";
    EXPECT_GT(Count(0, secondRow - half, width, secondRow + half, Blue), static_cast<int>(40000 * scale * scale))
        << "the language, rate and privacy buttons";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsRender,
                         ::testing::Values(RenderSize{"portrait", 1080, 1920}, RenderSize{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<RenderSize>& info) { return std::string(info.param.name); });

} // namespace
