// The settings screen as the top bar and the gallery open it: the opener's handler on load
// and again after the close, the switches writing the player file with their events and
// haptics, the language button going round the list, the rate button following the rated
// flag, the version line moving clear of a notch, and the offline answers of the rate and
// terms buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/java/JavaBridge.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/host/CairnFoundation.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/StatisticsManager.h"
#include "screens/Settings.h"
#include "screens/UniversalScreen.h"
#include "screens/dialogs/RateUsDialog.h"
#include "storage/savedata/Player.h"
#include "support/VibrationRecorder.h"
#include "ui/Button.h"
#include "ui/PopupMessage.h"
#include "ui/ScaleButton.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

namespace {

// Runs the real settings screen and records its outward effects: analytics events in `sent`,
// opened addresses in `urls`, haptics in `vibrations`, and runs of the opener's handler in
// `handlerRuns`. Open brings the screen up, and the tests then press its buttons directly instead
// of injecting touches.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        game->WorldCamera = core->AddComponent<Engine::Camera>();
        game->DialogCamera = Engine::GameObject::Create("DialogCamera")->AddComponent<Engine::Camera>();
        Ui::RegisterWidgetTemplates();
        UniversalScreen::RegisterScene();
        RateUsDialog::RegisterScene();
        Settings::RegisterScene();
        Cairn::CairnFoundation::Instance()->RunStage1();
        harness.Step(2);
        // The language is fixed to English, so the captions the tests compare do not depend on the
        // machine's language.
        Engine::LocalizationManager::Instance().SetLanguage("en");
        StatisticsManager::OnAnalyticsSent().Add([this](const AnalyticsEvent& event) { sent.push_back(event); });
        // Addresses are recorded through this handler, so a test can count the pages asked for.
        Engine::Application::SetOpenUrlHandler([this](const std::string& url) { urls.push_back(url); });
    }
    // The address handler, the network override and the Java bridge are global state that would
    // carry over into the next test. This body runs before the members are destroyed, so the
    // harness is still alive here.
    ~SettingsTest() override {
        Engine::Application::SetOpenUrlHandler({});
        Engine::Application::SetInternetReachabilityOverride(std::nullopt);
        Engine::JavaBridge::Reset();
    }

    // Opens the screen with a handler that counts its runs and steps until it is up.
    Settings* Open() {
        Settings::Show(Cairn::SceneLoadedHandler([this](Engine::Scene) { ++handlerRuns; }));
        harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() != nullptr; }, 60);
        // Five more steps after the object appears let the load finish, so the handler has run by
        // the time Open returns.
        harness.Step(5);
        return Engine::GameObject::FindObjectOfType<Settings>();
    }

    void SetOnline(bool online) {
        Engine::Application::SetInternetReachabilityOverride(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                    : Engine::NetworkReachability::NotReachable);
    }

    // The "state" values of the events of that name, in the order they were sent.
    std::vector<bool> States(const std::string& name) const {
        std::vector<bool> states;
        for (const AnalyticsEvent& event : sent) {
            if (event.name != name) continue;
            const AnalyticsValue* value = event.Find("state");
            // Each matching event gives exactly one entry. A missing "state", or one that is not a
            // bool, counts as false, and the type is checked before std::get so that a wrong type
            // cannot throw.
            states.push_back(value && std::holds_alternative<bool>(*value) && std::get<bool>(*value));
        }
        return states;
    }

    int Sent(const std::string& name) const {
        int count = 0;
        // The comparison is a bool that adds 1 for a match and 0 otherwise.
        for (const AnalyticsEvent& event : sent) count += event.name == name;
        return count;
    }

    static void Press(Button* button) {
        ASSERT_NE(button, nullptr);
        // The press goes straight to the button, so neither its place on the screen nor the touch
        // switch plays a part.
        button->Press(false);
    }

    // Before the harness: events raised while it shuts down still find them.
    std::vector<AnalyticsEvent> sent;
    std::vector<std::string> urls;
    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    int handlerRuns = 0;
};

