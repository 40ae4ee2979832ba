// The hint dialog drawn through the offscreen GL device at a tall phone size and a wide 4:3
// one: its panel in the middle of the screen with the title and the three buttons' texts
// inside it, nothing cut off at the sides; and the gallery's gems bubble open at the left
// edge. Set VELMORA_TEST_PICTURES to a folder to keep the
// pictures for a look.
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
#include "framework/dialogs/DialogIntention.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "progress/GemsHint.h"
#include "progress/HintDialog.h"
#include "support/GLDriverPin.h"
#include "support/VibrationRecorder.h"
#include "ui/WidgetTemplates.h"

namespace {

struct Size {
    const char* name;
    int width, height;
};

class HintDialogRender : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        const Size& size = GetParam();
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(size.width, size.height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        TestSupport::PinGLDriver();
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(size.width, size.height);
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        auto* camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game->WorldCamera = camera;
        // The dialogs' camera, drawn after the world's as the core object makes it.
        Engine::GameObject* dialogObject = Engine::GameObject::Create("DialogCamera");
        dialogObject->GetTransform()->SetParent(core->GetTransform(), false);
        auto* dialogCamera = dialogObject->AddComponent<Engine::Camera>();
        dialogCamera->SetOrthographic(true);
        dialogCamera->SetNearClipPlane(-1000.0f);
        dialogCamera->SetFarClipPlane(1000.0f);
        dialogCamera->SetClearFlags(Engine::CameraClearFlags::Depth);
        dialogCamera->SetDepth(10.0f);
        game->DialogCamera = dialogCamera;
        Ui::RegisterWidgetTemplates();
        HintDialog::RegisterScene();
        harness->Step(2);
    }

    void TearDown() override {
        vibrations.reset();
        harness.reset();
    }

    void ReadPicture(const std::string& name) {
        const Size& size = GetParam();
        pixels.assign(static_cast<std::size_t>(size.width) * size.height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, size.width, size.height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/" + name);
    }

    // Pixels in the rows and columns given as fractions of the picture, from the bottom left.
    template <class Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        const Size& size = GetParam();
        int count = 0;
        for (int y = static_cast<int>(y0 * size.height); y < static_cast<int>(y1 * size.height); ++y)
            for (int x = static_cast<int>(x0 * size.width); x < static_cast<int>(x1 * size.width); ++x)
                count += test(pixels[static_cast<std::size_t>(y) * size.width + x]) ? 1 : 0;
        return count;
    }

    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    // The panel's slate blue, lighter than the dark background.
    static bool Panel(const Engine::Color32& c) { return c.b > 50 && c.b > c.r + 15; }

    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
    std::vector<Engine::Color32> pixels;
};

TEST_P(HintDialogRender, PanelWithTitleAndButtonsInTheMiddle) {
    using HintIntention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;
    Cairn::DialogManager::Instance()->OpenDialog(
        std::make_shared<HintIntention>(HintDialog::SCENE_NAME, std::any(HintDialog::Data{"artwork_cat"})));
    ASSERT_TRUE(harness->StepUntil([] { return Engine::GameObject::FindObjectOfType<HintDialog>() != nullptr; }, 60));
    // Past the slide in.
    harness->Step(90);
    ReadPicture(std::string("hint_dialog_") + GetParam().name + ".png");

    EXPECT_GT(Count(0.3f, 0.35f, 0.7f, 0.65f, Panel), 1000) << "the panel in the middle";
    EXPECT_GT(Count(0.2f, 0.3f, 0.8f, 0.7f, White), 500) << "its texts";
    EXPECT_EQ(Count(0.0f, 0.0f, 0.03f, 1.0f, Panel) + Count(0.97f, 0.0f, 1.0f, 1.0f, Panel), 0) << "nothing cut off at the sides";
}

// The gallery's gems bubble open and staying, slid in from the left edge of a screen canvas.
TEST_P(HintDialogRender, GemsBubbleOpenAtTheLeft) {
    Engine::GameObject* canvas = Engine::GameObject::CreateUI("GalleryCanvas");
    // As a screen's canvas: drawn by the world camera in its own plane.
    auto* screenCanvas = canvas->AddComponent<Engine::Canvas>();
    screenCanvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    screenCanvas->SetWorldCamera(game->WorldCamera.Get());
    screenCanvas->SetPlaneDistance(0.0f);
    canvas->AddComponent<Engine::CanvasScaler>();
    Korrimond::GemsHint::RegisterTemplate();
    Engine::GameObject* object =
        Engine::GameObject::Instantiate(Engine::Template::Find(Korrimond::GemsHint::TEMPLATE), canvas->GetTransform(), false);
    auto* rect = dynamic_cast<Engine::RectTransform*>(object->GetTransform());
    ASSERT_NE(rect, nullptr);
    rect->SetAnchorMin(Engine::Vector2(0.0f, 0.5f));
    rect->SetAnchorMax(Engine::Vector2(0.0f, 0.5f));
    rect->SetAnchoredPosition(Engine::Vector2(-400.0f, 0.0f));
    auto* hint = object->GetComponent<Korrimond::GemsHint>();
    harness->Step(2);
    hint->Show("Hint.EarnGems", 4.0f, {});
    harness->Step(45);
    ASSERT_EQ(hint->State(), Korrimond::GemsHint::STATE_STAYING);
    ReadPicture(std::string("gems_bubble_") + GetParam().name + ".png");

    EXPECT_GT(Count(0.0f, 0.45f, 0.3f, 0.55f, Panel), 1000) << "the bubble at the left";
    EXPECT_GT(Count(0.0f, 0.45f, 0.4f, 0.55f, White), 300) << "its text";
    EXPECT_EQ(Count(0.0f, 0.0f, 1.0f, 0.4f, Panel) + Count(0.0f, 0.6f, 1.0f, 1.0f, Panel), 0) << "nothing above or below it";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintDialogRender,
                         ::testing::Values(Size{"tall", 1080, 1920}, Size{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

} // namespace
