// While the manager runs a common tween it keeps the tween's clock and what its steps read in
// its own entry. Whatever touches the tween objects meanwhile (their getters, their own
// Start, Stop, Step and Update, a second run of the same tween, the runtime ending) must see
// and leave exactly what the objects alone would. Each case runs a tween through the manager
// and a twin by hand, doing the same thing to both, and compares them bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "animation/actions/ColorActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Repeat.h"
#include "animation/tweens/Sequence.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"

namespace {

using TweenTest::ColorTarget;
using TweenPtr = std::shared_ptr<Tween::BaseTween>;

std::shared_ptr<Engine::AnimationCurve> Overshoot() {
    return std::make_shared<Engine::AnimationCurve>(
        std::vector<Engine::Keyframe>{{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.1f}, {1.0f, 1.0f}});
}

// The parts of one tween that a case acts on: the tween run, the interval whose clock is
// stepped, the action at the end and the sequence, when there is one.
struct Parts {
    TweenPtr run;
    std::shared_ptr<Tween::TweenInterval> clock;
    std::shared_ptr<Tween::TweenInterval> leaf;
    std::shared_ptr<Tween::Sequence> sequence;
};

using Shape = std::function<Parts(int& calls)>;

Parts EasedScaleThenCall(int& calls) {
    auto scale = std::make_shared<Tween::ScaleTo>(1.5f, 0.35f);
    auto sequence = std::make_shared<Tween::Sequence>(std::make_shared<Tween::EaseCurve>(Overshoot(), scale),
                                                      std::make_shared<Tween::InvokeAction<>>([&calls] { ++calls; }, true));
    return {std::make_shared<Tween::RepeatForever>(sequence), sequence, scale, sequence};
}

Parts ColourForever(int&) {
    auto colour = std::make_shared<Tween::ColorTo>(Engine::Color(0.2f, 0.5f, 0.9f, 0.5f), 0.3f);
    return {std::make_shared<Tween::RepeatForever>(colour), colour, colour, nullptr};
}

Parts DelayThenScale(int&) {
    auto scale = std::make_shared<Tween::ScaleBy>(0.5f, 0.25f, 0.0f, 0.2f);
    auto sequence = std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.12f), scale);
    return {sequence, sequence, scale, sequence};
}

// What a case does to a tween (and its target) before the given frame, on both runs alike.
struct Poke {
    int beforeFrame;
    std::function<void(Parts&, Tween::ITarget*)> act;
};

struct RecordCase {
    std::string name;
    Shape shape;
    std::vector<Poke> pokes;
};

void PrintTo(const RecordCase& recordCase, std::ostream* out) { *out << recordCase.name; }

std::vector<RecordCase> Cases() {
    const auto restart = [](Parts& parts, Tween::ITarget* target) {
        parts.clock->Stop();
        parts.clock->Start(target);
    };
    const auto ownStep = [](Parts& parts, Tween::ITarget*) { parts.clock->Step(0.05f); };
    const auto showLate = [](Parts& parts, Tween::ITarget*) { parts.clock->Update(0.9f); };
    const auto restartLeaf = [](Parts& parts, Tween::ITarget* target) { parts.leaf->Start(target); };
    const auto stopLeaf = [](Parts& parts, Tween::ITarget*) { parts.leaf->Stop(); };
    const auto moveTarget = [](Parts&, Tween::ITarget* target) { target->SetScale(Engine::Vector3(3.0f, 2.0f, 1.0f)); };
    return {
        {"GettersOnly", EasedScaleThenCall, {}},
        {"ColourGettersOnly", ColourForever, {}},
        {"IntervalRestartedFromOutside", EasedScaleThenCall, {{5, restart}, {17, restart}}},
        {"ColourRestartedFromOutside", ColourForever, {{4, restart}}},
        {"IntervalsOwnStepBetweenFrames", EasedScaleThenCall, {{3, ownStep}, {4, ownStep}, {20, ownStep}}},
        {"ColourOwnStepBetweenFrames", ColourForever, {{6, ownStep}}},
        {"SequenceShownPastItsFirstChild", EasedScaleThenCall, {{6, showLate}}},
        {"DelayedSequenceShownLate", DelayThenScale, {{2, showLate}}},
        {"ActionRestartedReadsTheTargetAgain", EasedScaleThenCall, {{4, moveTarget}, {4, restartLeaf}}},
        {"ColourActionRestarted", ColourForever, {{3, restartLeaf}}},
        {"ActionStoppedShowsNothingMore", EasedScaleThenCall, {{5, stopLeaf}}},
        {"ScaleAfterADelayRestarted", DelayThenScale, {{12, moveTarget}, {12, restartLeaf}}},
    };
}

