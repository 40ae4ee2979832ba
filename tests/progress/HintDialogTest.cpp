// The hint dialog as the match screen opens it: a hint bought with gems or won with a video
// is announced through OnHintUse and closes the dialog; anything else leaves it open, and
// the close button sends the refusal once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "progress/AdvertisingManager.h"
#include "progress/HintDialog.h"
#include "progress/ShopManager.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "support/DesktopVideoAnswer.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/PopupMessage.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

using HintIntention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;

// Fixture that opens the real dialog in a small game made of a core object and two cameras. A test
// presses buttons through Open's pointer and then compares four records: `uses` holds the kinds
// announced by OnHintUse, `results` what the dialog's handler received, `sent` the analytics event
// names, and `vibrations` the impacts felt.
class HintDialogTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the Java bridge is reset
    // while the harness still exists.
    ~HintDialogTest() override { Engine::JavaBridge::Reset(); }
    // The members are built before this body runs, so the objects are created inside a live
    // harness. Templates and scenes are registered before the first steps and before a test asks
    // for the dialog.
    HintDialogTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        game->WorldCamera = core->AddComponent<Engine::Camera>();
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        HintDialog::RegisterScene();
        UniversalScreen::RegisterScene();
        harness.Step(2);
        statistics = StatisticsManager::Instance();
        HintDialog::OnHintUse().Add([this](std::string type) { uses.push_back(type); });
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event.name); });
    }

    // Opens the dialog as the match screen does and steps until it is on screen.
    HintDialog* Open() {
        // The handler keeps the result string the dialog ends with: "success" after a purchase,
        // "close" after the close button.
        auto intention = std::make_shared<HintIntention>(
            HintDialog::SCENE_NAME, std::any(HintDialog::Data{"artwork_cat"}),
            Cairn::DialogHandler([this](Cairn::Dialog*, const std::string& result) { results.push_back(result); }), "CANCELED");
        Cairn::DialogManager::Instance()->OpenDialog(intention);
        HintDialog* dialog = nullptr;
        // Finding the object is not enough: the wait also needs the dialog's data to have arrived.
        // The outcome of the wait is not checked here, so callers assert that the pointer is not
        // null.
        harness.StepUntil([&] {
            dialog = Engine::GameObject::FindObjectOfType<HintDialog>();
            return dialog && dialog->DialogData().ArtworkName == "artwork_cat";
        }, 60);
        // Further steps let the opening run on before a test presses a button.
        harness.Step(30);
        return dialog;
    }

    // Closing takes some steps, so this waits for the object to disappear and answers false if it
    // is still there after 300.
    bool DialogGone() {
        return harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<HintDialog>() == nullptr; }, 300);
    }

    // Before the harness: events raised while it shuts down still find it.
    std::vector<std::string> sent;
    // Members are destroyed in reverse order, so the recorder declared next goes before the
    // harness does.
    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    StatisticsManager* statistics = nullptr;
    std::vector<std::string> uses;
    std::vector<std::string> results;
};

// Tries the same open dialog twice, first one gem short of the price and then with enough.
TEST_F(HintDialogTest, HintDialog_GemsButtonBuysAHintOnlyWhenThereAreEnough) {
    const int price = ShopManager::Instance()->HintPriceInGems();
    // The amounts below are chosen around this price: 49 is one too few, and 60 leaves 60 - 50 =
    // 10.
    ASSERT_EQ(price, 50);
    statistics->SetGemsCount(49);
    HintDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gemsPriceLabel->Text(), "Hint for 50 gems");
    dialog->gemsButton->Press(false);
    // A few steps give a late use or a late close the time to show up.
    harness.Step(5);
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(statistics->GemsCount(), 49);
    EXPECT_EQ(statistics->HintsCount(), 0);
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium}) << "the press is felt, nothing closes";
    EXPECT_NE(Engine::GameObject::FindObjectOfType<HintDialog>(), nullptr) << "the dialog stays for another choice";
    EXPECT_TRUE(results.empty());

    // The count changes while the dialog is open, so the purchase has to go by the gems held at
    // the press, not at the opening.
    statistics->SetGemsCount(60);
    dialog->gemsButton->Press(false);
    // No step lies between the press and this check: the listener is called within Press.
    EXPECT_EQ(uses, std::vector<std::string>{"gems"});
    EXPECT_EQ(statistics->GemsCount(), 10);
    EXPECT_EQ(statistics->HintsCount(), 1) << "the listener takes the bought hint from the stock";
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(results, std::vector<std::string>{"success"});
    // One medium impact for each of the two presses, then a light one with the closing.
    EXPECT_EQ(vibrations.Types(), (std::vector<VibrationType>{VibrationType::ImpactMedium, VibrationType::ImpactMedium,
                                                              VibrationType::ImpactLight}));
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), "help_refuse") == sent.end());
}

