// The game root's lifecycle over frames: registration one frame after waking, launch and
// resume through the delegate, pause/resume alternation, quit, a second core removing itself,
// the input lock, the fallback core from its template, and the once-per-frame tween step.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/host/AppDelegateBase.h"
#include "screens/LoadingSplash.h"

namespace {

using Calls = std::vector<std::string>;

// A delegate that writes each lifecycle step into a shared list.
class RecordingDelegate : public AppDelegateBase {
public:
    // Starts with a list of its own so that a step has somewhere to write; MakeCore swaps in the
    // fixture's list before a frame runs.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    void OnLaunch() override { calls->push_back("delegate.OnLaunch"); }
    void OnResume() override { calls->push_back("delegate.OnResume"); }
    void OnPause() override { calls->push_back("delegate.OnPause"); }
    void OnQuit() override { calls->push_back("delegate.OnQuit"); }
};

// A manager the root attaches to the core object on request.
class CoreManager : public Engine::MonoBehaviour {};

// An interval that counts the frame steps it receives.
class CountingTween : public Tween::TweenInterval {
public:
    explicit CountingTween(float duration) : TweenInterval(duration) {}
    int steps = 0;
    // Counts first and then hands the step on, so the base interval still moves forward as it
    // would without the counter.
    void Step(float dt) override {
        ++steps;
        TweenInterval::Step(dt);
    }
    // Left empty because the test looks at the number of steps, not at a value being animated.
    void Update(float) override {}
};

// Delegate steps, root events and class events all end up in one shared list, so a test can
// compare the order between these sources and not just whether each was raised.
class GameRootTest : public ::testing::Test {
protected:
    // A core object with a root and a recording delegate; the root's events and the class
    // events are heard into `calls` from the moment it exists.
    Game* MakeCore(const std::string& name = "Core") {
        // The delegate is added before the root and gets the shared list at once. Launch comes a
        // frame later, so a test that steps the harness after this call misses none of it.
        Engine::GameObject* core = Engine::GameObject::Create(name);
        auto* recorder = core->AddComponent<RecordingDelegate>();
        recorder->calls = calls;
        Game* game = core->AddComponent<Game>();
        Listen(*game);
        return game;
    }

    // The handlers hold their own reference to the list, so they stay valid however long the root
    // lives. The name is kept as a bare pointer, which is fine for the string literals passed here
    // but would dangle for a temporary string.
    void Listen(Game& game) {
        auto add = [this](Engine::Event<>& event, const char* name) {
            event += Engine::Event<>::DelegateType([calls = calls, name] { calls->push_back(name); });
        };
        add(game.Resume(), "Resume");
        add(game.Pause(), "Pause");
        add(game.Quit(), "Quit");
    }

    // Kept apart from MakeCore because these events belong to the class, not to one root. A test
    // that skips this call sees no "Launch" and no "Focused" entries, and the expected lists below
    // differ for that reason.
    void ListenToClass() {
        Game::Launch() += Engine::Event<>::DelegateType([calls = calls] { calls->push_back("Launch"); });
        Game::ApplicationFocused() += Engine::Event<bool>::DelegateType(
            [calls = calls](bool focused) { calls->push_back(focused ? "Focused(true)" : "Focused(false)"); });
    }

    // Empties the list in place and returns what it held. The shared pointer itself is not
    // replaced, so delegates and handlers go on writing to the same list and the next call returns
    // just the newer entries.
    Calls TakeCalls() { return std::exchange(*calls, {}); }

    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    // Declared after the list, so it is destroyed first and the list is still there while the
    // engine goes down.
    Engine::Harness harness;
};

// The full launch order when ListenToClass was called: the delegate hears each step before the
// matching event is raised, and launch is complete before resume begins.
const Calls LAUNCH{"delegate.OnLaunch", "Launch", "delegate.OnResume", "Resume"};

// The root counts as paused until it is registered. One step then registers it, launches, resumes
// and moves its object into the persistent scene; five more frames must add nothing.
TEST_F(GameRootTest, Wake_RegistersOneFrameLaterThenLaunchesAndResumesOnce) {
    ListenToClass();
    Game* game = MakeCore();
    EXPECT_TRUE(Game::IsApplicationPaused());
    EXPECT_TRUE(TakeCalls().empty());

    harness.Step();
    EXPECT_EQ(TakeCalls(), LAUNCH);
    EXPECT_EQ(Game::Instance(), game);
    EXPECT_FALSE(Game::IsApplicationPaused());
    EXPECT_EQ(game->GetGameObject()->GetScene().Handle(), harness.GetRuntime().PersistentSceneHandle());

    harness.Step(5);
    EXPECT_TRUE(TakeCalls().empty());
}

// Asking for the instance before the first step finds the root that is still waiting to register.
// That early lookup must not lead to a second launch when the normal registration follows.
TEST_F(GameRootTest, InstanceReadInFirstFrame_StillLaunchesOnce) {
    ListenToClass();
    Game* game = MakeCore();
    EXPECT_EQ(Game::Instance(), game);
    harness.Step(3);
    EXPECT_EQ(TakeCalls(), LAUNCH);
}

TEST_F(GameRootTest, PausePauseResume_RaisesPauseOnceResumeOnceAndFocusOnEveryCall) {
    ListenToClass();
    MakeCore();
    harness.Step();
    // Drops the launch entries, so the comparison below sees just what pause and resume add.
    TakeCalls();

    harness.Pause();
    harness.Pause();
    harness.Resume();
    // The first pause changes the state and gives three entries. The second finds the root already
    // paused, so it adds nothing but the focus event. The resume changes the state back and gives
    // three more.
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnPause", "Pause", "Focused(false)", "Focused(false)", "delegate.OnResume",
                                  "Resume", "Focused(true)"}));
}

