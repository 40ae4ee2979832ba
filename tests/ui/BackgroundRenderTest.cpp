// The persistent background drawn offscreen from its template: on a screen wider than the
// layout reference its quad still covers the whole view of the world camera, in the light
// theme's colour at "_LightMode" 1 and the night's at 0; a camera that leaves out the
// background's layer does not draw it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Template.h"
#include "render/RenderFixture.h"
#include "ui/Background.h"

namespace {

using namespace RenderTest;

// A 3:4 screen: wider than the 9:16 reference, so the layout grows sideways.
constexpr int kWidth = 120;
constexpr int kHeight = 160;
const Color32 kLight{227, 226, 241, 255};
const Color32 kNight{24, 20, 28, 255};
const Color kClear(1, 0, 0, 1);

class BackgroundRender : public RenderFixture {
protected:
    void SetUpDevice() override {
        auto backend = RenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Graphics::SetBackend(std::move(backend));
    }

    // The background from its template, placed before `camera` as it is at launch.
    Background* MakeBackground(Camera* camera) {
        Background::RegisterTemplate();
        GameObject* object = GameObject::Instantiate(Template::Find(Background::TEMPLATE));
        auto* background = object ? object->GetComponent<Background>() : nullptr;
        if (!background) return nullptr;
        background->CalculateSize();
        background->meshFilterDefault->SetSharedMesh(background->CreateQuad());
        background->canvas->SetWorldCamera(camera);
        background->canvas->SetPlaneDistance(1.0f);
        return background;
    }

    // Keeps a picture for a person to look at when VELMORA_SHOTS names a folder.
    static void Keep(const std::string& name) {
        if (const char* folder = std::getenv("VELMORA_SHOTS")) WriteScreenshot(Graphics::Backend(), std::string(folder) + "/" + name + ".png");
    }

    static void ExpectEverywhere(const Color32& colour, const char* what) {
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1},
                                   std::pair{kWidth - 1, kHeight - 1}, std::pair{kWidth / 2, kHeight / 2}})
            EXPECT_TRUE(Near(Pixel(x, y), colour, 3)) << what << " at " << x << "," << y;
    }
};

TEST_F(BackgroundRender, QuadCoversTheViewInTheThemesColour) {
    Camera* camera = MakeCamera(kClear, 5.0f);
    Background* background = MakeBackground(camera);
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->Width(), 1440.0f);
    EXPECT_FLOAT_EQ(background->Height(), 1920.0f);

    Shader::SetGlobalFloat(Background::LIGHT_MODE, 1.0f);
    harness->Step();
    Keep("background_light");
    ExpectEverywhere(kLight, "light theme");

    Shader::SetGlobalFloat(Background::LIGHT_MODE, 0.0f);
    harness->Step();
    Keep("background_night");
    ExpectEverywhere(kNight, "night theme");

    // The dialog camera's kind of view: same place, without the background's layer.
    camera->SetCullingMask(~(1 << Background::LAYER));
    harness->Step();
    ExpectEverywhere(Color32(255, 0, 0, 255), "left out");
}

} // namespace
