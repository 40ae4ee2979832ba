// The photo import page as the game opens it on --photo PATH: the real core object with its
// world camera and an offscreen screen of the desktop window's shape. The page's preview,
// slider and start button are drawn on the screen where the page lays them out, a tap on the
// drawn start button saves the puzzle and starts its match, and a second tap while the page
// closes saves and loads nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreObject.h"
#include "app/AppDelegate.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "artworks/photo/PhotoImportPage.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "storage/savedata/Player.h"
#include "support/BoundedWait.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A picture with edges: a dark disc and a yellow bar on a colour gradient.
std::vector<std::uint8_t> PicturePng(int width, int height) {
    Engine::Texture2D texture(width, height);
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Engine::Color32 c(static_cast<std::uint8_t>(90 + x / 2), 160, static_cast<std::uint8_t>(200 - y / 2), 255);
            if ((x - 60) * (x - 60) + (y - 70) * (y - 70) < 35 * 35) c = Engine::Color32(30, 20, 60, 255);
            if (x > 130 && x < 150) c = Engine::Color32(240, 200, 40, 255);
            pixels[static_cast<std::size_t>(y * width + x)] = c;
        }
    texture.SetPixels32(std::span<const Engine::Color32>(pixels));
    return texture.EncodeToPNG();
}

class PhotoImportStartTest : public ::testing::Test {
protected:
    // The storage files live with the test's runtime and its fresh data folder: the game
    // starts as a fresh install would.
    PhotoImportStartTest() {
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event.name); });
    }
    ~PhotoImportStartTest() override { Engine::JavaBridge::Reset(); }

    // Starts the game as `velmora --photo PATH` does and waits until the page shows the
    // puzzle of its first generation cycle and the loading picture has gone.
    PhotoImportPage* Launch() {
        auto backend = Engine::RenderBackend::CreateOffscreen(kWidth, kHeight);
        if (!backend) return nullptr;
        Engine::Graphics::SetBackend(std::move(backend));
        const std::string picture = (harness.DataFolder() / "picture.png").string();
        if (!Engine::Files::WriteAllBytes(picture, PicturePng(200, 160))) return nullptr;
        // The desktop's Java side accepts the consent popups, as the executable's does.
        QKDesktop::RegisterDesktopJavaSide(QKDesktop::DesktopJavaOptions{});
        Velmora::RegisterFrameworkLayer();
        Velmora::RegisterGameLayer();
        Velmora::AppDelegate::SetPhotoOnStart(picture);
        Velmora::RegisterCoreTemplate();
        Engine::GameObject::Instantiate(Engine::Template::Find(Velmora::CORE_TEMPLATE_PATH));
        PhotoImportPage* page = nullptr;
        const bool shown = TestSupport::WaitUntil([&] {
            harness.Step();
            page = PhotoImportPage::Current();
            // As a player sees it: the loading picture has gone.
            Game* game = Game::Instance();
            return page && page->Shot() && !page->IsGenerating() && page->PreviewMesh() && game && !game->LoadingSplash;
        });
        if (!shown) return nullptr;
        harness.Step();
        return page;
    }

    // Where the world camera draws an object's origin, in screen pixels from the bottom left.
    static Engine::Vector2 OnScreen(const Engine::Transform* transform) {
        const Engine::Vector3 point = Game::Instance()->WorldCamera->WorldToScreenPoint(transform->Position());
        return Engine::Vector2(point.x, point.y);
    }

    static bool Inside(const Engine::Vector2& point) {
        return point.x >= 0.0f && point.x < static_cast<float>(kWidth) && point.y >= 0.0f && point.y < static_cast<float>(kHeight);
    }

    std::string PhotoFile(int number) const {
        return (std::filesystem::path(Cairn::CairnFoundation::Instance()->InternalStoragePath()) / "Photos" /
                ("Photo_" + std::to_string(number) + ".poly"))
            .string();
    }

    void Tap(const Engine::Vector2& at) {
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, at);
        harness.Step();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, at);
        harness.Step();
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<std::string> sent;
    Engine::Harness harness;
};

