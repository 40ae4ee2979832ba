// The dialog manager over frames: one dialog at a time, the basic queue, priority dialogs
// that push the shown one aside, results and cancellation, the back key, the dim layer and
// the music low-pass, and requests the scene manager refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/testing/LogCapture.h"
#include "framework/core/SoundManager.h"
#include "tests/framework/SceneTestSupport.h"

namespace {

using namespace SceneTesting;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class DialogManagerTest : public SceneFixture {
protected:
    // A request whose result handler logs "Result:<dialog scene or none>:<result>".
    static std::shared_ptr<GameDialogIntention> Request(const std::string& name, std::string defaultResult = "CANCELED") {
        // The handler captures nothing and writes to the shared event log, so a request can
        // outlive the call that made it.
        return std::make_shared<GameDialogIntention>(
            name, std::any{},
            Cairn::DialogHandler([](Cairn::Dialog* dialog, const std::string& result) {
                // The dialog is null when a request is answered without ever being opened, which
                // logs "Result:none:CANCELED" for the default result. Otherwise the line carries
                // the loaded scene's name, such as "MessageDialog_01", not the requested
                // "MessageDialog".
                Events().push_back("Result:" + (dialog ? dialog->GetGameObject()->GetScene().Name() : std::string("none")) +
                                   ":" + result);
            }),
            std::move(defaultResult));
    }

    bool Logged(const std::string& line) { return std::find(Events().begin(), Events().end(), line) != Events().end(); }

    // Steps until `line` has been logged.
    bool StepUntilLogged(const std::string& line, int frames = 12) {
        // An entry left from earlier also ends the wait, so a test that waits for the same line a
        // second time must empty the log with TakeEvents first.
        return harness.StepUntil([&] { return Logged(line); }, frames);
    }

    Cairn::DialogShade* Shade() { return dialogs->Shade.Get(); }
};

TEST_F(DialogManagerTest, DialogManager_SecondRequestWaitsUntilTheFirstHasClosed) {
    dialogs->QueueDialog(Request("MessageDialog"));
    dialogs->QueueDialog(Request("HintDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    // Extra frames give a second dialog the chance to load if the queue failed to hold it back.
    harness.Step(3);
    EXPECT_FALSE(IsLoaded("HintDialog_01"));
    EXPECT_THAT(scenes->CurrentOpenedScenes(), ElementsAre("MessageDialog"));
    ASSERT_NE(Shade(), nullptr);
    EXPECT_TRUE(Shade()->IsShown());
    TakeEvents();

    RootOf<TestDialog>("MessageDialog_01")->Close(Cairn::Dialog::RES_POSITIVE);
    // Something is still waiting: the dim layer stays between the two.
    EXPECT_TRUE(Shade()->IsShown());
    ASSERT_TRUE(StepUntilLogged("OnShown:HintDialog_01"));
    EXPECT_TRUE(Shade()->IsShown());
    // The first dialog animates out, is destroyed and reports its result before the second starts
    // to animate in. A freshly loaded dialog logs AnimateIn without the "_01" suffix; one that
    // returns from being hidden logs it with the suffix.
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:MessageDialog_01", "OnBeforeDestroy:MessageDialog_01",
                                          "Result:MessageDialog_01:POSITIVE", "AnimateIn:HintDialog",
                                          "OnLoaded:HintDialog_01:none", "OnShown:HintDialog_01"));

    RootOf<TestDialog>("HintDialog_01")->Close(Cairn::Dialog::RES_NEGATIVE);
    // Nothing waits any more, so the dim layer goes within the Close call, before a frame has
    // passed.
    EXPECT_FALSE(Shade()->IsShown());
    EXPECT_TRUE(StepUntilLogged("Result:HintDialog_01:NEGATIVE"));
}

TEST_F(DialogManagerTest, DialogManager_PriorityDialogPushesTheShownOneAsideAndBringsItBack) {
    dialogs->QueueDialog(Request("MessageDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    // The pointer is used until the end of the test, which works because a dialog pushed aside
    // keeps its scene loaded.
    TestDialog* message = RootOf<TestDialog>("MessageDialog_01");
    TakeEvents();

    // Unlike QueueDialog, this does not wait for the shown dialog to be closed.
    dialogs->OpenDialog(Request("HintDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:HintDialog_01"));
    // The message dialog animates out but logs neither OnBeforeDestroy nor a result: it is hidden,
    // and its request is still unanswered.
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:MessageDialog_01", "AnimateIn:HintDialog",
                                          "OnLoaded:HintDialog_01:none", "OnShown:HintDialog_01"));
    EXPECT_TRUE(IsLoaded("MessageDialog_01"));
    EXPECT_FALSE(message->GetGameObject()->ActiveSelf());
    // Only the hint counts here; the hidden message dialog does not.
    EXPECT_EQ(dialogs->TotalDialogs(), 1);
    EXPECT_TRUE(Shade()->IsShown());

    RootOf<TestDialog>("HintDialog_01")->Close(Cairn::Dialog::RES_POSITIVE);
    // The queue is empty, yet the dim layer stays because a hidden dialog is about to come back.
    EXPECT_TRUE(Shade()->IsShown());
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    // There is no second OnLoaded for the message dialog, since the same instance is shown again.
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:HintDialog_01", "OnBeforeDestroy:HintDialog_01",
                                          "Result:HintDialog_01:POSITIVE", "AnimateIn:MessageDialog_01",
                                          "OnShown:MessageDialog_01"));
    EXPECT_TRUE(message->GetGameObject()->ActiveSelf());

    message->Close(Cairn::Dialog::RES_NEGATIVE);
    EXPECT_FALSE(Shade()->IsShown());
    ASSERT_TRUE(StepUntilLogged("Result:MessageDialog_01:NEGATIVE"));
    EXPECT_TRUE(harness.StepUntil([&] { return !IsLoaded("MessageDialog_01"); }, 10));
    EXPECT_THAT(scenes->CurrentOpenedScenes(), IsEmpty());
}

