// The top bar shown over every screen: the root of the scene "Universal", which stays for the
// whole run. It shows the settings button and the gems button with the player's gem count,
// counts that number up or down frame by frame when the stored count changes, flies gem
// particles from any point of the screen into the gems button, and is the canvas of every
// short popup message (one at a time). It follows which scenes and dialogs are open and hides
// or disables its elements for the newest one, as the visibility lists say.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "animation/animated/AnimatedWithDurationScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/RectTransform.h"
#include "framework/scenes/SceneTransition.h"
#include "ui/PopupMessage.h"

class Button;
struct EventArgs;
class GoodiesPuff;
class TextLabel;

// The root of the scene "Universal"; one for the whole run.
class UniversalScreen : public AnimatedWithDurationScreen {
public:
    static constexpr const char* SCENE_NAME = "Universal";
    // The full-screen page the settings button opens.
    static constexpr const char* SETTINGS_SCENE_NAME = "Settings";
    // The highest number the gems label shows.
    static constexpr int MAX_GEMS_VALUE = 999;
    // While the counter counts up, a light haptic plays on every third counted frame.
    static constexpr int FRAMES_PER_VIBRATION = 3;
    // Written after the number on the gems label.
    static constexpr const char* ADDITIONAL_TEXT_ON_GEMS_LABEL = " +";

    // What a screen or dialog hides of the bar; 0 hides nothing.
    enum class ClosingType : std::int32_t {
        // The settings button.
        Settings = 2,
        // The gems button and the gems label.
        Gems = 4,
        // The gems button stays visible but takes no touches.
        DisableGems = 8,
    };

    struct LoadingElementInfo {
        ClosingType closingType{};
    };
    struct LoadingSceneInfo : LoadingElementInfo {
        std::string sceneName;
    };
    struct LoadingDialogInfo : LoadingElementInfo {
        std::string dialogName;
    };

    // Opens the scene "Universal" through a self-animating transition; `onShown` is its
    // completion handler.
    static void Show(Cairn::SceneLoadedHandler onShown = {});
    // Shows a popup message with the record's text (already localised) on the bar's root
    // canvas and returns it; null while another popup message shows, or before the bar has
    // loaded. Nothing is queued.
    static PopupMessage* ShowPopupMessage(const PopupMessage::Data& data);
    // Flies `spawnCount` gems from `startPosition` (world space; z becomes the gems button's)
    // to the gems button. `onFirstCollide` runs once, when the first gem arrives or, if none
    // ever does, when the puff ends; `onFinish` runs once when the puff ends, after it. Either
    // may be empty. Without a loaded bar (or puff template) both run at once.
    static void SpawnGems(int spawnCount, Engine::Vector3 startPosition, std::function<void()> onFirstCollide,
                          std::function<void()> onFinish);
    // Raised when a count of the gems label has reached its target.
    static Engine::Event<>& OnGemsIncreaseAnimationEnd();
    // The gem puffs still in flight.
    static const std::vector<Engine::Ref<GoodiesPuff>>& ActiveFlyingGems();
    // The loaded bar, or null.
    static UniversalScreen* Current();

    // Registers the scene "Universal" (built by code) and the bar as the popup messages'
    // shower (PopupMessage::SetShower). Called at start-up.
    static void RegisterScene();

    // Stores the bar's gems button, canvas and the button's size for the static operations,
    // and shows the stored gem count.
    void OnLoaded(const std::any& data) override;

    // Scene references.
    Engine::Ref<Button> settingsButton;
    Engine::Ref<Button> gemsButton;
    Engine::Ref<TextLabel> gemsLabel;
    Engine::Ref<Engine::RectTransform> rootCanvas;
    // Which elements each screen and each dialog hides; a dialog's entry wins over a scene's
    // of the same name.
    std::vector<LoadingSceneInfo> scenesAffectingUniversalInfos;
    std::vector<LoadingDialogInfo> dialogsAffectingUniversalInfos;
    // The names of the scenes shown and not yet hidden, oldest first.
    std::vector<std::string> scenesHistory;
    // The number the label shows now; it moves towards the stored count frame by frame.
    float currentGemsValue = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Stops a running count (it raises nothing) and counts from currentGemsValue to `value`.
    void SetGemsValue(int value);
    Engine::Routine CountGems(int value);
    void SetGemsText();
    void UpdateScreenElements();
    void OnSceneShow(std::string name);
    void OnSceneHidden(std::string name);
    void OnApplicationEnteredBackground(bool background);
    void SettingsButton_OnPress(Button* button, const EventArgs& args);
};

constexpr std::int32_t operator&(UniversalScreen::ClosingType a, UniversalScreen::ClosingType b) {
    return static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b);
}
