// Button decorations: sprited buttons fading with their children and switching their object,
// and the expandable button opening and closing its panel of sub-buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/ButtonWithSubbuttons.h"
#include "ui/ScaleButton.h"
#include "ui/SpritedButton.h"
#include "ui/TextLabel.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Drives button fades and the expandable panel frame by frame, checking opacity, active state,
// callbacks and touch between steps. The base fixture puts the input and Game on one object and
// runs two frames before a test body starts; its MakeSprited builds the buttons that the first
// tests fade directly. The second fixture adds a panel whose two sub-buttons come from the same
// MakeSprited. The tests advance time with harness.Step, so every wait is written as a count of
// frames of this length.
constexpr float FRAME = 1.0f / 60.0f;

// Rounds to the nearest frame, because the float division can land just below a whole number and a
// plain cast would then lose a frame. 0.2 s gives 12 frames and 0.25 s gives 15.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

class ButtonDecorationsTest : public ::testing::Test {
protected:
    ButtonDecorationsTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        harness.Step(2, FRAME);
    }

    // A sprited button: a button with its sprite on its object and one child sprite and label.
    SpritedButton MakeSprited(Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create("Sprited");
        if (parent) go->GetTransform()->SetParent(parent, false);
        SpritedButton sprited;
        sprited.buttonSprite = go->AddComponent<Engine::SpriteRenderer>();
        sprited.button = go->AddComponent<ScaleButton>();
        // The returned value names only the button and its own sprite. The icon and caption are
        // left for the child lookup to find, which lists the button's own sprite at index 0 and
        // the icon at index 1.
        Engine::GameObject* icon = Engine::GameObject::Create("Icon");
        icon->GetTransform()->SetParent(go->GetTransform(), false);
        icon->AddComponent<Engine::SpriteRenderer>();
        Engine::GameObject* caption = Engine::GameObject::Create("Caption");
        caption->GetTransform()->SetParent(go->GetTransform(), false);
        caption->AddComponent<TextLabel>();
        return sprited;
    }

    static float Alpha(Engine::SpriteRenderer* sprite) { return sprite->GetColor().a; }

    // Declared before the other members, so it is built first and destroyed last; the constructor
    // body already steps it.
    Engine::Harness harness;
    Game* game = nullptr;
    TestSupport::VibrationRecorder vibrations;
};

