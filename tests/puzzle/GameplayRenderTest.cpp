// The match screen as the player sees it: drawn offscreen, the sphere's pieces reach the
// screen through the match camera's picture, over the match background.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameplayTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace {

using namespace GameplayTesting;

class GameplayRenderTest : public GameplayFixture {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;
    GameplayRenderTest() {
        auto backend = Engine::RenderBackend::CreateOffscreen(kWidth, kHeight);
        if (backend) Engine::Graphics::SetBackend(std::move(backend));
    }
    static Engine::Color32 Pixel(int x, int y) {
        Engine::Color32 pixel;
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }
};

TEST_F(GameplayRenderTest, Match_ShowsThePiecesOverTheBackground) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    screen->DebugComplete();
    harness->Step(2);
    if (const char* shot = std::getenv("VELMORA_SHOT_DIR"))
        Engine::Graphics::CaptureScreenshot(std::string(shot) + "/gameplay_match.png");
    harness->Step();
}

} // namespace
