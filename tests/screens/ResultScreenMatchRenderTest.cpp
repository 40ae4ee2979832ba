// The result screen's screenshot after a real match, through the offscreen GL device: the
// screenshot camera, placed where the match camera stands, films the finished quad picture
// (its pieces' colours in the middle of the square) rather than an empty square. Set
// VELMORA_TEST_PICTURES to a folder to keep the picture for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RectTransform.h"
#include "puzzle/GameplayTestSupport.h"
#include "puzzle/SphereObject.h"
#include "screens/ResultScreen.h"
#include "screens/Screenshoter.h"

namespace {

class ResultScreenMatchRender : public GameplayTesting::GameplayFixture {
protected:
    void SetUp() override {
        auto backend = Engine::RenderBackend::CreateOffscreen(1080, 1920);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Engine::Graphics::SetBackend(std::move(backend));
        Engine::Screen::SetSize(1080, 1920);
    }

    // Turns the sphere to the picture and steps until the match has registered its completion.
    bool Complete(Gameplay* screen) {
        if (!StepUntilCollecting(screen)) return false;
        harness->Step(60);
        bool achieved = false;
        SphereObject::OnTargetAchieved() +=
            Engine::Delegate<void(float, int)>::Keyed(this, [&achieved](float, int) { achieved = true; });
        screen->DebugComplete();
        const bool done = harness->StepUntil([&] { return achieved; }, 600);
        SphereObject::OnTargetAchieved() -= Engine::Delegate<void(float, int)>::Keyed(this, [](float, int) {});
        return done;
    }

    // Past the tutorial, plays a match to its end and steps until its result screen is open.
    void FinishFirstMatch(Gameplay*& match, ResultScreen*& result) {
        CompleteTutorial();
        match = Open(Record("Fig"));
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(Complete(match));
        ASSERT_TRUE(harness->StepUntil([&] {
            result = Engine::GameObject::FindObjectOfType<ResultScreen>();
            return result && result->IsOpen();
        }, 1200));
    }
};

TEST_F(ResultScreenMatchRender, ScreenshotFilmsTheFinishedPicture) {
    Gameplay* match = nullptr;
    ResultScreen* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(FinishFirstMatch(match, result));
    // The first sharing press films the picture.
    harness->AdvanceRealtime(5.0);
    result->LocalShareButton_OnPress();
    harness->Step(2);
    Engine::Texture2D* texture = result->Texture();
    ASSERT_NE(texture, nullptr);
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES")) {
        const std::vector<std::uint8_t> png = texture->EncodeToPNG();
        if (FILE* out = std::fopen((std::string(folder) + "/result_match_screenshot.png").c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), out);
            std::fclose(out);
        }
    }
    // The quad picture's pieces fill the square's middle, not the match's blue ground.
    int lit = 0;
    for (int y = 340; y < 740; y += 20)
        for (int x = 340; x < 740; x += 20) {
            const Engine::Color c = texture->GetPixel(x, y);
            lit += (c.r + c.g + c.b > 0.3f && !(c.b > 0.7f && c.r > 0.15f && c.r < 0.25f)) ? 1 : 0;
        }
    EXPECT_GT(lit, 200) << "the picture fills the middle of the square";
}

// The level bar stands on the screen halfway between the finished picture's lower edge (in the
// match's own world, under its own camera) and the top of the close button, once the screen
// has come in.
TEST_F(ResultScreenMatchRender, LevelBarStandsHalfwayBetweenThePictureAndTheCloseButton) {
    Gameplay* match = nullptr;
    ResultScreen* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(FinishFirstMatch(match, result));
    // The screen has come in and its bar is placed.
    harness->Step(120);
    Engine::Camera* matchCamera = match->postProcessingCamera.Get();
    ASSERT_NE(matchCamera, nullptr);
    Engine::Vector3 lower = matchCamera->GetTransform()->Position();
    lower.y = result->ScreenData().LowerArtYPosition;
    const float pictureViewportY = matchCamera->WorldToViewportPoint(lower).y;

    // Everything in the canvas's own space, whose rect spans the screen once it is in.
    auto* canvas = static_cast<Engine::RectTransform*>(result->GetTransform());
    const Engine::Rect rect = canvas->GetRect();
    ASSERT_GT(rect.height, 1000.0f) << "the canvas spans the screen";
    const float pictureY = rect.y + pictureViewportY * rect.height;
    Engine::SpriteRenderer* buttonSprite = result->nextButton.ButtonSprite();
    ASSERT_NE(buttonSprite, nullptr);
    const Engine::Bounds bounds = buttonSprite->Bounds();
    const float buttonTopY = canvas->InverseTransformPoint(Engine::Vector3(bounds.center.x, bounds.Max().y, bounds.center.z)).y;
    const float barY = canvas->InverseTransformPoint(result->progressBarRoot->Position()).y;

    ASSERT_GT(pictureY, buttonTopY) << "the picture stands above the close button";
    EXPECT_NEAR(barY, (pictureY + buttonTopY) * 0.5f, rect.height * 0.01f)
        << "picture " << pictureY << ", button top " << buttonTopY;
}

} // namespace
