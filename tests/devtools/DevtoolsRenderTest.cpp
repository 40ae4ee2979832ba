// The developer tools drawn through the offscreen GL device at a phone's portrait size and a
// wide 4:3 one: the debug panel's magenta figures at the top left and its buttons along the
// bottom, the developer menu's dark panel, and a test screen's column of buttons. Set
// VELMORA_TEST_PICTURES to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "devtools/CustomGUI.h"
#include "devtools/DevMenu.h"
#include "devtools/QKDebugManager.h"
#include "devtools/SdkTestScreens.h"
#include "engine/app/Screen.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/FakeJavaClass.h"
#include "framework/core/Game.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

// Each test runs once per size: SetUp builds an offscreen device, a world camera, a dialog camera
// and the tools, then the test puts the tools into a state and reads a picture. Checks never
// compare whole pictures; they count the pixels of a colour class inside a rectangle and set a
// bound on the count, so small shifts in glyphs or edges do not matter. Reading a picture
// overwrites the last one, so a picture's checks must come before the next read.
struct RenderSize {
    const char* name;
    int width;
    int height;
};

// SetUp's order matters: runtime, device, screen size, cameras, fake Java classes, and the tools
// last. A fatal failure in SetUp skips the test body, but TearDown still runs, and it copes
// because the harness is made first.
class DevtoolsRender : public ::testing::TestWithParam<RenderSize> {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        width = GetParam().width;
        height = GetParam().height;
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        // Must come before the debug panel is made below, since the panel takes its measures from
        // the screen it is made on.
        Engine::Screen::SetResolutionForTests(width, height, Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        Game* game = core->AddComponent<Game>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        world->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // In bytes this is about (51, 115, 77), which fails the Magenta, Dark and White tests, so
        // bare background never adds to a count. A new colour here has to keep that true.
        world->SetBackgroundColor(Engine::Color(0.2f, 0.45f, 0.3f, 1.0f));
        game->WorldCamera = world;
        Engine::GameObject* dialogObject = Engine::GameObject::Create("DialogCamera");
        dialogObject->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        Engine::Camera* dialog = dialogObject->AddComponent<Engine::Camera>();
        dialog->SetOrthographic(true);
        dialog->SetNearClipPlane(-1000.0f);
        dialog->SetFarClipPlane(1000.0f);
        // Clears depth only, so this camera, drawn later because of its greater depth, keeps the
        // world camera's colours beneath it.
        dialog->SetClearFlags(Engine::CameraClearFlags::Depth);
        dialog->SetDepth(10);
        game->DialogCamera = dialog;
        // The fakes stand in for the ad managers' Java side and are installed before the panel
        // with its ad buttons exists; the vector holds them for the whole test.
        for (const char* name : {"com.trandle.QKIronSourceManager.QKIronSourceManager", "com.trandle.QKTapdaqManager.QKTapdaqManager"})
            java.push_back(Engine::FakeJavaClass::Install(name));
        harness->Step(2);
        CustomGUI::Instance();
        QKDebugManager::Instance();
        CustomGUI::SetNeedShowDebugGUI(true);
    }

    void TearDown() override {
        // The runtime goes first, while the fake classes and the development setting are still in
        // place.
        harness.reset();
        Engine::JavaBridge::Reset();
    }

    // Runs three frames so that a change made just before is drawn, then copies the screen into
    // pixels, where Count looks. The view name and the size name together make the file name, as
    // in devtools_menu_portrait.png, so the two sizes do not overwrite each other.
    void ReadPicture(const std::string& view) {
        harness->Step(3);
        // ReadPixels writes through a bare pointer, so the buffer must already hold width times
        // height pixels.
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        // Null selects the device's own surface, in case the last frame left another target bound.
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/devtools_" + view + "_" + GetParam().name + ".png");
    }