class TweenRecordedStepTest : public TweenTest::TweenFixture, public ::testing::WithParamInterface<RecordCase> {};

void ExpectSame(const ColorTarget& managed, const ColorTarget& byHand, const Parts& a, const Parts& b, int frame) {
    EXPECT_EQ(managed.Scale().x, byHand.Scale().x) << "frame " << frame;
    EXPECT_EQ(managed.Scale().y, byHand.Scale().y) << "frame " << frame;
    EXPECT_EQ(managed.Scale().z, byHand.Scale().z) << "frame " << frame;
    EXPECT_EQ(managed.color.r, byHand.color.r) << "frame " << frame;
    EXPECT_EQ(managed.color.a, byHand.color.a) << "frame " << frame;
    EXPECT_EQ(a.clock->Elapsed(), b.clock->Elapsed()) << "frame " << frame;
    EXPECT_EQ(a.clock->Done(), b.clock->Done()) << "frame " << frame;
    EXPECT_EQ(a.leaf->Elapsed(), b.leaf->Elapsed()) << "frame " << frame;
}

TEST_P(TweenRecordedStepTest, ObjectsTouchedMidRunShowWhatTheyWouldAlone) {
    const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.11f, 0.0f, 0.05f, 1.0f / 60.0f, 0.13f, 0.07f};
    auto* managed = MakeTarget("managed");
    auto* byHand = MakeTarget("byHand");
    int managedCalls = 0;
    int byHandCalls = 0;
    Parts running = GetParam().shape(managedCalls);
    Parts twin = GetParam().shape(byHandCalls);

    managed->RunTween(running.run);
    twin.run->Start(byHand);
    bool twinDone = false;
    for (int frame = 0; frame < 32; ++frame) {
        for (const Poke& poke : GetParam().pokes) {
            if (poke.beforeFrame != frame) continue;
            poke.act(running, managed);
            poke.act(twin, byHand);
        }
        Frame(frames[frame % 8]);
        if (!twinDone && twin.run->StepDone(Engine::Time::DeltaTime())) {
            twinDone = true;
            twin.run->Stop();
        }
        ExpectSame(*managed, *byHand, running, twin, frame);
        EXPECT_EQ(managedCalls, byHandCalls) << "frame " << frame;
        EXPECT_EQ(running.run->Target() == nullptr, twinDone) << "frame " << frame;
    }
    managed->StopAllTweens();
}