// ---- opening and closing ----------------------------------------------------------------

TEST_F(SettingsTest, Settings_ShowRunsTheHandlerOnLoadAndAgainAfterTheClose) {
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(handlerRuns, 1) << "once when the screen has loaded";
    EXPECT_TRUE(game->ActiveTouch()) << "the screen turns touch on as it comes in";
    EXPECT_EQ(Sent("settings_open"), 1);

    Press(screen->_closeButton.Get());
    EXPECT_FALSE(game->ActiveTouch()) << "touch is off while the screen goes";
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    // The back key while it is already closing changes nothing.
    screen->BackButtonPressed();
    ASSERT_TRUE(harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() == nullptr; }, 300));
    harness.Step(2);
    EXPECT_EQ(handlerRuns, 2) << "once more when it has closed";
    EXPECT_EQ(vibrations.Types().size(), 1u);
}

TEST_F(SettingsTest, Settings_ARecordThatIsNoHandlerRunsNothingAfterTheClose) {
    // The scene is loaded directly, so the two slots can differ: the record holds a plain string,
    // while the transition's own handler counts the load. After the close the count must still be
    // 1, as a record of another type is passed over without an error.
    Cairn::SceneManager::Instance()->LoadScene(
        std::make_shared<Cairn::SelfAnimatibleInTransition>(Settings::SCENE_NAME, std::any(std::string("not a handler")),
                                                            Cairn::SceneLoadedHandler([this](Engine::Scene) { ++handlerRuns; })));
    ASSERT_TRUE(harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() != nullptr; }, 60));
    harness.Step(5);
    ASSERT_EQ(handlerRuns, 1);
    Engine::GameObject::FindObjectOfType<Settings>()->BackButtonPressed();
    ASSERT_TRUE(harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() == nullptr; }, 300));
    harness.Step(2);
    EXPECT_EQ(handlerRuns, 1);
}

// ---- switches ---------------------------------------------------------------------------

TEST_F(SettingsTest, Settings_SoundAndMusicSwitchFlipThePlayerAndSendTheirNewState) {
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* event;
        TriggerScaleButton* button;
        // A plain function pointer is enough because the lambdas below capture nothing. Each reads
        // the player afresh, so it gives the value after the press.
        bool (*value)();
    };
    const Case cases[] = {
        {"sound_switch", screen->_soundButton.Get(), [] { return Player::Instance().SfxEnabled(); }},
        {"music_switch", screen->_musicButton.Get(), [] { return Player::Instance().BgmEnabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_TRUE(c.value()) << "on by default";
        EXPECT_TRUE(c.button->TriggerEnabled());
        Press(c.button);
        EXPECT_FALSE(c.value());
        EXPECT_FALSE(c.button->TriggerEnabled()) << "the look follows";
        Press(c.button);
        EXPECT_TRUE(c.value());
        // The events carry the new value, not the old one: the first press turns the switch from
        // on to off and sends false, the second sends true. Two switches pressed twice make the
        // four haptics counted after the loop.
        EXPECT_EQ(States(c.event), (std::vector<bool>{false, true}));
    }
    EXPECT_EQ(vibrations.Types().size(), 4u) << "a haptic on every press";
}

TEST_F(SettingsTest, Settings_EcoModeFlipsThePlayerAndAStartShowsTheStoredSwitches) {
    // Both values are set before Open, so the looks checked next can only come from the stored
    // player. They are set against each other, eco on and music off, so a screen that showed all
    // switches alike would fail.
    Player::Instance().EcoMode = true;
    Player::Instance().SetBgmEnabled(false);
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_ecoModeButton->TriggerEnabled());
    EXPECT_FALSE(screen->_musicButton->TriggerEnabled());
    EXPECT_TRUE(screen->_soundButton->TriggerEnabled());
    Press(screen->_ecoModeButton.Get());
    EXPECT_FALSE(Player::Instance().EcoMode);
    Press(screen->_ecoModeButton.Get());
    EXPECT_TRUE(Player::Instance().EcoMode);
}