TEST_F(DialogManagerTest, DialogManager_TotalCountsWaitingRequestsAndTheActiveDialogButNotHiddenOnes) {
    dialogs->QueueDialog(Request("MessageDialog"));
    dialogs->QueueDialog(Request("MessageDialog"));
    dialogs->QueueDialog(Request("HintDialog"));
    // The first is loading: neither waiting nor active yet.
    EXPECT_EQ(dialogs->TotalDialogs(), 2);
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    // Two waiting requests plus the active dialog.
    EXPECT_EQ(dialogs->TotalDialogs(), 3);

    dialogs->OpenDialog(Request("HintDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:HintDialog_01"));
    // Still 3 although four requests are unanswered: two waiting, the hint active, and the first
    // message dialog hidden and left out.
    EXPECT_EQ(dialogs->TotalDialogs(), 3);
}

TEST_F(DialogManagerTest, DialogManager_ClosingWithoutAResultHandsOverTheRequestsDefault) {
    dialogs->QueueDialog(Request("MessageDialog", "LATER"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    // Close without an argument leaves the request's preset result in place, here "LATER".
    RootOf<TestDialog>("MessageDialog_01")->Close();
    EXPECT_TRUE(StepUntilLogged("Result:MessageDialog_01:LATER"));
}

TEST_F(DialogManagerTest, DialogManager_SecondCloseChangesTheResultButClosesOnce) {
    dialogs->QueueDialog(Request("MessageDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    TestDialog* dialog = RootOf<TestDialog>("MessageDialog_01");
    TakeEvents();

    dialog->Close(Cairn::Dialog::RES_POSITIVE);
    // The first close is still under way, so this call only replaces the result. The handler runs
    // at the end of closing and therefore sees NEGATIVE, and no second AnimateOut is logged.
    dialog->Close(Cairn::Dialog::RES_NEGATIVE);
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("MessageDialog_01"); }, 10));
    // Leaves time for a duplicate result to show up before the log is compared.
    harness.Step(2);
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:MessageDialog_01", "OnBeforeDestroy:MessageDialog_01",
                                          "Result:MessageDialog_01:NEGATIVE"));
}

