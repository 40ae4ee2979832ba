// The message, permission, rate-us and social dialogs as the screens open them: their
// results, the showing flag of the message dialog, the rating with its event, the offline
// answers and the haptics of their buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "engine/app/Application.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnFoundation_Android.h"
#include "framework/host/CairnHostBuilder.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/dialogs/PermissionDialog.h"
#include "screens/dialogs/RateUsDialog.h"
#include "screens/dialogs/SocialDialog.h"
#include "storage/savedata/Player.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/Localized.h"
#include "ui/PopupMessage.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

// Returns the whole list where FindObjectOfType gives one, so tests can prove that no second
// dialog is open.
template <class T>
std::vector<T*> Live() {
    return Engine::GameObject::FindObjectsOfType<T>();
}

// Tests open a dialog through its public Show or Enqueue, press its buttons directly, step frames
// until it has gone and then compare what the recorders below collected.
class SmallDialogsTest : public ::testing::Test {
protected:
    // `android`: the phone, with a fake of the framework's Java side in place of the desktop's.
    explicit SmallDialogsTest(bool android = false) {
        // Platform and fake class are set before the first framework object exists, so anything
        // that looks at them while being created already sees the phone.
        if (android) {
            Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::Android);
            foundationJava = Engine::FakeJavaClass::Install(Cairn::CairnFoundation_Android::FOUNDATION_CLASS);
        }
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        game->WorldCamera = core->AddComponent<Engine::Camera>();
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        MessageDialog::RegisterScene();
        PermissionDialog::RegisterScene();
        RateUsDialog::RegisterScene();
        SocialDialog::RegisterScene();
        UniversalScreen::RegisterScene();
        if (android) Cairn::CairnFoundation::CreateHost();
        else Cairn::CairnFoundation::Instance()->RunStage1();
        harness.Step(2);
        // Subscribed after the startup frames, so events raised by the setup itself are not in
        // `sent`.
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
        // Catches the address in place of opening it, so tests can compare it.
        Engine::Application::SetOpenUrlHandler([this](const std::string& url) { urls.push_back(url); });
    }
    // The URL handler holds `this`, so it is cleared here, while the members still exist. The
    // reachability override and the Java bridge are static state that would otherwise carry over
    // into the next test.
    ~SmallDialogsTest() override {
        Engine::Application::SetOpenUrlHandler({});
        Engine::Application::SetInternetReachabilityOverride(std::nullopt);
        Engine::JavaBridge::Reset();
    }

    // A handler that records each result it receives.
    Cairn::DialogHandler Recorder() {
        // Appends rather than overwrites: comparing with a list of one proves both the result and
        // that the handler ran once. The handler points into this fixture and must not outlive it.
        return Cairn::DialogHandler([this](Cairn::Dialog*, const std::string& result) { results.push_back(result); });
    }

    // Steps until a dialog of type T is on screen and its in motion has ended.
    template <class T>
    T* WaitFor() {
        T* dialog = nullptr;
        // Up to 60 frames for the dialog to appear. If none does, the search below returns null,
        // so callers assert on the result.
        harness.StepUntil([&] { return (dialog = Engine::GameObject::FindObjectOfType<T>()) != nullptr; }, 60);
        harness.Step(30);
        // Searched again, since the dialog found first may have closed itself during the 30
        // frames.
        return Engine::GameObject::FindObjectOfType<T>();
    }

    template <class T>
    bool Gone() {
        // The 300 frames have to cover a plain message's two seconds as well as its out motion.
        // False means that a dialog of this type is still there.
        return harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<T>() == nullptr; }, 300);
    }

    // Overrides the machine's real connection, so a test whose outcome depends on it has to call
    // this before pressing the button.
    void SetOnline(bool online) {
        Engine::Application::SetInternetReachabilityOverride(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                    : Engine::NetworkReachability::NotReachable);
    }

    // The scene gets up to 30 frames to become current. A failed assert here ends just this
    // helper, not the test that called it.
    void LoadTopBar() {
        Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(UniversalScreen::SCENE_NAME));
        ASSERT_TRUE(harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30));
    }

    // Counts by name because `sent` takes in every event raised during the test, not just the one
    // under test.
    int Sent(const std::string& name) const {
        int count = 0;
        for (const AnalyticsEvent& event : sent) count += event.name == name;
        return count;
    }

    // Before the harness: events raised while it shuts down still find them.
    std::vector<AnalyticsEvent> sent;
    std::vector<std::string> urls;
    std::vector<std::string> results;
    // Members go in reverse order, so the harness is destroyed before the three lists above, and
    // the vibration recorder before the harness.
    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    // Stays null unless the fixture was built with `android` true; desktop tests must not use it.
    std::shared_ptr<Engine::FakeJavaClass> foundationJava;
};

