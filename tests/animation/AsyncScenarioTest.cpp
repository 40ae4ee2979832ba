// Async scenarios: items awaited in order over frames, what runs inside Play, stops before,
// during and after a run (an item stopping its own scenario included), pause and resume
// around a wait, replacing a running scenario, time managers handed down, and waiting for
// a set of operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/scenarios/AsyncScenario.h"
#include "animation/scenarios/ScenarioItems.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "framework/host/CairnFoundation.h"

namespace {

using namespace Cairn::Async;
using namespace Cairn::Async::Scenarios;
using namespace Cairn::Async::Scenarios::Impl;

// A frame-time source with a chosen frame time.
class FixedTime final : public Cairn::TimeUtils::ITimeManager {
public:
    explicit FixedTime(float dt) : delta(dt) {}
    // Both queries return the one stored step, so a reader of either frame or fixed time advances
    // by the same amount on every call.
    float GetDeltaTime() override { return delta; }
    float GetFixedDeltaTime() override { return delta; }
    float delta;
};

class AsyncScenarioTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness already exists when the fixture asks
    // for the foundation instance.
    AsyncScenarioTest() { Cairn::CairnFoundation::Instance(); }

    // The item's only effect is one log entry, so the log shows both which actions ran and in what
    // order. It captures the fixture, which must therefore outlive the item.
    AsyncScenario::ItemPtr Action(const std::string& name) {
        return std::make_shared<ActionScenarioItem>([this, name] { log.push_back(name); });
    }
    // The wait reads the fixture's clock through a raw pointer, so its length in frames is seconds
    // / 0.125: Wait(0.25f) takes two frames and Wait(0.375f) three.
    AsyncScenario::ItemPtr Wait(float seconds) { return std::make_shared<TimeWaiterScenarioItem>(seconds, &time); }
    // Each end of a run adds one flag to callbacks: false when the items ran out, true when Stop
    // cut the run short. The vector's size therefore also tells how many times the end was
    // reported.
    std::shared_ptr<AsyncScenario> Scenario(AsyncScenario::ItemList items) {
        return std::make_shared<AsyncScenario>(std::make_shared<AsyncScenario::ItemList>(std::move(items)),
                                               [this](bool forced) { callbacks.push_back(forced); });
    }

    Engine::Harness harness;
    // An eighth of a second is exact in binary, so summed frames hit limits such as 0.375 without
    // rounding and the frame counts in the tests stay exact.
    FixedTime time{0.125f};
    std::vector<std::string> log;
    std::vector<bool> callbacks;
};

// The harness is never stepped here, so whatever is logged or reported must have happened inside
// Play itself. The null entry is passed over and the zero-length wait does not cost a frame.
TEST_F(AsyncScenarioTest, ItemsThatNeedNoFramePassInsidePlay) {
    auto empty = Scenario({});
    empty->Play();
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(callbacks, std::vector<bool>{false});

    callbacks.clear();
    auto three = Scenario({Action("a"), nullptr, Action("b"), Wait(0.0f), Action("c")});
    three->Play();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(three->IsComplete());
    EXPECT_EQ(callbacks, std::vector<bool>{false});
    three->Play();
    EXPECT_EQ(log.size(), 3u) << "a scenario is never replayed";
}

// A wait's own routine ends on the frame its time has run out; the scenario, which looks
// once per frame and looked first, moves on at its next look, one frame later.
TEST_F(AsyncScenarioTest, ItemsAreAwaitedInOrderAndAStopCancelsTheRest) {
    // The first wait needs 0.25 / 0.125 = 2 frames and the scenario moves on in the third. The
    // second wait needs four frames, so the Stop two frames later lands in the middle of it.
    auto scenario = Scenario({Action("start"), Wait(0.25f), Action("after first wait"), Wait(0.5f), Action("never")});
    scenario->Play();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    harness.Step(2);
    EXPECT_EQ(log.size(), 1u) << "the wait ran out on this frame";
    harness.Step(1);
    EXPECT_EQ(log.back(), "after first wait");
    EXPECT_TRUE(AsyncScenario::IsPlaying(scenario));
    harness.Step(2);
    scenario->Stop();
    EXPECT_EQ(callbacks, std::vector<bool>{true});
    // Ten frames are 1.25 s, far more than what was left of the second wait, so a routine that
    // survived the stop would have let the last action into the log.
    harness.Step(10);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(callbacks.size(), 1u);
    scenario->Stop();
    EXPECT_EQ(callbacks.size(), 1u) << "stopping a complete scenario calls nobody";
}

