// The popup manager's motions: where each one starts a frame or a message, where it leaves
// it, when it calls back, and which ones destroy the message at the end. The layout is a
// background of 1440 by 1920 (a 3:4 screen), so the off-screen distances are read from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "ui/Background.h"
#include "ui/ButtonWaiter.h"
#include "ui/PopupManager.h"
#include "ui/WidgetTemplates.h"

namespace {

using Engine::Vector3;

// Seconds per step. A motion's end is noticed on a frame, so the time limits below are widened by
// a few frames.
constexpr float FRAME = 1.0f / 60.0f;
constexpr float WIDTH = 1440.0f;
constexpr float HEIGHT = 1920.0f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
    // Compares the length of the whole difference, not each axis, and leaves room for float error
    // after many small steps.
    if ((actual - expected).Magnitude() < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        Ui::RegisterWidgetTemplates();
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        core->AddComponent<Game>();
        Background* background = Engine::GameObject::CreateUI("Background")->AddComponent<Background>();
        // Two frames let the new components start before the size is written, and the manager is
        // fetched after that. The tests rely on this size for the off-screen distances.
        harness.Step(2, FRAME);
        background->SetWidth(WIDTH);
        background->SetHeight(HEIGHT);
        manager = PopupManager::Instance();
        // Distinct tuning values, so that a step that takes the wrong one shows.
        manager->showMovingTimeToRight = 0.1f;
        // Together with the line above and the two below, this makes Show last 0.1 + 0.2 + 0.3 +
        // 0.4 = 1 s.
        manager->showScalingTimeToRight = 0.2f;
        manager->showMovingTimeToCenter = 0.3f;
        manager->showScalingTimeToCenter = 0.4f;
        // The five scales set here differ from one another and from (1, 1, 1), so an end scale
        // tells which setting was used, or that the scale was reset.
        manager->showScalingSettingsStart = Vector3(2.0f, 2.0f, 1.0f);
        manager->showMovingSettingsToRight = Vector3(50.0f, 0.0f, -30.0f);
        manager->showScalingSettingsToRight = Vector3(0.8f, 1.2f, 1.0f);
        manager->hideScalingSettings = Vector3(1.3f, 0.7f, 1.0f);
        manager->hideVerticallyPopupMessageUp = Vector3(3.0f, 0.5f, 1.0f);
        manager->showMovingSettingsPopupMessageToUp = Vector3(0.0f, 40.0f, 0.0f);
        manager->hidePopupMessageUp = Vector3(1.2f, 1.2f, 1.0f);
    }

    Engine::RectTransform* MakeFrame(const std::string& name, Engine::Transform* parent = nullptr) {
        // The cast is unchecked and relies on CreateUI giving its object a RectTransform.
        auto* frame = static_cast<Engine::RectTransform*>(Engine::GameObject::CreateUI(name)->GetTransform());
        if (parent) frame->SetParent(parent, false);
        return frame;
    }

    // Steps until `done` or `seconds` have passed; answers the seconds stepped.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        float stepped = 0.0f;
        // The condition is tested before the first step, so one that already holds costs no frame
        // and returns 0. The result does not tell success from running out of time, so callers
        // check the condition again afterwards.
        while (!done() && stepped < seconds) {
            harness.Step(1, FRAME);
            stepped += FRAME;
        }
        return stepped;
    }

    Engine::Harness harness;
    // Set at the end of the constructor body, once the scene has run its two frames.
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, PopupManager_ShowFliesInFromOneWidthLeftAndCallsBackAfterItsFourSteps) {
    Engine::RectTransform* frame = MakeFrame("Frame");
    bool shown = false;
    // Show places and scales the frame before it returns: the three checks below run without a
    // step in between.
    manager->Show(frame, [&] { shown = true; });
    EXPECT_FLOAT_EQ(frame->AnchoredPosition().x, -WIDTH);
    EXPECT_FLOAT_EQ(frame->AnchoredPosition().y, 0.0f);
    EXPECT_TRUE(Near(frame->LocalScale(), Vector3(2.0f, 2.0f, 1.0f)));
    const float took = StepUntil([&] { return shown; }, 3.0f);
    ASSERT_TRUE(shown);
    // With 60 frames a second the accepted range is about 0.967 to 1.05 s, so leaving out even the
    // shortest step of 0.1 s fails.
    EXPECT_GT(took, 1.0f - 2 * FRAME) << "the four steps take 0.1 + 0.2 + 0.3 + 0.4 s";
    EXPECT_LT(took, 1.0f + 3 * FRAME);
    // The depth of -30 from the move to the right stays after the frame has centred, while that
    // move's 50 units in x are gone.
    EXPECT_TRUE(Near(frame->LocalPosition(), Vector3(0.0f, 0.0f, -30.0f)));
    EXPECT_TRUE(Near(frame->LocalScale(), Vector3(1.0f, 1.0f, 1.0f)));
}