// The same path with no handler on the class's focus event: raising it with nobody listening must
// not stop the delegate or the root's own events.
TEST_F(GameRootTest, PauseAndResumeWithoutFocusSubscriber_StillReachDelegate) {
    MakeCore();
    harness.Step();
    TakeCalls();
    harness.Pause();
    harness.Resume();
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnPause", "Pause", "delegate.OnResume", "Resume"}));
}

TEST_F(GameRootTest, EngineCallsBeforeLaunch_LeaveTheLaunchResumeInPlace) {
    MakeCore();
    // Three engine calls arrive while the root is still waiting to register. None may reach the
    // delegate, and none may use up the resume that belongs to the launch.
    harness.Resume();
    harness.Pause();
    harness.Resume();
    EXPECT_TRUE(TakeCalls().empty());
    harness.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnLaunch", "delegate.OnResume", "Resume"}));
}

// Quitting from the running state goes through pause first, so code that saves on pause gets its
// turn before the quit step.
TEST_F(GameRootTest, Quit_RaisesPauseThenQuitOnceAndSingletonsAreGoneForGood) {
    MakeCore();
    harness.Step();
    TakeCalls();

    harness.Quit();
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnPause", "Pause", "delegate.OnQuit", "Quit"}));
    EXPECT_TRUE(Game::IsShuttingDown());
    // After quitting, both lookups answer null. They neither build a new core nor throw, unlike a
    // lookup with no core in a running game.
    EXPECT_EQ(Game::InitSingleton<CoreManager>(), nullptr);
    EXPECT_EQ(Game::Instance(), nullptr);
}

// The root is already paused here, so quitting has no pause to raise and goes straight to the quit
// step.
TEST_F(GameRootTest, QuitWhilePaused_RaisesOnlyQuit) {
    MakeCore();
    harness.Step();
    harness.Pause();
    TakeCalls();
    harness.Quit();
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnQuit", "Quit"}));
}

TEST_F(GameRootTest, SecondCore_RemovesItselfOneFrameAfterWaking) {
    Game* first = MakeCore("Core");
    harness.Step();
    TakeCalls();

    // Held through Ref because the object is about to be destroyed: a Ref then reads as null,
    // where a raw pointer would dangle.
    Engine::Ref<Game> second = MakeCore("Core (2)");
    Engine::Ref<Engine::GameObject> secondObject = second->GetGameObject();
    harness.Step();
    EXPECT_EQ(secondObject.Get(), nullptr);
    EXPECT_EQ(Game::Instance(), first);
    // The second core's delegate and events write to the same list, so an empty list proves that
    // it neither launched nor raised a pause on its way out.
    EXPECT_TRUE(TakeCalls().empty());

    harness.Pause();
    // A single pair of entries shows that the first root alone still answers the engine.
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnPause", "Pause"}));
}

TEST_F(GameRootTest, DestroyingRegisteredRoot_PausesAndForgetsIt) {
    Engine::Ref<Game> game = MakeCore();
    harness.Step();
    TakeCalls();

    // Destroy takes effect during the next frame, so the step is needed before the results can be
    // checked.
    Engine::Object::Destroy(game->GetGameObject());
    harness.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnPause", "Pause"}));
    EXPECT_TRUE(Game::IsApplicationPaused());
    // Nothing to find and no template to make a core from.
    EXPECT_THROW(Game::Instance(), std::runtime_error);
}

TEST_F(GameRootTest, InitSingleton_AddsTheComponentToTheCoreOnce) {
    Game* game = MakeCore();
    harness.Step();
    CoreManager* manager = Game::InitSingleton<CoreManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject(), game->GetGameObject());
    EXPECT_EQ(Game::InitSingleton<CoreManager>(), manager);
    EXPECT_EQ(game->GetGameObject()->GetComponents<CoreManager>().size(), 1u);
}

// The template is registered purely as a trap: if the lookup missed the root that is waiting to
// register, it would build a second core and raise the count above 0.
TEST_F(GameRootTest, InitSingletonInTheFirstFrame_UsesTheWaitingCoreInsteadOfMakingOne) {
    int built = 0;
    harness.RegisterTemplate("Prefabs/worldCamera", [&built](Engine::GameObject& root) {
        ++built;
        root.AddComponent<Game>();
    });
    Game* game = MakeCore();
    CoreManager* manager = Game::InitSingleton<CoreManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject(), game->GetGameObject());
    EXPECT_EQ(built, 0);
    harness.Step(2);
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnLaunch", "delegate.OnResume", "Resume"}));
    EXPECT_EQ(Game::InitSingleton<CoreManager>(), manager);
}

