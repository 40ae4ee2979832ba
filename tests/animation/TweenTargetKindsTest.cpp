// Colour, opacity and dimensions tweens over frames on every kind of colour target (UI
// graphics, sprites, sliced sprites, text labels), what happens when the target or its
// colour source goes mid-tween, and what each kind reads as visible.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/ColorActions.h"
#include "animation/actions/DimensionsTo.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/GraphicTargetExtension.h"
#include "animation/targets/SlicedSpriteTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "ui/TextLabel.h"

namespace {

// The four channels differ from one another, so a tween or target that mixes two of them up fails
// the comparisons.
constexpr Engine::Color START_COLOR{0.2f, 0.4f, 0.6f, 1.0f};
const Engine::Vector2 START_SIZE{2.0f, 1.0f};

// One kind of colour target: how its colour source is put on an object, how tweens reach it
// and how the source's own values are read back.
struct TargetKind {
    // Also becomes the suffix of the generated test names, so it must be unique within a list and
    // made of letters and digits, as GoogleTest requires.
    const char* name;
    // Adds the colour source with START_COLOR (and START_SIZE where it has a size).
    Engine::Component* (*attach)(Engine::GameObject*);
    // The tween target of the object, as the game's callers reach it.
    Tween::ITarget* (*target)(Engine::GameObject*);
    // Runs a tween the way the game's callers do for this kind.
    void (*run)(Engine::GameObject*, std::shared_ptr<Tween::BaseTween>);
    // Reads the source component, not the tween target, so the tests see what really arrived
    // there.
    Engine::Color (*color)(Engine::GameObject*);
    // Null when the kind has no dimensions.
    Engine::Vector2 (*size)(Engine::GameObject*);
    // The target is a component of its own beside the source (not the source itself).
    bool separateSource;
    // Visible reads the object's own flag (true) or its activity in the hierarchy (false).
    bool visibleIsOwnFlag;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TargetKind. Without it, a failing case would print the struct as raw bytes.
void PrintTo(const TargetKind& kind, std::ostream* os) { *os << kind.name; }

// G must derive from Engine::Graphic, since GraphicOf later looks the component up by that base.
// The return type is the plain Component so that each instance fits the attach pointer.
template <class G>
Engine::Component* AttachGraphic(Engine::GameObject* object) {
    auto* graphic = object->AddComponent<G>();
    graphic->SetColor(START_COLOR);
    return graphic;
}

Engine::Component* AttachSprite(Engine::GameObject* object) {
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor(START_COLOR);
    return sprite;
}

// The same component as AttachSprite adds, but in sliced mode and with a known size, from which
// the dimensions test works out its halfway values.
Engine::Component* AttachSlicedSprite(Engine::GameObject* object) {
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    sprite->SetSize(START_SIZE);
    sprite->SetColor(START_COLOR);
    return sprite;
}

Engine::Component* AttachLabel(Engine::GameObject* object) {
    auto* label = object->AddComponent<TextLabel>();
    label->SetColor(START_COLOR);
    return label;
}

// Searching by the base class lets Image and RawImage share one set of functions. The color and
// size entries dereference what these lookups return, so they are meant for objects that still
// have their source; the tests that destroy it read no colour afterwards.
Engine::Graphic* GraphicOf(Engine::GameObject* object) { return object->GetComponent<Engine::Graphic>(); }
Engine::SpriteRenderer* SpriteOf(Engine::GameObject* object) { return object->GetComponent<Engine::SpriteRenderer>(); }
TextLabel* LabelOf(Engine::GameObject* object) { return object->GetComponent<TextLabel>(); }

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// TargetKind. The entries follow the field order, so the nullptr is size and the two flags are
// separateSource and visibleIsOwnFlag.
const TargetKind GRAPHIC_IMAGE{
    "GraphicImage",
    AttachGraphic<Engine::Image>,
    [](Engine::GameObject* o) -> Tween::ITarget* { return Tween::GraphicTargetExtension::GetTweenTarget(GraphicOf(o)); },
    [](Engine::GameObject* o, std::shared_ptr<Tween::BaseTween> t) { Tween::GraphicTargetExtension::RunTween(GraphicOf(o), t); },
    [](Engine::GameObject* o) { return GraphicOf(o)->GetColor(); },
    nullptr,
    true,
    true,
};

// Takes its functions from GRAPHIC_IMAGE, which therefore has to be defined above it.
const TargetKind GRAPHIC_RAW_IMAGE{
    "GraphicRawImage",
    AttachGraphic<Engine::RawImage>,
    GRAPHIC_IMAGE.target,
    GRAPHIC_IMAGE.run,
    GRAPHIC_IMAGE.color,
    nullptr,
    true,
    true,
};

// The renderer does have a size, but this target does not offer dimensions, so size stays null and
// the dimensions test expects warnings instead.
const TargetKind SPRITE{
    "Sprite",
    AttachSprite,
    [](Engine::GameObject* o) -> Tween::ITarget* { return Tween::BaseSpriteTargetExtension::GetTweenTarget(SpriteOf(o)); },
    [](Engine::GameObject* o, std::shared_ptr<Tween::BaseTween> t) { Tween::BaseSpriteTargetExtension::RunTween(SpriteOf(o), t); },
    [](Engine::GameObject* o) { return SpriteOf(o)->GetColor(); },
    nullptr,
    true,
    true,
};

// Same renderer class as SPRITE, reached through another extension. A non-null size makes the
// dimensions test check the real resize and expect no warning.
const TargetKind SLICED_SPRITE{
    "SlicedSprite",
    AttachSlicedSprite,
    [](Engine::GameObject* o) -> Tween::ITarget* { return Tween::SlicedSpriteTargetExtension::GetTweenTarget(SpriteOf(o)); },
    [](Engine::GameObject* o, std::shared_ptr<Tween::BaseTween> t) { Tween::SlicedSpriteTargetExtension::RunTween(SpriteOf(o), t); },
    SPRITE.color,
    [](Engine::GameObject* o) { return SpriteOf(o)->Size(); },
    true,
    true,
};

// The label is colour source and tween target in one, so tweens run on it directly without an
// extension. It is also the kind whose Visible follows the hierarchy.
const TargetKind TEXT_LABEL{
    "TextLabel",
    AttachLabel,
    [](Engine::GameObject* o) -> Tween::ITarget* { return LabelOf(o); },
    [](Engine::GameObject* o, std::shared_ptr<Tween::BaseTween> t) { LabelOf(o)->RunTween(t); },
    [](Engine::GameObject* o) { return LabelOf(o)->Color(); },
    nullptr,
    false,
    false,
};

const std::vector<TargetKind> ALL_KINDS{GRAPHIC_IMAGE, GRAPHIC_RAW_IMAGE, SPRITE, SLICED_SPRITE, TEXT_LABEL};
// The kinds with separateSource set. TEXT_LABEL is left out because destroying its source would
// destroy the target too, and the tests on this list need the target to survive.
const std::vector<TargetKind> SOURCE_KINDS{GRAPHIC_IMAGE, GRAPHIC_RAW_IMAGE, SPRITE, SLICED_SPRITE};

void ExpectColorNear(const Engine::Color& actual, const Engine::Color& expected, const char* when) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << when;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << when;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << when;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << when;
}

class TargetKindTest : public TweenTest::TweenFixture, public ::testing::WithParamInterface<TargetKind> {
protected:
    // A UI object (graphics need a rect) carrying the kind's colour source.
    Engine::GameObject* MakeObject(const char* name = "target") {
        Engine::GameObject* object = Engine::GameObject::CreateUI(name);
        GetParam().attach(object);
        return object;
    }
    Engine::Color ColorOf(Engine::GameObject* object) { return GetParam().color(object); }
};

// --- colour, opacity and dimensions over frames ---

TEST_P(TargetKindTest, ColorTo_MovesTheSourceColourOverFrames) {
    Engine::GameObject* object = MakeObject();
    const Engine::Color end{1.0f, 0.0f, 0.2f, 0.5f};
    auto tween = std::make_shared<Tween::ColorTo>(end, 1.0f);
    GetParam().run(object, tween);

    // The first frame shows the tween at time 0, so the source still has its start colour. At 0.25
    // a frame, the third frame is at 0.5 and the fifth at 1.0, which is why five frames, not four,
    // finish a tween of one second.
    Frame(0.25f);
    ExpectColorNear(ColorOf(object), START_COLOR, "first frame");
    Frames(2, 0.25f);
    ExpectColorNear(ColorOf(object), Engine::Color::Lerp(START_COLOR, end, 0.5f), "half way");
    Frames(2, 0.25f);
    ExpectColorNear(ColorOf(object), end, "end");
    EXPECT_EQ(tween->Target(), nullptr) << "a finished tween leaves its target";
}

TEST_P(TargetKindTest, OpacityTo_FadesOnlyTheAlpha) {
    Engine::GameObject* object = MakeObject();
    GetParam().run(object, std::make_shared<Tween::OpacityTo>(0.0f, 0.5f));

    // With the first frame at time 0, the second is at 0.25 of 0.5, so alpha is half gone. The
    // third frame ends the fade.
    Frames(2, 0.25f);
    ExpectColorNear(ColorOf(object), Engine::Color(START_COLOR.r, START_COLOR.g, START_COLOR.b, 0.5f), "half way");
    Frame(0.25f);
    ExpectColorNear(ColorOf(object), Engine::Color(START_COLOR.r, START_COLOR.g, START_COLOR.b, 0.0f), "end");
}

TEST_P(TargetKindTest, DimensionsTo_ResizesSlicedSpritesAndOnlyWarnsElsewhere) {
    Engine::GameObject* object = MakeObject("panel");
    const Engine::Vector2 end{4.0f, 3.0f};
    // Must exist before the tween is run, since the read of the start size already warns on kinds
    // without dimensions.
    Engine::LogCapture log;
    GetParam().run(object, std::make_shared<Tween::DimensionsTo>(end, 1.0f));
    // Three frames reach time 0.5. Halfway from 2 by 1 to 4 by 3 is 3 by 2.
    Frames(3, 0.25f);
    if (GetParam().size) {
        Engine::Vector2 half = GetParam().size(object);
        EXPECT_NEAR(half.x, 3.0f, 1e-5f);
        EXPECT_NEAR(half.y, 2.0f, 1e-5f);
    }
    // Brings the run to five frames and time 1.0. For kinds without dimensions that makes one read
    // and five writes, the six warnings counted below.
    Frames(2, 0.25f);

    if (GetParam().size) {
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
        Engine::Vector2 size = GetParam().size(object);
        EXPECT_NEAR(size.x, end.x, 1e-5f);
        EXPECT_NEAR(size.y, end.y, 1e-5f);
    } else {
        // One read as the tween starts, then one write per frame; nothing visible changes.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 6u);
        // The warning names the game object, which is why this test calls its object panel.
        EXPECT_TRUE(log.Contains("Dimensions is not supported by unspecified TweenTarget component on game object panel"));
        ExpectColorNear(ColorOf(object), START_COLOR, "untouched colour");
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

// --- targets that go mid-tween ---

TEST_P(TargetKindTest, DestroyedObject_StopsTheTweenBeforeItsNextStep) {
    Engine::GameObject* object = MakeObject();
    auto fade = std::make_shared<Tween::ColorTo>(Engine::Color::Clear(), 1.0f);
    bool finished = false;
    // The action after the fade would set finished if the sequence ever ran through, so the flag
    // shows whether anything went on after the object was gone.
    GetParam().run(object, std::make_shared<Tween::Sequence>(fade, std::make_shared<Tween::InvokeAction<>>([&] { finished = true; })));
    Frames(2, 0.25f);

    Engine::LogCapture log;
    // Destroy takes effect during the harness step, not at the call. Stepping the harness without
    // updating the manager shows that the target's own end stops the tween.
    Engine::Object::Destroy(object);
    harness.Step(1, 0.25f);
    EXPECT_EQ(fade->Target(), nullptr) << "stopped with its target, before the manager steps again";
    // Eight frames are two seconds, twice what the fade needs, so a tween still running would have
    // reached the action by now.
    Frames(8, 0.25f);
    EXPECT_FALSE(finished);
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

// --- visibility ---

TEST_P(TargetKindTest, Visible_UnderInactiveParentReadsAsTheKindDefines) {
    Engine::GameObject* parent = Engine::GameObject::CreateUI("parent");
    Engine::GameObject* object = MakeObject("child");
    object->GetTransform()->SetParent(parent->GetTransform());
    Tween::ITarget* target = GetParam().target(object);
    EXPECT_TRUE(target->Visible());

    // The child's own flag stays true under an inactive parent. Kinds that read that flag still
    // report visible, while the label, which reads the hierarchy, reports hidden.
    parent->SetActive(false);
    EXPECT_EQ(target->Visible(), GetParam().visibleIsOwnFlag);

    // The parent has to be active again, or the label would read as hidden because of it and the
    // checks on SetVisible would prove nothing.
    parent->SetActive(true);
    target->SetVisible(false);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(target->Visible());
    target->SetVisible(true);
    EXPECT_TRUE(object->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TargetKindTest, ::testing::ValuesIn(ALL_KINDS),
                         [](const ::testing::TestParamInfo<TargetKind>& info) { return std::string(info.param.name); });

// --- colour sources that are missing or go ---

class ColorSourceTest : public TargetKindTest {};

TEST_P(ColorSourceTest, SourceMissingAtStart_RunTweenThrowsAndKeepsNothing) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("bare");
    Engine::Component* source = GetParam().attach(object);
    // Fetched while the source still exists, because the lookup goes through the source component.
    // For the same reason the tween is run on the target below and not through the kind's run
    // function.
    Tween::ITarget* target = GetParam().target(object);
    // Removes the source at once; a plain Destroy would leave it in place until a later step and
    // the tween would start normally.
    Engine::Object::DestroyImmediate(source);
    auto tween = std::make_shared<Tween::ColorTo>(Engine::Color::Black(), 1.0f);
    // The error reaches the caller of RunTween, as the tween is started within that call and needs
    // the source's colour there.
    EXPECT_THROW(target->RunTween(tween), Engine::NullReferenceException);
    EXPECT_EQ(tween->Target(), nullptr) << "the manager took the failed tween out again";
}

TEST_P(ColorSourceTest, SourceDestroyedMidTween_ManagerLogsAndDropsOnlyThatTween) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("faded");
    Engine::Component* source = GetParam().attach(object);
    Tween::ITarget* target = GetParam().target(object);
    auto fade = std::make_shared<Tween::ColorTo>(Engine::Color::Clear(), 1.0f);
    auto other = std::make_shared<TweenTest::ProbeTween>(1.0f);
    target->RunTween(fade);
    target->RunTween(other);
    // Lets both tweens start and step once with the source in place, so the failure below comes
    // from a running tween, not from its start.
    Frame(0.25f);

    Engine::Object::Destroy(source);
    // Carries out the destruction without a manager update. The capture that follows then holds
    // just what the manager logs in its own Update.
    harness.Step(1, 0.25f);
    Engine::LogCapture log;
    Tween::TweenManager::Instance().Update();
    EXPECT_EQ(fade->Target(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    // The log has to name the object, so that a dropped tween can be traced to its owner.
    EXPECT_TRUE(log.Contains("faded"));

    // The target component stays, and its tween that needs no colour runs on.
    Frame(0.25f);
    // The probe lasts 1 second and has had three manager steps of 0.25 at most, so it cannot have
    // finished yet: a null target here would mean it was dropped along with the fade.
    EXPECT_EQ(other->Target(), target);
    EXPECT_GT(other->Last(), 0.0f);
    // Still one exception after another frame: the failed tween was taken out and not tried again.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColorSourceTest, ::testing::ValuesIn(SOURCE_KINDS),
                         [](const ::testing::TestParamInfo<TargetKind>& info) { return std::string(info.param.name); });

} // namespace
