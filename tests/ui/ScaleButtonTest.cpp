// Scale buttons: the shrink and spring back of the view, the on/off switch, the polygon fill
// of the select button, the wait button with its indicator, and the indicator's dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "animation/tweens/TweenManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "ui/ButtonWaiter.h"
#include "ui/ScaleButton.h"
#include "ui/SelectScaleButton.h"
#include "ui/WaitButton.h"

namespace {

using namespace Engine;
using ButtonTesting::ButtonFixture;

// The length the tests assume for a harness step given without a time; it turns seconds into frame
// counts.
constexpr float FRAME = 1.0f / 60.0f;

// Steps the tweens once per frame, as the game root does.
class TweenDriver : public MonoBehaviour {
protected:
    // These tests create no game root, so without this component the tweens would stand still
    // however many frames are stepped.
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

class ScaleButtonTest : public ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        GameObject::Create("Tweens")->AddComponent<TweenDriver>();
    }
};

TEST_F(ScaleButtonTest, ScaleButton_ShrinksAtOnceAndSpringsBackOnXAndYOnly) {
    GameObject* object = GameObject::Create("Button");
    GameObject* view = GameObject::Create("View");
    // A depth scale other than 1 reveals an effect that writes one value to all three axes.
    view->GetTransform()->SetLocalScale(Vector3(1, 1, 3));
    // Kept inactive so that the view is assigned before the button wakes.
    object->SetActive(false);
    auto* button = object->AddComponent<ScaleButton>();
    button->View = view->GetTransform();
    object->SetActive(true);

    TouchAndStep(0, TouchPhase::Began);
    harness.Step();
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 0.95f, 1e-5f) << "the press is instant";
    EXPECT_NEAR(view->GetTransform()->LocalScale().y, 0.95f, 1e-5f);
    EXPECT_EQ(view->GetTransform()->LocalScale().z, 3.0f);
    TouchAndStep(0, TouchPhase::Ended);
    // Six frames are 0.1 s, half of the 0.2 s spring. The twelve further down bring it to 0.3 s,
    // safely past the end.
    harness.Step(6);
    const float midway = view->GetTransform()->LocalScale().x;
    EXPECT_GT(midway, 0.95f);
    EXPECT_LT(midway, 1.0f);
    harness.Step(12);
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(view->GetTransform()->LocalScale().z, 3.0f);

    // An own view, and press and release within one frame: the release replaces the press.
    auto* own = GameObject::Create("Own")->AddComponent<ScaleButton>();
    // Neither the pressed 0.95 nor the initial 1, so reaching 1.2 proves that the release ran and
    // that its scale is read from the field.
    own->ReleaseScale = 1.2f;
    own->PressEffect();
    own->ReleaseEffect();
    // 0.2 s is 12 frames, or 11 if the division falls just short and the cast cuts it off; the two
    // extra frames cover that.
    harness.Step(static_cast<int>(0.2f / FRAME) + 2);
    EXPECT_NEAR(own->GetTransform()->LocalScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(own->GetTransform()->LocalScale().y, 1.2f, 1e-5f);
    EXPECT_EQ(own->GetTransform()->LocalScale().z, 1.0f);
}

TEST_F(ScaleButtonTest, TriggerScaleButton_EachPressFlipsTheSwitch) {
    GameObject* object = GameObject::Create("Switch");
    GameObject* off = GameObject::Create("Off");
    GameObject* on = GameObject::Create("On");
    auto* button = object->AddComponent<TriggerScaleButton>();
    button->disabledLabel = off->AddComponent<SpriteRenderer>();
    button->enableLabel = on->AddComponent<MeshRenderer>();
    EXPECT_FALSE(button->TriggerEnabled()) << "the off sprite shows";
    harness.Step(); // subscribes when it starts

    // The two labels are switched in different ways: the off label through its object's active
    // flag, the on label through its renderer's enabled flag.
    struct Step {
        bool enabled, offActive, onEnabled;
    };
    // The rows depend on their order, as each tap flips the state left by the one before: off to
    // on, then back to off.
    for (const Step& expected : {Step{true, false, true}, Step{false, true, false}}) {
        Tap(0);
        EXPECT_EQ(button->TriggerEnabled(), expected.enabled);
        EXPECT_EQ(off->ActiveSelf(), expected.offActive);
        EXPECT_EQ(button->enableLabel->Enabled(), expected.onEnabled);
    }
}