// What the dialog does with each answer of the video.
struct VideoCase {
    const char* name;
    ShowVideoStatus status;
    bool hintUsed;
    // Whether a message appears. Some failures show none, so this is not simply the opposite of
    // hintUsed.
    bool popup;
};

// Takes the parameter through WithParamInterface because HintDialogTest already brings in
// ::testing::Test.
class HintDialogVideoTest : public HintDialogTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(HintDialogVideoTest, HintDialog_VideoAnswer) {
    const VideoCase& c = GetParam();
    // A screen is loaded and current before the dialog opens, so the video's answer and its
    // message arrive over it.
    Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(UniversalScreen::SCENE_NAME));
    ASSERT_TRUE(harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30));
    TestSupport::SetDesktopVideoAnswer(c.status);
    HintDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->videoButton->Press(false);
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    // The desktop's stand-in video opens on the next frame and closes a few frames later.
    harness.Step(12);
    EXPECT_EQ(uses, c.hintUsed ? std::vector<std::string>{"video"} : std::vector<std::string>{});
    // The listener here only records, so the won hint stays in the stock and can be counted.
    EXPECT_EQ(statistics->HintsCount(), c.hintUsed ? 1 : 0) << "a won hint goes into the stock before the listener takes it";
    EXPECT_EQ(PopupMessage::IsMessageShowing(), c.popup);
    if (c.hintUsed) {
        EXPECT_TRUE(DialogGone());
    } else {
        harness.Step(10);
        EXPECT_NE(Engine::GameObject::FindObjectOfType<HintDialog>(), nullptr);
        // Asked again while the message still shows: no second message over it.
        dialog->videoButton->Press(false);
        harness.Step(12);
        // Counting the objects tells one message from two, which IsMessageShowing could not.
        EXPECT_EQ(Engine::GameObject::FindObjectsOfType<PopupMessage>().size(), c.popup ? 1u : 0u);
        EXPECT_TRUE(uses.empty());
    }
    // Holds for every answer, so the type is recorded even when no video could be shown.
    EXPECT_EQ(AdvertisingManager::Instance()->LastVideoType(), AdvertisingManager::VideoRewardType::Help);
}

INSTANTIATE_TEST_SUITE_P(Answers, HintDialogVideoTest,
                         ::testing::Values(VideoCase{"Success", ShowVideoStatus::Success, true, false},
                                           VideoCase{"NoInternet", ShowVideoStatus::NoInternetAvailable, false, true},
                                           VideoCase{"NoVideo", ShowVideoStatus::NoVideoAvailable, false, true},
                                           VideoCase{"Cancelled", ShowVideoStatus::VideoCancelled, false, false},
                                           VideoCase{"InitializeFailed", ShowVideoStatus::InitializeFailed, false, false}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(HintDialogTest, HintDialog_CloseButtonSendsTheRefusalOnce) {
    HintDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->closeButton->Press(false);
    // A second close while the first is under way must add nothing: one refusal, one vibration and
    // one result are expected below.
    dialog->Close(HintDialog::HintDialogResult::CLOSE);
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "help_refuse"), 1);
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactLight});
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(results, std::vector<std::string>{"close"});
}

} // namespace
