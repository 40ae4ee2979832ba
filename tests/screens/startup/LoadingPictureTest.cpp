// The loading picture: which shipped size fits a screen, the scale at which the chosen picture
// covers it, what shows when nothing can be shown, the picture on the core object, and the
// loader scene that shows it before loading the main scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "screens/startup/DefaultLoadingSplash.h"
#include "screens/startup/LoaderScreen.h"
#include "screens/startup/QKSplashManager.h"
#include "support/ScopedDebugBuild.h"

namespace {

// The name is built from the two sides, such as "1080x1920", so a test can tell which entry was
// chosen by its name alone.
SplashInfo Size(int width, int height) { return SplashInfo{std::to_string(width) + "x" + std::to_string(height), width, height}; }

// Starts from a 1080 by 1920 screen. Tests that need another size set it before they ask for a
// picture, since the choice and the scale depend on the screen at that moment.
class LoadingPictureTest : public ::testing::Test {
protected:
    LoadingPictureTest() { Engine::Screen::SetSize(1080, 1920); }

    // Replaces the whole list in the shared settings object, which GetSplashData reads. A test of
    // the shipped list must therefore leave this uncalled.
    static void ListSizes(std::vector<SplashInfo> sizes) { QKSplashSettings::Instance()->SetSplashInfos(std::move(sizes)); }

    Engine::Harness harness;
};

// One screen, the sizes on offer and the name expected to win. The order of the sizes is part of a
// case, because it must not decide the result.
struct FitCase {
    const char* name;
    float screenWidth;
    float screenHeight;
    std::vector<SplashInfo> sizes;
    const char* chosen;
};

TEST_F(LoadingPictureTest, BestFitPrefersTheSameAspectRatioThenTheNearestSize) {
    // Ratios compare the longer side with the shorter. 720x1280, 1080x1920 and 1242x2208 all give
    // 1.7778, so among them the distance in size decides. For 1440x2560 the last is 198 and 352
    // pixels away, against 360 and 640 for 1080x1920.
    const std::vector<FitCase> cases = {
        // 2.1667 matches neither; 1125x2436 (2.1653) is the nearer ratio.
        {"no exact ratio", 1080, 2340, {Size(1080, 1920), Size(1125, 2436)}, "1125x2436"},
        {"same ratio, nearest size", 1080, 1920, {Size(720, 1280), Size(1080, 1920)}, "1080x1920"},
        // 1242x2208 is 16:9 too, and nearer to 1440x2560 than 1080x1920.
        {"same ratio, nearest size among three", 1440, 2560, {Size(720, 1280), Size(1080, 1920), Size(1242, 2208)}, "1242x2208"},
        {"sides, not orientation", 1920, 1080, {Size(1080, 2340), Size(1080, 1920)}, "1080x1920"},
        {"one entry of another ratio", 1080, 1920, {Size(1242, 2688)}, "1242x2688"},
    };
    for (const FitCase& c : cases) {
        // The function sorts the list it is given, so it gets a copy and the case stays as
        // written.
        std::vector<SplashInfo> sizes = c.sizes;
        // The larger side of an upright screen is passed first. The sideways case passes 1080
        // first, and the result must be the same.
        const std::optional<SplashInfo> chosen = QKSplashManager::GetBestFitSplashScreen(Engine::Vector2(c.screenHeight, c.screenWidth), sizes);
        ASSERT_TRUE(chosen.has_value()) << c.name;
        EXPECT_EQ(chosen->splashName, c.chosen) << c.name;
    }
}

TEST_F(LoadingPictureTest, BestFitSortsTheListByAspectRatioDifference) {
    std::vector<SplashInfo> sizes = {Size(1080, 1920), Size(1242, 2688), Size(1125, 2436)};
    // The screen's ratio is 2340 / 1080 = 2.1667. The entries differ from it by about 0.0013
    // (1125x2436), 0.0024 (1242x2688) and 0.389 (1080x1920), and the caller's own list is left in
    // that order.
    QKSplashManager::GetBestFitSplashScreen(Engine::Vector2(2340, 1080), sizes);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0].splashName, "1125x2436");
    EXPECT_EQ(sizes[1].splashName, "1242x2688");
    EXPECT_EQ(sizes[2].splashName, "1080x1920");
}

