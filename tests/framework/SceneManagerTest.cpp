// The scene manager over frames: numbered names and their reuse, the opened-scenes list, the
// back key and the history of roots, switching in the three orders, the refused and
// not-loaded requests, and assets freed after an unload.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/testing/LogCapture.h"
#include "framework/scenes/ImmediateSceneTransition.h"
#include "tests/framework/SceneTestSupport.h"

namespace {

using namespace SceneTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the scene manager frame by frame and compares three things: which scenes are loaded, the
// list of opened scenes, and the events the roots write down. A request changes the opened list at
// once, while loading, renaming and unloading need steps, so the tests step until a condition
// holds, within a limit. Loaded instances go by numbered names such as Gameplay_01, whereas the
// list keeps base names. Taking the events also empties them, which is why many tests take them
// once just before the action they check.
class SceneManagerTest : public SceneFixture {};

// The lowest number not in use is taken. With 01 and 02 loaded and 01 then closed, the next
// instance becomes 01 again, and the one after it 03, because 02 is still loaded.
TEST_F(SceneManagerTest, SceneManager_NamesInstancesWithTheFirstFreeNumber) {
    EXPECT_EQ(OpenAndWait("Gameplay"), "Gameplay_01");
    EXPECT_EQ(OpenAndWait("Gameplay"), "Gameplay_02");
    EXPECT_TRUE(IsLoaded("Gameplay_01"));

    Close("Gameplay_01");
    // The number is free only once the scene has really gone, so the test waits for the unload
    // before opening another.
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("Gameplay_01"); }, 10));
    EXPECT_EQ(OpenAndWait("Gameplay"), "Gameplay_01");
    EXPECT_EQ(OpenAndWait("Gameplay"), "Gameplay_03");
}

// Many instances opened in one go all load in the same frame; each still gets its own name.
class SceneNumberingTest : public SceneFixture, public ::testing::WithParamInterface<int> {};

// All the scenes are requested before a single step, so they are waiting under the same base name
// when numbering begins. Numbers must follow the order of the requests.
TEST_P(SceneNumberingTest, SceneManager_NumbersWithAtLeastTwoDigits) {
    const int count = GetParam();
    std::vector<std::shared_ptr<Cairn::SelfAnimatibleInTransition>> opened;
    for (int i = 0; i < count; ++i) opened.push_back(Open("Gameplay", i));
    // Only the last request is waited for; the loop below then needs all the others to have their
    // names too.
    ASSERT_TRUE(harness.StepUntil([&] { return opened.back()->SceneRenamed; }, 10));
    for (int i = 0; i < count; ++i) {
        // The format pads to two digits and lets longer numbers grow: index 0 gives Gameplay_01,
        // index 9 gives Gameplay_10 and index 99 gives Gameplay_100.
        const std::string expected = Engine::Format("Gameplay_{0:00}", i + 1);
        EXPECT_EQ(opened[static_cast<size_t>(i)]->SceneName, expected);
        EXPECT_TRUE(IsLoaded(expected));
        TestScreen* root = RootOf<TestScreen>(expected);
        ASSERT_NE(root, nullptr);
        // The name on the transition and the scene found by that name must lead to the same root;
        // two instances with swapped names would fail here.
        EXPECT_EQ(root, opened[static_cast<size_t>(i)]->Root());
    }
    // Once all are renamed, no instance is left under the bare base name.
    EXPECT_FALSE(IsLoaded("Gameplay"));
}

// 2 stays within one digit, 10 reaches the first number that needs no padding, and 100 the first
// with three digits.
INSTANTIATE_TEST_SUITE_P(Counts, SceneNumberingTest, ::testing::Values(2, 10, 100));

TEST_F(SceneManagerTest, SceneManager_OpenedScenesKeepBaseNamesUntilUnloadIsAsked) {
    OpenAndWait("Gameplay");
    OpenAndWait("Gameplay");
    OpenAndWait("Result");
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Gameplay", "Gameplay", "Result"));

    // Closing the second instance removes one Gameplay entry and leaves the other, as the list
    // cannot tell instances apart.
    Close("Gameplay_02");
    // Gone from the list at once, long before the scene is.
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Gameplay", "Result"));
    EXPECT_TRUE(IsLoaded("Gameplay_02"));

    EXPECT_FALSE(scenes->IsDialogOpened());
    // No step lies between the request and the check, so a dialog counts as opened from the moment
    // it is asked for.
    Open("MessageDialog");
    EXPECT_TRUE(scenes->IsDialogOpened());
}