TEST_F(ButtonDecorationsTest, ChangeButtonColorInTime_SwitchesTheButtonOnAfterTheDelayAndOffAtTheEnd) {
    struct Case { float alpha; bool startActive; bool activeDuringFade; bool activeAtEnd; };
    // Zero opacity switches the object off at the end; any other target leaves it on. The 0.6 case
    // starts inactive, to show that the fade itself switches the button on.
    const Case cases[] = {{0.0f, true, true, false}, {0.6f, false, true, true}, {1.0f, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        SpritedButton sprited = MakeSprited();
        Engine::GameObject* object = sprited.GetButton()->GetGameObject();
        object->SetActive(c.startActive);
        int callbacks = 0;
        // With a 0.3 s delay and a 0.5 s fade, the change runs from 0.3 s to 0.8 s. The checks at
        // 0.2, 0.4 and 0.9 s therefore fall before, during and after it.
        sprited.ChangeButtonColorInTime(Color(1, 1, 1, c.alpha), 0.5f, Engine::AnimationCurve::Linear(0, 0, 1, 1), false,
                                        [&] { ++callbacks; }, 0.3f);
        harness.Step(Frames(0.2f), FRAME);
        EXPECT_EQ(object->ActiveSelf(), c.startActive) << "nothing happens during the delay";
        harness.Step(Frames(0.2f), FRAME);  // 0.4 s: fading
        EXPECT_EQ(object->ActiveSelf(), c.activeDuringFade);
        EXPECT_EQ(callbacks, 0);
        harness.Step(Frames(0.5f), FRAME);  // 0.9 s: done
        EXPECT_EQ(object->ActiveSelf(), c.activeAtEnd);
        EXPECT_NEAR(Alpha(sprited.ButtonSprite()), c.alpha, 1e-4f);
        EXPECT_EQ(callbacks, 1);
        Engine::Object::Destroy(object);
        // One frame runs after the destroy, so that the next case starts with this button gone.
        harness.Step(1, FRAME);
    }
}

TEST_F(ButtonDecorationsTest, ChangeButtonColorInTime_FadesTheChildrenFoundAtTheFirstLookup) {
    SpritedButton sprited = MakeSprited();
    // These size checks also perform the first lookup, so they must stay ahead of the late sprite.
    // Without them the lookup would come with the fade and could find that sprite too.
    ASSERT_EQ(sprited.ChildrenSprites().size(), 2u) << "its own sprite and the child's";
    ASSERT_EQ(sprited.ChildrenTexts().size(), 1u);
    Engine::GameObject* late = Engine::GameObject::Create("Late");
    late->GetTransform()->SetParent(sprited.GetButton()->GetTransform(), false);
    auto* lateSprite = late->AddComponent<Engine::SpriteRenderer>();
    sprited.ChangeButtonColorInTime(Color(1, 1, 1, 0.2f), 0.25f, Engine::AnimationCurve::Linear(0, 0, 1, 1), true, nullptr, 0.0f);
    // The fade needs 15 frames and 24 are run, so the values read below are final ones.
    harness.Step(Frames(0.4f), FRAME);
    EXPECT_NEAR(Alpha(sprited.ChildrenSprites()[1].Get()), 0.2f, 1e-4f);
    EXPECT_NEAR(sprited.ChildrenTexts()[0]->Color().a, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(lateSprite), 1.0f) << "children added after the lookup are not faded";
}

TEST_F(ButtonDecorationsTest, ChangeButtonColorInTime_ChildrenKeepTheirOwnColoursAndTakeTheOpacity) {
    SpritedButton sprited = MakeSprited();
    Engine::SpriteRenderer* icon = sprited.ChildrenSprites()[1].Get();
    TextLabel* caption = sprited.ChildrenTexts()[0].Get();
    // All three start at zero opacity with different colours. A child that took the whole button
    // colour would end at 0.9, 0.8, 0.7 instead of its own red or dark grey.
    sprited.ButtonSprite()->SetColor(Color(1, 1, 1, 0));
    icon->SetColor(Color(1, 0, 0, 0));
    caption->SetColor(Color(0.15f, 0.15f, 0.2f, 0));
    const Color buttonColor(0.9f, 0.8f, 0.7f, 1.0f);
    sprited.ChangeButtonColorInTime(buttonColor, 0.25f, Engine::AnimationCurve::Linear(0, 0, 1, 1), true, nullptr, 0.0f);
    harness.Step(Frames(0.4f), FRAME);
    struct Case { const char* name; Color color; Color expected; };
    // The table reads the colours while it is being built, so it has to come after the frames of
    // the fade.
    const Case cases[] = {
        {"the button's own sprite takes the whole colour", sprited.ButtonSprite()->GetColor(), buttonColor},
        {"a child sprite", icon->GetColor(), Color(1, 0, 0, 1)},
        {"a caption stays readable on the button", caption->Color(), Color(0.15f, 0.15f, 0.2f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.color.r, c.expected.r, 1e-4f);
        EXPECT_NEAR(c.color.g, c.expected.g, 1e-4f);
        EXPECT_NEAR(c.color.b, c.expected.b, 1e-4f);
        EXPECT_NEAR(c.color.a, c.expected.a, 1e-4f);
    }
}

// Adds an expandable button with two sub-buttons to the base fixture, whose constructor has
// already run. The object stays inactive until the transforms, curves and sub-buttons are all set,
// because its start-up works on them.
class ExpandableButtonTest : public ButtonDecorationsTest {
protected:
    ExpandableButtonTest() {
        // Built inactive and switched on once its editor values are set, as a template is.
        Engine::GameObject* root = Engine::GameObject::Create("Expandable");
        root->SetActive(false);
        expandable = root->AddComponent<ButtonWithSubbuttons>();
        Engine::GameObject* main = Engine::GameObject::Create("Main");
        main->GetTransform()->SetParent(root->GetTransform(), false);
        Engine::GameObject* buttons = Engine::GameObject::Create("Buttons");
        // The panel hangs under the main button, which is also the scaled transform, so the
        // sub-buttons grow and shrink with it.
        buttons->GetTransform()->SetParent(main->GetTransform(), false);
        expandable->button = main->AddComponent<ScaleButton>();
        expandable->scaleTransform = main->GetTransform();
        expandable->buttonsTransform = buttons->GetTransform();
        expandable->startScale = Vector3(1, 1, 1);
        expandable->endScale = Vector3(1.5f, 1.5f, 1);
        expandable->startDimensions = Vector3(100, 100, 0);
        expandable->endDimensions = Vector3(100, 400, 0);
        // The timing checks of the press test lie on both sides of this value: touch is still off
        // at 0.25 s and back on at 0.35 s.
        expandable->buttonAvailabilityTime = 0.3f;
        expandable->scaleAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        expandable->dimensionsAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        for (int i = 0; i < 2; ++i) {
            Subbutton sub;
            sub.spritedButton = MakeSprited(buttons->GetTransform());
            Engine::GameObject* placeholder = Engine::GameObject::Create("Placeholder");
            // Placeholders are siblings of the panel, not its children, so moving the panel along
            // z does not carry them along.
            placeholder->GetTransform()->SetParent(main->GetTransform(), false);
            sub.placeholderSprite = placeholder->AddComponent<Engine::SpriteRenderer>();
            expandable->subButtons.push_back(sub);
        }
        expandable->OnPressed().Add([this] { ++opened; });
        root->SetActive(true);
        // Six frames are enough for the start-up but shorter than the 0.3 s move, so a hide that
        // was animated over that time would still be part way when the first test looks.
        harness.Step(Frames(0.1f), FRAME);
    }

    // Goes through the stored component, so it also works while the sub-button is switched off.
    // Valid indexes are 0 and 1.
    Engine::SpriteRenderer* SubSprite(int i) { return expandable->subButtons[static_cast<std::size_t>(i)].spritedButton.ButtonSprite(); }
    Engine::SpriteRenderer* Placeholder(int i) { return expandable->subButtons[static_cast<std::size_t>(i)].placeholderSprite.Get(); }

    ButtonWithSubbuttons* expandable = nullptr;
    int opened = 0;
};

TEST_F(ExpandableButtonTest, Start_HidesTheSubButtonsAndPlaceholdersAtOnce) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Alpha(SubSprite(i)), 0.0f);
        EXPECT_FLOAT_EQ(Alpha(Placeholder(i)), 0.0f);
        EXPECT_FALSE(SubSprite(i)->GetGameObject()->ActiveSelf()) << "faded out sub-buttons are off";
    }
}