TEST_F(LoadingPictureTest, TheChoiceIsLoggedInDevelopmentBuildsOnly) {
    for (const bool development : {true, false}) {
        TestSupport::ScopedDebugBuild build(development);
        // A new capture in each pass keeps the line logged by the development pass from being
        // found in the release pass.
        Engine::LogCapture log;
        std::vector<SplashInfo> sizes = {Size(1080, 1920), Size(1125, 2436)};
        QKSplashManager::GetBestFitSplashScreen(Engine::Vector2(2340, 1080), sizes);
        EXPECT_EQ(log.Contains("Loaded splash: 1125x2436 : (2340.0, 1080.0)"), development);
    }
}

TEST_F(LoadingPictureTest, BoundaryInfoNeedsBothSidesSmallerOrLarger) {
    // True asks for the smallest entry, false for the largest. Against 1080x1920, the entry
    // 720x2400 is smaller in width only and 1440x1800 larger in width only, so neither may win. An
    // empty list gives no value.
    const std::vector<SplashInfo> sizes = {Size(1080, 1920), Size(720, 2400), Size(720, 1280), Size(1440, 1800), Size(1440, 2560)};
    EXPECT_EQ(QKSplashManager::GetBoundaryInfo(true, sizes)->splashName, "720x1280");
    EXPECT_EQ(QKSplashManager::GetBoundaryInfo(false, sizes)->splashName, "1440x2560");
    EXPECT_FALSE(QKSplashManager::GetBoundaryInfo(true, {}).has_value());
}

TEST_F(LoadingPictureTest, PicturePathsSitUnderTheDataFolder) {
    const std::string path = QKSplashManager::SplashPath(1080, 1920);
    // rfind from position 0 can match only at the very start, so this checks the prefix. The
    // search from position 1 then makes sure that the prefix is not there twice.
    EXPECT_EQ(path.rfind("file://", 0), 0u);
    EXPECT_EQ(path.find("file://", 1), std::string::npos);
    EXPECT_NE(path.find("/Textures/Loader/loader_1080x1920.png"), std::string::npos);
}

// The ratio is picture pixels per screen pixel, and the resolution is the picture's size divided
// by that ratio.
struct CoverCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    SplashInfo picture;
    float ratio;
    Engine::Vector2 resolution;
};

TEST_F(LoadingPictureTest, ThePictureCoversTheScreenOverflowingOneAxis) {
    // The smaller of the two side ratios is used, so that neither side falls short. For 1080x2340
    // on 1440x2560 they are 1080 / 1440 = 0.75 and 2340 / 2560 = 0.914. Dividing by 0.75 gives
    // 1440x3120, which fills the width and overflows the height by 560. Taking 0.914 would leave
    // the width uncovered.
    const std::vector<CoverCase> cases = {
        {"same ratio, larger screen", 1440, 2560, Size(1080, 1920), 0.75f, Engine::Vector2(1440.0f, 2560.0f)},
        {"taller screen: height-bound", 1080, 2340, Size(1242, 2208), 2208.0f / 2340.0f,
         Engine::Vector2(1242.0f * 2340.0f / 2208.0f, 2340.0f)},
        {"wider screen: width-bound", 1440, 2560, Size(1080, 2340), 0.75f, Engine::Vector2(1440.0f, 3120.0f)},
        {"exact size", 1080, 1920, Size(1080, 1920), 1.0f, Engine::Vector2(1080.0f, 1920.0f)},
    };
    for (const CoverCase& c : cases) {
        // The screen and the list both have to be set before GetSplashData, which works from the
        // two of them.
        Engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        ListSizes({c.picture});
        const QKSplashManager::SplashData data = QKSplashManager::GetSplashData(false);
        ASSERT_NE(data.texture.Get(), nullptr) << c.name;
        EXPECT_EQ(data.texture->Width(), c.picture.width) << c.name;
        EXPECT_EQ(data.texture->Height(), c.picture.height) << c.name;
        EXPECT_FALSE(data.needRotate);
        EXPECT_NEAR(data.pixelsPerMeter, c.ratio, 1e-5f) << c.name;
        EXPECT_NEAR(data.newResolution.x, c.resolution.x, 0.05f) << c.name;
        EXPECT_NEAR(data.newResolution.y, c.resolution.y, 0.05f) << c.name;
        // This is the covering rule itself, checked apart from the exact numbers; 0.05 allows for
        // rounding in the divisions.
        EXPECT_GE(data.newResolution.x, static_cast<float>(c.screenWidth) - 0.05f) << c.name;
        EXPECT_GE(data.newResolution.y, static_cast<float>(c.screenHeight) - 0.05f) << c.name;
    }
}

