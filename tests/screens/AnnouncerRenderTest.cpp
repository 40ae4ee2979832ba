// The announcer drawn through the offscreen GL device once it has scaled in: a large golden
// word with a dark outline in the middle of the screen, at a phone's portrait size and, on
// two lines through the escape, at a wide 4:3 one. Set VELMORA_TEST_PICTURES to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Game.h"
#include "screens/Announcer.h"
#include "screens/dialogs/DialogParts.h"
#include "ui/TextLabel.h"

namespace {

// Draws the announcer into an offscreen picture and judges it by counting pixels of given colours.
// Each RenderSize makes one run: SetUp creates the harness, the backend, the camera and the
// announcer's template in that order, the test creates the announcer and steps until it has grown,
// ReadPicture copies the frame into pixels, and Count applies a colour test to parts of it.
// Counting before ReadPicture would index an empty buffer.
struct RenderSize {
    const char* name;
    int width;
    int height;
    // The given text, escape included.
    const char* text;
    // Expected bands of gold. The wide text holds a backslash and an n, which the announcer turns
    // into a line break, hence 2.
    int lines;
};

class AnnouncerRender : public ::testing::TestWithParam<RenderSize> {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        width = GetParam().width;
        height = GetParam().height;
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is drawn without a
        // backend; TearDown still runs.
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(width, height);
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        Game* game = core->AddComponent<Game>();
        camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // About (24, 20, 28) in bytes, too dark in red for either Gold or Outline, so the plain
        // background is never counted.
        camera->SetBackgroundColor(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game->WorldCamera = camera;
        Announcer::RegisterTemplate();
        harness->Step(2);
    }

    void TearDown() override { harness.reset(); }

    void ReadPicture() {
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/announcer_" + GetParam().name + ".png");
    }

    // x1 and y1 are exclusive, so adjoining areas share no pixel. The rectangle has to lie inside
    // the picture.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    static bool Gold(const Engine::Color32& c) { return c.r > 200 && c.g > 160 && c.b < 120; }
    // Red between 90 and 140 keeps this apart from Gold, which needs over 200: no pixel counts as
    // both.
    static bool Outline(const Engine::Color32& c) { return c.r > 90 && c.r < 140 && c.g > 25 && c.g < 60 && c.b < 30; }

    std::unique_ptr<Engine::Harness> harness;
    Engine::Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

TEST_P(AnnouncerRender, ScaledInWordInTheMiddle) {
    // A screen's root, as the scene manager places it: in front of the world camera.
    Engine::GameObject* root = DialogParts::CreateRoot("ResultRoot");
    auto* canvas = root->GetComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Announcer* announcer = Announcer::Create(root->GetTransform(), GetParam().text, true);
    ASSERT_NE(announcer, nullptr);
    harness->Step(90);
    // Makes sure the scale-in is over before the frame is read; a half-grown word would upset the
    // pixel counts.
    ASSERT_FLOAT_EQ(announcer->GetTransform()->LocalScale().x, 1.0f);
    ReadPicture();

    // The middle half of the width and the middle fifth of the height: x 270 to 810 and y 768 to
    // 1152 in portrait, 207360 pixels, of which 3000 is under 2%.
    const int goldMiddle = Count(width / 4, height * 2 / 5, width * 3 / 4, height * 3 / 5, Gold);
    EXPECT_GT(goldMiddle, 3000) << "the word";
    EXPECT_GT(Count(width / 4, height * 2 / 5, width * 3 / 4, height * 3 / 5, Outline), 1500) << "its outline";
    // Rows with gold in them, grouped into bands: one per line of text.
    int bands = 0;
    // A band begins where a gold row follows a row without gold, so the rows none, gold, gold,
    // none, gold make two.
    bool inBand = false;
    for (int y = 0; y < height; ++y) {
        const bool row = Count(0, y, width, y + 1, Gold) > 0;
        if (row && !inBand) ++bands;
        inBand = row;
    }
    EXPECT_EQ(bands, GetParam().lines);
    EXPECT_EQ(Count(0, 0, width, height / 4, Gold) + Count(0, height * 3 / 4, width, height, Gold), 0)
        << "nothing far above or below the middle";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnnouncerRender,
                         ::testing::Values(RenderSize{"portrait", 1080, 1920, "Awesome!", 1},
                                           RenderSize{"wide", 1440, 1080, "Well\\ndone!", 2}),
                         [](const ::testing::TestParamInfo<RenderSize>& info) { return std::string(info.param.name); });

} // namespace