// ---- message dialog ----

TEST_F(SmallDialogsTest, MessageDialog_ShowTwiceGivesOneDialog_UntilItHasClosedItself) {
    // No frame runs between the two calls. The second message is dropped, not queued: "first" is
    // the one dialog that appears.
    MessageDialog::Show("first", false, {});
    MessageDialog::Show("second", false, {});
    MessageDialog* dialog = WaitFor<MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Live<MessageDialog>().size(), 1u);
    EXPECT_EQ(dialog->DialogData().message, "first");
    EXPECT_TRUE(MessageDialog::IsMessageShowing());
    EXPECT_FALSE(dialog->IsQuestion());
    EXPECT_FALSE(dialog->buttons->ActiveSelf()) << "a plain message has no buttons";
    EXPECT_EQ(dialog->message->Text(), "first");

    // It closes itself after its two seconds of game time.
    ASSERT_TRUE(Gone<MessageDialog>());
    EXPECT_FALSE(MessageDialog::IsMessageShowing());
    // The flag is down again, so this Show opens. Its second argument is true this time, which is
    // what messageImage is checked for below.
    MessageDialog::Show("third", true, {});
    dialog = WaitFor<MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DialogData().message, "third");
    EXPECT_TRUE(dialog->messageImage->ActiveSelf());
}

// The dialog is closed with the back key, and the handler given to Enqueue receives CANCELED
// exactly once.
TEST_F(SmallDialogsTest, MessageDialog_TimedCloseGivesCanceledToTheEnqueuedHandler) {
    MessageDialog::Enqueue("queued", false, Recorder());
    MessageDialog* dialog = WaitFor<MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(MessageDialog::IsMessageShowing()) << "Enqueue neither tests nor sets the flag";
    dialog->BackButtonPressed();
    ASSERT_TRUE(Gone<MessageDialog>());
    EXPECT_EQ(results, std::vector<std::string>{"CANCELED"});
}

// Show and Enqueue share the screen: the queued messages appear one at a time, in the order they
// were asked for, once the shown one has gone.
TEST_F(SmallDialogsTest, MessageDialog_EnqueueWaitsBehindTheDialogOnScreen) {
    MessageDialog::Show("shown", false, {});
    ASSERT_NE(WaitFor<MessageDialog>(), nullptr);
    MessageDialog::Enqueue("queued one", false, {});
    MessageDialog::Enqueue("queued two", false, {});
    harness.Step(20);
    ASSERT_EQ(Live<MessageDialog>().size(), 1u) << "queued messages wait";
    EXPECT_EQ(Live<MessageDialog>()[0]->DialogData().message, "shown");

    std::vector<std::string> seen;
    // Runs once per step and notes a message only when it differs from the last one noted, so a
    // dialog that stays for many frames counts once. Moments with no dialog between two messages
    // do not end the wait, because three messages must have been seen as well. The 900 frames are
    // three times the limit that Gone() gives one dialog.
    harness.StepUntil([&] {
        for (MessageDialog* dialog : Live<MessageDialog>())
            if (seen.empty() || seen.back() != dialog->DialogData().message) seen.push_back(dialog->DialogData().message);
        return seen.size() == 3 && Live<MessageDialog>().empty();
    }, 900);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "queued one", "queued two"}));
}