TEST_F(SettingsTest, Settings_HapticsSwitchIsFeltOnlyWhenSwitchedOn) {
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_tapticButton->GetGameObject()->ActiveSelf()) << "haptics are available here";
    ASSERT_TRUE(Player::Instance().TapticEnabled);

    // The new value has to be in force before the haptic is asked for. Switching off is therefore
    // silent, while switching on is felt and leaves the single ImpactMedium expected below.
    Press(screen->_tapticButton.Get());
    EXPECT_FALSE(Player::Instance().TapticEnabled);
    EXPECT_FALSE(QKVibrationManager::IsVibrationEnabled()) << "the stored switch follows";
    EXPECT_TRUE(vibrations.Types().empty()) << "switched off first, so nothing is felt";

    Press(screen->_tapticButton.Get());
    EXPECT_TRUE(Player::Instance().TapticEnabled);
    EXPECT_TRUE(QKVibrationManager::IsVibrationEnabled());
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    EXPECT_EQ(States("taptic_switch"), (std::vector<bool>{false, true}));
}

// ---- language ---------------------------------------------------------------------------

TEST_F(SettingsTest, Settings_LanguageButtonGoesToTheNextLanguageAndFromTheLastToTheFirst) {
    Engine::LocalizationManager& localization = Engine::LocalizationManager::Instance();
    const std::vector<Engine::LocalizationLanguage> languages = localization.Languages();
    // With a single language, going to the next and going back to the first would be the same
    // step, and the second press below would have no index 1 to reach.
    ASSERT_GE(languages.size(), 2u);
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_changeLanguageText->Text(), "ENGLISH") << "the native name in upper case";

    const int last = static_cast<int>(languages.size()) - 1;
    ASSERT_TRUE(localization.SetLanguage(last));
    // The current language and the stored index are separate values, so both are put on the last
    // entry. The press must then bring both back to 0.
    StatisticsManager::Instance()->SetCurrentLanguageIndex(last);
    Press(screen->_changeLanguageButton.Get());
    EXPECT_EQ(localization.CurrentLanguageIndex(), 0);
    EXPECT_EQ(StatisticsManager::Instance()->CurrentLanguageIndex(), 0) << "the stored index follows";
    EXPECT_EQ(screen->_changeLanguageText->Text(), "ENGLISH");

    Press(screen->_changeLanguageButton.Get());
    EXPECT_EQ(localization.CurrentLanguageIndex(), 1);
    EXPECT_EQ(screen->_changeLanguageText->Text(), "DEUTSCH");
    // The button's own text is checked right after the press, but the other captions are given two
    // steps to take on the new language.
    harness.Step(2);
    EXPECT_EQ(screen->_rateButton->GetComponentInChildren<TextLabel>()->Text(), "BEWERTEN")
        << "the captions follow the language, in upper case";
}

// ---- rate, terms, version ---------------------------------------------------------------

TEST_F(SettingsTest, Settings_RateButtonIsHiddenWhenRatedAndAfterRatingOnTheFocusBack) {
    Player::Instance().GameIsRated = true;
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_rateButton->GetGameObject()->ActiveSelf());
    screen->OnApplicationFocus(true);
    EXPECT_FALSE(screen->_rateButton->GetGameObject()->ActiveSelf()) << "stays hidden";

    Player::Instance().GameIsRated = false;
    // The flag alone does not change the button. The screen looks at it again when it gains the
    // focus, so the call is needed before the button can be expected back.
    screen->OnApplicationFocus(true);
    ASSERT_TRUE(screen->_rateButton->GetGameObject()->ActiveSelf());

    // Rating in the dialog opened from here: the button is gone when the player comes back.
    SetOnline(true);
    Press(screen->_rateButton.Get());
    RateUsDialog* dialog = nullptr;
    ASSERT_TRUE(harness.StepUntil([&] { return (dialog = Engine::GameObject::FindObjectOfType<RateUsDialog>()) != nullptr; }, 60));
    harness.Step(30);
    // Rating sets the flag at once and asks for one address, yet the button stays until the focus
    // returns. The focus loss that follows shows that the other half of the event leaves it alone.
    dialog->RateButton_OnPressed();
    EXPECT_TRUE(Player::Instance().GameIsRated);
    EXPECT_EQ(urls.size(), 1u) << "the store page";
    screen->OnApplicationFocus(false);
    EXPECT_TRUE(screen->_rateButton->GetGameObject()->ActiveSelf()) << "only a focus gain looks again";
    screen->OnApplicationFocus(true);
    EXPECT_FALSE(screen->_rateButton->GetGameObject()->ActiveSelf());
}

