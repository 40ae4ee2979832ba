// The effect widgets: one popup message at a time and its touch lock, the goodies puff's
// attractor timing and catching, the banner slide, the button pulse and shake detection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "ui/BannerAnimator.h"
#include "ui/CreateFinger.h"
#include "ui/GoodiesPuff.h"
#include "ui/PopupMessage.h"
#include "ui/ShakeToAction.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Runs effect widgets for counted frames and checks what they have changed by then: the touch
// lock, positions, scales and raised events. The core object must exist and have run its first
// frames before a widget is made, because Game steps the tweens and holds the lock. Engine
// references are kept beside raw pointers, so a test can see that a widget destroyed itself
// without touching it. Most waits stop shortly before or after an expected moment, so changing a
// widget's duration means recalculating them.
constexpr float FRAME = 1.0f / 60.0f;

// Rounds to the nearest frame instead of cutting off, because a quotient such as 0.15 s / FRAME
// may land just below 9 and would then lose a frame.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

// A headless engine with the core object (which steps the tweens and holds the touch lock)
// and the widget templates.
class EffectWidgetsTest : public ::testing::Test {
protected:
    EffectWidgetsTest() {
        Ui::RegisterWidgetTemplates();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        // The core object gets two frames to start before a test creates widgets that depend on
        // it.
        harness.Step(2, FRAME);
        canvas = dynamic_cast<Engine::RectTransform*>(Engine::GameObject::CreateUI("Canvas")->GetTransform());
        // The height of 1920 is what the popup test measures from when it expects the message at
        // 1920 minus its top offset.
        canvas->SetSizeDelta(Vector2(1080, 1920));
    }

    Engine::Harness harness;
    Game* game = nullptr;
    Engine::RectTransform* canvas = nullptr;
};

TEST_F(EffectWidgetsTest, PopupMessage_OneAtATimeWithTouchOffUntilItLeaves) {
    PopupMessage* first = PopupMessage::Create({"Hint used", true}, canvas);
    ASSERT_NE(first, nullptr);
    // This handle turns false when the message is destroyed, which the raw pointer cannot show.
    Engine::Ref<PopupMessage> firstHandle(first);
    EXPECT_EQ(first->message->Text(), "Hint used");
    EXPECT_TRUE(first->messageImage->ActiveSelf());
    EXPECT_FLOAT_EQ(first->GetTransform()->Position().y, 1920.0f - first->offsetFromTop);
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalPosition().z, -2000.0f) << "in front of everything";
    EXPECT_EQ(PopupMessage::Create({"Second", false}, canvas), nullptr) << "refused while one is shown";

    harness.Step(1, FRAME);
    EXPECT_FALSE(game->ActiveTouch()) << "touch goes off from the message's first frame";
    // Show (0.35 s drop and 0.1 s hold) plus goingOutTime 2 s.
    harness.Step(Frames(2.4f), FRAME);
    EXPECT_FALSE(game->ActiveTouch());
    EXPECT_EQ(PopupMessage::Create({"Second", false}, canvas), nullptr);
    // 154 frames have now passed, about 2.57 s. The hide was due at 2.45 s, and the check before
    // this step stood at 145 frames, about 2.42 s.
    harness.Step(Frames(0.15f), FRAME);
    EXPECT_TRUE(game->ActiveTouch()) << "touch comes back when the hide starts";
    EXPECT_TRUE(firstHandle) << "still leaving";

    // The showing flag is released together with the touch lock at the start of the hide, so two
    // message objects can exist for a short time while one counts as shown.
    PopupMessage* second = PopupMessage::Create({"Second", false}, canvas);
    ASSERT_NE(second, nullptr) << "a new message may come while the old one leaves";
    EXPECT_FALSE(second->messageImage->ActiveSelf());
    harness.Step(Frames(0.6f), FRAME);
    EXPECT_FALSE(firstHandle) << "destroyed once hidden";
}

// The flag is read through the class, not through a message, so it outlives the object. If
// destruction left it set, later Create calls would keep returning null.
TEST_F(EffectWidgetsTest, PopupMessage_DestroyedBeforeItLeftReleasesTheFlagAndTheTouch) {
    PopupMessage* first = PopupMessage::Create({"Gone", false}, canvas);
    ASSERT_NE(first, nullptr);
    // Three frames are 0.05 s, so the message is destroyed while it is still dropping in.
    harness.Step(3, FRAME);
    ASSERT_FALSE(game->ActiveTouch());
    Engine::Object::Destroy(first->GetGameObject());
    harness.Step(1, FRAME);
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_FALSE(PopupMessage::IsMessageShowing());
    EXPECT_NE(PopupMessage::Create({"Next", false}, canvas), nullptr);
}

