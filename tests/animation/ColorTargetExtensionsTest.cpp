// The graphic, sprite and sliced-sprite extensions: one target component per object and
// kind (added on first use, stopping included), kinds kept apart on one object, stopping by
// tag, and the colour source found again when it was replaced.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/DimensionsTo.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/GraphicTargetExtension.h"
#include "animation/targets/SlicedSpriteTargetExtension.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using TweenTest::ProbeTween;

// One extension class driven through plain functions, with the source it extends.
struct ExtensionCase {
    const char* name;
    // Puts the extended component on the object and returns it.
    Engine::Component* (*attach)(Engine::GameObject*);
    Tween::TweenTarget* (*getTarget)(Engine::Component*);
    void (*run)(Engine::Component*, std::shared_ptr<Tween::BaseTween>);
    void (*stopTag)(Engine::Component*, int);
    void (*stopAll)(Engine::Component*);
    // How many components of the extension's own target kind the object carries.
    std::size_t (*targetCount)(Engine::GameObject*);
    // The colour source the target found.
    Engine::Component* (*targetSource)(Tween::TweenTarget*);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

// The lambdas capture nothing, so they convert to the plain function pointers of ExtensionCase.
// The downcasts to Source are unchecked: attach must return a component that really is a Source. A
// null component stays null through the cast, which the null-source test relies on.
template <class Ext, class Source, class Target>
ExtensionCase MakeCase(const char* name, Engine::Component* (*attach)(Engine::GameObject*)) {
    return ExtensionCase{
        name,
        attach,
        [](Engine::Component* c) -> Tween::TweenTarget* { return Ext::GetTweenTarget(static_cast<Source*>(c)); },
        [](Engine::Component* c, std::shared_ptr<Tween::BaseTween> t) { Ext::RunTween(static_cast<Source*>(c), std::move(t)); },
        [](Engine::Component* c, int tag) { Ext::StopTween(static_cast<Source*>(c), tag); },
        [](Engine::Component* c) { Ext::StopAllTweens(static_cast<Source*>(c)); },
        [](Engine::GameObject* o) { return o->GetComponents<Target>().size(); },
        [](Tween::TweenTarget* t) -> Engine::Component* { return static_cast<Target*>(t)->Target(); },
    };
}

Engine::Component* AttachImage(Engine::GameObject* o) { return o->AddComponent<Engine::Image>(); }
Engine::Component* AttachSprite(Engine::GameObject* o) { return o->AddComponent<Engine::SpriteRenderer>(); }
// The sliced mode has to be set here, because a sliced target finds no source on a sprite in
// simple mode.
Engine::Component* AttachSlicedSprite(Engine::GameObject* o) {
    auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
    sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    return sprite;
}

// The second and third cases extend the same component class and differ in target kind and draw
// mode, which is why the target type is a separate template argument.
const std::vector<ExtensionCase> EXTENSIONS{
    MakeCase<Tween::GraphicTargetExtension, Engine::Graphic, Tween::GraphicTarget>("Graphic", AttachImage),
    MakeCase<Tween::BaseSpriteTargetExtension, Engine::SpriteRenderer, Tween::BaseSpriteTarget>("BaseSprite", AttachSprite),
    MakeCase<Tween::SlicedSpriteTargetExtension, Engine::SpriteRenderer, Tween::SlicedSpriteTarget>("SlicedSprite",
                                                                                                     AttachSlicedSprite),
};

class ColorTargetExtensionTest : public TweenTest::TweenFixture, public ::testing::WithParamInterface<ExtensionCase> {
protected:
    // Each call creates a new object that carries only what attach put on it, so target counts
    // start from zero in every test.
    Engine::Component* MakeSource(const char* name = "source") {
        return GetParam().attach(Engine::GameObject::CreateUI(name));
    }
};

// Both tweens last a second and no frame passes, so the second run meets a target that is still
// busy. It has to join that target rather than add another, and the target must have found the
// very component the extension was called on.
TEST_P(ColorTargetExtensionTest, RunTwice_AddsOneTargetOfItsKindAndReusesIt) {
    Engine::Component* source = MakeSource();
    GetParam().run(source, std::make_shared<ProbeTween>(1.0f));
    GetParam().run(source, std::make_shared<ProbeTween>(1.0f));
    EXPECT_EQ(GetParam().targetCount(source->GetGameObject()), 1u);
    Tween::TweenTarget* target = GetParam().getTarget(source);
    EXPECT_EQ(GetParam().targetSource(target), source);
}

// Stopping goes through the same lookup as running, so even a stop with nothing to stop leaves a
// target behind. The second stop finds that one, and the count stays at one.
TEST_P(ColorTargetExtensionTest, StopOnAnObjectThatNeverRanATween_AddsAnEmptyTarget) {
    Engine::Component* source = MakeSource();
    GetParam().stopTag(source, 69);
    EXPECT_EQ(GetParam().targetCount(source->GetGameObject()), 1u);
    GetParam().stopAll(source);
    EXPECT_EQ(GetParam().targetCount(source->GetGameObject()), 1u);
}

TEST_P(ColorTargetExtensionTest, StopByTag_StopsOnlyTheTaggedTween) {
    Engine::Component* source = MakeSource();
    auto tagged = std::make_shared<ProbeTween>(1.0f);
    // The tag is set before the tween is run; the other tween keeps its default tag, which must
    // not match 7.
    tagged->Tag = 7;
    auto untagged = std::make_shared<ProbeTween>(1.0f);
    GetParam().run(source, tagged);
    GetParam().run(source, untagged);
    GetParam().stopTag(source, 7);
    EXPECT_EQ(tagged->stops, 1);
    EXPECT_EQ(untagged->stops, 0);
    // The untagged tween still counts zero stops at this point, so the one stop seen afterwards
    // comes from StopAllTweens and shows that it had stayed registered.
    GetParam().stopAll(source);
    EXPECT_EQ(untagged->stops, 1);
}

// A null source is reported as an exception by the lookup, by running and by stopping everything,
// so a caller cannot lose a tween silently.
TEST_P(ColorTargetExtensionTest, NullSource_Throws) {
    EXPECT_THROW(GetParam().getTarget(nullptr), Engine::NullReferenceException);
    EXPECT_THROW(GetParam().run(nullptr, std::make_shared<ProbeTween>(1.0f)), Engine::NullReferenceException);
    EXPECT_THROW(GetParam().stopAll(nullptr), Engine::NullReferenceException);
}

// The case name becomes part of the test name, so names in EXTENSIONS must be unique and made of
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Extensions, ColorTargetExtensionTest, ::testing::ValuesIn(EXTENSIONS),
                         [](const ::testing::TestParamInfo<ExtensionCase>& info) { return std::string(info.param.name); });

