// The result screen drawn through the offscreen GL device over a stand-in for the finished
// picture (a blue square in the middle), once its elements are in: the level label and the
// gold bar under the picture, the white close button, the share row and the dim bottom row,
// at a phone's portrait size and at a wide 4:3 one; and its screenshot camera filming that
// picture into the 1080 by 1080 texture; and a save through the desktop's Java side, whose PNG
// in the pictures folder holds the filmed picture. Set VELMORA_TEST_PICTURES to a folder to keep the
// pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "progress/StatisticsManager.h"
#include "screens/ResultScreen.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "screens/Screenshoter.h"
#include "support/VibrationRecorder.h"
#include "ui/PopupMessage.h"
#include "ui/WidgetSprites.h"
#include "ui/WidgetTemplates.h"

namespace {

// Opens the result screen over a blue square that plays the finished picture and checks what is
// drawn, what is filmed and what is saved. One test reads the frame back and counts colours in
// horizontal bands; the other two move the screenshot camera to a square far from the main view
// and look at its texture, or at the PNG written from it. ShowAndOpen() brings the screen up for
// each of them, and AddPicture() supplies the square. The sizes come from RenderSize, whose name
// also marks the saved pictures.
struct RenderSize {
    const char* name;
    int width;
    int height;
};

// In bytes this is about 51, 115 and 230, which passes Blue() with its red below 90 and blue above
// 180.
const Engine::Color PICTURE_COLOR(0.2f, 0.45f, 0.9f, 1.0f);

class ResultScreenRender : public ::testing::TestWithParam<RenderSize> {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        width = GetParam().width;
        height = GetParam().height;
        auto backend = Engine::RenderBackend::CreateOffscreen(width, height);
        // Checked before the move below empties the pointer. Failing here ends SetUp, and the test
        // body is not run.
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(width, height);
        Cairn::CairnFoundation::Instance()->RunStage1();
        vibrations = std::make_unique<TestSupport::VibrationRecorder>();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        camera = core->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The wide range takes in objects well in front of and behind the canvas, such as the
        // square that a test puts at z 500.
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        // About 24, 20 and 28 in bytes, too dark for White(), Gold() or Blue(), so bare ground is
        // never counted.
        camera->SetBackgroundColor(Engine::Color(0.094f, 0.078f, 0.11f, 1.0f));
        game->WorldCamera = camera;
        Engine::GameObject* dialogs = Engine::GameObject::Create("DialogCamera");
        game->DialogCamera = dialogs->AddComponent<Engine::Camera>();
        // Switched off, so the world camera alone makes the picture that is read back.
        game->DialogCamera->SetEnabled(false);
        Ui::RegisterWidgetTemplates();
        ResultScreen::RegisterScene();
        harness->Step(2);
        // A fixed language, as the save test compares the popup's English text.
        Engine::LocalizationManager::Instance().SetLanguage("en");
        StatisticsManager::Instance()->SetTutorialArtworksCount(0);

    }

    // A blue square of `side` units at `position`.
    static Engine::SpriteRenderer* AddPicture(const Engine::Vector3& position, float side) {
        Engine::GameObject* picture = Engine::GameObject::Create("Picture");
        picture->GetTransform()->SetPosition(position);
        auto* square = picture->AddComponent<Engine::SpriteRenderer>();
        square->SetSprite(Ui::WidgetSprite("frame"));
        square->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        square->SetSize(Engine::Vector2(side, side));
        square->SetColor(PICTURE_COLOR);
        return square;
    }

    void TearDown() override {
        vibrations.reset();
        harness.reset();
    }

    // Steps until the screen exists and reports itself open, and gives null when 600 frames don't
    // suffice.
    ResultScreen* ShowAndOpen() {
        // The -450 agrees with the lower edge of a 900-unit picture centred on zero: 0 - 900 / 2.
        ResultScreen::Show({}, true, nullptr, {}, false, -450.0f);
        ResultScreen* screen = nullptr;
        harness->StepUntil([&] { return (screen = Engine::GameObject::FindObjectOfType<ResultScreen>()) && screen->IsOpen(); },
                           600);
        // Asked again because the loop can also end on its frame limit, with a screen found but
        // not yet open.
        return screen && screen->IsOpen() ? screen : nullptr;
    }

