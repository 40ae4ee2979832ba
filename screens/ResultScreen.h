// The result screen shown after a completed match: the root of the scene "Result", opened by
// the match screen through ResultScreen::Show, and its static events, which the sphere, the
// match screen and the catalogue listen to (each keeps the event it follows). This screen shows the completed picture (which
// the match screen keeps on show underneath) and a caption, and closes on a tap; the level
// bar, the free-gems reward, sharing, the album and rate-us buttons join the same class.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SceneTransition.h"

class Button;
class Gameplay;
class TextLabel;

// The root of the scene "Result".
class ResultScreen : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Result";
    static constexpr const char* RES_EXIT = "EXIT";
    static constexpr const char* RES_REPLAY = "REPLAY";
    static constexpr const char* RES_NEXT_TUTORIAL = "NEXT_TUTORIAL";
    static constexpr const char* RES_EXIT_COMPLETE = "EXIT_COMPLETE";

    // The record Show boxes and OnLoaded receives.
    struct Data {
        // Called with the close result; may be empty.
        std::function<void(const std::string&)> OnClose;
        // The match was won; only then does the screen bring its elements in.
        bool Victory = false;
        // The match screen of the match; the screen reads its running record.
        Engine::Ref<::Gameplay> Gameplay;
        // Carried for the caller; not read here.
        bool IsGallery = false;
        // World y of the lower edge of the finished picture.
        float LowerArtYPosition = 0.0f;
    };

    // ---- static entry and events ----

    // Loads "Result" through a self-animating in-transition with a Data record of these
    // values; onShown is the transition's completion handler.
    static void Show(std::function<void(const std::string&)> onClose, bool victory, Gameplay* screen,
                     Cairn::SceneLoadedHandler onShown, bool isGallery, float lowerArtYPosition);
    // Adds 1 to the finished matches (StatisticsManager::ArtworksCompletedGlobally) and
    // raises OnArtworkCompleteFully.
    static void CompleteArtwork();

    // Raised when the screen's close button is pressed.
    static Engine::Event<>& OnCloseButtonPressed();
    // Raised when the album opened from the result screen begins to close, with the screen's
    // animation time and its canvas scale factor.
    static Engine::Event<float, float>& OnResultScreenDriveIn();
    // Declared for the screen's drive-off; nothing raises it yet.
    static Engine::Event<float, float>& OnResultScreenDriveOff();
    // Raised when the played artwork is done for good: the screen closed with its close
    // button, or the app starts again after it went to the background on this screen.
    static Engine::Event<>& OnArtworkCompleteFully();
    // Raised first thing when the screen starts animating out after it was closed, with its
    // restart flag (false on every path).
    static Engine::Event<bool>& OnResultHideBegin();

    // Registers the scene "Result" (built by code) and this screen as the match screen's
    // result (Gameplay::SetResultShower). Called at start-up.
    static void RegisterScene();

    // ---- the screen ----

    // Close button: vibration, OnCloseButtonPressed, the artwork completed (once per
    // screen), then Close("EXIT"). A tap anywhere on the screen is the close button here.
    void CloseButton_OnPress();
    // The close road: "REPLAY" unloads the screen and hands "REPLAY" to OnClose; any other
    // result goes through the interstitial and hands "NEXT_TUTORIAL" to OnClose.
    void Close(const std::string& result);

    void OnLoaded(const std::any& data) override;
    // The back key closes with "EXIT" without completing the artwork.
    void BackButtonPressed() override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    const Data& ScreenData() const { return data; }
    // Whether the screen is open for the player's tap (its elements are in, touch is on).
    bool IsOpen() const { return _isOpen; }

    // Scene references.
    Engine::Ref<TextLabel> titleLabel;
    Engine::Ref<TextLabel> hintLabel;
    // The close button; here it covers the whole screen.
    Engine::Ref<Button> nextButton;
    // Seconds the title and hint take to fade in and out.
    float uiElementsAvailabilityTime = 0.5f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Data data;
    bool isArtworkCompleteEventSended = false;
    bool _isOpen = false;
    bool _isClosing = false;
    std::function<void()> _pendingIn;
};