TEST_F(DialogManagerTest, DialogManager_BackKeyClosesTheDialogOnceWithItsCurrentResult) {
    // Manual animations end only when the test calls FinishIn or FinishOut, which keeps the dialog
    // in its closing state for both key presses.
    dialogMode = Animation::Manual;
    // A scene below the dialog gives the back key somewhere else to go; the last check shows that
    // it never got there.
    OpenAndWait("Gameplay");
    dialogs->QueueDialog(Request("MessageDialog"));
    // Waits for the root object and not for OnShown, because OnShown cannot come before FinishIn
    // is called.
    ASSERT_TRUE(harness.StepUntil([&] { return RootOf<TestDialog>("MessageDialog_01") != nullptr; }, 10));
    TestDialog* dialog = RootOf<TestDialog>("MessageDialog_01");
    dialog->FinishIn();
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    TakeEvents();

    PressBack();
    // Arrives while the dialog is animating out and must neither start a second close nor fall
    // through to the scene below.
    PressBack();
    EXPECT_THAT(TakeEvents(), ElementsAre("AnimateOut:MessageDialog_01"));
    dialog->FinishOut();
    ASSERT_TRUE(StepUntilLogged("Result:MessageDialog_01:CANCELED"));
    EXPECT_THAT(Events(), Not(Contains("Back:Gameplay_01")));
}

// CloseAll on a request still waiting in the queue.
class CloseAllQueuedTest : public DialogManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseAllQueuedTest, DialogManager_CloseAllSkipsAQueuedRequest) {
    // The parameter decides whether requests closed by CloseAll still call their result handlers.
    const bool invokeResults = GetParam();
    dialogs->QueueDialog(Request("MessageDialog"));
    dialogs->QueueDialog(Request("HintDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));

    // The hint has no scene yet, so there is nothing to animate; the request is passed over when
    // the message dialog closes.
    dialogs->CloseAll("HintDialog", invokeResults);
    RootOf<TestDialog>("MessageDialog_01")->Close(Cairn::Dialog::RES_POSITIVE);
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("MessageDialog_01"); }, 10));
    harness.Step(3);

    EXPECT_THAT(scenes->CurrentOpenedScenes(), IsEmpty());
    // With true, the handler gets a null dialog and the default result; with false, it must stay
    // silent. Comparing with the parameter covers both.
    EXPECT_EQ(Logged("Result:none:CANCELED"), invokeResults);
    EXPECT_FALSE(Shade()->IsShown());
    EXPECT_EQ(dialogs->TotalDialogs(), 0);
}

TEST_P(CloseAllQueuedTest, DialogManager_CloseAllClosesTheShownDialog) {
    const bool invokeResults = GetParam();
    dialogs->QueueDialog(Request("MessageDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));

    dialogs->CloseAll("MessageDialog", invokeResults);
    // Waits for the destroy event because the result line never comes when the parameter is false.
    // The result follows that event, hence the extra frame before the check.
    ASSERT_TRUE(StepUntilLogged("OnBeforeDestroy:MessageDialog_01"));
    harness.Step();
    EXPECT_EQ(Logged("Result:MessageDialog_01:CANCELED"), invokeResults);
}

TEST_P(CloseAllQueuedTest, DialogManager_CloseAllWhileLoadingStillOpensTheDialog) {
    const bool invokeResults = GetParam();
    dialogs->QueueDialog(Request("MessageDialog"));
    // The request has left the queue and has no dialog yet, so this call cannot stop it from
    // opening. It does set whether the result is reported later.
    dialogs->CloseAll("MessageDialog", invokeResults);
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));

    RootOf<TestDialog>("MessageDialog_01")->Close(Cairn::Dialog::RES_POSITIVE);
    ASSERT_TRUE(StepUntilLogged("OnBeforeDestroy:MessageDialog_01"));
    harness.Step();
    // With false, even the explicit POSITIVE from a normal close is withheld; with true, it is
    // reported unchanged.
    EXPECT_EQ(Logged("Result:MessageDialog_01:POSITIVE"), invokeResults);
}

