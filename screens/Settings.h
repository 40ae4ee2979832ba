// The settings screen: the root of the scene "Settings", a full-screen page with the eco
// mode, sound, music and haptics switches, the language, rate and terms-and-privacy buttons,
// a close button and the version line. The top bar and the gallery open it through
// Settings::Show; every switch writes the player file in memory at once.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SceneTransition.h"

class Button;
class Localized;
class PopupMessage;
class TextLabel;
class TriggerScaleButton;
namespace Engine {
class HorizontalLayoutGroup;
}

// The root of the scene "Settings".
class Settings : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Settings";
    static constexpr const char* NO_INTERNET_KEY = "Common.NoInternetConnection";
    static constexpr const char* SOMETHING_WENT_WRONG_KEY = "Common.SomethingWentWrong";
    // How far the version line moves along its own x on a display with a notch.
    static constexpr float NOTCH_VERSION_OFFSET = 50.0f;

    // Loads "Settings" through a self-animating in-transition whose data record and
    // completion handler are both `onCompleted`: the handler runs once when the screen has
    // loaded and once more when it has closed. An empty handler runs neither time.
    static void Show(Cairn::SceneLoadedHandler onCompleted);

    // Registers the scene "Settings" (built by code). Called at start-up.
    static void RegisterScene();

    // The language label's text: the current language's native name in upper case (the
    // code when the list names none; empty with no language).
    static std::string CurrentLanguageName();

    // The close road of the close button and the back key: a medium haptic, touch off, then
    // the screen's scene unloads with the opener's handler as completion handler. Once.
    void Close();
    // Shows the key's text through the top bar with the image, unless a message of this
    // screen is still up.
    void ShowPopupMessage(const std::string& key, bool isShowImage);

    // Button handlers.
    void EcoModeButton_OnPress();
    void SoundButton_OnPress();
    void MusicButton_OnPress();
    void TapticButton_OnPress();
    void ChangeLanguageButton_OnPress();
    void RateButton_OnPress();
    void TermsAndPrivacyButton_OnPress();

    void OnLoaded(const std::any& data) override;
    void BackButtonPressed() override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;
    // The rate button follows the rated flag when the app gets the focus back.
    void OnApplicationFocus(bool focused) override;

    // Scene references.
    Engine::Ref<TriggerScaleButton> _ecoModeButton;
    Engine::Ref<TriggerScaleButton> _soundButton;
    Engine::Ref<TriggerScaleButton> _musicButton;
    Engine::Ref<TriggerScaleButton> _tapticButton;
    Engine::Ref<Button> _rateButton;
    Engine::Ref<Button> _termsAndPrivacyButton;
    Engine::Ref<Button> _closeButton;
    Engine::Ref<Button> _changeLanguageButton;
    Engine::Ref<TextLabel> _version;
    Engine::Ref<TextLabel> _changeLanguageText;
    Engine::Ref<Engine::HorizontalLayoutGroup> _firstLineButtons;
    Engine::Ref<Engine::HorizontalLayoutGroup> _secondLineButtons;
    // The captions and their keys, given to them at start, once the labels are awake.
    std::vector<std::pair<Engine::Ref<Localized>, std::string>> _localizedLabels;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateLanguageLabel();
    void UpdateRateButton();

    Cairn::SceneLoadedHandler _onCompleted;
    Engine::Ref<PopupMessage> _popupMessage;
    bool _isClosing = false;
};
