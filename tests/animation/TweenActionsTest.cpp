// The actions' arithmetic: which components they write, where they start, how rotations
// pick their turn, and the drop, jump and colour actions' curves.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "TweenTestSupport.h"
#include "animation/actions/ChangeColor.h"
#include "animation/actions/ChangePosition.h"
#include "animation/actions/ColorActions.h"
#include "animation/actions/DimensionsTo.h"
#include "animation/actions/JumpActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/RotationActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "engine/testing/LogCapture.h"

namespace {

using TweenTest::PlainTarget;

// Runs the action's start and one update by hand on a plain target.
void StartAndUpdate(Tween::BaseTween& action, PlainTarget& target, float f) {
    // Start must come first, since it reads the values the action moves from. Update takes
    // progress from 0 to 1, not seconds, so the duration given to an action plays no part here.
    action.Start(&target);
    action.Update(f);
}

struct RotationCase {
    const char* name;
    // Index into the vector: 0 is x, 1 is y and 2 is z. The other two components stay at zero.
    int axis;
    float start;
    float end;
    Tween::RotationDirection direction;
    // Signed degrees, counted from the start angle after the action has reduced it to within one
    // turn.
    float expectedTurn;
};

// Found by GoogleTest through the argument's namespace, so it has to stay next to the type. A
// failing case then prints its name instead of raw bytes.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationToTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationToTest, RotationTo_TurnsTheWayItsDirectionSays) {
    const RotationCase& c = GetParam();
    PlainTarget target;
    Engine::Vector3 start;
    Engine::Vector3 end;
    start[c.axis] = c.start;
    end[c.axis] = c.end;
    target.localRotation = start;
    Tween::RotationTo action(end, 1.0f, c.direction);
    // Progress 0 writes the start angle as the action sees it. It is read back because it can
    // differ from the one set: 370 comes back as 10.
    StartAndUpdate(action, target, 0.0f);
    const float reducedStart = target.localRotation[c.axis];
    action.Update(1.0f);
    EXPECT_NEAR(target.localRotation[c.axis] - reducedStart, c.expectedTurn, 1e-4f) << c.name;
}

// From 10 to 350 the difference is 340, more than half a turn, so the short way is 340 − 360 =
// −20. From 10 to 710 it is 700: z takes off one turn and gets 340, while x takes off two and gets
// −20. On y, 90 to 0 is −90 clockwise and −90 + 360 = 270 the other way.
INSTANTIATE_TEST_SUITE_P(
    Rotations, RotationToTest,
    ::testing::Values(RotationCase{"z short way back", 2, 10, 350, Tween::RotationDirection::ShortestArc, -20},
                      RotationCase{"x short way back", 0, 10, 350, Tween::RotationDirection::ShortestArc, -20},
                      RotationCase{"z far end corrected once", 2, 10, 710, Tween::RotationDirection::ShortestArc, 340},
                      RotationCase{"x far end corrected twice", 0, 10, 710, Tween::RotationDirection::ShortestArc, -20},
                      RotationCase{"y clockwise", 1, 90, 0, Tween::RotationDirection::Clockwise, -90},
                      RotationCase{"y counterclockwise", 1, 90, 0, Tween::RotationDirection::Counterclockwise, 270},
                      RotationCase{"start beyond a turn is reduced", 1, 370, 20, Tween::RotationDirection::ShortestArc, 10}));

TEST(TweenActionsTest, PositionDropTo_EasesAxesDifferentlyAndJumpsZ) {
    PlainTarget target;
    // With the rate of 2, a quarter of the way gives x = 10 × 0.25^(1/2) = 5 and y = 10 × 0.25^2 =
    // 0.625. So x runs ahead while y lags, which bends the path. z is at its end value from the
    // first update.
    Tween::PositionDropTo drop(Engine::Vector3(10, 10, 5), 1.0f, 2.0f);
    StartAndUpdate(drop, target, 0.25f);
    EXPECT_NEAR(target.localPosition.x, 5.0f, 1e-5f);
    EXPECT_NEAR(target.localPosition.y, 0.625f, 1e-5f);
    EXPECT_NEAR(target.localPosition.z, 5.0f, 1e-5f);

    // The last argument swaps the two curves, so now y leads with 5 and x lags with 0.625.
    Tween::PositionDropTo left(Engine::Vector3(10, 10, 5), 1.0f, 2.0f, true);
    // Each action starts from the target's current position, so it is put back to the origin to
    // make the numbers comparable.
    target.localPosition = Engine::Vector3();
    StartAndUpdate(left, target, 0.25f);
    EXPECT_NEAR(target.localPosition.x, 0.625f, 1e-5f);
    EXPECT_NEAR(target.localPosition.y, 5.0f, 1e-5f);
}

