// Scene transitions over frames: the steps of a freshly loaded scene in their one frame, the
// self-animating pair and their static events, re-use of a transition, the immediate kind,
// and the clip-driven kinds with a stand-in animation player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/testing/LogCapture.h"
#include "framework/core/SoundManager.h"
#include "framework/scenes/AnimationInTransition.h"
#include "framework/scenes/AnimationOutTransition.h"
#include "framework/scenes/AnimationPlayer.h"
#include "framework/scenes/ImmediateSceneTransition.h"
#include "framework/scenes/TemporaryInTransition.h"
#include "framework/scenes/TemporaryOutTransition.h"
#include "tests/framework/SceneTestSupport.h"

namespace {

using namespace SceneTesting;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = Cairn::SceneTransition::TransitionState;

// Logs every clip it is asked to play as "Play:<object>:<clip>".
class FakePlayer : public Cairn::AnimationPlayer {
public:
    // Nothing here plays or ends a clip, and IsHided is left alone. The tests stand in for the
    // clip's end by calling SetHidedTrue or SetHidedFalse on the root, which lets them hold a
    // transition in its animation for as many frames as they like.
    void Play(const std::string& clipName) override {
        Events().push_back("Play:" + GetGameObject()->Name() + ":" + clipName);
    }
};

class SceneTransitionTest : public SceneFixture {
protected:
    // The base constructor has already launched the core object and stepped the managers into
    // life, so these scenes join the registered ones before a test body runs. "Bare" is the scene
    // whose root gets no player.
    SceneTransitionTest() {
        RegisterClipScene("Main", true);
        RegisterClipScene("Overlay", true);
        RegisterClipScene("Bare", false);
    }

    // The builder runs later, when the scene is loaded, so it takes name and withPlayer by value.
    // It does not copy screenMode to the root, which therefore keeps Animation::Instant even in a
    // test that sets screenMode to Manual.
    void RegisterClipScene(const std::string& name, bool withPlayer) {
        harness.RegisterScene(name, [name, withPlayer](Engine::Scene) {
            Engine::GameObject* object = Engine::GameObject::Create(name + "Root");
            auto* root = object->AddComponent<TestScreen>();
            if (withPlayer) root->Animator = object->AddComponent<FakePlayer>();
        });
    }

    // Hears the two static events of the self-animating pair into the log.
    void ListenToShowAndHide() {
        // Both events are static: they report every transition of their kind, whichever object
        // raised them, and the scene name in the entry tells them apart.
        Cairn::SelfAnimatibleInTransition::OnSceneShow() +=
            Engine::Event<std::string>::DelegateType([](std::string name) { Events().push_back("OnSceneShow:" + name); });
        Cairn::SelfAnimatibleOutTransition::OnSceneHidden() +=
            Engine::Event<std::string>::DelegateType([](std::string name) { Events().push_back("OnSceneHidden:" + name); });
    }

    // Looks the scene up by its present name. Once a load has finished that is the numbered one,
    // such as "Main_01", not the name it was registered under.
    Engine::Scene SceneNamed(const std::string& name) { return Engine::SceneManager::GetSceneByName(name); }
};

// Label() reads the scene's name at the moment of each call, so the log shows where the renaming
// falls: "AnimateIn:Gameplay" is written before it and "Loaded:Gameplay_01" after it.
TEST_F(SceneTransitionTest, SelfAnimatibleIn_LoadedSceneAnimatesBeforeItIsNamedAndGetsItsData) {
    ListenToShowAndHide();
    std::vector<int> frames;
    // Open only starts the load, which takes further frames, so handlers added below are still in
    // time. OpenAndWait would return after Loaded had been raised.
    auto transition = Open("Gameplay", std::string("level-3"));
    transition->Loaded += Cairn::SceneLoadedHandler([&](Engine::Scene scene) {
        Events().push_back("Loaded:" + scene.Name());
        // The root exists only once the scene is there, so its own event can be joined no earlier
        // than in Loaded. That is still early enough, because the root receives its data after
        // Loaded.
        transition->Root()->OnDataLoaded += Cairn::RootLoadedHandler([](Cairn::RootObject* root) {
            Events().push_back("OnDataLoaded:" + root->GetGameObject()->GetScene().Name());
        });
    });
    Cairn::SelfAnimatibleInTransition::OnSceneShow() +=
        Engine::Event<std::string>::DelegateType([&](std::string) { frames.push_back(Engine::Time::FrameCount()); });
    transition->Loaded += Cairn::SceneLoadedHandler([&](Engine::Scene) { frames.push_back(Engine::Time::FrameCount()); });

    ASSERT_TRUE(harness.StepUntil([&] { return transition->SceneRenamed; }, 10));
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateIn:Gameplay", "OnSceneShow:Gameplay", "Loaded:Gameplay_01",
                                          "OnLoaded:Gameplay_01:level-3", "OnDataLoaded:Gameplay_01"));
    // One entry comes from OnSceneShow and one from Loaded. Equal values mean that showing,
    // renaming and loading share a single frame, with no frame in between where the scene is
    // visible under its plain name.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);
}

