// The manager steps the common tweens (intervals, repeats and sequences of them, curve eases)
// on its own; what a target shows must be exactly what the tween's own StepDone gives. Each
// case runs one tween through the manager and a twin of it by hand, frame by frame, over
// uneven frame times that cross child boundaries, round ends and overruns.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Repeat.h"
#include "animation/tweens/Sequence.h"
#include "engine/time/Time.h"

namespace {

using TweenTest::ColorTarget;
using TweenTest::ProbeTween;
using TweenPtr = std::shared_ptr<Tween::BaseTween>;
using Tween::TweenFiniteTime;

// A sequence that also nudges the colour on each update: its own Update must still run.
class TintingSequence : public Tween::Sequence {
public:
    using Sequence::Sequence;
    void Update(float f) override {
        Sequence::Update(f);
        if (Tween::ITarget* target = Target()) {
            Engine::Color color = target->Color();
            color.r = f * 0.5f;
            target->SetColor(color);
        }
    }
};

// A delay that shows its progress in the colour's alpha: a subclass is not a plain delay.
class ShowingDelay : public Tween::Delay {
public:
    using Delay::Delay;
    void Update(float f) override {
        if (Tween::ITarget* target = Target()) {
            Engine::Color color = target->Color();
            color.a = f;
            target->SetColor(color);
        }
    }
};

// An EaseCurve whose Update also moves the target: a subclass goes through its own Update.
class MovingCurve : public Tween::EaseCurve {
public:
    using EaseCurve::EaseCurve;
    void Update(float f) override {
        EaseCurve::Update(f);
        if (Tween::ITarget* target = Target()) target->SetLocalPosition(Engine::Vector3(f, 0.0f, 0.0f));
    }
};

std::shared_ptr<Engine::AnimationCurve> Overshoot() {
    return std::make_shared<Engine::AnimationCurve>(
        std::vector<Engine::Keyframe>{{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.1f}, {1.0f, 1.0f}});
}

// Makes one tween; `calls` counts the callbacks of that tween's copy.
using Maker = std::function<TweenPtr(int& calls)>;

struct SteppingCase {
    std::string name;
    Maker make;
};

void PrintTo(const SteppingCase& steppingCase, std::ostream* out) { *out << steppingCase.name; }

std::shared_ptr<TweenFiniteTime> Call(int& calls, bool reusable = true) {
    return std::make_shared<Tween::InvokeAction<>>([&calls] { ++calls; }, reusable);
}

std::vector<SteppingCase> Cases() {
    return {
        {"ForeverSequenceOfCurveEaseAndCall",
         [](int& calls) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(std::make_shared<Tween::Sequence>(
                 std::make_shared<Tween::EaseCurve>(Overshoot(), std::make_shared<Tween::ScaleTo>(1.5f, 0.35f)), Call(calls)));
         }},
        {"ForeverColour",
         [](int&) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(
                 std::make_shared<Tween::ColorTo>(Engine::Color(0.2f, 0.5f, 0.9f, 0.5f), 0.3f));
         }},
        {"ForeverDelayThenCall",
         [](int& calls) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(
                 std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.12f), Call(calls)));
         }},
        {"ForeverCurveEaseAlone",
         [](int&) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(
                 std::make_shared<Tween::EaseCurve>(Overshoot(), std::make_shared<Tween::PositionBy>(1.0f, 2.0f, 0.0f, 0.4f)));
         }},
        {"FiniteSequenceThatEnds",
         [](int& calls) -> TweenPtr {
             return std::make_shared<Tween::Sequence>(
                 std::make_shared<Tween::ScaleTo>(2.0f, 0.2f), std::make_shared<Tween::Delay>(0.1f), Call(calls, false),
                 std::make_shared<Tween::EaseCurve>(Overshoot(), std::make_shared<Tween::ColorTo>(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 0.25f)),
                 std::make_shared<Tween::PositionBy>(3.0f, 0.0f, 0.0f, 0.3f));
         }},
        {"CurveEaseThatEnds",
         [](int&) -> TweenPtr {
             return std::make_shared<Tween::EaseCurve>(Overshoot(), std::make_shared<Tween::ScaleBy>(1.0f, 0.5f, 0.0f, 0.45f));
         }},
        {"NestedSequencesRepeatedForever",
         [](int& calls) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(std::make_shared<Tween::Sequence>(
                 std::make_shared<Tween::Sequence>(std::make_shared<Tween::ScaleBy>(0.5f, 0.5f, 0.0f, 0.1f),
                                                   std::make_shared<Tween::ScaleBy>(-0.5f, -0.5f, 0.0f, 0.15f)),
                 std::make_shared<Tween::ColorBy>(0.1f, 0.0f, -0.1f, 0.0f, 0.2f), Call(calls)));
         }},
        {"CallsOnlyRepeatedForever",
         [](int& calls) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(std::make_shared<Tween::Sequence>(Call(calls), Call(calls)));
         }},
        {"SequenceSubclassWithItsOwnUpdate",
         [](int& calls) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(std::make_shared<TintingSequence>(
                 std::make_shared<Tween::ScaleTo>(1.2f, 0.2f), Call(calls), std::make_shared<Tween::ScaleTo>(0.8f, 0.25f)));
         }},
        {"DelayAndCurveSubclassesInASequence",
         [](int&) -> TweenPtr {
             return std::make_shared<Tween::RepeatForever>(std::make_shared<Tween::Sequence>(
                 std::make_shared<ShowingDelay>(0.15f),
                 std::make_shared<MovingCurve>(Overshoot(), std::make_shared<Tween::ScaleTo>(1.7f, 0.2f))));
         }},
        {"IntervalWithItsOwnStep",
         [](int&) -> TweenPtr { return std::make_shared<Tween::RepeatForever>(std::make_shared<ProbeTween>(0.2f)); }},
    };
}