// Every way the shown message can go clears the flag, so the next Show opens.
struct EarlyCloseCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*close)(MessageDialog*);
};

// Adds the parameter to the common fixture here, so the TEST_F cases on SmallDialogsTest itself
// need none.
class MessageDialogEarlyCloseTest : public SmallDialogsTest, public ::testing::WithParamInterface<EarlyCloseCase> {};

TEST_P(MessageDialogEarlyCloseTest, MessageDialog_ClosedEarly_ClearsTheShowingFlag) {
    MessageDialog::Show("exit?", false, {});
    MessageDialog* dialog = WaitFor<MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    // `dialog` may point to a destroyed object from here on, so it is not touched again until
    // WaitFor assigns it anew.
    GetParam().close(dialog);
    ASSERT_TRUE(Gone<MessageDialog>());
    EXPECT_FALSE(MessageDialog::IsMessageShowing());
    // The flag's real effect: were it still set, this Show would be dropped and WaitFor would
    // return null.
    MessageDialog::Show("again", false, {});
    dialog = WaitFor<MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DialogData().message, "again");
}

// The cases differ in how far they go through the dialog's own code, from its back key handling
// down to plain destruction.
INSTANTIATE_TEST_SUITE_P(Closes, MessageDialogEarlyCloseTest,
                         ::testing::Values(EarlyCloseCase{"BackKey", [](MessageDialog* d) { d->BackButtonPressed(); }},
                                           EarlyCloseCase{"CloseWithResult", [](MessageDialog* d) { d->Close("POSITIVE"); }},
                                           EarlyCloseCase{"CloseAll",
                                                          [](MessageDialog*) {
                                                              // Closes by scene name through the manager, so the
                                                              // dialog pointer is not needed.
                                                              Cairn::DialogManager::Instance()->CloseAll(MessageDialog::SCENE_NAME);
                                                          }},
                                           EarlyCloseCase{"Destroyed",
                                                          [](MessageDialog* d) {
                                                              // Destroys the object without calling Close, so the
                                                              // flag must also come down when the dialog just
                                                              // disappears.
                                                              Engine::Object::Destroy(d->GetGameObject());
                                                          }}),
                         [](const ::testing::TestParamInfo<EarlyCloseCase>& info) { return std::string(info.param.name); });

// A message with a handler is a question: two buttons, no timed close.
struct QuestionCase {
    const char* name;
    // Picks the button to press: true for positiveButton, false for negativeButton.
    bool positive;
    const char* result;
};

class MessageDialogQuestionTest : public SmallDialogsTest, public ::testing::WithParamInterface<QuestionCase> {};

// The handler alone makes the difference: the same Show call with an empty one gives the plain
// message that closes itself.
TEST_P(MessageDialogQuestionTest, MessageDialog_WithAHandler_WaitsForItsButtons) {
    MessageDialog::Show("Exit the game?", false, Recorder());
    MessageDialog* dialog = WaitFor<MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsQuestion());
    EXPECT_TRUE(dialog->buttons->ActiveSelf());
    // Well past the two seconds of a plain message: at 60 frames a second this is 4 seconds.
    harness.Step(240);
    // Looked up afresh, because the pointer from before the wait would not tell whether the dialog
    // is still there.
    ASSERT_NE(Engine::GameObject::FindObjectOfType<MessageDialog>(), nullptr) << "a question does not close itself";
    EXPECT_TRUE(results.empty());

    (GetParam().positive ? dialog->positiveButton : dialog->negativeButton)->Press(false);
    ASSERT_TRUE(Gone<MessageDialog>());
    EXPECT_EQ(results, std::vector<std::string>{GetParam().result});
    // One haptic in the whole test: the press gives it, while opening and closing the dialog add
    // none.
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    EXPECT_FALSE(MessageDialog::IsMessageShowing());
}