    // Pixels passing `test` in a rectangle given from the top left, as the overlay places things.
    template <class Test>
    int Count(float x0, float top, float x1, float bottom, Test test) const {
        int count = 0;
        // The rows read back start at the bottom, so the rectangle is flipped: at height 1920, top
        // 30 and bottom 150 become rows 1770 to 1889. Edges are cut to whole pixels and not
        // checked against the picture, so callers must stay inside it.
        for (int y = height - static_cast<int>(bottom); y < height - static_cast<int>(top); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    static bool Magenta(const Engine::Color32& c) { return c.r > 180 && c.g < 80 && c.b > 180; }
    // The buttons' dark backgrounds over the green clear colour.
    static bool Dark(const Engine::Color32& c) { return c.r < 70 && c.g < 80 && c.b < 70; }
    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    // Declared before the harness, so it is set before the runtime exists and lasts until after it
    // is gone.
    TestSupport::ScopedDebugBuild development{true};
    std::unique_ptr<Engine::Harness> harness;
    std::vector<std::shared_ptr<Engine::FakeJavaClass>> java;
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

TEST_P(DevtoolsRender, PanelFiguresAtTheTopLeftAndButtonsAlongTheBottom) {
    ReadPicture("overlay");
    const float side = QKDebugManager::Instance()->ButtonSize();
    EXPECT_GT(Count(70, 30, 400, 150, Magenta), 300) << "the frame rate, memory and version";
    // Four buttons of one side each cover 4 side² pixels. Half of that must be dark, which leaves
    // room for the captions: with a side of 84.375, more than 14238 of about 28476.
    EXPECT_GT(Count(0, height - side, side * 4.0f, static_cast<float>(height), Dark), static_cast<int>(side * side * 2.0f))
        << "\"ON/OFF\" and the three ad buttons";
    // Starts one button's width past the fourth button, so an edge that spills over a little is
    // not counted.
    EXPECT_LT(Count(side * 5.0f, height - side, side * 6.0f, static_cast<float>(height), Dark), static_cast<int>(side * side * 0.1f))
        << "nothing right of them";
    const Engine::Rect menu = DevMenu::DevCanvas::MenuButtonRect();
    // Zero can be asked for exactly because the clear colour is not Dark.
    EXPECT_EQ(Count(menu.x, menu.y, menu.x + menu.width, menu.y + menu.height, Dark), 0) << "no menu without a content";
}

TEST_P(DevtoolsRender, MenuPanelWithItsControls) {
    // The swatch colour becomes about (230, 102, 26) in bytes, inside the bounds of the orange
    // test below. The callbacks are empty because nothing is pressed.
    DevMenu::DevContent content([] {}, [](bool) {}, {"Light", "Night"}, 0, [](const std::string&) {}, Engine::Color(0.9f, 0.4f, 0.1f, 1.0f),
                                [](const Engine::Color&) {});
    content.AddInputIntWidget("Set gems", [](int) {});
    DevMenu::DevMenuManager::Initialize(content);
    ReadPicture("menu_closed");
    const Engine::Rect menu = DevMenu::DevCanvas::MenuButtonRect();
    EXPECT_GT(Count(menu.x, menu.y, menu.x + menu.width, menu.y + menu.height, Dark), static_cast<int>(menu.width * menu.height * 0.5f));
    // Opened only after the closed picture has been read and checked, because the next read
    // replaces it.
    DevMenu::DevCanvas::Instance().ShowMenu();
    ReadPicture("menu");
    // The panel's backdrop fills the middle; the colour swatch shows the orange.
    EXPECT_GT(Count(width * 0.1f, height * 0.1f, width * 0.9f, height * 0.4f, Dark), static_cast<int>(width * height * 0.1f));
    auto orange = [](const Engine::Color32& c) { return c.r > 200 && c.g > 80 && c.g < 130 && c.b < 60; };
    EXPECT_GT(Count(0, 0, static_cast<float>(width), static_cast<float>(height), orange), 1000);
    EXPECT_GT(Count(width * 0.05f, 0, width * 0.95f, height * 0.6f, White), 500) << "labels and captions";
}

TEST_P(DevtoolsRender, TestScreenColumnOfButtons) {
    // Switches the debug panel off, so its figures and ad buttons add no pixels to the picture.
    QKDebugManager::Instance()->ToggleNeedToShow();
    ASSERT_NE(SdkTestScreen::Open(SdkTestScreen::IRONSOURCE), nullptr);
    ReadPicture("ironsource");
    // The row at 0.37 ("Show Interstitial") spans 0.1 to 0.9 of the width, 0.06 of the height.
    const float top = height * 0.37f, bottom = height * 0.43f;
    // At 1080 by 1920 the row covers 99532 pixels: more than 49766 must be dark, and fewer than
    // 1990 of the strip to its left may be.
    const int area = static_cast<int>(width * 0.8f * height * 0.06f);
    EXPECT_GT(Count(width * 0.1f, top, width * 0.9f, bottom, Dark), area / 2);
    EXPECT_GT(Count(width * 0.1f, top, width * 0.9f, bottom, White), 100) << "its caption";
    EXPECT_LT(Count(0, top, width * 0.08f, bottom, Dark), area / 50) << "nothing left of the column";
}

// The size's name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, DevtoolsRender,
                         ::testing::Values(RenderSize{"portrait", 1080, 1920}, RenderSize{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<RenderSize>& info) { return std::string(info.param.name); });

} // namespace