// Tests that need concrete component types or mix two extensions live here, outside the
// parameterised suite.
class ColorTargetTest : public TweenTest::TweenFixture {};

TEST_F(ColorTargetTest, SpriteAndSlicedSpriteExtensions_KeepSeparateTargetsOnOneObject) {
    auto* sprite = static_cast<Engine::SpriteRenderer*>(AttachSlicedSprite(Engine::GameObject::Create("bar")));
    auto viaSprite = std::make_shared<ProbeTween>(1.0f);
    auto viaSliced = std::make_shared<ProbeTween>(1.0f);
    Tween::BaseSpriteTargetExtension::RunTween(sprite, viaSprite);
    Tween::SlicedSpriteTargetExtension::RunTween(sprite, viaSliced);
    // The two targets are of different classes, so both are cast to the shared ITarget base to
    // make their addresses comparable.
    EXPECT_NE(static_cast<Tween::ITarget*>(Tween::BaseSpriteTargetExtension::GetTweenTarget(sprite)),
              static_cast<Tween::ITarget*>(Tween::SlicedSpriteTargetExtension::GetTweenTarget(sprite)));

    Tween::BaseSpriteTargetExtension::StopAllTweens(sprite);
    EXPECT_EQ(viaSprite->stops, 1);
    EXPECT_EQ(viaSliced->stops, 0);
    // The sliced target was not touched by the stop on its neighbour, so its tween must still
    // receive exactly one update from this frame.
    Frame(0.1f);
    EXPECT_EQ(viaSliced->updates.size(), 1u);
}

TEST_F(ColorTargetTest, SlicedTargetOnASimpleSprite_HasNoSourceAndRefusesDimensions) {
    auto* sprite = Engine::GameObject::Create("simple")->AddComponent<Engine::SpriteRenderer>();
    Tween::SlicedSpriteTarget* target = Tween::SlicedSpriteTargetExtension::GetTweenTarget(sprite);
    EXPECT_EQ(target->Target(), nullptr);
    // Without a source there is nothing to read or write dimensions on, so the tween is refused as
    // soon as it is run, not on a later frame.
    EXPECT_THROW(Tween::SlicedSpriteTargetExtension::RunTween(sprite, std::make_shared<Tween::DimensionsTo>(Engine::Vector2(3, 3), 1.0f)),
                 Engine::NullReferenceException);

    // The target was created while the sprite was simple and had found nothing. Changing the mode
    // is enough for the same target to find the sprite on the next query, so an empty result is
    // not remembered.
    sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    EXPECT_EQ(target->Target(), sprite);
}

TEST_F(ColorTargetTest, GraphicReplaced_TargetFindsTheNewOne) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("swap");
    auto* image = object->AddComponent<Engine::Image>();
    Tween::GraphicTarget* target = Tween::GraphicTargetExtension::GetTweenTarget(image);
    // This makes the target find the image before it is destroyed. Without it the later check
    // would only show a first search, not recovery from a lost source.
    ASSERT_EQ(target->Target(), image);

    // Immediate destruction removes the image before the raw image is added, so the object never
    // carries two graphics at once.
    Engine::Object::DestroyImmediate(image);
    auto* raw = object->AddComponent<Engine::RawImage>();
    // SetColor comes before any query of the new source, so the setter itself has to notice the
    // loss and search again; otherwise the red would never reach the raw image.
    target->SetColor(Engine::Color::Red());
    EXPECT_EQ(target->Target(), raw);
    EXPECT_EQ(raw->GetColor(), Engine::Color::Red());
}

} // namespace
