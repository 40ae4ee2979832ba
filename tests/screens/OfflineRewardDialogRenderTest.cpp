// The offline-reward dialog drawn through the offscreen GL device while it offers to double
// the reward: the panel in the middle with its title, the rolled counter "020", the golden
// countdown bar and the green button, at a phone's portrait size and at a wide 4:3 one. Set
// VELMORA_TEST_PICTURES to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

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
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "progress/GameSettings.h"
#include "progress/StatisticsManager.h"
#include "screens/OfflineRewardDialog.h"
#include "screens/UniversalScreen.h"
#include "support/RenderCore.h"
#include "support/VibrationRecorder.h"
#include "ui/EventArgs.h"
#include "ui/ScaleButton.h"
#include "ui/UIDynamicsSettings.h"
#include "ui/WidgetTemplates.h"

namespace {

using State = OfflineRewardDialog::OfflineRewardState;

// The tests put the dialog into its doubling offer on a hand-set clock, read the drawn frame back
// and count pixels by colour in bands of it. SetUp builds the device, the scenes and the cameras;
// ReadPicture fills the pixel buffer that Count then scans, so it has to come first. Each
// RenderSize gives one run of the whole path, and its name also ends the saved picture's file
// name.
struct RenderSize {
    const char* name;
    int width;
    int height;
};

class OfflineRewardDialogRender : public ::testing::TestWithParam<RenderSize> {
protected:
    // The backend is checked before it is moved into Graphics, since the local pointer is empty
    // afterwards. A fatal failure here ends SetUp and keeps the test body from running.
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        width = GetParam().width;
        height = GetParam().height;
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(width, height);
        Cairn::CairnFoundation::Instance()->RunStage1();
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        const TestSupport::RenderCore made = TestSupport::MakeRenderCore(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game = made.game;
        camera = made.world;
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        OfflineRewardDialog::RegisterScene();
        harness->Step(2);
        Engine::LocalizationManager::Instance().SetLanguage("en");
    }

    // Both go here rather than with the members, so the harness is torn down while the scoped
    // clock and time zone are still in force.
    void TearDown() override {
        vibrations.reset();
        harness.reset();
    }

    void ReadPicture() {
        // One entry per pixel, row after row. The cast makes the product a size_t, and the assign
        // also wipes an earlier picture.
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(),
                                    std::string(folder) + "/offline_reward_" + GetParam().name + ".png");
    }

    // Counts the pixels that pass `test` in the half-open box from x0, y0 up to but not including
    // x1, y1. Nothing is clamped, so the box must lie within the picture.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    // The three tests don't overlap: white needs blue above 200 and gold needs it below 110, while
    // green must beat red by more than 40, which a green of at most 255 can't do once red is above
    // 200.
    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool Gold(const Engine::Color32& c) { return c.r > 200 && c.g > 150 && c.b < 110; }
    static bool Green(const Engine::Color32& c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 30; }

    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Engine::ScopedTimeZone zone{"UTC0"};
    // Declared before scopedClock, which is built from a reference to it.
    Engine::ManualClock clock;
    Engine::ScopedClock scopedClock{clock};
    Game* game = nullptr;
    Engine::Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

TEST_P(OfflineRewardDialogRender, DoublingOfferWithTheRolledCounter) {
    // Ten seconds outlast the 120 frames stepped before the picture is read, so the offer is still
    // open in it.
    UIDynamicsSettings::Instance()->offlineRewardTimeForGetX2 = 10.0f;
    StatisticsManager* statistics = StatisticsManager::Instance();
    statistics->SetGemsCount(120);
    UniversalScreen::Show();
    ASSERT_TRUE(harness->StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30));
    // The claim date is taken from Now(), so the clock is set to the evening first and moved past
    // midnight only afterwards.
    clock.SetUtcNow(Engine::DateTime(2021, 5, 10, 23, 0, 0, 0, Engine::DateTimeKind::Utc));
    statistics->SetLastOfflineRewardClaimDate(Engine::DateTime::Now());
    clock.SetUtcNow(Engine::DateTime(2021, 5, 11, 1, 0, 0, 0, Engine::DateTimeKind::Utc));
    statistics->CheckOfflineReward({});
    OfflineRewardDialog* dialog = nullptr;
    // The dialog is looked up anew on each frame, as it doesn't exist until its scene has loaded.
    ASSERT_TRUE(harness->StepUntil([&] {
        dialog = Engine::GameObject::FindObjectOfType<OfflineRewardDialog>();
        return dialog && dialog->CurrentState() == State::StartScrollWaiting;
    }, 120));
    ScaleButton* button = dialog->nextButton.Get();
    button->OnPressed.Invoke(button, EventArgs{});
    ASSERT_TRUE(harness->StepUntil([&] { return dialog->CurrentState() == State::X2RewardWaiting; }, 600));
    // Past the button's animation and the text's fade, with the countdown a little run down.
    harness->Step(120);
    ReadPicture();

    // The middle half of the width: columns 270 to 810 in portrait, 360 to 1080 in the wide
    // picture.
    const int x0 = width / 4, x1 = width * 3 / 4;
    EXPECT_GT(Count(x0, height / 3, x1, height * 2 / 3, White), 500) << "the title, the counter and the button's text";
    // The counter's band, between the title and the countdown bar.
    const int band = height / 2 + static_cast<int>(80.0f * static_cast<float>(height) / (height > width ? 1920.0f : 1080.0f));
    // In portrait the band's middle is 960 + 80 = 1040 and it takes rows 992 to 1088; in the wide
    // picture it is 540 + 80 = 620, with rows 593 to 647.
    EXPECT_GT(Count(x0, band - height / 40, x1, band + height / 40, White), 300) << "the rolled digits";
    EXPECT_GT(Count(x0, height / 4, x1, height / 2, Gold), 200) << "the countdown bar";
    EXPECT_GT(Count(x0, height / 5, x1, height / 2, Green), 2000) << "the button";
}

// The names become part of the test names, so they must differ and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, OfflineRewardDialogRender,
                         ::testing::Values(RenderSize{"portrait", 1080, 1920}, RenderSize{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<RenderSize>& info) { return std::string(info.param.name); });

} // namespace
