// The full-screen fade over frames: covers and uncovers by fading the image's colour, calls
// each callback once at the end, lengthens only the covers up to the next finished uncover,
// and answers at once when there is nothing to fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/tweens/FrameworkTweens.h"
#include "engine/render/Image.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Game.h"
#include "framework/scenes/TransactionScreen.h"

namespace {

class TransactionScreenTest : public ::testing::Test {
protected:
    TransactionScreenTest() {
        // The tween library brings the fade, as at start-up.
        Tween::FrameworkTweens::Register();
        // The root steps the tweens each frame, as on the core object.
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        game = core->AddComponent<Game>();
        screen = core->AddComponent<TransactionScreen>();
        Engine::GameObject* fade = Engine::GameObject::CreateUI("Fade");
        fade->GetTransform()->SetParent(core->GetTransform());
        image = fade->AddComponent<Engine::Image>();
        image->SetColor(HIDDEN);
        screen->fadeSprite = image;
        screen->showColor = SHOWN;
        screen->hideColor = HIDDEN;
        game->transactionScreen = screen;
        harness.Step();
    }

    // Steps frames of 0.05 s until `seconds` have passed.
    void Run(float seconds) { harness.Step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    // Seconds of frames until `done` holds; a large number when it never does within 5 s.
    float SecondsUntil(const bool& done) {
        for (int frame = 0; frame < 100; ++frame) {
            if (done) return frame * 0.05f;
            harness.Step(1, 0.05f);
        }
        return 99.0f;
    }

    static constexpr Engine::Color SHOWN{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr Engine::Color HIDDEN{0.1f, 0.2f, 0.3f, 0.0f};

    Engine::Harness harness;
    Game* game = nullptr;
    TransactionScreen* screen = nullptr;
    Engine::Image* image = nullptr;
};

TEST_F(TransactionScreenTest, Show_FadesToTheCoverColourThenCallsBackOnce) {
    int calls = 0;
    game->CloseAnimation([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Run(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_LT(image->GetColor().a, 1.0f);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image->GetColor(), SHOWN);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransactionScreenTest, Hide_FadesBackThenCallsBackOnce) {
    image->SetColor(SHOWN);
    int calls = 0;
    game->OpenAnimation([&] { ++calls; });
    Run(0.1f);
    EXPECT_EQ(calls, 0);
    Run(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image->GetColor(), HIDDEN);
}

TEST_F(TransactionScreenTest, ShowWithoutFade_CallsBackBeforeReturning) {
    int calls = 0;
    game->CloseAnimation([&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image->GetColor(), HIDDEN);
}

TEST_F(TransactionScreenTest, ChangeDuration_LastsUntilTheNextUncoverHasFinished) {
    bool covered = false;
    screen->ChangeDuration(2.0f);
    screen->Show([&] { covered = true; });
    const float longCover = SecondsUntil(covered);
    EXPECT_GT(longCover, 1.9f);
    EXPECT_LT(longCover, 2.2f);

    // A second cover before any uncover still uses the new length.
    EXPECT_FLOAT_EQ(screen->CurrentShowDuration(), 2.0f);
    bool uncovered = false;
    screen->Hide([&] {
        // The uncover's own callback runs before the default comes back.
        EXPECT_FLOAT_EQ(screen->CurrentShowDuration(), 2.0f);
        uncovered = true;
    });
    SecondsUntil(uncovered);
    ASSERT_TRUE(uncovered);
    EXPECT_FLOAT_EQ(screen->CurrentShowDuration(), 0.5f);

    covered = false;
    screen->Show([&] { covered = true; });
    const float defaultCover = SecondsUntil(covered);
    EXPECT_GT(defaultCover, 0.4f);
    EXPECT_LT(defaultCover, 0.7f);
}

TEST_F(TransactionScreenTest, OneShotHandlers_RunOnceAtTheEndOfTheNextUncover) {
    std::vector<std::string> calls;
    screen->OnAnimationDurationChanged() += Engine::Event<>::DelegateType([&] {
        calls.push_back("handler");
        // A handler added now waits for the uncover after this one.
        screen->OnAnimationDurationChanged() += Engine::Event<>::DelegateType([&] { calls.push_back("later"); });
    });
    bool done = false;
    screen->Hide([&] {
        calls.push_back("callback");
        done = true;
    });
    SecondsUntil(done);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "handler"}));

    done = false;
    screen->Hide([&] { done = true; });
    SecondsUntil(done);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "handler", "later"}));
}

TEST_F(TransactionScreenTest, Enabling_PutsTheDefaultCoverLengthBack) {
    screen->ChangeDuration(3.0f);
    screen->SetEnabled(false);
    screen->SetEnabled(true);
    EXPECT_FLOAT_EQ(screen->CurrentShowDuration(), 0.5f);
}

TEST_F(TransactionScreenTest, NothingToFade_CallsBackAtOnce) {
    screen->fadeSprite = nullptr;
    int calls = 0;
    game->CloseAnimation([&] { ++calls; });
    game->OpenAnimation([&] { ++calls; });
    EXPECT_EQ(calls, 2);

    game->transactionScreen = nullptr;
    game->CloseAnimation([&] { ++calls; });
    game->OpenAnimation([&] { ++calls; });
    EXPECT_EQ(calls, 4);
}

} // namespace
