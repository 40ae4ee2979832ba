// Scenario items: tweens stepped over frames (first step inside Play, last step exactly on
// the duration), instant tweens, waits and their pauses, stops that leave values part-way,
// composites, lazy routines and lazy scenarios, spaces of transform tweens, start values
// read at Play, kinds without a provider, and items made once the frame-time source is
// gone for good.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "animation/scenarios/ScenarioItems.h"
#include "animation/scenarios/TweenScenarioItems.h"
#include "animation/simulators/ValueProviderFactory.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "framework/host/CairnFoundation.h"
#include "framework/time/BaseTimeManager.h"

namespace {

using namespace Cairn::Async::Scenarios;
using namespace Cairn::Async::Scenarios::Impl;
using Cairn::Simulators::EaseFunctionPerformer;
using Cairn::Simulators::EaseType;
using Cairn::ValueProviders::IValueProvider;
using Cairn::ValueProviders::ProxyValueProvider;

// Gives the same length for frame and fixed steps, so an item handed this source advances by a
// known amount each frame and the expected values can be worked out by hand.
class FixedTime final : public Cairn::TimeUtils::ITimeManager {
public:
    explicit FixedTime(float dt) : delta(dt) {}
    float GetDeltaTime() override { return delta; }
    float GetFixedDeltaTime() override { return delta; }
    float delta;
};

class ScenarioItemsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness already stands when the foundation
    // is first asked for. The call is made for its effect, and its result is dropped.
    ScenarioItemsTest() { Cairn::CairnFoundation::Instance(); }

    // Providers made here read and write the one fixture field, so a test can set the start
    // through value and see each write there at once. Two of them in one test would share that
    // field.
    std::shared_ptr<IValueProvider<float>> Float() {
        return std::make_shared<ProxyValueProvider<float>>([this] { return value; }, [this](float v) { value = v; });
    }

    Engine::Harness harness;
    float value = 0.0f;
};