TEST_F(SceneManagerTest, SceneManager_BackKeyReachesOnlyTheNewestRoot) {
    OpenAndWait("Gameplay");
    OpenAndWait("Result");
    // Drops what opening the two screens recorded, so that only the back key's events remain to
    // compare.
    TakeEvents();

    PressBack();
    EXPECT_THAT(TakeEvents(), ElementsAre("Back:Result_01"));
}

TEST_F(SceneManagerTest, SceneManager_BackKeyFallsThroughWhenTheRootPassesItOn) {
    OpenAndWait("Gameplay");
    OpenAndWait("Result");
    // Result_01 still handles the key first and then lets it through to the next older root.
    // Gameplay_01 does not pass it on, so the walk ends there.
    RootOf<TestScreen>("Result_01")->passBackKey = true;
    TakeEvents();

    PressBack();
    EXPECT_THAT(TakeEvents(), ElementsAre("Back:Result_01", "Back:Gameplay_01"));
    // The flag serves one key press and must be down again when that press has been dealt with.
    EXPECT_FALSE(scenes->InvokeBackActionThrough);
}

TEST_F(SceneManagerTest, SceneManager_BackKeyPassedOnFromTheOnlyRootJustClearsTheFlag) {
    OpenAndWait("Gameplay");
    // There is no older root to take the key, so the press must end after one event with the flag
    // cleared, not reach the same root again.
    RootOf<TestScreen>("Gameplay_01")->passBackKey = true;
    TakeEvents();

    PressBack();
    EXPECT_THAT(TakeEvents(), ElementsAre("Back:Gameplay_01"));
    EXPECT_FALSE(scenes->InvokeBackActionThrough);
}

TEST_F(SceneManagerTest, SceneManager_BackKeyIsIgnoredWhileTouchIsLocked) {
    OpenAndWait("Gameplay");
    TakeEvents();
    game->SetActiveTouch(false);

    PressBack();
    EXPECT_THAT(TakeEvents(), IsEmpty());

    game->SetActiveTouch(true);
    PressBack();
    // Exactly one event for two presses: the press made during the lock is dropped, not kept until
    // touch is active again.
    EXPECT_THAT(TakeEvents(), ElementsAre("Back:Gameplay_01"));
}

TEST_F(SceneManagerTest, SceneManager_BackKeyWithoutRootsDoesNothing) {
    PressBack();
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_FALSE(scenes->InvokeBackActionThrough);
}

TEST_F(SceneManagerTest, SceneManager_FramesWithoutARegisteredRootNeitherMakeOneNorThrow) {
    // The root goes (as on quit) while the managers on the core live on; no core template
    // exists, so anything that tried to make a root would throw "Core prefab not found!".
    Engine::Object::Destroy(game);
    // The step lets the destruction take effect, which the next line confirms before the real
    // checks start.
    harness.Step();
    ASSERT_EQ(Game::Registered(), nullptr);
    OpenAndWait("Gameplay");   // the screen starts without a root to take the camera from
    OpenAndWait("HintDialog"); // so does the dialog
    PressBack();               // the back key finds no root and does nothing
    // Searching the objects as well as the registered pointer also catches a root that was made
    // but never registered.
    EXPECT_THAT(Engine::GameObject::FindObjectsOfType<Game>(true), IsEmpty());
    EXPECT_EQ(Game::Registered(), nullptr);
}

TEST_F(SceneManagerTest, SceneManager_HistoryKeepsHiddenRootsAndDropsClosedOnes) {
    OpenAndWait("Gameplay");
    OpenAndWait("Result");
    TestScreen* result = RootOf<TestScreen>("Result_01");

    // Hiding deactivates the root's object but keeps its scene loaded, so it stays the newest
    // entry in the history and still receives the back key.
    scenes->HideScene(result, std::make_shared<Cairn::SelfAnimatibleOutTransition>());
    ASSERT_TRUE(harness.StepUntil([&] { return !result->GetGameObject()->ActiveSelf(); }, 10));
    TakeEvents();
    PressBack();
    EXPECT_THAT(TakeEvents(), ElementsAre("Back:Result_01"));

    // Closing takes the root out of the history, and the key now reaches Gameplay_01, the next
    // older one.
    Close("Result_01");
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("Result_01"); }, 10));
    TakeEvents();
    PressBack();
    EXPECT_THAT(TakeEvents(), ElementsAre("Back:Gameplay_01"));
}

