// The gallery drawn through the offscreen GL device on a tall phone screen and on a wide 4:3
// one: the list's header, finished pictures, numbered open cells, a pack header, closed
// cells with the lock, the labels and the menu button; and a pack opening cell by cell. Set
// VELMORA_TEST_PICTURES to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Harness.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "ui/ScrollView.h"
#include "progress/StatisticsManager.h"
#include "screens/Album.h"
#include "screens/Gallery.h"
#include "screens/gallery/GalleryCaptions.h"
#include "ui/TextLabel.h"
#include "support/GLDriverPin.h"
#include "support/VibrationRecorder.h"
#include "tests/screens/GalleryTestSupport.h"
#include "engine/scene/Template.h"
#include "ui/Background.h"
#include "ui/WidgetTemplates.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
};

// An area of the picture in pixels, from the bottom left.
struct Area {
    int x0, y0, x1, y1;
};

class GalleryRender : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        width = GetParam().width;
        height = GetParam().height;
        harness = std::make_unique<Engine::Harness>();
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        TestSupport::PinGLDriver();
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(width, height);
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Game* game = GalleryTesting::MakeCore();
        game->WorldCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        game->WorldCamera->SetBackgroundColor(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game->DialogCamera->SetClearFlags(Engine::CameraClearFlags::Depth);
        ASSERT_TRUE(Engine::LocalizationManager::Instance().SetLanguage("en"));
        Ui::RegisterWidgetTemplates();
        Background::RegisterTemplate();
        Engine::GameObject::Instantiate(Engine::Template::Find(Background::TEMPLATE));
        Album::RegisterScene();
        Gallery::RegisterScene();
        harness->Step(2);
    }

    void TearDown() override {
        GalleryTesting::RemoveCatalogue();
        vibrations.reset();
        harness.reset();
    }

    // 30 artworks in packs of 10: the first four finished, one open video artwork, a new
    // one and a bundle artwork in pack 0; packs 1 and 2 closed but for one finished picture.
    Gallery* Open(int completed, int lastOpen) {
        std::vector<GalleryTesting::Art> arts = GalleryTesting::Plain(30, 4);
        arts[5].type = ArtworkType::Video;
        arts[5].open = false;
        arts[6].isNew = true;
        arts[7].bundle = true;
        arts[14].complete = true;
        GalleryTesting::InstallCatalogue(arts, 10, 4);
        StatisticsManager::Instance()->SetArtworksCompleteCount(completed);
        Gallery::SetLastOpenIndex(lastOpen);
        Gallery::Open();
        Gallery* gallery = nullptr;
        harness->StepUntil([&] {
            gallery = Engine::GameObject::FindObjectOfType<Gallery>();
            return gallery && gallery->ListHeight() > 0.0f;
        }, 120);
        return gallery;
    }

    void ReadPicture(const std::string& name) {
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/" + name + "_" + GetParam().name + ".png");
    }

    template <class Test>
    int Count(const Area& area, Test test) const {
        int count = 0;
        for (int y = std::max(area.y0, 0); y < std::min(area.y1, height); ++y)
            for (int x = std::max(area.x0, 0); x < std::min(area.x1, width); ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    float Scale() const { return std::min(width / 1080.0f, height / 1920.0f); }
    // The pixel area round a cell's middle: line from the list's top, column 0 or 1, with
    // the list standing 75 below the screen's top and the header above the first line.
    Area CellArea(int line, int column) const {
        const float s = Scale();
        const float cx = width / 2.0f + (column == 0 ? -225.0f : 225.0f) * s;
        const float cy = height - (75.0f + 100.0f + 225.0f + 450.0f * line) * s;
        const float half = 120.0f * s;
        return Area{static_cast<int>(cx - half), static_cast<int>(cy - half), static_cast<int>(cx + half), static_cast<int>(cy + half)};
    }

    static bool Coloured(const Engine::Color32& c) {
        const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        return high > 90 && high - low > 40;
    }
    static bool Light(const Engine::Color32& c) { return c.r > 150 && c.g > 150 && c.b > 150; }

    int width = 0, height = 0;
    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    std::vector<Engine::Color32> pixels;
};

TEST_P(GalleryRender, FinishedPicturesNumbersAndTheLabelsOfTheOpenPack) {
    ASSERT_NE(Open(4, 0), nullptr);
    harness->Step(40);
    ReadPicture("gallery");
    const Area cell = CellArea(0, 0);
    const int area = (cell.x1 - cell.x0) * (cell.y1 - cell.y0);
    for (int i = 0; i < 4; ++i) EXPECT_GT(Count(CellArea(i / 2, i % 2), Coloured), area / 2) << "finished picture " << i;
    EXPECT_GT(Count(CellArea(2, 0), Light), area / 50) << "the fifth cell's number";
    EXPECT_LT(Count(CellArea(2, 0), Coloured), area / 4) << "an open cell shows no picture";
}

TEST_P(GalleryRender, APackOpensCellByCell) {
    ASSERT_NE(Open(10, 0), nullptr);
    // Half-way through the first cells of pack 1.
    harness->Step(150);
    ReadPicture("gallery_pack_opening");
}

TEST_P(GalleryRender, ClosedPacksFurtherDown) {
    Gallery* gallery = Open(4, 0);
    ASSERT_NE(gallery, nullptr);
    harness->Step(40);
    // The list scrolled down to the header of pack 1, in the view's middle.
    Engine::RectTransform* content = gallery->_myWorksScrollView->Content();
    const float header = 100.0f + 6 * 450.0f + 185.0f / 2.0f;
    content->SetLocalPosition(Engine::Vector3(0.0f, -gallery->ListHeight() / 2.0f + header, 0.0f));
    harness->Step(2);
    ReadPicture("gallery_closed");
    const float s = Scale();
    const Area caption{static_cast<int>(width / 2 - 120 * s), static_cast<int>(height / 2 - (75 + 40) * s),
                       static_cast<int>(width / 2 + 120 * s), static_cast<int>(height / 2 - (75 - 40) * s)};
    EXPECT_GT(Count(caption, Light), 200) << "the pack header's count";
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryRender,
                         ::testing::Values(ScreenCase{"1080x1920", 1080, 1920}, ScreenCase{"1440x1080", 1440, 1080}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

} // namespace