// The transition that loaded the scene is used a second time to show it. The count going from 1 to
// 2 proves that Completed is raised per use, not once per object.
TEST_F(SceneTransitionTest, SelfAnimatibleIn_ReShowRaisesCompletedAgainWithTheNumberedName) {
    ListenToShowAndHide();
    int completed = 0;
    auto in = Open("Gameplay");
    in->Completed += Cairn::SceneLoadedHandler([&](Engine::Scene) { ++completed; });
    ASSERT_TRUE(harness.StepUntil([&] { return completed == 1; }, 10));
    TestScreen* root = RootOf<TestScreen>("Gameplay_01");

    // This out transition is built without a scene and gets its target from the root handed to
    // HideScene. Hiding switches the root object off but keeps the scene loaded, which is what
    // makes the later ShowScene possible.
    scenes->HideScene(root, std::make_shared<Cairn::SelfAnimatibleOutTransition>());
    ASSERT_TRUE(harness.StepUntil([&] { return !root->GetGameObject()->ActiveSelf(); }, 10));
    TakeEvents();

    // The root is active again inside this call, before any frame is stepped. The exact log that
    // follows has no OnLoaded entry: a re-show animates the root but does not hand it its data
    // again.
    scenes->ShowScene(root, in);
    EXPECT_TRUE(root->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(harness.StepUntil([&] { return completed == 2; }, 10));
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateIn:Gameplay_01", "OnSceneShow:Gameplay_01"));
}

TEST_F(SceneTransitionTest, SelfAnimatibleOut_RaisesOnSceneHiddenOnlyWhenTheRootIsDone) {
    // Must be set before the scene opens, because the scene builder copies screenMode to the root
    // when it creates it.
    screenMode = Animation::Manual;
    ListenToShowAndHide();
    OpenAndWait("Gameplay");
    TestScreen* root = RootOf<TestScreen>("Gameplay_01");
    // OpenAndWait returns at the renaming, while the manual animation is still pending. It has to
    // be finished, and the transition given two frames to end, before the scene is closed.
    root->FinishIn();
    harness.Step(2);
    TakeEvents();

    auto out = Close("Gameplay_01");
    // Four frames without an answer from the root leave the transition in Animation: it waits for
    // the callback and not for a time.
    harness.Step(4);
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:Gameplay_01"));
    EXPECT_EQ(out->State, State::Animation);

    // FinishOut runs the stored callback at once, so OnSceneHidden is in the log before another
    // frame is stepped. The unload itself still needs frames.
    root->FinishOut();
    EXPECT_THAT(TakeEvents(), ElementsAre("OnSceneHidden:Gameplay_01"));
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("Gameplay_01"); }, 10));
}

// State and event are one frame apart. After the first step State is Finished and completed is 0;
// after the second completed is 1. Code that needs the handlers to have run must wait for the
// second frame.
TEST_F(SceneTransitionTest, ImmediateTransition_OnALoadedSceneFinishesFirstStepAndCompletesNext) {
    OpenAndWait("Gameplay");
    int completed = 0;
    auto immediate = std::make_shared<Cairn::ImmediateSceneTransition>(SceneNamed("Gameplay_01"));
    immediate->Completed += Cairn::SceneLoadedHandler([&](Engine::Scene) { ++completed; });

    scenes->UnloadScene(immediate);
    harness.Step();
    EXPECT_EQ(immediate->State, State::Finished);
    EXPECT_EQ(completed, 0);
    harness.Step();
    EXPECT_EQ(completed, 1);
}