TEST(TweenActionsTest, JumpBy_ArcsOnYOncePerJumpWhileXMovesLinearly) {
    const struct {
        float f, x, y;
    } points[] = {{0, 0, 0}, {0.25f, 2.5f, 1}, {0.5f, 5, 0}, {0.75f, 7.5f, 1}, {1, 10, 0}};
    PlainTarget target;
    Tween::JumpBy jump(Engine::Vector3(10, 0, 0), 2, 1.0f, 1.0f);
    jump.Start(&target);
    for (const auto& p : points) {
        jump.Update(p.f);
        EXPECT_NEAR(target.localPosition.x, p.x, 1e-5f) << p.f;
        EXPECT_NEAR(target.localPosition.y, p.y, 1e-5f) << p.f;
    }
    // A jump count of zero is treated as one jump, so the peak of 1 lies at half progress. It also
    // keeps the count usable as a divisor.
    Tween::JumpBy once(Engine::Vector3(10, 0, 0), 0, 1.0f, 1.0f);
    target.localPosition = Engine::Vector3();
    StartAndUpdate(once, target, 0.5f);
    EXPECT_NEAR(target.localPosition.y, 1.0f, 1e-5f);
}

TEST(TweenActionsTest, MaskedActions_LeaveUnselectedComponentsAsOthersSetThem) {
    PlainTarget target;
    target.localPosition = Engine::Vector3(1, 2, 3);
    // The 50s stand on components the mask leaves out and must never show up in the target.
    Tween::PositionTo onlyX(Engine::Vector3(11, 50, 50), 1.0f, Engine::Space::Self, Tween::Axes::X);
    onlyX.Start(&target);
    target.localPosition.y = 7;  // moved by someone else meanwhile
    // x goes from 1 to 11 and is at 6 half-way. Writing back the whole vector read at Start would
    // return y to 2.
    onlyX.Update(0.5f);
    EXPECT_FLOAT_EQ(target.localPosition.x, 6.0f);
    EXPECT_FLOAT_EQ(target.localPosition.y, 7.0f);
    EXPECT_FLOAT_EQ(target.localPosition.z, 3.0f);

    Tween::PositionBy onlyY(0, 5, 0, 1.0f);
    onlyY.Start(&target);
    // Changed after Start on purpose: x has a delta of 0, so the action must leave it at −4
    // instead of restoring the 6 it had at Start. y goes from 7 to 12.
    target.localPosition.x = -4;
    onlyY.Update(1.0f);
    EXPECT_FLOAT_EQ(target.localPosition.x, -4.0f);
    EXPECT_FLOAT_EQ(target.localPosition.y, 12.0f);

    target.position = Engine::Vector3(0, 0, 0);
    // In world space the action writes position alone. The plain target keeps the two positions
    // apart, so the local z is still 3.
    Tween::PositionTo world(Engine::Vector3(4, 4, 4), 1.0f, Engine::Space::World);
    StartAndUpdate(world, target, 0.5f);
    EXPECT_FLOAT_EQ(target.position.x, 2.0f);
    EXPECT_FLOAT_EQ(target.localPosition.z, 3.0f);
}

TEST(TweenActionsTest, ColorActions_ChangeOnlyTheirChannels) {
    PlainTarget target;
    target.color = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    // Only alpha is selected, so the zeros for the other channels are ignored. Red is changed
    // after Start to show that it is not written back either.
    Tween::ColorTo fade(Engine::Color(0, 0, 0, 0), 1.0f, Tween::ColorChannels::A);
    fade.Start(&target);
    target.color.r = 0.9f;
    fade.Update(0.5f);
    EXPECT_FLOAT_EQ(target.color.r, 0.9f);
    EXPECT_FLOAT_EQ(target.color.g, 0.4f);
    EXPECT_FLOAT_EQ(target.color.a, 0.5f);

    target.color = Engine::Color(0, 0, 0, 1);
    // Integer arguments are taken as bytes: 255 adds a full 1.0 to red, and the 0 for alpha leaves
    // it at 1. With float arguments the same numbers would be channel values.
    Tween::ColorBy redByBytes(255, 0, 0, 0, 1.0f);
    StartAndUpdate(redByBytes, target, 1.0f);
    EXPECT_FLOAT_EQ(target.color.r, 1.0f);
    EXPECT_FLOAT_EQ(target.color.a, 1.0f);

    target.color = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Tween::OpacityTo opacity(0.0f, 1.0f);
    StartAndUpdate(opacity, target, 0.25f);
    EXPECT_FLOAT_EQ(target.color.a, 0.75f);
    EXPECT_FLOAT_EQ(target.color.b, 0.5f);

    // The factory masks the action to green, so the halves in red and alpha must come through a
    // full run unchanged.
    auto toGreen = Tween::ChangeColor::ToG(1.0f, 1.0f);
    target.color = Engine::Color(0.5f, 0.0f, 0.5f, 0.5f);
    StartAndUpdate(*toGreen, target, 1.0f);
    EXPECT_FLOAT_EQ(target.color.g, 1.0f);
    EXPECT_FLOAT_EQ(target.color.r, 0.5f);
    EXPECT_FLOAT_EQ(target.color.a, 0.5f);
}