// Stop completes items that were never started, and reports a forced end although nothing had run.
// The later Play then meets a complete scenario and must neither log nor report again.
TEST_F(AsyncScenarioTest, StopBeforePlayStopsItemsAndPlayAfterwardsDoesNothing) {
    auto wait = Wait(1.0f);
    auto scenario = Scenario({Action("never"), wait});
    scenario->Stop();
    EXPECT_TRUE(wait->IsComplete());
    EXPECT_EQ(callbacks, std::vector<bool>{true});
    scenario->Play();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(AsyncScenarioTest, AnActionThatStopsItsOwnScenarioEndsItOnce) {
    std::shared_ptr<AsyncScenario> scenario;
    // The reference capture lets the lambda see the scenario assigned on the next line; a copy
    // taken here would still be null. It also keeps the item from owning the scenario that owns
    // it.
    auto stopper = std::make_shared<ActionScenarioItem>([&] { scenario->Stop(); });
    // A wait of 0.1 s is over after one 0.125 s frame, and the stopper runs on the second. The
    // third frame would reveal a late step of the scenario or a second callback.
    scenario = Scenario({Wait(0.1f), stopper, Action("never")});
    scenario->Play();
    harness.Step(3);
    EXPECT_TRUE(scenario->IsComplete());
    EXPECT_EQ(callbacks, std::vector<bool>{true});
    EXPECT_TRUE(log.empty());
}

TEST_F(AsyncScenarioTest, PauseHoldsTheActiveWaitAndTheNextItem) {
    // Three frames of waiting are needed. One passes before the pause, so 0.25 s, or two frames,
    // must remain after the resume however long the pause lasts.
    auto scenario = Scenario({Wait(0.375f), Action("next")});
    EXPECT_FALSE(AsyncScenario::SetPause(scenario, true)) << "not playing yet";
    scenario->Play();
    harness.Step(1);
    EXPECT_TRUE(AsyncScenario::SetPause(scenario, true));
    EXPECT_TRUE(AsyncScenario::IsPaused(scenario));
    // SetPause answers whether the state changed, so asking for a pause that already holds gives
    // false.
    EXPECT_FALSE(AsyncScenario::SetPause(scenario, true));
    harness.Step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(AsyncScenario::SetPause(scenario, false));
    harness.Step(2);
    EXPECT_TRUE(log.empty()) << "the wait ran out on the second frame after the resume";
    harness.Step(1);
    EXPECT_EQ(log, std::vector<std::string>{"next"});
    EXPECT_EQ(callbacks, std::vector<bool>{false});
}

TEST_F(AsyncScenarioTest, AnItemThatEndsWhilePausedLetsTheNextWaitForTheResume) {
    auto wait = Wait(0.125f);
    auto scenario = Scenario({wait, Action("next")});
    scenario->Play();
    harness.Step(1);
    EXPECT_TRUE(wait->IsComplete());
    // The pause falls in the gap between the end of the wait and the scenario's next look, so no
    // item is active while it holds and the next one must not start.
    scenario->SetPause(true);
    EXPECT_TRUE(wait->IsComplete()) << "a complete item is not reopened";
    harness.Step(5);
    EXPECT_TRUE(log.empty());
    scenario->SetPause(false);
    harness.Step(1);
    EXPECT_EQ(log, std::vector<std::string>{"next"});
}

TEST_F(AsyncScenarioTest, PlayingAReplacementStopsThePreviousFirst) {
    auto previous = Scenario({Wait(5.0f)});
    previous->Play();
    std::vector<bool> seenWhenProviding;
    auto next = AsyncScenario::Play(previous, [&] {
        // Copying the callbacks while the provider runs proves the order: the forced end of the
        // previous scenario is already recorded before the replacement is even created.
        seenWhenProviding = callbacks;
        return Scenario({Action("next")});
    });
    EXPECT_EQ(seenWhenProviding, std::vector<bool>{true});
    EXPECT_TRUE(AsyncScenario::IsComplete(next));
    EXPECT_TRUE(AsyncScenario::IsNullOrComplete(nullptr));
    EXPECT_FALSE(AsyncScenario::IsPlayingOrPaused(nullptr));
    EXPECT_EQ(AsyncScenario::Play(AsyncScenario::Provider([] { return std::shared_ptr<AsyncScenario>(); })), nullptr);
}

TEST_F(AsyncScenarioTest, TimeManagerReachesTimedItemsAndNestedScenariosWait) {
    FixedTime fast(0.5f);
    // Built without a time manager, the wait can get the fast one only if the outer scenario
    // passes it through the inner one.
    auto wait = std::make_shared<TimeWaiterScenarioItem>(1.0f);
    auto inner = std::make_shared<AsyncScenario>(std::make_shared<AsyncScenario::ItemList>(AsyncScenario::ItemList{wait}));
    auto outer = Scenario({inner, Action("after inner")});
    outer->SetTimeManager(&fast);
    EXPECT_EQ(wait->TimeManager(), &fast);
    outer->Play();
    harness.Step(1);
    EXPECT_TRUE(log.empty());
    harness.Step(1);
    EXPECT_TRUE(wait->IsComplete()) << "two frames of 0.5 s";
    // The inner scenario sees its wait end a frame later, the outer one the inner's a
    // frame after that.
    harness.Step(2);
    EXPECT_TRUE(inner->IsComplete());
    EXPECT_EQ(log, std::vector<std::string>{"after inner"});
}

TEST_F(AsyncScenarioTest, WaitOperationsEndsOnceNothingIsInProgress) {
    auto* behaviour = Cairn::CairnFoundation::Instance();
    auto done = std::make_shared<ActionScenarioItem>([] {});
    done->Play();
    auto running = Wait(0.2f);
    running->Play();
    // The count already includes the routine of the running wait. A watcher adds one to it, and
    // once both have ended it is one lower than here.
    int before = harness.GetRuntime().RunningRoutineCount();
    AsyncExtensions::WaitOperations(*behaviour, {done, nullptr});
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), before) << "all done: ended in its first step";
    AsyncExtensions::WaitOperations(*behaviour, {done, running});
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), before + 1);
    harness.Step(3);
    EXPECT_TRUE(running->IsComplete());
    EXPECT_EQ(harness.GetRuntime().RunningRoutineCount(), before - 1) << "the wait's routine and the watcher both ended";
}

} // namespace