TEST_F(ScaleButtonTest, SelectScaleButton_FillsItsPolygonsOnceAndBack) {
    GameObject* object = GameObject::Create("Tab");
    Mesh* mesh = Mesh::Create();
    mesh->SetVertices(std::vector<Vector3>{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)});
    // Six indices make two triangles, which is the 2 expected in _NumberOfPolygons below.
    mesh->SetTriangles(std::vector<int>{0, 2, 1, 2, 3, 1});
    auto* filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    // The cast gives the null a type, which picks the overload that takes a shader.
    Material* shared = Material::Create(static_cast<Shader*>(nullptr));
    renderer->SetSharedMaterial(shared);
    auto* button = object->AddComponent<SelectScaleButton>();
    button->_renderer = renderer;
    button->_filter = filter;

    // The first call makes the button's own material and puts it on the renderer, so filling this
    // button leaves others that share the original unchanged. Later calls return the same one.
    Material* own = button->Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->SharedMaterial(), own);
    EXPECT_EQ(own->GetFloat("_NumberOfPolygons"), 2.0f);
    EXPECT_EQ(own->GetFloat("_Filled"), 0.0f);
    EXPECT_EQ(button->Material(), own) << "made once";

    button->SetSelected(true);
    harness.Step(5);
    const float partway = own->GetFloat("_Filled");
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    // Repeated while the fill is still running: the value must go on from where it was, not drop
    // back to 0.
    button->SetSelected(true);
    harness.Step();
    EXPECT_GT(own->GetFloat("_Filled"), partway) << "selecting again does not start over";
    harness.Step(15);
    EXPECT_GE(own->GetFloat("_Filled"), 1.0f);
    // The last step of the fill may pass 1, here by up to four frame times, about 0.067. The end
    // value is therefore a range, not exactly 1.
    EXPECT_LT(own->GetFloat("_Filled"), 1.0f + 4 * FRAME + 1e-4f);
    harness.Step(3);
    const float settled = own->GetFloat("_Filled");
    harness.Step(3);
    EXPECT_EQ(own->GetFloat("_Filled"), settled) << "the fill ended";

    button->SetSelected(false);
    harness.Step(20);
    // Emptying may overshoot in the same way, so values a little below 0 are accepted.
    EXPECT_LE(own->GetFloat("_Filled"), 0.0f);
    EXPECT_FALSE(button->Selected());

    // Watches the material without keeping it alive, so it can be seen to go after the button's
    // object is destroyed.
    Ref<Material> kept(own);
    Object::DestroyImmediate(object);
    harness.Step();
    EXPECT_EQ(kept.Get(), nullptr) << "the own material goes with the button";
}

// Counts the indicator's start and end.
class CountingWaitButton : public WaitButton {
public:
    int starts = 0;
    int ends = 0;
    // Both overrides replace the base handlers without calling them, so the test sees just the
    // counts.
    void OnStartWaiter(const EventArgs&) override { ++starts; }
    void OnEndWaiter(const EventArgs&) override { ++ends; }
};