TEST_F(SceneManagerTest, SceneManager_UnloadAllClosesEveryScreenOfTheClassWithoutTransitions) {
    OpenAndWait("Gameplay");
    OpenAndWait("Result");
    TakeEvents();

    // Both screens go within two frames and without any animation event. The opened-scenes list is
    // not touched on this route, unlike with Close, but the roots leave the history, so the back
    // key finds nobody.
    scenes->UnloadAll<TestScreen>();
    harness.Step(2);
    EXPECT_FALSE(IsLoaded("Gameplay_01"));
    EXPECT_FALSE(IsLoaded("Result_01"));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Gameplay", "Result"));
    PressBack();
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(SceneManagerTest, SceneManager_CompletedHandlerStartsATransitionSteppedInTheSameFrame) {
    OpenAndWait("Gameplay");
    TestScreen* root = RootOf<TestScreen>("Gameplay_01");
    const Engine::Scene scene = Engine::SceneManager::GetSceneByName("Gameplay_01");

    // -1 means not completed yet, which the wait below tests for; frame counts are not negative.
    int firstDone = -1;
    int secondDone = -1;
    // Made before the first transition, because the first one's handler refers to it.
    auto second = std::make_shared<Cairn::ImmediateSceneTransition>(scene);
    second->Completed += Cairn::SceneLoadedHandler([&](Engine::Scene) { secondDone = Engine::Time::FrameCount(); });
    auto first = std::make_shared<Cairn::ImmediateSceneTransition>(scene);
    // Starts a new transition from inside a completion handler, while the manager is still walking
    // its transitions. The walk has to cope with the list growing under it.
    first->Completed += Cairn::SceneLoadedHandler([&](Engine::Scene) {
        firstDone = Engine::Time::FrameCount();
        scenes->ShowScene(root, second);
    });
    scenes->ShowScene(root, first);

    ASSERT_TRUE(harness.StepUntil([&] { return secondDone >= 0; }, 10));
    // Stepped (and finished) in the walk that completed the first, completed one frame later.
    EXPECT_EQ(secondDone, firstDone + 1);
}

TEST_F(SceneManagerTest, SceneManager_LoadNewFirstKeepsTheOldSceneUntilTheNewOneIsIn) {
    // Set before any scene is opened. In this mode a screen's animation ends only when the test
    // calls FinishIn or FinishOut, which holds a switch at a chosen point.
    screenMode = Animation::Manual;
    OpenAndWait("Gameplay");
    // OpenAndWait returns with the animation still running, so it is finished here to have the
    // first screen settled before the switch.
    RootOf<TestScreen>("Gameplay_01")->FinishIn();
    harness.Step(2);
    TakeEvents();

    auto out = std::make_shared<Cairn::SelfAnimatibleOutTransition>(Engine::SceneManager::GetSceneByName("Gameplay_01"));
    auto in = std::make_shared<Cairn::SelfAnimatibleInTransition>("Result");
    scenes->SwitchScene(out, in, Cairn::SceneManager::TransitionType::LoadNewFirst);
    harness.Step(5);
    // AnimateIn carries the base name and OnLoaded the numbered one, so the rename happens between
    // the two. No AnimateOut appears, as the new screen has not finished coming in.
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateIn:Result", "OnLoaded:Result_01:none"));
    EXPECT_TRUE(IsLoaded("Gameplay_01"));

    RootOf<TestScreen>("Result_01")->FinishIn();
    harness.Step(2);
    // Finishing the new screen's animation is what sets the old one off, and its scene is unloaded
    // only after FinishOut.
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:Gameplay_01"));
    RootOf<TestScreen>("Gameplay_01")->FinishOut();
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("Gameplay_01"); }, 10));
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Result"));
}

TEST_F(SceneManagerTest, SceneManager_SequentiallyOpensTheNewSceneOnceTheOldHasGone) {
    screenMode = Animation::Manual;
    OpenAndWait("Gameplay");
    RootOf<TestScreen>("Gameplay_01")->FinishIn();
    harness.Step(2);
    TakeEvents();

    auto out = std::make_shared<Cairn::SelfAnimatibleOutTransition>(Engine::SceneManager::GetSceneByName("Gameplay_01"));
    auto in = std::make_shared<Cairn::SelfAnimatibleInTransition>("Result");
    scenes->SwitchScene(out, in, Cairn::SceneManager::TransitionType::Sequentially);
    harness.Step(5);
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:Gameplay_01"));
    // The old scene left the list when the switch was asked for, and the new one is not entered
    // until its turn comes, so the list is empty in between.
    EXPECT_THAT(scenes->CurrentOpenedScenes(), IsEmpty());

    RootOf<TestScreen>("Gameplay_01")->FinishOut();
    // Only the end of the old screen's animation lets the new scene load.
    ASSERT_TRUE(harness.StepUntil([&] { return in->SceneRenamed; }, 10));
    EXPECT_EQ(in->SceneName, "Result_01");
    EXPECT_FALSE(IsLoaded("Gameplay_01"));
}