// The string in each case is what the handler must receive, so swapped buttons fail in both cases.
INSTANTIATE_TEST_SUITE_P(Answers, MessageDialogQuestionTest,
                         ::testing::Values(QuestionCase{"Yes", true, "POSITIVE"}, QuestionCase{"No", false, "NEGATIVE"}),
                         [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

// ---- permission dialog ----

struct PermissionCase {
    // Used by two fixtures. The one for the default handler looks at `ok` alone and ignores
    // `result`.
    const char* name;
    bool ok;
    const char* result;
};

class PermissionDialogTest : public SmallDialogsTest, public ::testing::WithParamInterface<PermissionCase> {};

// A handler is passed here, so what the button means is read from the result it receives.
TEST_P(PermissionDialogTest, PermissionDialog_ButtonsCloseWithTheirResult) {
    PermissionDialog::Show("RateUs.Title", Recorder());
    PermissionDialog* dialog = WaitFor<PermissionDialog>();
    ASSERT_NE(dialog, nullptr);
    // Compares the label's key and not its text, so the check holds whichever language is loaded,
    // or none.
    EXPECT_EQ(dialog->_text->LocalizationKey(), "RateUs.Title");
    (GetParam().ok ? dialog->_okButton : dialog->_cancelButton)->Press(false);
    ASSERT_TRUE(Gone<PermissionDialog>());
    EXPECT_EQ(results, std::vector<std::string>{GetParam().result});
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
}

INSTANTIATE_TEST_SUITE_P(Buttons, PermissionDialogTest,
                         ::testing::Values(PermissionCase{"Ok", true, "POSITIVE"}, PermissionCase{"Cancel", false, "NEGATIVE"}),
                         [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

// On the phone, with a fake of the framework's Java side: only OK opens the settings page.
class PermissionDefaultHandlerTest : public SmallDialogsTest, public ::testing::WithParamInterface<PermissionCase> {
protected:
    // Runs the common setup as on the phone, which also fills in foundationJava.
    PermissionDefaultHandlerTest() : SmallDialogsTest(true) {}
};

// No handler is passed, so the dialog's own default answers the button. Nothing reaches `results`;
// the outcome shows in the calls made to the fake Java class.
TEST_P(PermissionDefaultHandlerTest, PermissionDialog_KeyOnly_OpensTheSettingsPageOnOk) {
    PermissionDialog::Show("RateUs.Text");
    PermissionDialog* dialog = WaitFor<PermissionDialog>();
    ASSERT_NE(dialog, nullptr);
    (GetParam().ok ? dialog->_okButton : dialog->_cancelButton)->Press(false);
    ASSERT_TRUE(Gone<PermissionDialog>());
    // Cancel has to leave the count at 0, so a default handler that ignored its result would fail
    // that case.
    EXPECT_EQ(foundationJava->CallCount("openApplicationSettings"), GetParam().ok ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PermissionDefaultHandlerTest,
                         ::testing::Values(PermissionCase{"Ok", true, "POSITIVE"}, PermissionCase{"Cancel", false, "NEGATIVE"}),
                         [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

TEST_F(SmallDialogsTest, PermissionDialog_WithoutAKey_KeepsTheTextOfItsScene) {
    PermissionDialog::Show("");
    PermissionDialog* dialog = WaitFor<PermissionDialog>();
    ASSERT_NE(dialog, nullptr);
    // The label must show the key of its scene, not the one passed to Show.
    EXPECT_EQ(dialog->_text->LocalizationKey(), PermissionDialog::DEFAULT_TEXT_KEY);
    dialog->BackButtonPressed();
    EXPECT_TRUE(Gone<PermissionDialog>());
}

// ---- rate-us dialog ----

TEST_F(SmallDialogsTest, RateUsDialog_BackKeyAndCloseButton_CloseCanceledWithALightHaptic) {
    // Both ways run in one fixture, so the two lists are emptied first; otherwise the second round
    // would find two results and two haptics. The trace names the round in a failure.
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        results.clear();
        vibrations.Clear();
        RateUsDialog::Show(RateUsDialog::Data{"popup"}, Recorder());
        RateUsDialog* dialog = WaitFor<RateUsDialog>();
        ASSERT_NE(dialog, nullptr);
        if (backKey) dialog->BackButtonPressed();
        else dialog->_closeButton->Press(false);
        ASSERT_TRUE(Gone<RateUsDialog>());
        EXPECT_EQ(results, std::vector<std::string>{"CANCELED"});
        EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactLight});
    }
    // Checked after both rounds, so neither way of closing may count as a rating.
    EXPECT_EQ(Sent("rateus_click"), 0);
    EXPECT_TRUE(urls.empty());
    EXPECT_FALSE(Player::Instance().GameIsRated);
}

// The parameter is the placement, the string that says where the dialog was opened from and that
// must come back in the event.
class RateUsPlacementTest : public SmallDialogsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RateUsPlacementTest, RateUsDialog_Rating_SendsTheEventMarksRatedAndOpensTheStore) {
    // Needed for the rating to go through: offline the same press leaves the dialog open and sends
    // nothing.
    SetOnline(true);
    StatisticsManager::Instance()->SetSecondsInGame(42.0f);
    RateUsDialog::Show(RateUsDialog::Data{GetParam()}, Recorder());
    RateUsDialog* dialog = WaitFor<RateUsDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->_rateButton->Press(false);
    ASSERT_TRUE(Gone<RateUsDialog>());

    EXPECT_EQ(results, std::vector<std::string>{"rated"});
    EXPECT_TRUE(Player::Instance().GameIsRated);
    EXPECT_EQ(urls, std::vector<std::string>{RateUsDialog::URLRate()});
    // The order matters: the press gives the medium one, then the close gives the light one. The
    // offline test, where the dialog stays open, gets the medium one alone.
    EXPECT_EQ(vibrations.Types(), (std::vector<VibrationType>{VibrationType::ImpactMedium, VibrationType::ImpactLight}));
    // Fatal on purpose: with no such event the pointer set below would stay null and then be read.
    ASSERT_EQ(Sent("rateus_click"), 1);
    // Points into `sent`, which can move its entries when it grows; no frame is stepped while the
    // pointer is in use.
    const AnalyticsEvent* event = nullptr;
    for (const AnalyticsEvent& each : sent)
        if (each.name == "rateus_click") event = &each;
    ASSERT_TRUE(event->parameters.has_value());
    std::vector<std::string> keys;
    // Collected in the order the parameters are stored, so the comparison below fails on a changed
    // order as well as on a missing or extra key.
    for (const auto& [key, value] : *event->parameters) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"match_number", "sec_in_game", "match_type", "placement"}));
    // If the key is missing, an empty string is compared, so the check fails cleanly and no null
    // pointer is read.
    EXPECT_EQ(std::get<std::string>(event->Find("placement") ? *event->Find("placement") : AnalyticsValue(std::string())),
              GetParam());
    ASSERT_NE(event->Find("match_number"), nullptr);
    // std::get throws if the value holds another type, so this also checks that the number is sent
    // as an int.
    EXPECT_EQ(std::get<int>(*event->Find("match_number")), StatisticsManager::Instance()->MatchNumber());
}