TEST_F(ScaleButtonTest, WaitButton_ShowsOneIndicatorAndTapsPressOnlyWhileWaiting) {
    // Registered before the waiter is first switched on, because the button builds its indicator
    // from this template.
    harness.RegisterTemplate(WaitButton::WAITER_PREFAB, [](GameObject& root) { root.AddComponent<ButtonWaiter>(); });
    GameObject* object = GameObject::Create("Subscribe");
    // A layer other than the default, so the check on the indicator shows that it takes the layer
    // over from the button.
    object->SetLayer(5);
    auto* button = object->AddComponent<CountingWaitButton>();
    int pressed = 0, failed = 0;
    button->OnPressed.Add([&](::Button*, const EventArgs&) { ++pressed; });
    button->OnRequirementFail.Add([&](::Button*, const EventArgs&) { ++failed; });

    // While no indicator is up, a tap must raise the failed requirement and not the press.
    Tap(0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(pressed, 0);

    button->SetActiveWaiter(true);
    // The second call must change nothing: one start is counted, and no second indicator is
    // reported.
    button->SetActiveWaiter(true);
    EXPECT_EQ(button->starts, 1);
    GameObject* waiter = button->Waiter();
    ASSERT_NE(waiter, nullptr);
    EXPECT_EQ(waiter->GetTransform()->Parent(), object->GetTransform());
    EXPECT_EQ(waiter->GetTransform()->LocalPosition(), Vector3(0, 0, -0.2f));
    EXPECT_EQ(waiter->Layer(), 5);
    Tap(1);
    EXPECT_EQ(pressed, 1);

    // The button lets go of its indicator at once, but the object itself is checked after a
    // further frame; this reference watches it until then.
    Ref<GameObject> kept(waiter);
    button->SetActiveWaiter(false);
    EXPECT_EQ(button->ends, 1);
    EXPECT_EQ(button->Waiter(), nullptr);
    harness.Step();
    EXPECT_EQ(kept.Get(), nullptr) << "the indicator is destroyed";
}

TEST_F(ScaleButtonTest, ButtonWaiter_DotsStartApartRunAcrossAndFade) {
    GameObject* object = GameObject::Create("Waiter");
    auto* waiter = object->AddComponent<ButtonWaiter>();
    std::vector<SpriteRenderer*> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = GameObject::Create("Dot");
        dot->GetTransform()->SetParent(object->GetTransform(), false);
        // An odd starting angle, so the later check for 0 proves that Start resets it.
        dot->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 33));
        dots.push_back(dot->AddComponent<SpriteRenderer>());
        waiter->Dots.push_back(dots.back());
    }
    // With a linear curve the position follows time directly: x = -50 + 100 * t for a width of 100
    // and a run of 1 s.
    waiter->Curve = AnimationCurve::Linear(0, 0, 1, 1);
    waiter->Delay = 0.5f;
    waiter->Width = 100;
    waiter->AnimationTime = 1.0f;
    waiter->Rotation = 0;
    harness.Step(); // Start, then the first frame starts the first dot
    EXPECT_EQ(dots[1]->GetTransform()->LocalPosition(), Vector3(-50, 0, 0)) << "placed at the start";
    EXPECT_EQ(dots[1]->GetColor().a, 0.0f);

    harness.Step(14); // 15 frames: the first dot is a quarter through
    // At 0.25 s x is -50 + 25 = -25. A dot moves about 1.67 units a frame, so the tolerance of 0.5
    // catches a motion that is one frame off.
    EXPECT_NEAR(dots[0]->GetTransform()->LocalPosition().x, -25.0f, 0.5f);
    EXPECT_NEAR(dots[0]->GetColor().a, 0.5f, 0.02f) << "fading in over the first half";
    EXPECT_EQ(dots[1]->GetTransform()->LocalPosition().x, -50.0f) << "the second starts after the delay";
    harness.Step(30); // 45 frames: three quarters
    EXPECT_NEAR(dots[0]->GetTransform()->LocalPosition().x, 25.0f, 0.5f);
    // At 0.75 s a quarter of the run is left, half of the fading half, hence 0.5 again. The second
    // dot, 0.5 s behind, has been moving for 0.25 s.
    EXPECT_NEAR(dots[0]->GetColor().a, 0.5f, 0.02f) << "fading out over the second half";
    EXPECT_GT(dots[1]->GetTransform()->LocalPosition().x, -50.0f);
    for (SpriteRenderer* dot : dots) {
        EXPECT_NEAR(dot->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3f) << "Start clears the rotation";
    }

    // With a rotation the dots turn with the run.
    waiter->Rotation = 90;
    // 75 frames are 1.25 s, so the first dot begins its next run straight after the first one. A
    // quarter of 90 degrees gives 22.5.
    harness.Step(30); // the first dot is a quarter into its second run
    EXPECT_NEAR(dots[0]->GetTransform()->LocalEulerAngles().z, 22.5f, 1.0f);
}

TEST_F(ScaleButtonTest, ButtonWaiter_WithoutARunTimeDoesNotHang) {
    // A run time of zero or less gives no progress to work out. The component must still come back
    // from its update and leave the dot at its start, invisible.
    for (float time : {0.0f, -1.0f}) {
        GameObject* object = GameObject::Create("Waiter");
        auto* waiter = object->AddComponent<ButtonWaiter>();
        auto* dot = GameObject::Create("Dot")->AddComponent<SpriteRenderer>();
        // Filled after the component is added but before the first step, which is when Start
        // places the dots.
        waiter->Dots.push_back(dot);
        waiter->Width = 100;
        waiter->AnimationTime = time;
        harness.Step(3);
        EXPECT_EQ(dot->GetTransform()->LocalPosition(), Vector3(-50, 0, 0)) << time;
        EXPECT_EQ(dot->GetColor().a, 0.0f) << time;
    }
}

} // namespace