TEST_F(LoadingPictureTest, NoListedSizeOrAnUnloadablePictureGivesNoPictureAndAnError) {
    struct Case {
        const char* name;
        std::vector<SplashInfo> sizes;
        const char* logged;
    };
    // The first case fails before a file is chosen. The other two choose their only entry and fail
    // when its file is loaded, so the message names that file.
    const std::vector<Case> cases = {
        {"empty list", {}, "no picture sizes are listed"},
        {"missing file", {Size(1000, 1777)}, "loader_1000x1777.png did not load"},
        {"size of nothing", {Size(0, 0)}, "loader_0x0.png did not load"},
    };
    // The error holds in release builds too.
    TestSupport::ScopedDebugBuild release(false);
    for (const Case& c : cases) {
        ListSizes(c.sizes);
        Engine::LogCapture log;
        const QKSplashManager::SplashData data = QKSplashManager::GetSplashData(false);
        EXPECT_EQ(data.texture.Get(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // One failure must give one error, not a second one from a later step that finds no
        // texture.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << c.name;
    }
}

TEST_F(LoadingPictureTest, TheShippedSettingsListPicturesThatLoad) {
    // The list is left as shipped, and each screen has a picture of exactly its own size, so the
    // scale is 1. Three of the five are 16:9, so picking the right one also needs the comparison
    // by size.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1080, 1920}, {1080, 2340}, {1125, 2436}, {1242, 2208}, {1440, 2560}}) {
        Engine::Screen::SetSize(width, height);
        const QKSplashManager::SplashData data = QKSplashManager::GetSplashData(false);
        ASSERT_NE(data.texture.Get(), nullptr) << width << "x" << height;
        EXPECT_EQ(data.texture->Width(), width);
        EXPECT_EQ(data.texture->Height(), height);
        EXPECT_NEAR(data.pixelsPerMeter, 1.0f, 1e-6f);
    }
}

TEST_F(LoadingPictureTest, TheCoreObjectsPictureShowsAtOnceAndGoesAfterItsDelay) {
    Engine::Screen::SetSize(1440, 2560);
    ListSizes({Size(1080, 1920)});
    Engine::GameObject* core = Engine::GameObject::Create("Core");
    DefaultLoadingSplash* splash = DefaultLoadingSplash::Create(core);
    ASSERT_NE(splash, nullptr);
    Engine::RawImage* image = splash->imageNormal.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->Enabled());
    ASSERT_NE(image->Texture(), nullptr);
    auto* rect = dynamic_cast<Engine::RectTransform*>(image->GetTransform());
    ASSERT_NE(rect, nullptr);
    // The picture is 1080x1920 and the ratio 0.75, so the rectangle itself is sized to 1440x2560.
    EXPECT_NEAR(rect->SizeDelta().x, 1440.0f, 0.05f);
    EXPECT_NEAR(rect->SizeDelta().y, 2560.0f, 0.05f);
    EXPECT_TRUE(splash->GetGameObject()->ActiveSelf());
    ASSERT_NE(splash->camera.Get(), nullptr);
    // Cameras draw in order of depth, so this one has to lie above the others for the picture to
    // cover what they draw.
    EXPECT_GT(splash->camera->Depth(), 10.0f);

    // The reference turns false once the object is destroyed, so it can be tested after splash
    // itself may no longer be used.
    const Engine::Ref<Engine::GameObject> picture(splash->GetGameObject());
    // A negative delay selects the default one; it does not mean at once.
    splash->Destroy(-1.0f);
    // The checks stand three frames before and three frames after the delay, so a frame of
    // rounding does not matter.
    harness.Step(static_cast<int>(DefaultLoadingSplash::DEFAULT_DESTROYING_DELAY * 60.0f) - 3);
    EXPECT_TRUE(picture) << "stays for its destroying delay";
    harness.Step(6);
    EXPECT_FALSE(picture);
    // Only the picture goes; the core object it was created on must live on.
    EXPECT_TRUE(core);
}