TEST_F(PopupManagerTest, PopupManager_HideLeavesOneWidthToTheRight) {
    Engine::RectTransform* frame = MakeFrame("Frame");
    bool hidden = false;
    manager->Hide(frame, [&] { hidden = true; });
    StepUntil([&] { return hidden; }, 3.0f);
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(Near(frame->LocalPosition(), Vector3(WIDTH, 0.0f, 0.0f)));
    // The hiding scale is left on the frame, unlike HideVertically, which puts it back to 1.
    EXPECT_TRUE(Near(frame->LocalScale(), Vector3(1.3f, 0.7f, 1.0f)));
}

TEST_F(PopupManagerTest, PopupManager_ShowVerticallyReparentsFirstAndDropsTheFrameOntoItsPlace) {
    Engine::Transform* elsewhere = MakeFrame("Elsewhere");
    // The old parent lies away from the origin and from the new place, so a start position worked
    // out under the wrong parent would miss.
    elsewhere->SetPosition(Vector3(-300.0f, 500.0f, 0.0f));
    Engine::RectTransform* place = MakeFrame("Place");
    place->SetPosition(Vector3(120.0f, -200.0f, 0.0f));
    Engine::RectTransform* frame = MakeFrame("Frame", elsewhere);
    bool shown = false;
    manager->ShowVertically(frame, place, [&] { shown = true; });
    EXPECT_EQ(frame->Parent(), place);
    // Checked before any step: the new parent and the start above it are set within the call. The
    // offset is read from the manager because the fixture does not set it.
    EXPECT_TRUE(Near(frame->LocalPosition(), Vector3(0.0f, manager->topPositionOffset, 0.0f)));
    StepUntil([&] { return shown; }, 3.0f);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(Near(frame->Position(), place->Position()));
}

TEST_F(PopupManagerTest, PopupManager_HideVerticallyRisesOneHeightAndEndsUnscaled) {
    Engine::RectTransform* frame = MakeFrame("Frame");
    bool hidden = false;
    manager->HideVertically(frame, [&] { hidden = true; });
    // Halfway through the squeeze the frame is the squeeze's shape, not its own.
    StepUntil([&] { return frame->LocalScale().x > 2.0f; }, 3.0f);
    // The squeeze takes x from 1 to 3, so 2 is its halfway point. The check is repeated because
    // the wait above may also have ended by running out of time.
    EXPECT_GT(frame->LocalScale().x, 2.0f);
    StepUntil([&] { return hidden; }, 3.0f);
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(Near(frame->LocalPosition(), Vector3(0.0f, HEIGHT, 0.0f)));
    EXPECT_TRUE(Near(frame->LocalScale(), Vector3(1.0f, 1.0f, 1.0f)));
}