TEST_F(ScenarioItemsTest, LinearTweenEndsExactlyOnItsValueWhateverTheFrameLength) {
    // At 30 frames a second the frames add up to the duration; at 0.3 s the last frame runs
    // 0.2 s past it, which must not carry the value past its end (3.6 for a linear ease).
    struct Case {
        float frame;
        float firstValue;
        int minFrames, maxFrames;
    };
    // The tween covers 3 units in 1 s, so the step inside Play gives 3 × 1/30 = 0.1 or 3 × 0.3 =
    // 0.9. After it, 29 more short frames reach 1 s, and the range 28 to 30 leaves room for float
    // rounding. Long frames reach 0.6, 0.9 and 1.2 s, so exactly three are needed.
    const Case cases[] = {{1.0f / 30.0f, 0.1f, 28, 30}, {0.3f, 0.9f, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        value = 0.0f;
        // Play uses the length of the latest frame, so one frame of this case's length must pass
        // first. Without it the first value would come from the previous case's frame time.
        harness.Step(1, c.frame);
        auto tween = std::make_shared<FloatTweenScenarioItem>(Float(), 3.0f, 1.0f, EaseType::Linear, Cairn::Simulators::TweenEndValueType::To);
        tween->Play();
        EXPECT_NEAR(value, c.firstValue, 1e-5f) << "the frame of Play counts";
        int frames = 0;
        // The limit of 100 keeps a tween that never completes from hanging the run; it then fails
        // the upper bound below.
        while (!tween->IsComplete() && frames < 100) {
            harness.Step(1, c.frame);
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_NEAR(value, 3.0f, 1e-5f);
    }
}

TEST_F(ScenarioItemsTest, InstantAndZeroLengthStepsCompleteInsidePlay) {
    // This constructor takes no duration, so the end value is written and the item completes
    // within Play, with no frame stepped.
    auto instant = std::make_shared<AlphaTweenScenarioItem>(Float(), 0.5f, Cairn::Simulators::TweenEndValueType::To);
    instant->Play();
    EXPECT_TRUE(instant->IsComplete());
    EXPECT_EQ(value, 0.5f);
    // NaN is here because it compares false with everything: a wait that only tested whether the
    // elapsed time had reached the duration would never end.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        auto wait = std::make_shared<TimeWaiterScenarioItem>(duration);
        wait->Play();
        EXPECT_TRUE(wait->IsComplete()) << duration;
    }
    // The null child does not count as a child, so the composite has nothing to wait for. The
    // pointer must not be followed either.
    auto composite = std::make_shared<CompositeScenarioItem>(std::vector<CompositeScenarioItem::ItemPtr>{nullptr});
    EXPECT_TRUE(composite->IsComplete()) << "no children: complete before Play";
    // The factory may return a null routine. There is then no body to run, and the item has to
    // complete inside Play instead of waiting for one.
    auto lazy = std::make_shared<LazyCoroutineScenarioItem>([] { return Cairn::EnumeratorPtr(); });
    lazy->Play();
    EXPECT_TRUE(lazy->IsComplete());
}

TEST_F(ScenarioItemsTest, PausedWaitEndsThatMuchLaterAndStoppedTweenStaysPartWay) {
    // An eighth of a second is exact in binary, so four frames add up to exactly 0.5 s and the
    // frame counts below need no tolerance.
    FixedTime time(0.125f);
    auto wait = std::make_shared<TimeWaiterScenarioItem>(0.5f, &time);
    wait->Play();
    harness.Step(2);
    // Two frames have counted 0.25 s so far. The three paused frames add nothing, the next one
    // brings 0.375 s and the one after it 0.5 s. Unlike a tween, the wait does not count Play as a
    // frame.
    wait->SetPause(true);
    harness.Step(3);
    wait->SetPause(false);
    harness.Step(1);
    EXPECT_FALSE(wait->IsComplete());
    harness.Step(1);
    EXPECT_TRUE(wait->IsComplete());

    auto tween = std::make_shared<FloatTweenScenarioItem>(Float(), 10.0f, 1.0f, EaseFunctionPerformer::Linear,
                                                          Cairn::Simulators::TweenEndValueType::To);
    // Set before Play, because Play already takes the first step and needs the 0.125 s from this
    // source.
    tween->SetTimeManager(&time);
    tween->Play();
    harness.Step(3);
    // Stop completes the item but does not carry the value to its end: 4 × 0.125 s of a 1 s tween
    // to 10 leaves it at 5.
    tween->Stop();
    EXPECT_TRUE(tween->IsComplete());
    const float stoppedAt = value;
    EXPECT_NEAR(stoppedAt, 5.0f, 1e-4f) << "Play and three frames of 0.125 s";
    // Ten more frames would be enough to finish the tween, so an unchanged value shows that
    // nothing steps it any longer.
    harness.Step(10);
    EXPECT_EQ(value, stoppedAt);
}

TEST_F(ScenarioItemsTest, CompositeLastsAsLongAsItsLongestChildAndPausesThemAll) {
    FixedTime time(0.25f);
    auto wait = std::make_shared<TimeWaiterScenarioItem>(1.0f);
    // Shift makes 2.0 an offset from the value found at Play. The value is 0 here, so the tween
    // ends at 2 and moves one unit a second.
    auto tween = std::make_shared<FloatTweenScenarioItem>(Float(), 2.0f, 2.0f, EaseType::Linear, Cairn::Simulators::TweenEndValueType::Shift);
    auto composite = std::make_shared<CompositeScenarioItem>(std::vector<CompositeScenarioItem::ItemPtr>{wait, tween});
    // Neither child was given a time source, and the frame counts below hold only if both step by
    // the 0.25 s set here on the composite.
    composite->SetTimeManager(&time);
    composite->Play();
    harness.Step(2);
    composite->SetPause(true);
    const float held = value;
    // Twenty frames are 5 s, longer than either child lasts, so a pause that missed one of them
    // would show in the value or in the wait's completion.
    harness.Step(20);
    EXPECT_EQ(value, held);
    EXPECT_FALSE(wait->IsComplete());
    composite->SetPause(false);
    // The wait has now had five running frames, 1.25 s of its 1 s, and is over. The tween has had
    // Play and five frames, 1.5 s of its 2 s, so the composite must still be running.
    harness.Step(3);
    EXPECT_TRUE(wait->IsComplete());
    EXPECT_FALSE(composite->IsComplete());
    harness.StepUntil([&] { return composite->IsComplete(); }, 20);
    EXPECT_NEAR(value, 2.0f, 1e-5f);
}

// A body that waits a frame, then seconds, then runs a nested routine.
Cairn::Enumerator Steps(std::vector<int>* trace) {
    trace->push_back(1);
    co_yield nullptr;
    trace->push_back(2);
    co_yield Engine::WaitForSeconds(0.5f);
    trace->push_back(3);
    // The pointer is passed as a parameter, not captured. A coroutine copies its parameters into
    // its own frame, so the nested routine does not depend on the closure object staying alive.
    co_yield [](std::vector<int>* t) -> Cairn::Enumerator {
        t->push_back(4);
        co_yield nullptr;
        t->push_back(5);
    }(trace);
    trace->push_back(6);
}

TEST_F(ScenarioItemsTest, LazyRoutineRunsItsBodyAsItAsksAndHoldsItWhilePaused) {
    std::vector<int> trace;
    auto item = std::make_shared<LazyCoroutineScenarioItem>([&] { return Cairn::EnumeratorPtr(std::make_shared<Cairn::Enumerator>(Steps(&trace))); });
    EXPECT_TRUE(trace.empty()) << "made only at Play";
    item->Play();
    // Play itself runs the body up to its first yield, with no frame stepped.
    EXPECT_EQ(trace, std::vector<int>{1});
    harness.Step(1, 0.1f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    item->SetPause(true);
    // Ten frames of 0.1 s are twice the 0.5 s the body asked for, so only the pause can be keeping
    // it from pushing 3.
    harness.Step(10, 0.1f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2})) << "the wait ran out, and then the pause held the body";
    item->SetPause(false);
    harness.StepUntil([&] { return item->IsComplete(); }, 10, 0.1f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ScenarioItemsTest, LazyScenarioStoppedBeforePlayStillPlaysLater) {
    FixedTime time(0.125f);
    int made = 0;
    // The factory counts its calls: the scenario must be made once, by Play, and not by the
    // constructor or by the Stop that comes first.
    auto item = std::make_shared<LazyScenarioScenarioItem>([&] {
        ++made;
        return std::make_shared<AsyncScenario>(std::make_shared<AsyncScenario::ItemList>(
            AsyncScenario::ItemList{std::make_shared<TimeWaiterScenarioItem>(0.25f, &time)}));
    });
    // Before Play there is no inner scenario to stop. The call must neither complete the item nor
    // block a later Play.
    item->Stop();
    EXPECT_FALSE(item->IsComplete());
    item->Play();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(item->IsComplete());
    harness.Step(2);
    EXPECT_FALSE(item->IsComplete());
    // The wait ends on the second frame; the inner scenario and the wrapper each see it a
    // frame later.
    EXPECT_TRUE(harness.StepUntil([&] { return item->IsComplete(); }, 3));
}

TEST_F(ScenarioItemsTest, TransformTweensPickTheirSpaceAndReadStartValuesAtPlay) {
    FixedTime time(1.0f);
    auto* parent = Engine::GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    auto* child = Engine::GameObject::Create("child");
    // With false the child keeps its local position instead of its world position, so local zero
    // puts it at the parent's x of 10.
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    using Cairn::Simulators::TweenEndValueType;
    using Cairn::Simulators::TweenSpace;
    struct Case {
        TweenSpace space;
        Engine::Vector3 expectedWorld;
    };
    // A move to x = 1 ends at 10 + 1 = 11 in the world when taken as local, and at 1 when taken as
    // global. The value 7 names no space and must behave as global.
    for (const Case& c : {Case{TweenSpace::Local, {11, 0, 0}}, Case{TweenSpace::Global, {1, 0, 0}}, Case{static_cast<TweenSpace>(7), {1, 0, 0}}}) {
        // Each case starts from local zero again, since the previous one has moved the child.
        child->GetTransform()->SetLocalPosition({0, 0, 0});
        auto move = std::make_shared<MoveTweenScenarioItem>(child, Engine::Vector3(1, 0, 0), c.space, TweenEndValueType::To);
        move->Play();
        EXPECT_EQ(child->GetTransform()->Position(), c.expectedWorld) << static_cast<int>(c.space);
    }

    // Built while the value is 0, played when it is 5: runs from 5 to 10.
    child->GetTransform()->SetLocalScale({0, 0, 0});
    auto scale = std::make_shared<ScaleTweenScenarioItem>(child, Engine::Vector3(10, 10, 10), 2.0f, EaseType::Linear, TweenSpace::Local,
                                                          TweenEndValueType::To);
    scale->SetTimeManager(&time);
    child->GetTransform()->SetLocalScale({5, 5, 5});
    scale->Play();
    // Play takes one step of 1 s out of 2, so the value is 5 + (10 − 5) × 0.5 = 7.5. A start read
    // in the constructor would give 0 + 10 × 0.5 = 5.
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalScale().x, 7.5f);

    auto rotate = std::make_shared<RotateTweenScenarioItem>(child, Engine::Vector3(0, 90, 0), TweenSpace::Local, TweenEndValueType::To);
    rotate->Play();
    EXPECT_NEAR(child->GetTransform()->LocalRotation().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ScenarioItemsTest, FloatTweenWithoutKindDrivesEveryProviderOfAList) {
    float other = 10.0f;
    auto second = std::make_shared<ProxyValueProvider<float>>([&] { return other; }, [&](float v) { other = v; });
    // The null entry is passed over, and the providers on both sides of it are still driven.
    const auto list = Cairn::ValueProviders::ValueTarget::List({Float(), nullptr, second});
    // With Shift each provider moves from its own start: 0 + 1 = 1 and 10 + 1 = 11. The zero
    // duration lets the scenario around the tween complete inside Play as well.
    auto tween = std::make_shared<FloatTweenScenarioItem>(list, 1.0f, 0.0f, EaseFunctionPerformer::Linear, Cairn::Simulators::TweenEndValueType::Shift);
    auto scenario = std::make_shared<AsyncScenario>(AsyncScenario::ItemList{tween});
    scenario->Play();
    EXPECT_TRUE(scenario->IsComplete());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other, 11.0f);
}

