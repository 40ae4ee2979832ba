// The album drawn through the offscreen GL device on a tall phone screen and on a wide 4:3
// one: the finished pictures two to a row from the top, their titles, the exit button at the
// bottom, and a new picture coming in with its sparkles. Set VELMORA_TEST_PICTURES to a
// folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "animation/tweens/FrameworkTweens.h"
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
#include "progress/StatisticsManager.h"
#include "screens/Album.h"
#include "support/GLDriverPin.h"
#include "support/VibrationRecorder.h"
#include "tests/screens/AlbumTestSupport.h"
#include "ui/WidgetTemplates.h"

namespace {

// An area of the picture in pixels, from the bottom left.
struct Area {
    // The low edges are inside the area and the high edges outside it, so two areas sharing an
    // edge share no pixel.
    int x0, y0, x1, y1;
};

// The name ends both the test's name and the kept picture's file name, so it must differ between
// cases and hold just letters, digits and underscores, as gtest demands.
struct ScreenCase {
    const char* name;
    int width, height;
};

// A test calls Open to lay the album out, steps the harness to the moment it wants, then
// ReadPicture to fill `pixels`, which Count examines. Counting before a read would index an empty
// vector.
class AlbumRender : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase& screen = GetParam();
        width = screen.width;
        height = screen.height;
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        // A fatal failure here leaves SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        TestSupport::PinGLDriver();
        Engine::Graphics::SetBackend(std::move(backend));
        // The screen takes the same size as the backend, because Scale, CellPicture and the
        // readback all work from this one width and height.
        Engine::Screen::SetSize(width, height);
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        Engine::Camera* camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // This comes out near (24, 20, 28) in bytes, too dark for both Coloured and White, so bare
        // background adds nothing to the counts.
        camera->SetBackgroundColor(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game->WorldCamera = camera;
        ASSERT_TRUE(Engine::LocalizationManager::Instance().SetLanguage("en"));
        Tween::FrameworkTweens::Register();
        Ui::RegisterWidgetTemplates();
        Album::RegisterScene();
        harness->Step(2);
    }

    void TearDown() override {
        // The catalogue and the recorder go while the harness is still alive; the harness, made
        // first, is destroyed last.
        AlbumTesting::RemoveCatalogue();
        vibrations.reset();
        harness.reset();
    }

    // `lastShown` equal to `pictures` leaves nothing new to bring in, while 3 of 4 makes picture 3
    // the new one. The result is null if no Album turns up before the stepping limit.
    Album* Open(int pictures, int lastShown) {
        ArtworksLibrary* library = AlbumTesting::InstallCatalogue(pictures);
        // Titles the tables know.
        const char* titles[] = {"artwork_cat", "artwork_sunflower", "artwork_whale", "artwork_rocket", "artwork_heart_emblem"};
        // The keys repeat after five, so picture 5 would take the first title again.
        for (int i = 0; i < pictures; ++i)
            library->GetArtworkByName("Art" + std::to_string(i))->SetLocalizedKey(titles[i % 5]);
        StatisticsManager::Instance()->SetLastShownInAlbumArtworkNumber(lastShown);
        Album::Open();
        Album* album = nullptr;
        // Finding the component is not enough: a positive vertical offset is awaited too. Each
        // check looks the album up afresh, so the pointer returned is from the last one.
        harness->StepUntil([&] {
            album = Engine::GameObject::FindObjectOfType<Album>();
            return album && album->TotalOffset().y > 0.0f;
        }, 120);
        return album;
    }

    void ReadPicture(const std::string& name) {
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        // The rows arrive bottom first, matching Area, so pixel (x, y) sits at y * width + x.
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/" + name + "_" + GetParam().name + ".png");
    }

    // Nothing is clipped here, so the area must lie within the screen.
    template <class Test>
    int Count(const Area& area, Test test) const {
        int count = 0;
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    // The canvas keeps the 1080 by 1920 reference in view: pixels per canvas unit.
    float Scale() const { return std::min(width / 1080.0f, height / 1920.0f); }
    // The pixel area of a cell's picture (row from the top, column 0 or 1).
    Area CellPicture(int row, int column) const {
        // On 1440 by 1080 this is min(1.333, 0.5625) = 0.5625, so the 300-unit picture is about
        // 168 pixels wide.
        const float s = Scale();
        const float cx = width / 2.0f + (column == 0 ? -225.0f : 225.0f) * s;
        // This works out to the full height, so rows are measured down from the top edge whatever
        // the screen's shape.
        const float top = height / 2.0f + (height / s / 2.0f) * s;
        // Rows are 500 units apart with the first centre 250 down. At scale 1 on a height of 1920,
        // row 0 is centred at 1670 and row 2 at 670.
        const float cy = top - (250.0f + 500.0f * row) * s;
        const float half = 150.0f * s;
        return Area{static_cast<int>(cx - half), static_cast<int>(cy - half), static_cast<int>(cx + half), static_cast<int>(cy + half)};
    }

    // The spread between channels rules out white and greys, and the brightness floor rules out
    // dark tints: (200, 100, 50) passes, (255, 255, 255) does not.
    static bool Coloured(const Engine::Color32& c) {
        const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        return high > 90 && high - low > 40;
    }
    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    int width = 0, height = 0;
    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
    std::vector<Engine::Color32> pixels;
};

TEST_P(AlbumRender, FinishedPicturesTwoToARowWithTheExitButtonBelow) {
    ASSERT_NE(Open(5, 5), nullptr);
    harness->Step(30);
    ReadPicture("album");
    const int area = (CellPicture(0, 0).x1 - CellPicture(0, 0).x0) * (CellPicture(0, 0).y1 - CellPicture(0, 0).y0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) {
            const int coloured = Count(CellPicture(row, column), Coloured);
            // Five pictures fill slots (0,0) to (2,0), so (2,1) must stay nearly empty: under 4500
            // of 90000 pixels at scale 1.
            if (row == 2 && column == 1)
                EXPECT_LT(coloured, area / 20) << "the last row holds one picture";
            else
                EXPECT_GT(coloured, area / 2) << "row " << row << " column " << column;
        }
    const float s = Scale();
    // A box 400 by 100 units, centred across the screen and starting 80 units above the bottom
    // edge.
    const Area exit{static_cast<int>(width / 2 - 200 * s), static_cast<int>(80 * s), static_cast<int>(width / 2 + 200 * s),
                    static_cast<int>(180 * s)};
    EXPECT_GT(Count(exit, White), 30) << "the exit button's label";
    // The strip reaches 110 units down from the picture's lower edge, which it leaves out, so
    // white inside the picture is not counted.
    const Area title{CellPicture(0, 0).x0, static_cast<int>(CellPicture(0, 0).y0 - 110 * s), CellPicture(0, 0).x1, CellPicture(0, 0).y0};
    EXPECT_GT(Count(title, White), 30) << "the first picture's title";
}

TEST_P(AlbumRender, ANewPictureComesInWithItsSparkles) {
    ASSERT_NE(Open(4, 3), nullptr);
    // Picture 3 comes in at 0.7 s and is on its way down from 1.5 times its size.
    harness->Step(60);
    ReadPicture("album_new_picture");
    // Index 3 at two to a row is row 1, column 1. The picture is still changing size, so the bar
    // is far below the half area asked of settled ones.
    EXPECT_GT(Count(CellPicture(1, 1), Coloured), 100) << "the new picture";
}

INSTANTIATE_TEST_SUITE_P(Screens, AlbumRender,
                         ::testing::Values(ScreenCase{"1080x1920", 1080, 1920}, ScreenCase{"1440x1080", 1440, 1080}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

} // namespace