TEST_F(LoadingPictureTest, WithoutAPictureOnlyTheClearColourShows) {
    ListSizes({});
    DefaultLoadingSplash* splash = DefaultLoadingSplash::Create(nullptr);
    ASSERT_NE(splash, nullptr);
    // The image is disabled as well as left without a texture, so that only the camera's solid
    // colour fills the screen.
    EXPECT_FALSE(splash->imageNormal->Enabled());
    EXPECT_EQ(splash->imageNormal->Texture(), nullptr);
    EXPECT_EQ(splash->camera->ClearFlags(), Engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(splash->GetGameObject()->ActiveSelf());
    // Nothing is checked afterwards: the frames only have to run without a picture.
    harness.Step(3);
}

// Adds a main scene that holds nothing but an object named MainRoot, by which MainLoaded() tells
// that the scene is there. The picture is again 1080x1920 on a 1440x2560 screen, a ratio of 0.75.
class LoaderScreenTest : public LoadingPictureTest {
protected:
    LoaderScreenTest() {
        LoaderScreen::RegisterScene();
        harness.RegisterScene("Main", [](Engine::Scene) { Engine::GameObject::Create("MainRoot"); });
        Engine::Screen::SetSize(1440, 2560);
        ListSizes({Size(1080, 1920)});
    }

    static LoaderScreen* Loader() { return Engine::GameObject::FindObjectOfType<LoaderScreen>(); }
    static bool MainLoaded() { return Engine::GameObject::Find("MainRoot") != nullptr; }
};

TEST_F(LoaderScreenTest, ShowsThePictureAtItsCoveringScaleOnTheFirstFrame) {
    ASSERT_TRUE(LoaderScreen::Open("", 0.0f));
    LoaderScreen* loader = Loader();
    ASSERT_NE(loader, nullptr);
    Engine::RawImage* image = loader->imageNormal.Get();
    ASSERT_NE(image, nullptr);
    // Opening only builds the scene. The picture is chosen and switched on when the frames below
    // run.
    EXPECT_FALSE(image->Enabled());
    harness.Step(2);
    ASSERT_TRUE(image->Enabled());
    ASSERT_NE(image->Texture(), nullptr);
    auto* rect = dynamic_cast<Engine::RectTransform*>(image->GetTransform());
    // Here the rectangle keeps the picture's own size and the scale does the covering: 1080 / 0.75
    // = 1440. The core object's picture does it the other way round, through its size.
    EXPECT_NEAR(rect->SizeDelta().x, 1080.0f, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().y, 1920.0f, 1e-3f);
    EXPECT_NEAR(rect->LocalScale().x, 1.0f / 0.75f, 1e-4f);
    EXPECT_NEAR(rect->LocalScale().y, 1.0f / 0.75f, 1e-4f);
    // Without a main scene the loader stays.
    harness.Step(30);
    EXPECT_EQ(Loader(), loader);
}

TEST_F(LoaderScreenTest, LoadsTheMainSceneInSingleModeAfterItsDelay) {
    harness.RegisterScene("Other", [](Engine::Scene) { Engine::GameObject::Create("OtherRoot"); });
    // Another scene has to be loaded first, because its removal is what shows that the loader
    // opens in single mode.
    Engine::SceneManager::LoadScene("Other", Engine::LoadSceneMode::Single);
    ASSERT_TRUE(LoaderScreen::Open("Main", 0.5f));
    EXPECT_EQ(Engine::GameObject::Find("OtherRoot"), nullptr) << "the loader itself loads in single mode";
    // 24 frames are 0.4 seconds, short of the 0.5 second delay. The next 12 bring it to 0.6.
    harness.Step(24);
    EXPECT_NE(Loader(), nullptr);
    EXPECT_FALSE(MainLoaded());
    harness.Step(12);
    EXPECT_TRUE(MainLoaded());
    harness.Step(2);
    EXPECT_EQ(Loader(), nullptr) << "the main scene replaces the loader scene";
}

} // namespace
