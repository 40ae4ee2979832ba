// The wait-screen registry over frames: one waiter scene per class, hiding before and after
// the waiter is open, showing again before a hide took effect, and waiter classes that name
// no scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LogCapture.h"
#include "framework/scenes/WaitScreen.h"
#include "tests/framework/SceneTestSupport.h"

namespace {

using namespace SceneTesting;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The waiter of scene "Waiting".
class TestWaiter : public Cairn::WaitScreen, public AnimatedPart {
public:
    // Static, so the name can be asked of the class before any waiter object exists; derived
    // classes inherit it through ordinary name lookup.
    static Cairn::SceneNameAttribute GetSceneNameAttribute() { return Cairn::SceneNameAttribute("Waiting"); }

protected:
    // Reads the scene's name at the moment of the call. The scene is renamed while it opens, which
    // is why the events below say "AnimateIn:Waiting" but "AnimateOut:Waiting_01".
    std::string Label() const override { return GetGameObject()->GetScene().Name(); }
};

// Carries its base class's scene name.
class InheritingWaiter : public TestWaiter {};

// Names no scene at all.
class NamelessWaiter : public Cairn::WaitScreen {};

// Names an empty scene.
class BlankWaiter : public Cairn::WaitScreen {
public:
    static Cairn::SceneNameAttribute GetSceneNameAttribute() { return Cairn::SceneNameAttribute(""); }
};

class WaitScreenTest : public SceneFixture {
protected:
    // Registers the scene before each test body; the builder puts a TestWaiter on a root object
    // whenever the scene is loaded.
    WaitScreenTest() {
        harness.RegisterScene("Waiting", [](Engine::Scene) {
            Engine::GameObject::Create("WaitingRoot")->AddComponent<TestWaiter>();
        });
    }

    // Fixes the two transition types so that tests vary only the waiter class, and passes on
    // whether the load was accepted.
    template <class T>
    static bool Show() {
        return Cairn::WaitScreen::Show<T, Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>();
    }
    // Steps until the waiter has come in completely (its out transition is then bound).
    bool StepUntilOpen() {
        // When the scene never loads within 10 frames, && skips the extra steps and the answer is
        // false. Otherwise two more frames run, and the comma expression turns that into true.
        return harness.StepUntil([&] { return IsLoaded("Waiting_01"); }, 10) && (harness.Step(2), true);
    }
};

TEST_F(WaitScreenTest, WaitScreen_ShowTwiceLoadsOneScene) {
    Show<TestWaiter>();
    // Comes before any frame has run, so the second request meets a waiter that is still loading.
    Show<TestWaiter>();
    ASSERT_TRUE(StepUntilOpen());
    harness.Step(3);
    // The opened list holds the plain scene name, while the loaded scene carries a number; a
    // second copy would show up as "Waiting_02".
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Waiting"));
    EXPECT_FALSE(IsLoaded("Waiting_02"));
}

TEST_F(WaitScreenTest, WaitScreen_HideClosesTheWaiterAndTakesItOffTheOpenedScenes) {
    Show<TestWaiter>();
    ASSERT_TRUE(StepUntilOpen());
    // Drops the events of the opening, so the exact match below sees just those caused by Hide.
    TakeEvents();

    Cairn::WaitScreen::Hide<TestWaiter>();
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("Waiting_01"); }, 10));
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:Waiting_01"));
    EXPECT_THAT(scenes->CurrentOpenedScenes(), IsEmpty());

    // The entry is gone: the next Show opens the waiter again.
    Show<TestWaiter>();
    EXPECT_TRUE(harness.StepUntil([&] { return IsLoaded("Waiting_01"); }, 10));
}

TEST_F(WaitScreenTest, WaitScreen_HideBeforeTheWaiterIsOpenTakesEffectOnceItIs) {
    Show<TestWaiter>();
    Cairn::WaitScreen::Hide<TestWaiter>();
    // The load has to be seen first: an early Hide does not cancel it but waits for it. The two
    // events then show that the waiter comes in before it goes out.
    ASSERT_TRUE(harness.StepUntil([&] { return IsLoaded("Waiting_01"); }, 10));
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("Waiting_01"); }, 10));
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateIn:Waiting", "AnimateOut:Waiting_01"));
}