// Two placements show that the event carries what the caller gave and not a fixed string.
INSTANTIATE_TEST_SUITE_P(Placements, RateUsPlacementTest, ::testing::Values("popup", "settings"));

// The failed attempt must leave no trace but the popup: no result, event, URL or rated mark, so
// the player can press again.
TEST_F(SmallDialogsTest, RateUsDialog_Offline_StaysOpenWithAPopupMessage) {
    LoadTopBar();
    SetOnline(false);
    RateUsDialog::Show(RateUsDialog::Data{"settings"}, Recorder());
    RateUsDialog* dialog = WaitFor<RateUsDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->_rateButton->Press(false);
    // Gives a close the time to show itself: the dialog must still be found after these frames.
    harness.Step(30);
    EXPECT_TRUE(PopupMessage::IsMessageShowing());
    EXPECT_NE(Engine::GameObject::FindObjectOfType<RateUsDialog>(), nullptr);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Sent("rateus_click"), 0);
    EXPECT_FALSE(Player::Instance().GameIsRated);
    EXPECT_TRUE(urls.empty());
    // The light haptic that goes with closing is absent, because the dialog has not closed.
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
}

// ---- social dialog ----

struct SocialCase {
    const char* name;
    ArtworkType type;
    bool online;
    // What the handler must receive; it follows `online`, not the kind of artwork.
    const char* result;
};