// A transition that works on a scene already loaded hands out nothing when told it loaded.
class BoundTransitionTest : public SceneTransitionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BoundTransitionTest, SceneTransition_OnLoadedOfABoundSceneRaisesNothing) {
    OpenAndWait("Gameplay");
    TestScreen* root = RootOf<TestScreen>("Gameplay_01");
    const Engine::Scene scene = SceneNamed("Gameplay_01");
    // Two ways to tie a transition to a loaded scene: the immediate kind takes it in its
    // constructor, the self-animating kind is built from a name and gets the root through
    // BindRootComponent. The data "again" would show up in the log if it were handed out.
    std::shared_ptr<Cairn::SceneTransition> transition;
    if (GetParam()) {
        transition = std::make_shared<Cairn::ImmediateSceneTransition>(scene);
    } else {
        transition = std::make_shared<Cairn::SelfAnimatibleInTransition>("Gameplay", std::string("again"));
        transition->BindRootComponent(root);
    }
    int loaded = 0;
    transition->Loaded += Cairn::SceneLoadedHandler([&](Engine::Scene) { ++loaded; });
    TakeEvents();

    // Called directly and not through the manager, so nothing but this call can raise Loaded or
    // write to the log emptied just before.
    transition->OnLoaded(scene);
    EXPECT_EQ(loaded, 0);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_EQ(transition->Root(), root);
}

INSTANTIATE_TEST_SUITE_P(BuiltForLoadedOrBoundLater, BoundTransitionTest, ::testing::Bool());

// The start sound of a transition on a loaded scene: first use after the skipped first step,
// every later use on its first step; never with DisableTouch off.
class StartSoundTest : public SceneTransitionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartSoundTest, SceneTransition_StartSoundPlaysOnTheFirstRealStepOfEachUse) {
    const bool disableTouch = GetParam();
    Engine::LogCapture quiet;  // no mixer in the test resources
    SoundManager* sound = Engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
    // Held, or the unload of the merged-away scene frees it as unused.
    Engine::Ref<Engine::AudioClip> click = Engine::AudioClip::Create("click", 22050, 1, 22050);
    // With a manual root the hide stays in progress until FinishOut, so the sounds can be counted
    // frame by frame.
    screenMode = Animation::Manual;
    OpenAndWait("Gameplay");
    TestScreen* root = RootOf<TestScreen>("Gameplay_01");
    root->FinishIn();
    harness.Step(2);

    auto out = std::make_shared<Cairn::SelfAnimatibleOutTransition>(SceneNamed("Gameplay_01"));
    out->Sfx = click;
    out->DisableTouch = disableTouch;
    scenes->HideScene(root, out);
    harness.Step();
    EXPECT_TRUE(sound->ActiveSfx().empty());
    harness.Step();
    // With DisableTouch on, the first use counts 0 after one step and 1 after two.
    EXPECT_EQ(sound->ActiveSfx().size(), disableTouch ? 1u : 0u);
    root->FinishOut();
    harness.Step(2);

    scenes->HideScene(root, out);
    harness.Step();
    // The second use counts 2 after a single step, since no step is skipped this time. The 2
    // includes the sound of the first use, which is still active.
    EXPECT_EQ(sound->ActiveSfx().size(), disableTouch ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(DisableTouch, StartSoundTest, ::testing::Bool());

TEST_F(SceneTransitionTest, AnimationIn_PlaysTheClipAndFinishesWhenTheClipClearsIsHided) {
    auto in = std::make_shared<Cairn::AnimationInTransition>("Main");
    scenes->LoadScene(in);
    ASSERT_TRUE(harness.StepUntil([&] { return in->SceneRenamed; }, 10));
    TestScreen* root = RootOf<TestScreen>("Main_01");
    EXPECT_THAT(TakeEvents(), Contains("Play:MainRoot:AnimationIn"));
    // The transition sets IsHided when it starts the clip and then waits for it to become false.
    // The three idle frames below show that it does not finish by itself.
    EXPECT_TRUE(root->IsHided);
    EXPECT_TRUE(root->Animator->Enabled());

    harness.Step(3);
    EXPECT_EQ(in->State, State::Animation);
    root->SetHidedFalse();
    harness.Step();
    EXPECT_EQ(in->State, State::Finished);
    harness.Step();
    // DisableAnimator: the player goes off once the transition is over.
    EXPECT_FALSE(root->Animator->Enabled());
}

TEST_F(SceneTransitionTest, AnimationOut_PlaysTheClipAndFinishesWhenTheClipSetsIsHided) {
    OpenAndWait("Main");
    TestScreen* root = RootOf<TestScreen>("Main_01");
    TakeEvents();

    auto out = std::make_shared<Cairn::AnimationOutTransition>(SceneNamed("Main_01"));
    scenes->UnloadScene(out);
    // Three frames give exactly one Play entry: the clip is started once, not on each step.
    harness.Step(3);
    EXPECT_THAT(TakeEvents(), ElementsAre("Play:MainRoot:AnimationOut"));
    EXPECT_EQ(out->State, State::Animation);
    root->SetHidedTrue();
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("Main_01"); }, 10));
}