TEST_F(ExpandableButtonTest, Press_OpensThenClosesThePanelWithTouchOffDuringEachMove) {
    expandable->button->Press(false);
    // No frame runs between the press and these checks, so the event, the shown state, the touch
    // lock, the z shift and the vibration must all happen inside Press.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(expandable->IsShowed());
    EXPECT_FALSE(game->ActiveTouch());
    EXPECT_FLOAT_EQ(expandable->buttonsTransform->LocalPosition().z, -ButtonWithSubbuttons::BUTTONS_Z_OFFSET);
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::NotificationSuccess});
    harness.Step(2, FRAME);
    EXPECT_TRUE(SubSprite(0)->GetGameObject()->ActiveSelf()) << "an opening fade switches the sub-button on first";
    EXPECT_LT(Alpha(SubSprite(0)), 0.1f);
    // Two frames are already spent, so 13 more bring the total to 15, or 0.25 s, just short of the
    // 0.3 s move. The six frames after that reach 0.35 s.
    harness.Step(Frames(0.25f) - 2, FRAME);
    EXPECT_FALSE(game->ActiveTouch());
    harness.Step(Frames(0.1f), FRAME);
    EXPECT_TRUE(game->ActiveTouch()) << "touch comes back when the scale ends";
    EXPECT_NEAR(expandable->scaleTransform->LocalScale().x, 1.5f, 1e-4f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(Alpha(SubSprite(i)), ButtonWithSubbuttons::OPEN_ALPHA, 1e-4f);
        EXPECT_NEAR(Alpha(Placeholder(i)), 0.0f, 1e-4f);
    }

    expandable->button->Press(false);
    EXPECT_EQ(opened, 1) << "closing raises nothing";
    EXPECT_FALSE(expandable->IsShowed());
    // Closing puts the panel on the opposite side in z, again at once and not at the end of the
    // move.
    EXPECT_FLOAT_EQ(expandable->buttonsTransform->LocalPosition().z, ButtonWithSubbuttons::BUTTONS_Z_OFFSET);
    EXPECT_FALSE(game->ActiveTouch());
    harness.Step(Frames(0.35f), FRAME);
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_NEAR(expandable->scaleTransform->LocalScale().x, 1.0f, 1e-4f);
    // A close swaps the two sets: sub-buttons fade out and switch off while placeholders fade in.
    // This differs from the state after start-up, where the placeholders are at zero as well.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(Alpha(SubSprite(i)), 0.0f, 1e-4f);
        EXPECT_FALSE(SubSprite(i)->GetGameObject()->ActiveSelf());
        EXPECT_NEAR(Alpha(Placeholder(i)), ButtonWithSubbuttons::OPEN_ALPHA, 1e-4f);
    }
    // One vibration for the opening and one for the closing.
    EXPECT_EQ(vibrations.Types().size(), 2u);
}

} // namespace
