// The four small dialogs drawn through the offscreen GL device once their in motion has
// ended, tall (1080x1920) and wide (1440x1080): each frame rests in the middle of the screen
// with its texts and buttons inside it. Set VELMORA_TEST_PICTURES to a folder to keep the
// pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "engine/app/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/dialogs/PermissionDialog.h"
#include "screens/dialogs/RateUsDialog.h"
#include "screens/dialogs/SocialDialog.h"
#include "support/VibrationRecorder.h"
#include "ui/WidgetTemplates.h"

namespace {

// In bytes this is about (24, 20, 28). Panel() needs blue above 50, ButtonFace() above 170 and
// White() above 220, so bare background counts for none of them. Keep that true when changing the
// colour or the tests.
const Engine::Color BACKGROUND(0.094f, 0.078f, 0.11f, 1.0f);

// One dialog at one screen size. The name ends up in the gtest name and in the picture's file
// name, so it may hold only letters, digits and underscores.
struct RenderCase {
    const char* name;
    int width;
    int height;
    // Opens the dialog; `artwork` lives for the test.
    std::function<void(ArtworkData& artwork)> open;
};

class SmallDialogsRender : public ::testing::TestWithParam<RenderCase> {
protected:
    void SetUp() override {
        const RenderCase& c = GetParam();
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(c.width, c.height);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, whose
        // resets do nothing on pointers that are still empty.
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        // Must match the backend's size: the bands in the test are cut from the same width and
        // height that ReadPicture() reads.
        Engine::Screen::SetSize(c.width, c.height);
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        Game* game = core->AddComponent<Game>();
        // The world camera, at depth 0, fills the picture with BACKGROUND. The dialog camera, at
        // depth 10, draws after it and clears depth alone, so the dialog lands on that colour.
        game->WorldCamera = AddCamera(core, Engine::CameraClearFlags::SolidColor, 0.0f);
        Engine::GameObject* dialogObject = Engine::GameObject::Create("DialogCamera");
        dialogObject->GetTransform()->SetParent(core->GetTransform(), false);
        game->DialogCamera = AddCamera(dialogObject, Engine::CameraClearFlags::Depth, 10.0f);
        Ui::RegisterWidgetTemplates();
        MessageDialog::RegisterScene();
        PermissionDialog::RegisterScene();
        RateUsDialog::RegisterScene();
        SocialDialog::RegisterScene();
        // A fixed language keeps the count of white text pixels from depending on the machine's
        // own.
        Engine::LocalizationManager::Instance().SetLanguage("en");
        harness->Step(2);
    }

    // The recorder goes before the harness. Both are pointers made in SetUp so that this order is
    // spelled out.
    void TearDown() override {
        vibrations.reset();
        harness.reset();
    }

    // Both cameras share these settings and differ in clear mode and depth alone. The clip planes
    // reach 1000 units to either side of the camera, so the core's offset of -10 hides nothing
    // near the origin.
    static Engine::Camera* AddCamera(Engine::GameObject* object, Engine::CameraClearFlags clear, float depth) {
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(clear);
        camera->SetBackgroundColor(BACKGROUND);
        camera->SetDepth(depth);
        return camera;
    }

    // The result goes into `pixels` because ASSERT_TRUE works only in a function returning void.
    void ReadPicture() {
        const RenderCase& c = GetParam();
        // The cast comes before the multiplication, so the product is computed as size_t. A tall
        // case holds 1080 * 1920 = 2,073,600 pixels.
        pixels.assign(static_cast<std::size_t>(c.width) * c.height, Engine::Color32());
        // Reset first, so the read does not depend on which target the last frame left bound.
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, c.width, c.height, pixels.data()));
        // Without the variable nothing is written. The case message_tall gives
        // dialog_message_tall.png.
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/dialog_" + c.name + ".png");
    }

    // Pixels of a band of rows (from the bottom) that pass `test`.
    int CountRows(int y0, int y1, int x0, int x1, const std::function<bool(const Engine::Color32&)>& test) const {
        // Both ranges leave out their end. Rows lie one after another in `pixels`: at width 1080,
        // row 2 and column 5 is index 2 * 1080 + 5 = 2165.
        const int width = GetParam().width;
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    // Dark blue: blue from 51 to 109 and at least 16 above red. The upper limit keeps it apart
    // from ButtonFace(), which starts at 171.
    static bool Panel(const Engine::Color32& c) { return c.b > c.r + 15 && c.b > 50 && c.b < 110; }
    static bool ButtonFace(const Engine::Color32& c) { return c.b > 170 && c.r < 120; }
    // Blended edges of the letters fall below 221 and drop out, so just the solid parts of the
    // text count.
    static bool White(const Engine::Color32& c) { return c.r > 220 && c.g > 220 && c.b > 220; }

    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    std::vector<Engine::Color32> pixels;
};