class GoodiesPuffTest : public EffectWidgetsTest {
protected:
    GoodiesPuffTest() {
        Engine::GameObject* counter = Engine::GameObject::Create("GemsCounter");
        counter->GetTransform()->SetPosition(Vector3(300, 600, 0));
        catcher = counter->GetTransform();
    }

    // Launches a puff from the origin to the catcher and records its callbacks: one count per
    // caught particle, and the two end events by name so that their order can be compared.
    GoodiesPuff* Puff(int quantity) {
        GoodiesPuff* puff = GoodiesPuff::Invoke(
            Vector3(0, 0, 0), catcher, quantity, [this] { ++caught; }, nullptr, 40.0f, Vector2(120, 120),
            [this] { events.push_back("completed"); }, 40.0f, 1.0f, Vector2(0, 0), Vector2(300, 600));
        if (puff) puff->OnPreDestroyed().Add([this](GoodiesPuff*) { events.push_back("preDestroyed"); });
        return puff;
    }

    Engine::Transform* catcher = nullptr;
    int caught = 0;
    std::vector<std::string> events;
};

TEST_F(GoodiesPuffTest, Invoke_WithNothingToFlyStillStartsTheAttractorAfterOneSecond) {
    GoodiesPuff* puff = Puff(0);
    ASSERT_NE(puff, nullptr);
    Engine::Ref<GoodiesPuff> handle(puff);
    EXPECT_FLOAT_EQ(puff->GetTransform()->Position().z, -10.0f);
    EXPECT_EQ(puff->GravityMarker->GetTransform()->Parent(), catcher);
    EXPECT_EQ(puff->GravityMarker->Size(), Vector2(120, 120));
    EXPECT_FALSE(puff->Gravitation->Enabled());
    int frames = 0;
    // The handle is tested first, so a puff that has already been destroyed is not dereferenced.
    // The limit of 200 frames ends the loop if the puff never becomes ready.
    while (handle && !puff->IsReady() && frames < 200) {
        harness.Step(1, FRAME);
        ++frames;
    }
    ASSERT_TRUE(handle);
    EXPECT_NEAR(frames * FRAME, 1.0f, 2.5f * FRAME) << "the attractor starts after the one-second pause";
    EXPECT_TRUE(puff->Gravitation->Enabled());
    EXPECT_FALSE(puff->ParticleSystem->LimitVelocityOverLifetime().enabled) << "the pull is not slowed down";
    EXPECT_EQ(puff->ParticleSystem->ParticleCount(), 0);
    harness.Step(3, FRAME);
    EXPECT_FALSE(handle) << "nothing left to fly: the puff ends";
    // Completion is reported before destruction, even for a puff that had no particles.
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "preDestroyed"}));
    EXPECT_EQ(caught, 0);
}

TEST_F(GoodiesPuffTest, Invoke_FliesEveryParticleIntoTheCatcher) {
    GoodiesPuff* puff = Puff(12);
    ASSERT_NE(puff, nullptr);
    Engine::Ref<GoodiesPuff> handle(puff);
    // The marker hangs under the catcher and not under the puff, so it does not vanish as the
    // puff's child. The reference is taken now, while the puff can still be asked for it.
    Engine::Ref<Engine::GameObject> marker(puff->GravityMarker->GetGameObject());
    harness.Step(2, FRAME);
    EXPECT_EQ(puff->ParticleSystem->ParticleCount(), 12) << "all emitted on the first frame";
    // 56 frames in total are about 0.93 s, just short of the one-second pause, so nothing may have
    // been caught yet.
    harness.Step(Frames(0.9f), FRAME);
    EXPECT_EQ(caught, 0) << "the burst slows down before the pull starts";
    ASSERT_TRUE(harness.StepUntil([&] { return !handle; }, Frames(4.0f), FRAME));
    EXPECT_EQ(caught, 12);
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "preDestroyed"}));
    harness.Step(1, FRAME);
    EXPECT_FALSE(marker) << "the catcher goes with the puff";
}

