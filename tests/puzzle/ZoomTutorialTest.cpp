// The zoom tutorial over a match screen: it blocks the flat picture's pan and zoom while it
// is shown, lets the player zoom when asked (by the template after its delay, or by a call),
// and closes once after the first gesture that scaled, its object going 0.3 s later.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "puzzle/Puzzle.h"
#include "puzzle/TransformGestureTarget.h"
#include "puzzle/Tutorial.h"
#include "puzzle/TutorialFinger.h"
#include "ui/WidgetTemplates.h"

namespace {

// Stands for the match screen: its transform and its flat puzzle are all the overlay uses.
class MatchScreen : public Engine::MonoBehaviour {
public:
    ::Puzzle* Puzzle() const { return puzzle.Get(); }
    Engine::Ref<::Puzzle> puzzle;
};

class ZoomTutorialTest : public ::testing::Test {
protected:
    ZoomTutorialTest() {
        Ui::RegisterWidgetTemplates();
        TutorialFinger::RegisterTemplate();
        Tutorial::RegisterTemplate();
        screen = Engine::GameObject::Create("Gameplay")->AddComponent<MatchScreen>();
        Engine::GameObject* view = Engine::GameObject::Create("Puzzle");
        view->GetTransform()->SetParent(screen->GetTransform(), false);
        view->AddComponent<Engine::MeshFilter>();
        view->AddComponent<Engine::MeshRenderer>();
        auto* collider = view->AddComponent<Engine::BoxCollider2D>();
        target = view->AddComponent<TransformGestureTarget>();
        target->Collider = collider;
        screen->puzzle = view->AddComponent<Puzzle>();
        screen->puzzle->GestureTarget = target;
    }
    bool InputOn() const { return target->Collider->Enabled(); }

    Engine::Harness harness;
    MatchScreen* screen = nullptr;
    TransformGestureTarget* target = nullptr;
    int closed = 0;
};

TEST_F(ZoomTutorialTest, BlocksTheViewUntilAskedThenClosesAfterTheFirstZoom) {
    Tutorial* tutorial = Tutorial::Show(screen, [this] { ++closed; });
    ASSERT_NE(tutorial, nullptr);
    tutorial->scaleActionDelay = -1.0f;
    EXPECT_EQ(tutorial->GetTransform()->Parent(), screen->GetTransform());
    harness.Step();
    EXPECT_FALSE(InputOn()) << "the picture takes no pan or zoom while the overlay shows";

    // A gesture that scaled before the player was asked to zoom does not close it.
    target->OnScaled.Invoke();
    harness.Step();
    EXPECT_EQ(closed, 0);

    tutorial->ScaleAction();
    EXPECT_TRUE(InputOn());
    Engine::Ref<Tutorial> alive(tutorial);
    target->OnScaled.Invoke();
    target->OnScaled.Invoke();
    EXPECT_EQ(closed, 1) << "closed once";
    harness.Step(12);
    EXPECT_TRUE(alive) << "the object stays for 0.3 s";
    harness.Step(12);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(target->OnScaled.Count(), 0u);
}

TEST_F(ZoomTutorialTest, TheTemplateLetsThePlayerZoomAfterItsDelay) {
    Tutorial* tutorial = Tutorial::Show(screen, nullptr);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial->_finger1, nullptr);
    EXPECT_NE(tutorial->_finger2, nullptr);
    harness.Step(30);
    EXPECT_FALSE(InputOn());
    harness.Step(40);
    EXPECT_TRUE(InputOn());
    Engine::Ref<Tutorial> alive(tutorial);
    target->OnScaled.Invoke();
    harness.Step(30);
    EXPECT_FALSE(alive) << "closed without a callback";
}

TEST_F(ZoomTutorialTest, AnOverlayTakenAwayEarlyGivesTheInputBack) {
    Tutorial* tutorial = Tutorial::Show(screen, [this] { ++closed; });
    ASSERT_NE(tutorial, nullptr);
    harness.Step();
    ASSERT_FALSE(InputOn());
    Engine::Object::Destroy(tutorial->GetGameObject());
    harness.Step();
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Tutorial::Show(static_cast<MatchScreen*>(nullptr), nullptr), nullptr);
}

} // namespace