TEST_F(GameRootTest, InitSingletonWithoutCoreOrTemplate_ThrowsCorePrefabNotFound) {
    // Written out as try and catch because the message is checked as well as the type.
    try {
        Game::InitSingleton<CoreManager>();
        FAIL() << "expected the missing template to throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Core prefab not found!");
    }
}

TEST_F(GameRootTest, InitSingletonWithoutCore_MakesOneCoreFromTemplateWhoseRootLaunchesOnce) {
    int built = 0;
    harness.RegisterTemplate("Prefabs/worldCamera", [this, &built](Engine::GameObject& root) {
        ++built;
        // The template connects the delegate but not the root's events, so the expected list
        // further down has no "Resume" entry.
        root.AddComponent<RecordingDelegate>()->calls = calls;
        root.AddComponent<Game>();
    });
    CoreManager* manager = Game::InitSingleton<CoreManager>();
    ASSERT_NE(manager, nullptr);
    // The manager sits on the object that the template filled, so the root is found beside it. The
    // two further lookups must reuse this core and leave the count at 1.
    Game* root = manager->GetGameObject()->GetComponent<Game>();
    EXPECT_EQ(Game::Instance(), root);
    EXPECT_EQ(Game::InitSingleton<CoreManager>(), manager);
    EXPECT_EQ(built, 1);

    harness.Step(3);
    EXPECT_EQ(TakeCalls(), (Calls{"delegate.OnLaunch", "delegate.OnResume"}));
}

TEST_F(GameRootTest, Wake_ShowsTheLoadingPicture) {
    Engine::GameObject* picture = Engine::GameObject::Create("Splash");
    auto* splash = picture->AddComponent<LoadingSplash>();
    picture->SetActive(false);
    Engine::GameObject* core = Engine::GameObject::Create("Core");
    // Keeps the core inactive while the root is added, so that waking waits until the picture has
    // been assigned. The picture starts hidden, so finding it active means that waking showed it.
    core->SetActive(false);
    core->AddComponent<Game>()->LoadingSplash = splash;
    core->SetActive(true);
    EXPECT_TRUE(picture->ActiveSelf());
}

struct TouchCase {
    const char* name;
    bool input;
    bool events;
};

// Joins the fixture to a table of which input sources exist on the core.
class ActiveTouchTest : public GameRootTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ActiveTouchTest, WriteSwitchesEveryPresentSourceAndReadFollowsThem) {
    const TouchCase& c = GetParam();
    Game* game = MakeCore();
    auto* input = c.input ? game->GetGameObject()->AddComponent<Engine::StandardInput>() : nullptr;
    auto* events = c.events ? game->GetGameObject()->AddComponent<Engine::EventSystem>() : nullptr;
    harness.Step();

    // With no source at all the lock has nothing to switch, so it reads false even after being set
    // to true.
    const bool present = c.input || c.events;
    EXPECT_EQ(game->ActiveTouch(), present);
    game->SetActiveTouch(false);
    EXPECT_FALSE(game->ActiveTouch());
    if (input) {
        EXPECT_FALSE(input->Enabled());
    }
    if (events) {
        EXPECT_FALSE(events->Enabled());
    }
    game->SetActiveTouch(true);
    EXPECT_EQ(game->ActiveTouch(), present);
}

// The case name becomes the suffix of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Sources, ActiveTouchTest,
                         ::testing::Values(TouchCase{"Neither", false, false}, TouchCase{"InputOnly", true, false},
                                           TouchCase{"EventSystemOnly", false, true}, TouchCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameRootTest, ActiveTouch_ReadsTheInputSourceBeforeTheEventSystem) {
    Game* game = MakeCore();
    auto* input = game->GetGameObject()->AddComponent<Engine::StandardInput>();
    game->GetGameObject()->AddComponent<Engine::EventSystem>();
    harness.Step();
    // Switches off one source directly, not through the root. The event system is left alone, so a
    // false answer must come from the input source.
    input->SetEnabled(false);
    EXPECT_FALSE(game->ActiveTouch());
}

TEST_F(GameRootTest, TweensAreSteppedOncePerFrameWhateverTheNumberOfRoots) {
    MakeCore("Core");
    MakeCore("Core (2)");
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    auto tween = std::make_shared<CountingTween>(10.0f);
    // The tween is run on an object apart from both cores, and it counts its own steps. If each
    // root's update stepped the tweens again, the count would pass 4.
    Tween::TransformTargetExtension::RunTween(target->GetTransform(), tween);
    harness.Step(4);
    // Both roots update in each of the four frames; the tween advances once per frame.
    EXPECT_EQ(tween->steps, 4);
}

} // namespace