    // Fills `pixels` for CountBand, so it must run first and again after any further step whose
    // result is to be seen. The size's name goes into the file name, which keeps the two runs from
    // overwriting each other.
    void ReadPicture(const std::string& name) {
        pixels.assign(static_cast<std::size_t>(width) * height, Engine::Color32());
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Engine::Graphics::Backend().ReadPixels(0, 0, width, height, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            Engine::WriteScreenshot(Engine::Graphics::Backend(), std::string(folder) + "/" + name + "_" + GetParam().name + ".png");
    }

    // Pixels in the band of reference-canvas y from y0 to y1 (y up, 0 in the middle).
    template <class Test>
    int CountBand(float y0, float y1, Test test) const {
        // The canvas is fitted by its tighter side: in portrait both ratios are 1, in the wide
        // picture the smaller of 1.33 and 0.5625 is taken.
        const float scale = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
        // For y0 = -560 this gives row 960 - 560 = 400 in portrait and 540 - 315 = 225 in the wide
        // picture. Clamping both ends keeps a band that reaches past the picture from indexing
        // outside the buffer.
        const int row0 = std::max(0, static_cast<int>(static_cast<float>(height) * 0.5f + y0 * scale));
        const int row1 = std::min(height, static_cast<int>(static_cast<float>(height) * 0.5f + y1 * scale));
        int count = 0;
        for (int y = row0; y < row1; ++y)
            for (int x = 0; x < width; ++x) count += test(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return count;
    }

    static bool White(const Engine::Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool Gold(const Engine::Color32& c) { return c.r > 200 && c.g > 150 && c.b < 110; }
    static bool Blue(const Engine::Color32& c) { return c.b > 180 && c.r < 90; }

    std::unique_ptr<Engine::Harness> harness;
    std::unique_ptr<TestSupport::VibrationRecorder> vibrations;
    Game* game = nullptr;
    Engine::Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

TEST_P(ResultScreenRender, OpenScreenOverThePicture) {
    StatisticsManager::Instance()->SetArtworksCompletedGlobally(2);
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    // The finished picture as the match screen shows it: 900 layout units in the middle,
    // behind the screen's canvas.
    const float unit = screen->GetTransform()->LossyScale().y;
    AddPicture(Engine::Vector3(0.0f, 0.0f, 500.0f), 900.0f * unit);
    // Lets the elements finish coming in before the frame is read.
    harness->Step(150);
    ReadPicture("result");
    // The band stops 10 units short of the square's edges at -450 and 450, so it lies wholly
    // within the picture's height.
    EXPECT_GT(CountBand(-440.0f, 440.0f, Blue), 10000) << "the picture in the middle";
    EXPECT_GT(CountBand(-560.0f, -470.0f, Gold), 300) << "the bar's fill under the picture";
    // This band overlaps the bar's, and only the colour tells the two apart: gold has too little
    // blue to count as white.
    EXPECT_GT(CountBand(-670.0f, -530.0f, White), 5000) << "the close button";
    EXPECT_GT(CountBand(660.0f, 760.0f, White), 300) << "the level label";
}

TEST_P(ResultScreenRender, ScreenshotFilmsThePictureIntoTheSquare) {
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    Screenshoter* shooter = screen->screenShooter.Get();
    ASSERT_NE(shooter, nullptr);
    // The picture in a match world of its own, where the match camera would put the
    // screenshot camera.
    const Engine::Vector3 match(0.0f, -100000.0f, 0.0f);
    AddPicture(match + Engine::Vector3(0.0f, 0.0f, 1500.0f), 900.0f);
    shooter->GetTransform()->SetPosition(match);
    // Some other texture is made active on purpose, so that the check after Take() can tell a
    // restored one from a cleared one.
    Engine::RenderTexture* other = Engine::RenderTexture::CreateAsset(16, 16);
    Engine::RenderTexture::SetActive(other);
    Engine::Texture2D* texture = shooter->Take();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Engine::RenderTexture::Active(), other) << "the active render texture is put back";
    EXPECT_FALSE(shooter->_camera->Enabled()) << "the camera renders only on request";
    EXPECT_EQ(texture->Width(), 1080);
    EXPECT_EQ(texture->Height(), 1080);
    EXPECT_EQ(texture->Name(), "Screenshot");
    ASSERT_NE(shooter->RenderTex(), nullptr);
    EXPECT_EQ(shooter->RenderTex()->Depth(), 24);
    EXPECT_EQ(shooter->RenderTex()->AntiAliasing(), 4);
    // The middle lies inside the square and shows its colour, while the corner checked further
    // down lies outside it. The tolerance of 0.05 is about 13 steps of 255.
    const Engine::Color middle = texture->GetPixel(540, 540);
    EXPECT_NEAR(middle.b, PICTURE_COLOR.b, 0.05f);
    EXPECT_NEAR(middle.r, PICTURE_COLOR.r, 0.05f);
    const Engine::Color corner = texture->GetPixel(5, 5);
    EXPECT_LT(corner.b, 0.1f) << "the square frames the picture with the camera's ground around it";
    // The same pointer comes back, so a caller that keeps the texture sees its content change with
    // the next shot.
    EXPECT_EQ(shooter->Take(), texture) << "one texture, rewritten";
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES")) {
        const std::vector<std::uint8_t> png = texture->EncodeToPNG();
        FILE* out = std::fopen((std::string(folder) + "/result_screenshot_" + GetParam().name + ".png").c_str(), "wb");
        if (out) {
            std::fwrite(png.data(), 1, png.size(), out);
            std::fclose(out);
        }
    }
}

TEST_P(ResultScreenRender, SaveWritesTheFilmedPictureAsAPngIntoThePicturesFolder) {
    // The desktop's Java side saves the gallery's pictures under a folder of the test's own.
    const std::filesystem::path pictures = harness->DataFolder() / "Pictures";
    QKDesktop::DesktopJavaOptions options;
    options.picturesDir = pictures.string();
    // Registered with its folder before stage 2 runs; the fixture itself has gone no further than
    // stage 1.
    QKDesktop::RegisterDesktopJavaSide(options);
    Cairn::CairnFoundation::Instance()->RunStage2();
    std::vector<std::string> popups;
    // Takes the place of the real popup: it notes the text and returns null, so nothing is opened
    // over the screen.
    PopupMessage::SetShower([&popups](const PopupMessage::Data& message) -> PopupMessage* {
        popups.push_back(message.message);
        return nullptr;
    });
    ResultScreen* screen = ShowAndOpen();
    ASSERT_NE(screen, nullptr);
    Screenshoter* shooter = screen->screenShooter.Get();
    const Engine::Vector3 match(0.0f, -100000.0f, 0.0f);
    AddPicture(match + Engine::Vector3(0.0f, 0.0f, 1500.0f), 900.0f);
    // A red mark in the picture's upper part: a picture turned upside down shows.
    AddPicture(match + Engine::Vector3(0.0f, 350.0f, 1400.0f), 120.0f)->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    shooter->GetTransform()->SetPosition(match);

    harness->AdvanceRealtime(5.0);
    screen->LocalShareButton_OnPress();
    std::filesystem::path saved;
    ASSERT_TRUE(harness->StepUntil([&] {
        // The folder may not exist until the picture is saved, and a directory iterator throws on
        // a missing path.
        if (!std::filesystem::exists(pictures)) return false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures))
            if (entry.path().extension() == ".png") saved = entry.path();
        return !saved.empty();
    }, 60));
    // The file can be seen before the message has been shown, so two more frames pass before the
    // popups are compared.
    harness->Step(2);
    EXPECT_EQ(saved.parent_path().filename(), "Velmora") << "the album's folder";
    EXPECT_EQ(popups, std::vector<std::string>{"The picture is in your gallery"});