TEST_F(SettingsTest, Settings_OfflineRateAndTermsShowOneNoInternetMessageAndOpenNothing) {
    QKPrivacyManager::SetWasPrivacyPopupsShown(true);
    // A universal screen is loaded first and waited for, so Current is not null when the buttons
    // are pressed in the settings opened on top of it.
    Cairn::SceneManager::Instance()->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(UniversalScreen::SCENE_NAME));
    ASSERT_TRUE(harness.StepUntil([] { return UniversalScreen::Current() != nullptr; }, 30));
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_termsAndPrivacyButton->GetGameObject()->ActiveSelf()) << "the popups were answered";
    SetOnline(false);

    Press(screen->_termsAndPrivacyButton.Get());
    // The click is reported even though the page cannot be opened.
    EXPECT_EQ(Sent("settings_popup_terms_of_use_click"), 1);
    EXPECT_TRUE(PopupMessage::IsMessageShowing());
    // Pressed while the first message is still up. The rate button must not stack a second message
    // or open its dialog, so after 30 steps one popup and no dialog are expected.
    Press(screen->_rateButton.Get());
    harness.Step(30);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<PopupMessage>().size(), 1u) << "one message of this screen at a time";
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<RateUsDialog>(), nullptr);
    EXPECT_TRUE(urls.empty());
}

TEST_F(SettingsTest, Settings_TermsButtonIsHiddenUntilThePopupsWereAnswered) {
    // The other visibility checks rely on the flag being true. Here it is set to false before the
    // screen opens, and the button must be inactive from the start.
    QKPrivacyManager::SetWasPrivacyPopupsShown(false);
    Settings* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_termsAndPrivacyButton->GetGameObject()->ActiveSelf());
}

TEST_F(SettingsTest, Settings_VersionLineMovesFiftyUnitsAlongXOnADisplayWithANotch) {
    struct Case {
        const char* name;
        float safeHeight;
        float shift;
    };
    const int height = Engine::Screen::Height();
    const int width = Engine::Screen::Width();
    std::optional<float> plainX;
    // The order of the two cases matters: the first sets the x that the second is measured from.
    // It must therefore be the full safe area, whose own difference is 0 by definition.
    for (const Case& c : {Case{"full safe area", static_cast<float>(height), 0.0f},
                          Case{"notch", static_cast<float>(height) - 80.0f, Settings::NOTCH_VERSION_OFFSET}}) {
        SCOPED_TRACE(c.name);
        // The safe area is set before each Open, and every pass uses a newly opened screen. A safe
        // height 80 pixels below the screen's height is what stands for the notch.
        Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 0.0f, static_cast<float>(width), c.safeHeight));
        Settings* screen = Open();
        ASSERT_NE(screen, nullptr);
        const float x = screen->_version->GetTransform()->LocalPosition().x;
        if (!plainX) plainX = x;
        EXPECT_FLOAT_EQ(x - *plainX, c.shift);
        // rfind with start position 0 can match only at the very beginning, so this asks whether
        // the text starts with "v " and leaves the version itself open.
        EXPECT_EQ(screen->_version->Text().rfind("v ", 0), 0u) << screen->_version->Text();
        screen->Close();
        // The next pass must not find this screen still closing, or Open would return the old one
        // with the old offset.
        ASSERT_TRUE(harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() == nullptr; }, 300));
    }
    // The safe area is global, so the full one is put back for whatever runs next.
    Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
}

} // namespace