TEST_F(ScenarioItemsTest, KindsWithoutProviderChangeNothingUntilOneIsRegistered) {
    auto* go = Engine::GameObject::Create("sized");
    auto size = std::make_shared<SizeTweenScenarioItem>(go, Engine::Vector2(3, 4), Cairn::Simulators::TweenEndValueType::To);
    // No provider for sizes is registered yet. The item must complete without throwing, or a
    // scenario holding it would stay stuck there.
    size->Play();
    EXPECT_TRUE(size->IsComplete());

    Engine::Vector2 stored(1, 1);
    // Answers for whatever target it is asked about with a provider over one vector, so a write by
    // the size item can be seen without a real sized object.
    class SizeMediator final : public Cairn::ValueProviders::IValueProviderMediator {
    public:
        explicit SizeMediator(Engine::Vector2* target) : _target(target) {}
        std::shared_ptr<Cairn::ValueProviders::IValueObjProvider> GetProvider(const Cairn::ValueProviders::ValueTarget&) override {
            // The local copy lets the lambdas capture the plain pointer instead of this, so a
            // provider stays usable without the mediator.
            Engine::Vector2* target = _target;
            return std::make_shared<ProxyValueProvider<Engine::Vector2>>([target] { return *target; }, [target](Engine::Vector2 v) { *target = v; });
        }

    private:
        Engine::Vector2* _target;
    };
    // The key has to be the one the size item looks up. Registering writes nothing by itself, and
    // the item played earlier does not come back to use the new provider.
    Cairn::ValueProviders::ValueProviderFactory::Instance().RegisterValueProviderMediator("Vector2_LocalSize",
                                                                                          std::make_shared<SizeMediator>(&stored), false);
    EXPECT_EQ(stored, Engine::Vector2(1, 1));
    auto again = std::make_shared<SizeTweenScenarioItem>(go, Engine::Vector2(3, 4), Cairn::Simulators::TweenEndValueType::To);
    again->Play();
    EXPECT_EQ(stored, Engine::Vector2(3, 4));
    // An ease type with no function behind it is refused by the constructor, so the error shows
    // where the item is made and not later in a frame.
    EXPECT_THROW(FloatTweenScenarioItem(Float(), 1.0f, 1.0f, EaseType::Undefined, Cairn::Simulators::TweenEndValueType::To), std::out_of_range);
}

TEST_F(ScenarioItemsTest, ItemsPlayedAfterTheFrameTimeSourceIsGoneEndAtOnce) {
    Cairn::TimeUtils::BaseTimeManager* source = Cairn::TimeUtils::BaseTimeManager::Instance();
    // An ASSERT and not an EXPECT, because the next line follows the pointer.
    ASSERT_NE(source, nullptr);
    Engine::Object::Destroy(source->GetGameObject());
    // Destroy takes effect during a frame, so one has to pass before Instance returns null. It
    // must not make a new source on being asked, or the items below would simply run.
    harness.Step(1);
    ASSERT_EQ(Cairn::TimeUtils::BaseTimeManager::Instance(), nullptr);

    // Starting at 1 tells the outcomes apart: an item that jumped to its end would leave 5, while
    // one that ends without a step leaves 1.
    value = 1.0f;
    auto tween = std::make_shared<FloatTweenScenarioItem>(Float(), 5.0f, 1.0f, EaseType::Linear, Cairn::Simulators::TweenEndValueType::To);
    tween->Play();
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(value, 1.0f);
    auto wait = std::make_shared<TimeWaiterScenarioItem>(2.0f);
    wait->Play();
    EXPECT_TRUE(wait->IsComplete());
}

} // namespace