    // Overwriting lets the test be repeated into the same folder, where the copy would otherwise
    // fail.
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
        std::filesystem::copy_file(saved, std::filesystem::path(folder) / ("result_saved_" + std::string(GetParam().name) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(saved, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 2 by 2 size is only a start: loading the PNG gives the texture the image's own size,
    // which is checked below.
    Engine::Texture2D* opened = Engine::CreateAsset<Engine::Texture2D>(2, 2);
    ASSERT_TRUE(opened->LoadImage(bytes));
    const Engine::Texture2D* filmed = screen->Texture();
    ASSERT_NE(filmed, nullptr);
    ASSERT_EQ(opened->Width(), 1080);
    ASSERT_EQ(opened->Height(), 1080);
    // The points are the middle, a corner outside the square, a spot near its left side, and two
    // that lie 378 pixels above and below the middle. The red mark is at one of these two only, so
    // an upside-down file would differ from the filmed texture at both.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{540, 540}, {5, 5}, {100, 540}, {540, 918}, {540, 162}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const Engine::Color a = opened->GetPixel(x, y), b = filmed->GetPixel(x, y);
        // PNG loses nothing, so 0.01, about 2.5 steps of 255, is room enough for rounding.
        EXPECT_NEAR(a.r, b.r, 0.01f);
        EXPECT_NEAR(a.g, b.g, 0.01f);
        EXPECT_NEAR(a.b, b.b, 0.01f);
    }
    // The comparison above would also hold for two equally empty pictures, so the colour itself is
    // checked too.
    EXPECT_NEAR(opened->GetPixel(540, 540).b, PICTURE_COLOR.b, 0.05f) << "the picture, not an empty square";
    // The shower refers to the local `popups`, so it is taken out before that list goes.
    PopupMessage::SetShower({});
}

// The function turns each size's name into the end of the test's name, so the names must be unique
// and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Sizes, ResultScreenRender,
                         ::testing::Values(RenderSize{"portrait", 1080, 1920}, RenderSize{"wide", 1440, 1080}),
                         [](const ::testing::TestParamInfo<RenderSize>& info) { return std::string(info.param.name); });

} // namespace