// Runs each of the three parameterised tests with false and with true, six runs in all.
INSTANTIATE_TEST_SUITE_P(InvokeResults, CloseAllQueuedTest, ::testing::Bool());

TEST_F(DialogManagerTest, DialogManager_CloseAllOnAHiddenDialogDropsItWhenItsTurnComes) {
    dialogs->QueueDialog(Request("MessageDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    dialogs->OpenDialog(Request("HintDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:HintDialog_01"));

    // The second argument is left to its default, which delivers results, as the CANCELED line
    // below shows.
    dialogs->CloseAll("MessageDialog");
    // Closing the hint gives the turn back to the message dialog, which is then unloaded instead
    // of shown.
    RootOf<TestDialog>("HintDialog_01")->Close(Cairn::Dialog::RES_POSITIVE);
    ASSERT_TRUE(harness.StepUntil([&] { return !IsLoaded("MessageDialog_01"); }, 12));
    EXPECT_TRUE(Logged("Result:MessageDialog_01:CANCELED"));
    // The suffix matters: the log still holds the first opening, but that was written as
    // "AnimateIn:MessageDialog" and does not match.
    EXPECT_FALSE(Logged("AnimateIn:MessageDialog_01"));
    EXPECT_FALSE(Shade()->IsShown());
}

TEST_F(DialogManagerTest, DialogManager_DimLayerAndLowpassStayOnWhileAnyDialogIsUpOrWaiting) {
    Engine::LogCapture quiet;  // no mixer in the test resources
    SoundManager* sound = Engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
    // Makes sure that the low-pass state read below belongs to the shared instance.
    ASSERT_EQ(SoundManager::Instance(), sound);

    dialogs->QueueDialog(Request("MessageDialog"));
    // Both effects start within the QueueDialog call, before a frame has loaded the scene.
    EXPECT_TRUE(Shade()->IsShown());
    EXPECT_TRUE(sound->IsLowpass());
    dialogs->QueueDialog(Request("HintDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));

    RootOf<TestDialog>("MessageDialog_01")->Close();
    // The hint is still waiting, so the low-pass must not drop out between the two dialogs.
    EXPECT_TRUE(sound->IsLowpass());
    ASSERT_TRUE(StepUntilLogged("OnShown:HintDialog_01"));
    EXPECT_TRUE(sound->IsLowpass());

    // Off as the last close starts, while the dialog is still animating out.
    RootOf<TestDialog>("HintDialog_01")->Close();
    EXPECT_FALSE(Shade()->IsShown());
    EXPECT_FALSE(sound->IsLowpass());
    EXPECT_TRUE(IsLoaded("HintDialog_01"));
}

TEST_F(DialogManagerTest, DialogManager_RequestForAnUnknownSceneIsAnsweredAndTheQueueMovesOn) {
    Engine::LogCapture capture;
    dialogs->QueueDialog(Request("NoSuchDialog"));
    // The answer comes within the QueueDialog call, with no dialog and the default result, so the
    // caller is not left waiting.
    EXPECT_TRUE(Logged("Result:none:CANCELED"));
    EXPECT_EQ(dialogs->TotalDialogs(), 0);

    // If the refused request still counted as loading, this one would never get its turn.
    dialogs->QueueDialog(Request("MessageDialog"));
    EXPECT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
}

TEST_F(DialogManagerTest, DialogIntention_TakesTheDefaultDialogSoundsOnlyWhenNoneIsNamed) {
    Engine::LogCapture quiet;  // the missing clip below
    auto plain = std::make_shared<GameDialogIntention>("MessageDialog");
    // With no default clips registered and no sound named, the transitions carry no sound.
    EXPECT_EQ(plain->InTransition->Sfx.Get(), nullptr);
    EXPECT_EQ(plain->OutTransition->Sfx.Get(), nullptr);

    Engine::Ref<Engine::AudioClip> open = Engine::AudioClip::Create("open", 100, 1, 22050);
    Engine::Ref<Engine::AudioClip> close = Engine::AudioClip::Create("close", 100, 1, 22050);
    // One clip per list leaves a single possible choice, so the expected sounds are certain.
    Game::DefaultDialogOpenSfxs() = {open};
    Game::DefaultDialogCloseSfxs() = {close};
    auto defaults = std::make_shared<GameDialogIntention>("MessageDialog");
    EXPECT_EQ(defaults->InTransition->Sfx, open);
    EXPECT_EQ(defaults->OutTransition->Sfx, close);

    // Both sound arguments are given here, so the default clips stay out although the lists still
    // hold them. A named clip that cannot be found gives no sound and does not fall back to a
    // default.
    auto silent = std::make_shared<GameDialogIntention>("MessageDialog", std::any{}, Cairn::DialogHandler{}, "CANCELED",
                                                        Cairn::SceneLoadedHandler{}, Cairn::SceneLoadedHandler{},
                                                        std::string(), std::string("Audio/SFX/no_such_clip"));
    EXPECT_EQ(silent->InTransition->Sfx.Get(), nullptr);
    EXPECT_EQ(silent->OutTransition->Sfx.Get(), nullptr);
    EXPECT_EQ(silent->InTransition->SceneName, "MessageDialog");
    EXPECT_EQ(silent->Result, "CANCELED");
    // The lists are shared beyond this test, and other tests build requests that would pick these
    // clips up.
    Game::DefaultDialogOpenSfxs().clear();
    Game::DefaultDialogCloseSfxs().clear();
}

TEST_F(DialogManagerTest, Dialog_ClosingWithNeitherTransitionIsAProgrammingError) {
    dialogs->QueueDialog(Request("MessageDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    TestDialog* dialog = RootOf<TestDialog>("MessageDialog_01");
    // Changes the request held by the open dialog, so the missing transitions are met only when it
    // closes.
    dialog->Intention->InTransition.reset();
    dialog->Intention->OutTransition.reset();

    // A try block instead of EXPECT_THROW, because the message is checked as well.
    try {
        dialog->Close(Cairn::Dialog::RES_POSITIVE);
        FAIL() << "expected a null-reference error";
    } catch (const Engine::NullReferenceException& error) {
        // Compared character by character, so the expected text must follow the thrown message
        // exactly. It names the dialog's root object, not its scene.
        EXPECT_STREQ(error.what(),
                     "Missed bouth transitions in 'MessageDialogRoot' dialog. Something went defenitely NOT right!");
    }
}

TEST_F(DialogManagerTest, Dialog_WithoutOutTransitionClosesAtOnce) {
    dialogs->QueueDialog(Request("MessageDialog"));
    ASSERT_TRUE(StepUntilLogged("OnShown:MessageDialog_01"));
    TestDialog* dialog = RootOf<TestDialog>("MessageDialog_01");
    // The in transition stays, which separates this case from the error that arises when both are
    // gone.
    dialog->Intention->OutTransition.reset();
    int hidden = 0;
    Cairn::Dialog::OnHideDialog() += Engine::Event<Cairn::Dialog*>::DelegateType([&](Cairn::Dialog*) { ++hidden; });
    TakeEvents();

    dialog->Close(Cairn::Dialog::RES_POSITIVE);
    ASSERT_TRUE(StepUntilLogged("Result:MessageDialog_01:POSITIVE"));
    EXPECT_THAT(Events(), Not(Contains("AnimateOut:MessageDialog_01")));
    // The hide event is not raised on this path either; the listener was added after the dialog
    // was shown, so the count covers this close alone.
    EXPECT_EQ(hidden, 0);
}

} // namespace
