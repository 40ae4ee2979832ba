// The match screen as the player sees it, drawn offscreen: the pieces reach the screen
// through the match camera's picture over the match background, and after the completion
// the flat picture takes the sphere's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace {

using namespace GameplayTesting;

class GameplayRenderTest : public GameplayFixture {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;
    void SetUp() override {
        auto backend = Engine::RenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
    }
    // The frame as last drawn.
    static std::vector<Engine::Color32> Frame() {
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(kWidth * kHeight));
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(0, 0, kWidth, kHeight, pixels.data());
        return pixels;
    }
    static bool Same(const Engine::Color32& a, const Engine::Color32& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    // Pixels of the frame's centre third that differ from its corner (the background).
    static int ShownPixels(const std::vector<Engine::Color32>& frame) {
        const Engine::Color32 background = frame[0];
        int shown = 0;
        for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y)
            for (int x = 0; x < kWidth; ++x) shown += Same(frame[static_cast<std::size_t>(y * kWidth + x)], background) ? 0 : 1;
        return shown;
    }
    static void Shot(const char* name) {
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) Engine::Graphics::CaptureScreenshot(std::string(folder) + "/" + name);
    }
};

TEST_F(GameplayRenderTest, Match_ShowsThePiecesAndThenTheCompletedPicture) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    harness->Step(30);
    Shot("gameplay_match.png");
    harness->Step();
    const std::vector<Engine::Color32> match = Frame();
    EXPECT_NE(match[0].b, 0) << "the background is the match's colour, not the clear colour";
    EXPECT_GT(ShownPixels(match), kWidth * kHeight / 30) << "the pieces show";

    bool ended = false;
    SphereObject::OnResultAnimationEnded() += [&ended] { ended = true; };
    screen->DebugComplete();
    ASSERT_TRUE(harness->StepUntil([&] { return ended; }, 900));
    harness->Step(60);
    Shot("gameplay_completed.png");
    harness->Step();
    EXPECT_TRUE(screen->Puzzle()->GetGameObject()->ActiveInHierarchy());
    EXPECT_GT(ShownPixels(Frame()), kWidth * kHeight / 30) << "the completed picture shows";
}

} // namespace
