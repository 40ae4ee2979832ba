// The match screen as the player sees it, drawn offscreen: the pieces reach the screen
// through the match camera's picture over the match background, and after the completion
// the flat picture takes the sphere's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GameplayTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "puzzle/Puzzle.h"

namespace {

using namespace GameplayTesting;

class GameplayRenderTest : public GameplayOffscreenFixture<180, 320> {
protected:
    static bool Same(const Engine::Color32& a, const Engine::Color32& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    // Pixels of the frame's centre third that differ from its corner (the background).
    static int ShownPixels(const std::vector<Engine::Color32>& frame) {
        const Engine::Color32 background = frame[0];
        int shown = 0;
        for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y)
            for (int x = 0; x < kWidth; ++x) shown += Same(frame[static_cast<std::size_t>(y * kWidth + x)], background) ? 0 : 1;
        return shown;
    }
    // The share of the frame's pixels in [x0, x1) by [y0, y1) (rows from the bottom) that
    // differ from its bottom-left corner (the background).
    static float ShownShare(const std::vector<Engine::Color32>& frame, int x0, int x1, int y0, int y1) {
        int shown = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) shown += Same(frame[static_cast<std::size_t>(y * kWidth + x)], frame[0]) ? 0 : 1;
        return static_cast<float>(shown) / static_cast<float>((x1 - x0) * (y1 - y0));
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

TEST_F(GameplayRenderTest, Match_APinchDuringTheMatchZoomsTheCompletedPicture) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    harness->Step(240);
    // Two fingers on the picture spread from 40 to 100 pixels apart: 2.5 times the size.
    const Engine::Vector2 centre(kWidth * 0.5f, kHeight * 0.5f);
    Engine::Input::InjectTouch(1, Engine::TouchPhase::Began, centre - Engine::Vector2(20, 0));
    Engine::Input::InjectTouch(2, Engine::TouchPhase::Began, centre + Engine::Vector2(20, 0));
    harness->Step();
    for (int i = 1; i <= 5; ++i) {
        const float half = 20.0f + 6.0f * static_cast<float>(i);
        Engine::Input::InjectTouch(1, Engine::TouchPhase::Moved, centre - Engine::Vector2(half, 0));
        Engine::Input::InjectTouch(2, Engine::TouchPhase::Moved, centre + Engine::Vector2(half, 0));
        harness->Step();
    }
    Engine::Input::InjectTouch(1, Engine::TouchPhase::Ended, centre - Engine::Vector2(50, 0));
    Engine::Input::InjectTouch(2, Engine::TouchPhase::Ended, centre + Engine::Vector2(50, 0));
    harness->Step(2);
    EXPECT_NEAR(screen->Puzzle()->GetTransform()->LocalScale().x, 2.5f, 1e-3f);

    bool ended = false;
    SphereObject::OnResultAnimationEnded() += [&ended] { ended = true; };
    screen->DebugComplete();
    ASSERT_TRUE(harness->StepUntil([&] { return ended; }, 900));
    harness->Step(60);
    Shot("gameplay_zoomed.png");
    harness->Step();
    // The picture grows about its corner at the screen's centre: unzoomed its top edge lies
    // 112 pixels above the centre, zoomed it reaches the top right corner of the screen.
    const std::vector<Engine::Color32> frame = Frame();
    EXPECT_GT(ShownShare(frame, 120, kWidth, kHeight - 40, kHeight), 0.95f) << "the zoomed picture reaches the top";
    EXPECT_LT(ShownShare(frame, 0, 60, 0, kHeight), 0.05f) << "and still grows from its corner";
}

} // namespace