// The share of pixels in the box of `half` pixels around `centre` that differ from the
// world camera's background.
float Covered(const std::vector<Engine::Color32>& screen, const Engine::Vector2& centre, int halfWidth, int halfHeight) {
    const Engine::Color background(Game::Instance()->WorldCamera->BackgroundColor());
    const Engine::Color32 clear(background);
    int drawn = 0, all = 0;
    for (int y = static_cast<int>(centre.y) - halfHeight; y <= static_cast<int>(centre.y) + halfHeight; ++y)
        for (int x = static_cast<int>(centre.x) - halfWidth; x <= static_cast<int>(centre.x) + halfWidth; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const Engine::Color32 p = screen[static_cast<std::size_t>(y * kWidth + x)];
            ++all;
            if (std::abs(p.r - clear.r) + std::abs(p.g - clear.g) + std::abs(p.b - clear.b) > 12) ++drawn;
        }
    return all ? static_cast<float>(drawn) / static_cast<float>(all) : 0.0f;
}

TEST_F(PhotoImportStartTest, Page_DrawsThePreviewTheSliderAndTheStartButtonOnTheScreen) {
    PhotoImportPage* page = Launch();
    ASSERT_NE(page, nullptr) << "offscreen GL ES 3.0 through EGL and a generated puzzle are needed";
    ASSERT_EQ(Engine::Screen::Width(), kWidth);
    const Engine::Transform* button = page->ButtonsRoot->Find("StartButton");
    ASSERT_NE(button, nullptr);
    const Engine::Vector2 preview = OnScreen(page->PuzzleViewFilter->GetTransform());
    const Engine::Vector2 slider = OnScreen(page->SliderRoot.Get());
    const Engine::Vector2 start = OnScreen(button);
    for (const Engine::Vector2& point : {preview, slider, start}) ASSERT_TRUE(Inside(point)) << point.x << ", " << point.y;

    std::vector<Engine::Color32> screen(static_cast<std::size_t>(kWidth * kHeight));
    Engine::Graphics::Backend().SetRenderTarget(nullptr);
    Engine::Graphics::Backend().ReadPixels(0, 0, kWidth, kHeight, screen.data());
    if (const char* folder = std::getenv("VELMORA_SHOTS"))
        Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/photo_import_page.png");

    // The preview fills the square of the 1082-unit puzzle (half a pixel a unit here) in
    // more than one colour; the slider's track and the start button's frame are drawn.
    EXPECT_GT(Covered(screen, preview, 200, 200), 0.95f);
    std::vector<std::uint32_t> colours;
    for (int dy = -200; dy <= 200; dy += 40)
        for (int dx = -200; dx <= 200; dx += 40) {
            const Engine::Color32 p = screen[static_cast<std::size_t>((static_cast<int>(preview.y) + dy) * kWidth +
                                                                      static_cast<int>(preview.x) + dx)];
            colours.push_back(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 3);
    EXPECT_GT(Covered(screen, slider, 200, 4), 0.5f);
    EXPECT_GT(Covered(screen, start, 55, 25), 0.1f);
    // Outside the laid-out page, between the slider and the buttons, the screen is clear.
    EXPECT_LT(Covered(screen, Engine::Vector2(start.x, (slider.y + start.y) * 0.5f), 20, 10), 0.05f);
}

TEST_F(PhotoImportStartTest, Page_ATapOnTheDrawnStartButtonSavesThePuzzleAndStartsOneMatch) {
    PhotoImportPage* page = Launch();
    ASSERT_NE(page, nullptr) << "offscreen GL ES 3.0 through EGL and a generated puzzle are needed";
    const int vertices = page->PreviewMesh()->VertexCount();
    const Engine::Vector2 start = OnScreen(page->ButtonsRoot->Find("StartButton"));
    ASSERT_TRUE(Inside(start));

    Tap(start);
    ASSERT_TRUE(Engine::Files::Exists(PhotoFile(0)));
    EXPECT_EQ(Engine::Files::ReadAllBytes(PhotoFile(0))->size(), 4u + 40u * static_cast<std::size_t>(vertices));
    // The page is closing; a second tap on the same place does nothing more.
    ASSERT_NE(PhotoImportPage::Current(), nullptr) << "the page is still on the screen while it closes";
    Tap(start);

    ASSERT_TRUE(harness.StepUntil([] { return !PhotoImportPage::Current() && Gameplay::Current(); }, 600));
    harness.Step(30);
    EXPECT_FALSE(Engine::Files::Exists(PhotoFile(1)));
    EXPECT_EQ(Player::Instance().PhotoIdx, 1);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Gameplay>().size(), 1u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "match_start"), 1);
    EXPECT_EQ(Gameplay::Current()->DataProperty()->ArtworkData->Name(), "Photo_0");
}

} // namespace