TEST_F(EffectWidgetsTest, BannerAnimator_SlidesInOnceWhenFirstLaidOut) {
    Engine::GameObject* go = Engine::GameObject::CreateUI("Banner");
    go->GetTransform()->SetParent(canvas, false);
    go->GetTransform()->SetLocalPosition(Vector3(10, 20, 0));
    auto* banner = go->AddComponent<BannerAnimator>();
    // Content and direction are set before the size, because the size change below is what
    // triggers the slide.
    banner->_content = go->GetTransform();
    banner->_direction = Vector3(-1, 0, 0);
    auto* rect = dynamic_cast<Engine::RectTransform*>(go->GetTransform());
    rect->SetSizeDelta(Vector2(800, 200));
    EXPECT_TRUE(banner->Animated());
    // The banner is moved at once to its starting place: 10 - 400 = -390, where 400 is half of its
    // width of 800.
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(-390, 20, 0));
    harness.Step(Frames(0.45f), FRAME);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(-390, 20, 0)) << "waits half a second";
    // 63 frames in total are 1.05 s, by which time the banner has to be back at its original
    // position.
    harness.Step(Frames(0.6f), FRAME);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(10, 20, 0));
    rect->SetSizeDelta(Vector2(700, 200));
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(10, 20, 0)) << "only the first layout slides";
}

TEST_F(EffectWidgetsTest, CreateFinger_PulsesAfterTheStartDelayThenEveryPeriodUntilDestroyed) {
    auto* finger = Engine::GameObject::Create("Button")->AddComponent<CreateFinger>();
    finger->Show(2.0f, 3.0f);
    std::vector<float> starts;
    bool busy = false;
    // With a delay of 2 s and a period of 3 s, pulses start at about 2, 5 and 8 s. The next is due
    // at 11 s, so 9.5 s holds exactly three.
    for (int frame = 1; frame <= Frames(9.5f); ++frame) {
        harness.Step(1, FRAME);
        // Records the change from idle to busy, so a pulse lasting many frames counts once.
        if (finger->IsBusy() && !busy) starts.push_back(frame * FRAME);
        busy = finger->IsBusy();
        if (busy) {
            EXPECT_LE(finger->GetTransform()->LocalScale().x, 1.0f + 1e-4f);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 2.0f, 2.5f * FRAME);
    EXPECT_NEAR(starts[1] - starts[0], 3.0f, 2.5f * FRAME);
    EXPECT_NEAR(starts[2] - starts[1], 3.0f, 2.5f * FRAME);
    harness.Step(Frames(1.0f), FRAME);
    EXPECT_FLOAT_EQ(finger->GetTransform()->LocalScale().x, 1.0f) << "each pulse ends at full size";
    finger->Destroy();
    // Four seconds are longer than the period, so a schedule that survived Destroy would have
    // started another pulse.
    harness.Step(Frames(4.0f), FRAME);
    EXPECT_FALSE(finger->IsBusy());
    EXPECT_FLOAT_EQ(finger->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(EffectWidgetsTest, ShakeToAction_ReportsALongShakeOnceAndReArmsAfterTwoCalmSeconds) {
    ShakeToAction* shake = ShakeToAction::Instance();
    EXPECT_EQ(ShakeToAction::Instance(), shake);
    EXPECT_EQ(shake->GetGameObject()->Name(), "ShakeToAction");
    int shakes = 0;
    shake->Shaked().Add([&](ShakeToAction*) { ++shakes; });
    const Vector3 rest(0, 0, -1);
    Engine::Input::InjectAcceleration(rest);
    harness.Step(Frames(0.5f), FRAME);
    auto shakeFor = [&](float seconds) {
        for (int i = 0; i < Frames(seconds); ++i) {
            // The sideways value flips between 3 and -3, so the acceleration changes by 6 in each
            // frame. Holding it constant would not be a shake.
            Engine::Input::InjectAcceleration(i % 2 ? Vector3(3, 0, -1) : Vector3(-3, 0, -1));
            harness.Step(1, FRAME);
        }
        Engine::Input::InjectAcceleration(rest);
    };
    shakeFor(1.0f);
    EXPECT_EQ(shakes, 1) << "a long shake is one shake";
    harness.Step(Frames(1.2f), FRAME);
    shakeFor(0.5f);
    EXPECT_EQ(shakes, 1) << "only 1.2 s of calm";
    // This calm second and the earlier 1.2 s make 2.2 s, although neither reaches two seconds
    // alone. The shake between them went unreported and did not reset the sum.
    harness.Step(Frames(1.0f), FRAME);
    shakeFor(0.5f);
    EXPECT_EQ(shakes, 2) << "calm frames add up across the shake between them";
}

} // namespace