class TweenManagerSteppingTest : public TweenTest::TweenFixture, public ::testing::WithParamInterface<SteppingCase> {};

void ExpectSameState(const ColorTarget& managed, const ColorTarget& byHand, int frame) {
    const Engine::Vector3 scaleA = managed.Scale();
    const Engine::Vector3 scaleB = byHand.Scale();
    const Engine::Vector3 positionA = managed.LocalPosition();
    const Engine::Vector3 positionB = byHand.LocalPosition();
    // Exact equality: the manager's own stepping must do the same arithmetic.
    EXPECT_EQ(scaleA.x, scaleB.x) << "frame " << frame;
    EXPECT_EQ(scaleA.y, scaleB.y) << "frame " << frame;
    EXPECT_EQ(scaleA.z, scaleB.z) << "frame " << frame;
    EXPECT_EQ(positionA.x, positionB.x) << "frame " << frame;
    EXPECT_EQ(positionA.y, positionB.y) << "frame " << frame;
    EXPECT_EQ(managed.color.r, byHand.color.r) << "frame " << frame;
    EXPECT_EQ(managed.color.g, byHand.color.g) << "frame " << frame;
    EXPECT_EQ(managed.color.b, byHand.color.b) << "frame " << frame;
    EXPECT_EQ(managed.color.a, byHand.color.a) << "frame " << frame;
}

TEST_P(TweenManagerSteppingTest, ManagerShowsExactlyWhatTheTweensOwnStepsShow) {
    // Uneven frames: long ones pass whole children and rounds, a zero one shows the same
    // progress again.
    const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.2f, 0.0f, 0.05f, 0.5f, 1.0f / 60.0f, 0.13f, 0.07f, 0.31f, 0.01f, 0.9f};
    auto* managed = MakeTarget("managed");
    auto* byHand = MakeTarget("byHand");
    int managedCalls = 0;
    int byHandCalls = 0;
    TweenPtr running = GetParam().make(managedCalls);
    TweenPtr twin = GetParam().make(byHandCalls);

    managed->RunTween(running);
    twin->Start(byHand);
    bool twinDone = false;
    int frame = 0;
    for (int round = 0; round < 4; ++round) {
        for (float dt : frames) {
            Frame(dt);
            // The frame time the manager stepped with (the engine may cap a long frame).
            if (!twinDone && twin->StepDone(Engine::Time::DeltaTime())) {
                twinDone = true;
                twin->Stop();
            }
            ExpectSameState(*managed, *byHand, frame);
            EXPECT_EQ(managedCalls, byHandCalls) << "frame " << frame;
            // A done tween is taken out (and stopped) in the step it ends.
            EXPECT_EQ(running->Target() == nullptr, twinDone) << "frame " << frame;
            ++frame;
        }
    }
    managed->StopAllTweens();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenManagerSteppingTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SteppingCase>& info) { return info.param.name; });

// More tweens on one target than its entry holds in place: each still steps once a frame,
// in the order added, and stopping some from inside a step leaves the rest in order.
class TweenManagerManyTweensTest : public TweenTest::TweenFixture {};

TEST_F(TweenManagerManyTweensTest, MoreThanTheEntryHoldsInPlace_StepInOrderAcrossRemovals) {
    auto* target = MakeTarget();
    std::vector<int> order;
    std::vector<std::shared_ptr<ProbeTween>> probes;
    for (int i = 0; i < 7; ++i) {
        auto probe = std::make_shared<ProbeTween>(10.0f);
        probe->onUpdate = [&order, i](float) { order.push_back(i); };
        probes.push_back(probe);
        target->RunTween(probe);
    }
    probes[2]->onUpdate = [&, target](float) {
        order.push_back(2);
        target->StopTween(probes[1].get());
        target->StopTween(probes[5].get());
    };

    Frame(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 6}));
    order.clear();
    Frame(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 6}));
    EXPECT_EQ(probes[1]->stops, 1);
    EXPECT_EQ(probes[5]->stops, 1);
    target->StopAllTweens();
    for (const auto& probe : probes) EXPECT_EQ(probe->stops, 1);
}

} // namespace