INSTANTIATE_TEST_SUITE_P(Pokes, TweenRecordedStepTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

class TweenSharedRunTest : public TweenTest::TweenFixture {};

// One tween run on two targets at once is stepped twice a frame on one clock, as by hand.
TEST_F(TweenSharedRunTest, OneTweenRunOnTwoTargetsSharesOneClock) {
    auto* first = MakeTarget("first");
    auto* second = MakeTarget("second");
    auto* byHand = MakeTarget("byHand");
    int calls = 0;
    int twinCalls = 0;
    Parts shared = EasedScaleThenCall(calls);
    Parts twin = EasedScaleThenCall(twinCalls);
    first->RunTween(shared.run);
    second->RunTween(shared.run);
    twin.run->Start(byHand);
    twin.run->Start(byHand);
    for (int frame = 0; frame < 40; ++frame) {
        Frame(1.0f / 30.0f);
        twin.run->StepDone(Engine::Time::DeltaTime());
        twin.run->StepDone(Engine::Time::DeltaTime());
        // The sequence writes to the target it was started on last.
        EXPECT_EQ(second->Scale().x, byHand->Scale().x) << "frame " << frame;
        EXPECT_EQ(shared.clock->Elapsed(), twin.clock->Elapsed()) << "frame " << frame;
        EXPECT_EQ(calls, twinCalls) << "frame " << frame;
    }
    first->StopAllTweens();
    second->StopAllTweens();
}

// A target whose scale setter fails once, on its chosen call.
class FailingScaleTarget : public ColorTarget {
public:
    int failAt = 0;
    int calls = 0;
    void SetScale(const Engine::Vector3& value) override {
        if (++calls == failAt) throw std::runtime_error("scale refused");
        ColorTarget::SetScale(value);
    }
};

// A setter that throws in the middle of a run drops the tween with its clock where the
// tween's own step left it, and the target's other tweens run on.
TEST_F(TweenSharedRunTest, SetterThrowingMidRunDropsTheTweenWithItsClock) {
    auto* target = MakeTarget<FailingScaleTarget>("failing");
    auto* byHand = MakeTarget<FailingScaleTarget>("byHand");
    target->failAt = 6;
    byHand->failAt = 6;
    int calls = 0;
    int twinCalls = 0;
    Parts failing = EasedScaleThenCall(calls);
    Parts twin = EasedScaleThenCall(twinCalls);
    Parts colour = ColourForever(calls);
    target->RunTween(failing.run);
    target->RunTween(colour.run);
    twin.run->Start(byHand);

    Engine::LogCapture log;
    bool twinThrew = false;
    for (int frame = 0; frame < 10; ++frame) {
        Frame(1.0f / 30.0f);
        if (twinThrew) continue;
        try {
            twin.run->StepDone(Engine::Time::DeltaTime());
        } catch (const std::runtime_error&) {
            twinThrew = true;
            twin.run->Stop();
        }
    }
    ASSERT_TRUE(twinThrew);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_EQ(failing.run->Target(), nullptr);
    EXPECT_EQ(failing.clock->Elapsed(), twin.clock->Elapsed());
    EXPECT_EQ(target->Scale().x, byHand->Scale().x);
    // The colour, postponed in the frame of the error, has run on since.
    EXPECT_NE(colour.run->Target(), nullptr);
    EXPECT_GT(colour.clock->Elapsed(), 0.0f);
    target->StopAllTweens();
}

// A tween that outlives the runtime whose manager ran it keeps the clock it had reached.
TEST(TweenRecordedStepRuntimeTest, TweenOutlivingTheRuntimeKeepsItsClock) {
    auto colour = std::make_shared<Tween::ColorTo>(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    auto twin = std::make_shared<Tween::ColorTo>(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    TweenTest::PlainTarget byHand;
    {
        Engine::Harness harness;
        auto* target = Engine::GameObject::Create("target")->AddComponent<ColorTarget>();
        target->RunTween(colour);
        twin->Start(&byHand);
        for (int frame = 0; frame < 7; ++frame) {
            harness.Step(1, 0.05f);
            Tween::TweenManager::Instance().Update();
            twin->StepDone(Engine::Time::DeltaTime());
        }
        EXPECT_EQ(colour->Elapsed(), twin->Elapsed());
    }
    EXPECT_EQ(colour->Elapsed(), twin->Elapsed());
    EXPECT_FALSE(colour->Done());
    // Stepped on by hand from there, it goes on from the same clock.
    colour->Step(0.5f);
    twin->Step(0.5f);
    EXPECT_EQ(colour->Elapsed(), twin->Elapsed());
}

} // namespace