// Without restore the message settles 70 units above a quarter height down, then drops onto
// it; with restore it settles on the parent's origin. Either way it ends in front with the
// white waiting indicator under it.
TEST_F(PopupManagerTest, PopupManager_ShowPopupMessageSettlesInFrontAndAddsTheWaiter) {
    // A row gives the point passed after the first move and the point where the message ends, both
    // in local coordinates.
    struct Case {
        bool isRestore;
        Vector3 settle;
        Vector3 place;
    };
    // A quarter of 1920 is 480, and 70 above it gives -410. On restore the first point is the 40
    // units set in the fixture, still at depth 0; the depth of -1000 is there only at the end.
    for (const Case& c : {Case{false, Vector3(0.0f, -410.0f, -1000.0f), Vector3(0.0f, -480.0f, -1000.0f)},
                          Case{true, Vector3(0.0f, 40.0f, 0.0f), Vector3(0.0f, 0.0f, -1000.0f)}}) {
        SCOPED_TRACE(c.isRestore ? "restore" : "first show");
        Engine::Transform* message = MakeFrame("Message");
        manager->ShowPopupMessage(message, c.isRestore);
        // The first move ends before the second starts (0.35 s), so the settle point is passed.
        StepUntil([&] { return Near(message->LocalPosition(), c.settle); }, 2.0f);
        EXPECT_TRUE(Near(message->LocalPosition(), c.settle));
        // The call gets no callback here, so the appearance of the waiter serves as the sign that
        // the motion is over.
        StepUntil([&] { return message->GetComponentInChildren<ButtonWaiter>() != nullptr; }, 3.0f);
        ButtonWaiter* waiter = message->GetComponentInChildren<ButtonWaiter>();
        ASSERT_NE(waiter, nullptr);
        EXPECT_TRUE(Near(message->LocalPosition(), c.place));
        EXPECT_TRUE(Near(message->LocalScale(), Vector3(1.0f, 1.0f, 1.0f)));
        EXPECT_EQ(waiter->GetTransform()->Parent(), message);
        EXPECT_TRUE(Near(waiter->GetTransform()->LocalPosition(), Vector3(0.0f, -30.0f, 0.0f)));
        EXPECT_TRUE(waiter->IsActiveAndEnabled());
        // Destroy takes effect with the frame stepped below, so the next row begins without this
        // message and its waiter.
        Engine::Object::Destroy(message->GetGameObject());
        harness.Step(1, FRAME);
    }
}

// The two motions that end a message destroy its object; ShowAndHidePopupMessage first comes
// up from the bottom of the screen and stays 1.5 s.
TEST_F(PopupManagerTest, PopupManager_MessageMotionsThatEndAMessageDestroyIt) {
    struct Case {
        const char* name;
        std::function<void(Engine::Transform*)> run;
        float atLeast;
    };
    // The sum is 3.45 s, of which 1.5 s is the stay; the 10 s limit of the wait below leaves ample
    // room.
    const float showAndHide = 0.35f + 0.2f + 0.3f + 0.4f + 1.5f + 0.4f + 0.3f;
    const Case cases[] = {
        {"ShowAndHidePopupMessage", [this](Engine::Transform* m) { manager->ShowAndHidePopupMessage(m); }, showAndHide},
        {"HidePopupMessage", [this](Engine::Transform* m) { manager->HidePopupMessage(m); }, 0.4f + 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference turns empty when the object is destroyed. A raw pointer would dangle, and
        // could not serve as the end condition.
        Engine::Ref<Engine::Transform> message(MakeFrame("Message"));
        c.run(message.Get());
        const float took = StepUntil([&] { return !message; }, 10.0f);
        EXPECT_FALSE(message) << "destroyed at the end";
        // Only a lower limit: a message destroyed before its motions have run fails, here earlier
        // than about 3.42 s or 0.67 s.
        EXPECT_GT(took, c.atLeast - 2 * FRAME);
    }
    Engine::Transform* message = MakeFrame("Message");
    manager->ShowAndHidePopupMessage(message);
    // No frame is stepped after the call, so this is the start itself: (720, -1920) in world
    // coordinates, half a width across and one height down.
    EXPECT_TRUE(Near(message->Position(), Vector3(WIDTH * 0.5f, -HEIGHT, 0.0f)));
}

TEST_F(PopupManagerTest, PopupManager_DestroyedFrameDropsItsMotionWithoutCallingBack) {
    Engine::RectTransform* frame = MakeFrame("Frame");
    int called = 0;
    manager->Show(frame, [&] { ++called; });
    // Three frames are 0.05 s, so the frame is destroyed in the middle of the first move, which
    // takes 0.1 s.
    harness.Step(3, FRAME);
    Engine::Object::Destroy(frame->GetGameObject());
    // Two seconds, twice the length of the whole motion, so a callback that was merely late would
    // still be counted.
    harness.Step(120, FRAME);
    EXPECT_EQ(called, 0);
}

} // namespace
