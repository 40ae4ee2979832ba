// Help's tween effects: each bounce stops both bounce tags and takes over from the scale
// reached so far, the press and release shapes, and the floating text that fades, rises and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/FrameworkTweens.h"
#include "common/helpers/HelpEffects.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "tests/animation/TweenTestSupport.h"
#include "ui/FloatingText.h"
#include "ui/TextLabel.h"

namespace {

// Seconds per frame. A tween's first frame shows progress 0, so n frames advance it by (n - 1) *
// 0.05 s.
constexpr float FRAME = 0.05f;

class HelpEffectsTest : public TweenTest::TweenFixture {
protected:
    // The tween library hands its effects to Help, as at start-up.
    HelpEffectsTest() { Tween::FrameworkTweens::Register(); }

    // A new object starts at scale 1 on each axis, the value both bounces settle back to.
    Engine::Transform* MakeButton() { return Engine::GameObject::Create("button")->GetTransform(); }
};

// One bounce and a tag it must clear before it starts.
struct StopCase {
    const char* name;
    std::function<void(Engine::Transform*)> bounce;
    // The tag given to the tween already running when the bounce starts.
    int tag;
};

// The test library finds this by argument lookup, so it has to stay in the same namespace as
// StopCase. Without it a failing case would not be printed by name and tag.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name << " tag " << c.tag; }

class BounceStopsTagsTest : public HelpEffectsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(BounceStopsTagsTest, Bounce_StopsTheRunningTweenOfEitherBounceTag) {
    Engine::Transform* button = MakeButton();
    // Five seconds is far longer than the test lasts, so a recorded stop can come only from the
    // bounce and not from the tween reaching its end.
    auto running = std::make_shared<TweenTest::ProbeTween>(5.0f);
    running->Tag = GetParam().tag;
    // Keeps its default tag, to show that a bounce stops tweens by tag and does not clear
    // everything on the transform.
    auto untagged = std::make_shared<TweenTest::ProbeTween>(5.0f);
    Tween::TransformTargetExtension::RunTween(button, running);
    Tween::TransformTargetExtension::RunTween(button, untagged);
    GetParam().bounce(button);
    EXPECT_EQ(running->stops, 1);
    EXPECT_EQ(untagged->stops, 0) << "other tweens keep running";
}

// Each bounce is paired with each tag, because either effect may interrupt itself as well as the
// other one.
INSTANTIATE_TEST_SUITE_P(Tags, BounceStopsTagsTest,
                         ::testing::Values(StopCase{"Inner", Help::BounceInner, Help::BOUNCE_OUTER_TAG},
                                           StopCase{"Inner", Help::BounceInner, Help::BOUNCE_INNER_TAG},
                                           StopCase{"Outer", Help::BounceOuter, Help::BOUNCE_OUTER_TAG},
                                           StopCase{"Outer", Help::BounceOuter, Help::BOUNCE_INNER_TAG}));

TEST_F(HelpEffectsTest, BounceInner_PressesXAndYToEightTenthsThenSettlesAtOne) {
    Engine::Transform* button = MakeButton();
    Help::BounceInner(button);
    Frames(3, FRAME);  // progress 0, then 0.1 s
    // The press is at its deepest 0.1 s in, and z stays at 1 because only x and y are scaled.
    EXPECT_EQ(button->LocalScale(), Engine::Vector3(0.8f, 0.8f, 1.0f));
    Frames(10, FRAME);
    EXPECT_EQ(button->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(HelpEffectsTest, BounceOuter_GrowsXAndYToOnePointTwoThenSettlesAtOne) {
    Engine::Transform* button = MakeButton();
    Help::BounceOuter(button);
    // The peak is tracked across frames because a frame need not land exactly on it, which is also
    // why it is checked with a tolerance of 0.02.
    float largest = 0.0f;
    for (int i = 0; i < 8; ++i) {  // the elastic-in part: 0.3 s after the first frame
        Frame(FRAME);
        largest = std::max(largest, button->LocalScale().x);
        EXPECT_FLOAT_EQ(button->LocalScale().z, 1.0f);
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    Frames(10, FRAME);
    EXPECT_EQ(button->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(HelpEffectsTest, BounceOuter_DuringInner_StopsItAndStartsFromTheScaleReached) {
    Engine::Transform* button = MakeButton();
    Help::BounceInner(button);
    // Two frames are 0.05 s of progress, which catches the press on its way down.
    Frames(2, FRAME);
    const Engine::Vector3 reached = button->LocalScale();
    // Makes sure the press has really moved the button; at scale 1 the comparison below would
    // prove nothing.
    ASSERT_LT(reached.x, 0.95f);

    Help::BounceOuter(button);
    // The release's first frame has progress 0, so it must show its own starting scale. A fixed
    // start of 1 or 0.8 would make the button jump.
    Frame(FRAME);
    EXPECT_EQ(button->LocalScale(), reached) << "the release starts where the press was";
    // With the release stopped too, nothing may move the button any more.
    Tween::TransformTargetExtension::StopTween(button, Help::BOUNCE_OUTER_TAG);
    Frames(5, FRAME);
    // If the press had survived the release it would still be scaling the button during these
    // frames.
    EXPECT_EQ(button->LocalScale(), reached);
}

TEST_F(HelpEffectsTest, Bounce_NullTransformThrows) {
    EXPECT_THROW(Help::BounceInner(nullptr), Engine::NullReferenceException);
    EXPECT_THROW(Help::BounceOuter(nullptr), Engine::NullReferenceException);
}

TEST_F(HelpEffectsTest, FlyAway_FadesAndRisesThenLeavesNoObjectBehind) {
    // Help needs a registered maker for its text object; without one FlyAway only logs, as the
    // next test shows.
    Ui::RegisterFloatingText();
    std::unique_ptr<Engine::Font> font;
    {
        Engine::LogCapture quiet;  // a font without glyphs logs that it has none
        font = std::make_unique<Engine::Font>("Probe", std::vector<std::uint8_t>{}, 16);
    }
    const Engine::Color gold(1.0f, 0.8f, 0.2f, 1.0f);
    Help::FlyAway("+5", font.get(), 48, gold, Engine::Vector3(3.0f, 4.0f, 0.0f), 120.0f);

    Engine::GameObject* object = Engine::GameObject::Find("FlyAwayText");
    ASSERT_NE(object, nullptr);
    // A tracked reference reads as null once the object is destroyed, whereas the plain pointer
    // must not be used after that.
    Engine::Ref<Engine::GameObject> life(object);
    TextLabel* label = object->GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    // No frame has run yet, so these checks see the values FlyAway was given, before the fade and
    // the rise begin.
    EXPECT_EQ(label->Font(), font.get());
    EXPECT_EQ(label->FontSize(), 48);
    EXPECT_EQ(label->Text(), "+5");
    EXPECT_EQ(label->Color(), gold);
    EXPECT_EQ(object->GetTransform()->Position(), Engine::Vector3(3.0f, 4.0f, 0.0f));

    Frames(16, FRAME);  // 0.75 s: halfway
    EXPECT_NEAR(label->Color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(label->Color().r, gold.r);
    // The fade is at its middle while the rise has covered more than 108 of its 120 units, because
    // the rise is fast first and slow later.
    EXPECT_GT(object->GetTransform()->Position().y, 4.0f + 0.9f * 120.0f) << "the exponential-out rise is nearly done";
    EXPECT_FLOAT_EQ(object->GetTransform()->Position().x, 3.0f);

    // Another second takes the total to 1.75 s, past the end of the 1.5 s effect, when the object
    // has to be gone.
    Frames(20, FRAME);
    EXPECT_EQ(life.Get(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("FlyAwayText"), nullptr);
}

TEST_F(HelpEffectsTest, FlyAway_WithoutATextMaker_LogsAndMakesNothing) {
    // The maker is shared by the tests of this process, so it is registered again at the end.
    Help::SetFloatingTextMaker(nullptr);
    {
        Engine::LogCapture log;
        // The null font is no problem here, because the call gives up for lack of a maker.
        Help::FlyAway("+5", nullptr, 48, Engine::Color::White(), Engine::Vector3(0.0f, 0.0f, 0.0f), 120.0f);
        EXPECT_TRUE(log.Contains("FlyAway: no floating text maker is registered"));
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
    EXPECT_EQ(Engine::GameObject::Find("FlyAwayText"), nullptr);
    Ui::RegisterFloatingText();
}

} // namespace