// A missing player is logged and the transition counts as finished, so neither the load nor the
// unload gets stuck waiting for a clip. The message names the root object, "BareRoot", not the
// scene.
TEST_F(SceneTransitionTest, AnimationTransitions_WithoutAPlayerLogAndFinishAtOnce) {
    Engine::LogCapture capture;
    auto in = std::make_shared<Cairn::AnimationInTransition>("Bare");
    scenes->LoadScene(in);
    ASSERT_TRUE(harness.StepUntil([&] { return in->SceneRenamed; }, 10));
    EXPECT_EQ(in->State, State::Finished);
    EXPECT_TRUE(capture.Contains("Scene (BareRoot): Animator not found, but required for transition!"));

    auto out = std::make_shared<Cairn::AnimationOutTransition>(SceneNamed("Bare_01"));
    scenes->UnloadScene(out);
    harness.Step();
    EXPECT_EQ(out->State, State::Finished);
    EXPECT_TRUE(capture.Contains("Doalog (BareRoot): Animator not found, but required for transition!"));
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("Bare_01"); }, 10));
}

TEST_F(SceneTransitionTest, TemporaryIn_HoldsTheOverlayUntilTheMainScreenHasHidden) {
    OpenAndWait("Main");
    auto* main = RootOf<TestScreen>("Main_01");
    TakeEvents();

    auto in = std::make_shared<Cairn::TemporaryInTransition>("Overlay", main, "MainOut", "OverlayIn");
    scenes->LoadScene(in);
    ASSERT_TRUE(harness.StepUntil([&] { return in->SceneRenamed; }, 10));
    TestScreen* overlay = RootOf<TestScreen>("Overlay_01");
    EXPECT_THAT(TakeEvents(), ElementsAre("Play:MainRoot:MainOut", "Play:OverlayRoot:OverlayIn", "OnLoaded:Overlay_01:none"));
    // The overlay's clip has been started but is frozen at speed 0, so it stays on its opening
    // pose while the main screen plays its own clip.
    EXPECT_EQ(overlay->Animator->Speed(), 0.0f);

    harness.Step(3);
    EXPECT_EQ(overlay->Animator->Speed(), 0.0f);
    // The wait has two stages. The main screen reporting hidden sets the overlay's speed to 1, and
    // the transition finishes only after the overlay clears its own IsHided.
    main->SetHidedTrue();
    harness.Step();
    EXPECT_EQ(overlay->Animator->Speed(), 1.0f);
    EXPECT_TRUE(overlay->IsHided);
    EXPECT_EQ(in->State, State::Animation);
    overlay->SetHidedFalse();
    harness.Step();
    EXPECT_EQ(in->State, State::Finished);
}

TEST_F(SceneTransitionTest, TemporaryOut_BringsTheMainScreenBackAfterTheOverlayHasHidden) {
    OpenAndWait("Main");
    OpenAndWait("Overlay");
    auto* main = RootOf<TestScreen>("Main_01");
    auto* overlay = RootOf<TestScreen>("Overlay_01");
    TakeEvents();

    auto out = std::make_shared<Cairn::TemporaryOutTransition>(SceneNamed("Overlay_01"), main, "MainIn", "OverlayOut");
    scenes->UnloadScene(out);
    harness.Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("Play:OverlayRoot:OverlayOut"));
    // The main screen is marked hidden from the first step, before its clip starts, so the second
    // stage can wait for "MainIn" to clear the mark.
    EXPECT_TRUE(main->IsHided);

    overlay->SetHidedTrue();
    harness.Step();
    // The clips run one after the other here, unlike on the way in: "MainIn" starts only once the
    // overlay has reported itself hidden.
    EXPECT_THAT(TakeEvents(), ElementsAre("Play:MainRoot:MainIn"));
    EXPECT_EQ(out->State, State::Animation);
    main->SetHidedFalse();
    harness.Step();
    EXPECT_EQ(out->State, State::Finished);
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("Overlay_01"); }, 10));
}

} // namespace