TEST(TweenActionsTest, ScaleBy_AddsItsDeltaAndCurveEaseBringsItBack) {
    PlainTarget target;
    // The delta is added, not multiplied: 1 + 1 = 2, where a factor of 1 would have changed
    // nothing.
    Tween::ScaleBy grow(Engine::Vector3(1, 1, 1), 1.0f);
    StartAndUpdate(grow, target, 1.0f);
    EXPECT_FLOAT_EQ(target.scale.x, 2.0f);
    EXPECT_FLOAT_EQ(target.scale.z, 2.0f);

    target.scale = Engine::Vector3(1, 1, 1);
    // The curve rises to 1 at the middle and returns to 0 at the end. The eased ScaleBy therefore
    // adds its whole delta half-way, 1 + 1 = 2, and none at the end, back to 1. A finished tween
    // need not finish at its delta.
    auto swell = std::make_shared<Engine::AnimationCurve>(std::vector<Engine::Keyframe>{{0, 0}, {0.5f, 1}, {1, 0}});
    Tween::EaseCurve pulse(swell, std::make_shared<Tween::ScaleBy>(1.0f, 1.0f, Tween::Axes::All));
    pulse.Start(&target);
    pulse.Update(0.5f);
    EXPECT_FLOAT_EQ(target.scale.y, 2.0f);
    pulse.Update(1.0f);
    EXPECT_FLOAT_EQ(target.scale.y, 1.0f);

    // The third number is the duration, not a z scale. This form sets x and y only, so z keeps its
    // 3.
    Tween::ScaleTo flat(0.5f, 0.5f, 1.0f);
    target.scale = Engine::Vector3(1, 1, 3);
    StartAndUpdate(flat, target, 1.0f);
    EXPECT_FLOAT_EQ(target.scale.x, 0.5f);
    EXPECT_FLOAT_EQ(target.scale.z, 3.0f);
}

TEST(TweenActionsTest, DimensionsTo_ResizesBothComponents) {
    PlainTarget target;
    target.dimensions = Engine::Vector2(100, 50);
    // Both components run together, one up and one down: 100 to 200 is at 150 half-way, and 50 to
    // 0 is at 25.
    Tween::DimensionsTo resize(Engine::Vector2(200, 0), 1.0f);
    StartAndUpdate(resize, target, 0.5f);
    EXPECT_FLOAT_EQ(target.dimensions.x, 150.0f);
    EXPECT_FLOAT_EQ(target.dimensions.y, 25.0f);
}

TEST(TweenActionsTest, ZeroDurationAction_JumpsToItsEndOnItsSecondStep) {
    PlainTarget target;
    auto move = Tween::ChangePosition::ToX(8.0f, 0.0f);
    move->Start(&target);
    // The first step shows progress 0 whatever frame time it is given; time counts from the
    // second. With a duration of 0 that second step must land on exactly full progress, not on the
    // result of a division by zero.
    move->Step(0.016f);
    EXPECT_FLOAT_EQ(target.localPosition.x, 0.0f);
    move->Step(0.016f);
    EXPECT_FLOAT_EQ(target.localPosition.x, 8.0f);
    EXPECT_TRUE(move->Done());
}

class TransformTargetActionsTest : public TweenTest::TweenFixture {};

TEST_F(TransformTargetActionsTest, ColorToOnTransform_WarnsPerChannelAtStartThenTwicePerFrame) {
    auto* object = Engine::GameObject::Create("plain");
    // Created before the tween runs, because the first four warnings come from the start and not
    // from a frame.
    Engine::LogCapture log;
    Tween::TransformTargetExtension::RunTween(object->GetTransform(), std::make_shared<Tween::ColorTo>(Engine::Color(1, 0, 0, 1), 1.0f));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u);
    EXPECT_TRUE(log.Contains("Color is not supported by unspecified TweenTarget component on game object plain"));
    // Two warnings in each of the two frames bring the four from the start to eight. A target
    // without colour is only reported: no error is logged, and the tween keeps running.
    Frames(2, 0.1f);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 8u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(TransformTargetActionsTest, RotationByOnTransform_TurnsTheObject) {
    auto* object = Engine::GameObject::Create("spinner");
    Tween::TransformTargetExtension::RunTween(object->GetTransform(), std::make_shared<Tween::RotationBy>(0, 0, 90, 1.0f));
    // The first frame only shows progress 0 and its 0.1 s is not counted, so the four frames of
    // 0.25 s after it make up the whole second.
    Frame(0.1f);
    Frames(4, 0.25f);
    EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().z, 90.0f, 1e-3f);
}

} // namespace