TEST_F(WaitScreenTest, WaitScreen_ShowAfterHideBeforeTheUnloadKeepsTheWaiter) {
    Show<TestWaiter>();
    ASSERT_TRUE(StepUntilOpen());
    TakeEvents();

    Cairn::WaitScreen::Hide<TestWaiter>();
    // No frame runs between Hide and Show, so the pending hide is withdrawn and the waiter already
    // open is kept, with no second load.
    Show<TestWaiter>();
    // Ten frames is the same limit within which the other tests see a hidden waiter unload, so a
    // hide still pending would show here.
    harness.Step(10);
    EXPECT_TRUE(IsLoaded("Waiting_01"));
    EXPECT_FALSE(IsLoaded("Waiting_02"));
    EXPECT_THAT(TakeEvents(), Not(Contains("AnimateOut:Waiting_01")));

    // The withdrawn hide must not leave the entry stuck: a later Hide still closes the waiter.
    Cairn::WaitScreen::Hide<TestWaiter>();
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("Waiting_01"); }, 10));
}

TEST_F(WaitScreenTest, WaitScreen_HideOfAClassNotShownDoesNothing) {
    // With no entry to act on, this request must not be remembered and then close the waiter that
    // the next line opens.
    Cairn::WaitScreen::Hide<TestWaiter>();
    Show<TestWaiter>();
    ASSERT_TRUE(StepUntilOpen());
    harness.Step(5);
    EXPECT_TRUE(IsLoaded("Waiting_01"));
}

// Names a scene the game does not have.
class MissingSceneWaiter : public Cairn::WaitScreen {
public:
    static Cairn::SceneNameAttribute GetSceneNameAttribute() { return Cairn::SceneNameAttribute("NoSuchScene"); }
};

TEST_F(WaitScreenTest, WaitScreen_RefusedLoadAnswersFalseAndLeavesNoEntryBehind) {
    {
        Engine::LogCapture log;
        EXPECT_FALSE(Show<MissingSceneWaiter>());
        // An entry left by the first refusal would make this call look like a repeated Show; a
        // second false and a second error show that the load was really tried.
        EXPECT_FALSE(Show<MissingSceneWaiter>()) << "each Show tries the load again";
        EXPECT_GE(log.Count(Engine::LogType::Error), 2u);
    }
    // The scene turns up: the next Show opens it.
    harness.RegisterScene("NoSuchScene", [](Engine::Scene) {
        Engine::GameObject::Create("Root")->AddComponent<MissingSceneWaiter>();
    });
    EXPECT_TRUE(Show<MissingSceneWaiter>());
    // The number is still 01, so the two refused attempts used none up.
    EXPECT_TRUE(harness.StepUntil([&] { return IsLoaded("NoSuchScene_01"); }, 10));
}

TEST_F(WaitScreenTest, WaitScreen_InheritedSceneNameCounts) {
    Show<InheritingWaiter>();
    // Checked without stepping a frame: the name is listed as soon as Show returns, before the
    // scene has loaded.
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("Waiting"));
}

// A template because typed tests need one. Its base members then go through `this->` or
// TestFixture, as in the test below.
template <class T>
class WaitScreenWithoutNameTest : public WaitScreenTest {};

using NamelessWaiters = ::testing::Types<NamelessWaiter, BlankWaiter>;
TYPED_TEST_SUITE(WaitScreenWithoutNameTest, NamelessWaiters);

TYPED_TEST(WaitScreenWithoutNameTest, WaitScreen_ClassWithoutSceneNameThrowsAndRecordsNothing) {
    // The second round shows that the first exception left nothing behind: the class is refused
    // again in the same way, not taken as already shown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            TestFixture::template Show<TypeParam>();
            // FAIL records the failure and returns from the test without throwing, so the handler
            // below cannot swallow it.
            FAIL() << "expected the missing scene name to be refused";
        } catch (const Cairn::NotImplementedException& error) {
            EXPECT_STREQ(error.what(), "WaitScreen: Use SceneName attribute on child class!");
        }
    }
    EXPECT_THAT(this->scenes->CurrentOpenedScenes(), IsEmpty());
}

} // namespace