TEST_F(SceneManagerTest, SceneManager_SameTimeStartsBothAtOnce) {
    OpenAndWait("Gameplay");
    TakeEvents();

    auto out = std::make_shared<Cairn::SelfAnimatibleOutTransition>(Engine::SceneManager::GetSceneByName("Gameplay_01"));
    auto in = std::make_shared<Cairn::SelfAnimatibleInTransition>("Result");
    scenes->SwitchScene(out, in, Cairn::SceneManager::TransitionType::SameTime);
    // Read before any step: both requests have been made already, one removing Gameplay and the
    // other adding Result.
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Result"));
    ASSERT_TRUE(harness.StepUntil([&] { return in->SceneRenamed; }, 10));
    // Both animations run without waiting for each other, with the outgoing one started first.
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:Gameplay_01", "AnimateIn:Result", "OnLoaded:Result_01:none"));
}

// Requests the manager refuses: nothing is recorded and the transition never runs.
struct RefusedCase {
    const char* scene;
    // Text that the captured log must contain; for the unknown scene, its name is enough.
    const char* logLine;
};

class RefusedLoadTest : public SceneFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLoadTest, SceneManager_RefusedLoadIsNotRecorded) {
    // Has to exist before the request, since the refusal is logged during the LoadScene call.
    Engine::LogCapture capture;
    auto transition = std::make_shared<Cairn::SelfAnimatibleInTransition>(GetParam().scene);
    int completed = 0;
    transition->Completed += Cairn::SceneLoadedHandler([&](Engine::Scene) { ++completed; });

    EXPECT_FALSE(scenes->LoadScene(transition));
    EXPECT_TRUE(capture.Contains(GetParam().logLine));
    EXPECT_THAT(scenes->CurrentOpenedScenes(), IsEmpty());
    EXPECT_FALSE(scenes->IsDialogOpened());
    // Extra frames show that a refused transition does not complete later either.
    harness.Step(5);
    EXPECT_EQ(completed, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedLoadTest,
                         ::testing::Values(RefusedCase{"", "Scene Manager: Trying to open a scene with empty name!"},
                                           RefusedCase{"NoSuchDialog", "NoSuchDialog"}));

TEST_F(SceneManagerTest, SceneManager_UnloadOfASceneNotLoadedLogsAndStillCompletes) {
    Engine::LogCapture capture;
    auto transition = std::make_shared<Cairn::SelfAnimatibleOutTransition>();
    // The name is set by hand because there is no loaded scene to build the transition from.
    transition->SceneName = "Gameplay_07";
    int completed = 0;
    transition->Completed += Cairn::SceneLoadedHandler([&](Engine::Scene) { ++completed; });

    scenes->UnloadScene(transition);
    EXPECT_TRUE(capture.Contains("Scene Manager: Trying to unload not loaded scene (Gameplay_07)!"));
    // The message comes at once but completion waits for the next step, so a caller always hears
    // of it after UnloadScene has returned. The steps after that check that it comes only once.
    EXPECT_EQ(completed, 0);
    harness.Step();
    EXPECT_EQ(completed, 1);
    harness.Step(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneManagerTest, SceneManager_SceneUnloadFreesAssetsNothingRefersTo) {
    OpenAndWait("Gameplay");
    Engine::AudioClip* orphan = Engine::AudioClip::Create("orphan", 64, 1, 22050);
    ASSERT_NE(orphan, nullptr);
    // The token is taken while the clip is alive, because the raw pointer must not be used after
    // the unload. A local pointer does not keep the asset, so nothing refers to the clip.
    std::weak_ptr<Engine::detail::LifeToken> life = orphan->LifeToken();

    Close("Gameplay_01");
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("Gameplay_01"); }, 10));
    // Either the token itself has gone or it remains with its object cleared; both mean that the
    // clip was freed. The first test also guards the second from a null lock.
    EXPECT_TRUE(life.expired() || life.lock()->object == nullptr);
}

} // namespace