TEST_P(SmallDialogsRender, TheFrameRestsInTheMiddleWithItsTextsAndButtons) {
    const RenderCase& c = GetParam();
    // The social opener passes the address of this object on, so it has to outlive the dialog's
    // frames; the other openers ignore it.
    ArtworkData artwork;
    artwork.SetType(ArtworkType::Like);
    c.open(artwork);
    // The in motion, then a short rest (a plain message would leave after two seconds).
    harness->Step(75);
    ReadPicture();

    const int w = c.width, h = c.height;
    // The middle ninth of the screen. At 1080x1920 it has 230,400 pixels and more than 10,368 must
    // be panel, which leaves plenty for texts and buttons lying on the frame.
    EXPECT_GT(CountRows(h / 3, h * 2 / 3, w / 3, w * 2 / 3, Panel), w * h / 200) << "the frame in the middle";
    // Every dialog's explanation or title sits in the band above the middle, clear of its buttons.
    EXPECT_GT(CountRows(h / 2 + h / 64, h / 2 + h / 10, w / 4, w * 3 / 4, White), 150) << "its text";
    EXPECT_GT(CountRows(h / 4, h * 3 / 4, w / 4, w * 3 / 4, ButtonFace), 1000) << "its buttons";
    // At height 1920 these are rows 0 to 239 and 1680 to 1919 over the full width. A frame that is
    // too tall or shifted up or down puts panel pixels there.
    EXPECT_EQ(CountRows(0, h / 8, 0, w, Panel) + CountRows(h * 7 / 8, h, 0, w, Panel), 0)
        << "nothing of the frame near the top or bottom edge";
}

// The handler does nothing but has to be there: it makes the message a question, which has the
// buttons this test counts and does not close itself.
const auto OPEN_QUESTION = [](ArtworkData&) {
    MessageDialog::Show("Do you want to exit the game?", true, Cairn::DialogHandler([](Cairn::Dialog*, const std::string&) {}));
};
const auto OPEN_PERMISSION = [](ArtworkData&) { PermissionDialog::Show(PermissionDialog::DEFAULT_TEXT_KEY); };
const auto OPEN_RATE_US = [](ArtworkData&) { RateUsDialog::Show(RateUsDialog::Data{"popup"}); };
const auto OPEN_SOCIAL = [](ArtworkData& artwork) { SocialDialog::Show(&artwork); };

// Each opener runs tall and wide, so a layout that fits one shape alone fails in the other.
INSTANTIATE_TEST_SUITE_P(Dialogs, SmallDialogsRender,
                         ::testing::Values(RenderCase{"message_tall", 1080, 1920, OPEN_QUESTION},
                                           RenderCase{"message_wide", 1440, 1080, OPEN_QUESTION},
                                           RenderCase{"permission_tall", 1080, 1920, OPEN_PERMISSION},
                                           RenderCase{"permission_wide", 1440, 1080, OPEN_PERMISSION},
                                           RenderCase{"rateus_tall", 1080, 1920, OPEN_RATE_US},
                                           RenderCase{"rateus_wide", 1440, 1080, OPEN_RATE_US},
                                           RenderCase{"social_tall", 1080, 1920, OPEN_SOCIAL},
                                           RenderCase{"social_wide", 1440, 1080, OPEN_SOCIAL}),
                         [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

} // namespace