class SocialDialogTest : public SmallDialogsTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialDialogTest, SocialDialog_ShowsItsKindAndAnswersTheSocialButton) {
    const SocialCase& c = GetParam();
    // The dialog is given this object's address. It lives to the end of the test, and Gone() has
    // been waited for before that.
    ArtworkData artwork;
    artwork.SetType(c.type);
    artwork.openURL = "https://social.example/velmora";
    // Set before the press, as the answer of the social button depends on it.
    SetOnline(c.online);
    SocialDialog::Show(&artwork, Recorder());
    SocialDialog* dialog = WaitFor<SocialDialog>();
    ASSERT_NE(dialog, nullptr);
    const bool like = c.type == ArtworkType::Like;
    // Just the first element of each list is checked, and exactly one of the two may be active.
    // at() throws on an empty list, so a scene without its elements fails here.
    EXPECT_EQ(dialog->likeElements.at(0)->ActiveSelf(), like);
    EXPECT_EQ(dialog->subscribeEvements.at(0)->ActiveSelf(), !like);

    dialog->_socialButton->Press(false);
    // The dialog closes offline too, with NEGATIVE, unlike the rate-us dialog, which stays open
    // without a connection.
    ASSERT_TRUE(Gone<SocialDialog>());
    EXPECT_EQ(results, std::vector<std::string>{c.result});
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    if (c.online) {
        EXPECT_EQ(urls, std::vector<std::string>{"https://social.example/velmora"});
        // Online, the message about the missing connection must not appear.
        EXPECT_EQ(Engine::GameObject::FindObjectOfType<MessageDialog>(), nullptr);
    } else {
        EXPECT_TRUE(urls.empty());
        // The message is a dialog of its own that comes after the social one, so it needs its own
        // wait.
        MessageDialog* message = WaitFor<MessageDialog>();
        ASSERT_NE(message, nullptr) << "the missing connection is told in a queued message";
        // The text of the key in the current language (the key itself while no table is loaded).
        const std::string& text = message->DialogData().message;
        EXPECT_TRUE(text == "No internet connection" || text == "Common.NoInternetConnection") << text;
        // The flag stays down because the message came through the queue; a later Show would not
        // be held back by it.
        EXPECT_FALSE(MessageDialog::IsMessageShowing());
    }
}

// Both kinds run online, where the elements and the URL matter. One offline case covers the other
// answer.
INSTANTIATE_TEST_SUITE_P(Kinds, SocialDialogTest,
                         ::testing::Values(SocialCase{"LikeOnline", ArtworkType::Like, true, "POSITIVE"},
                                           SocialCase{"SubscribeOnline", ArtworkType::Subscribe, true, "POSITIVE"},
                                           SocialCase{"LikeOffline", ArtworkType::Like, false, "NEGATIVE"}),
                         [](const ::testing::TestParamInfo<SocialCase>& info) { return std::string(info.param.name); });

// Closing by this button counts as NEGATIVE with a medium haptic, where the rate-us dialog's close
// button gives CANCELED with a light one. The connection is not set, since nothing here should
// open a URL.
TEST_F(SmallDialogsTest, SocialDialog_CloseButton_ClosesNegative) {
    ArtworkData artwork;
    artwork.SetType(ArtworkType::Subscribe);
    SocialDialog::Show(&artwork, Recorder());
    SocialDialog* dialog = WaitFor<SocialDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->_closeButton->Press(false);
    ASSERT_TRUE(Gone<SocialDialog>());
    EXPECT_EQ(results, std::vector<std::string>{"NEGATIVE"});
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    EXPECT_TRUE(urls.empty());
}

} // namespace
