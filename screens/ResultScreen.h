// The result screen shown after a completed match: the root of the scene "Result", opened by
// the match screen through ResultScreen::Show, and its static events, which the sphere, the
// match screen and the catalogue listen to (each keeps the event it follows). Over the
// finished picture (which the match screen keeps on show underneath) it shows the artwork's
// title, the level label and the free-gems bar, pays the bar's reward every few matches,
// offers sharing, the album and the achievements, may open the rate-us dialog, and closes
// through an interstitial.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SceneTransition.h"
#include "framework/sharing/Sharing.h"
#include "framework/sharing/SharingAssetsBatch.h"
#include "ui/SpritedButton.h"

class Gameplay;
class GameSettings;
class Localized;
class PopupMessage;
class ProgressBarLinear;
class Screenshoter;
class SphereObject;
class StatisticsManager;
class TextLabel;
class AnimatedObjectsController;
namespace Engine {
class RectTransform;
class Texture2D;
class Transform;
} // namespace Engine

// The root of the scene "Result".
class ResultScreen : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Result";
    static constexpr const char* RES_EXIT = "EXIT";
    static constexpr const char* RES_REPLAY = "REPLAY";
    static constexpr const char* RES_NEXT_TUTORIAL = "NEXT_TUTORIAL";
    static constexpr const char* RES_EXIT_COMPLETE = "EXIT_COMPLETE";
    static constexpr const char* LEVEL_COUNTER_LOCALIZATION_KEY = "Result.Button.Level";
    // The bar's fill at the first step of the period, and the fill each match adds.
    static constexpr float PROGRESS_BAR_START_VALUE = 0.068f;
    static constexpr float PROGRESS_BAR_OFFSET_PER_ONE_LEVEL = 0.093f;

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
        // The sphere; Show leaves it empty and the screen does not read it.
        Engine::Ref<::SphereObject> sphereObject;
        // World y of the lower edge of the finished picture, in the match's world.
        float LowerArtYPosition = 0.0f;
    };

    // The parts of the level bar.
    struct ProgressBarInfo {
        Engine::Ref<Engine::SpriteRenderer> backSprite;
        Engine::Ref<Engine::Image> topFullingImage;
        Engine::Ref<Engine::SpriteRenderer> gemsIcon;
        Engine::Ref<TextLabel> progressBarLabel;
        Engine::Ref<::ProgressBarLinear> progressBar;

        // Fades the back sprite (then onComplete), the gem icon, the label and the fill image
        // to `opacity` over `time`, each from its own colour.
        void ChangeGlobalOpacityInTime(float opacity, float time, std::function<void()> onComplete);
        // Sets the same opacities at once, then runs onComplete.
        void ChangeGlobalOpacityInTimeImmediate(float opacity, std::function<void()> onComplete);
        // One element's fade from its own colour to `opacity`, then onComplete.
        static void ChangeObjectOpacityInTime(Engine::SpriteRenderer* sprite, float opacity, float time,
                                              std::function<void()> onComplete);
        static void ChangeObjectOpacityInTime(TextLabel* label, float opacity, float time, std::function<void()> onComplete);
        static void ChangeObjectOpacityInTime(Engine::Image* image, float opacity, float time,
                                              std::function<void()> onComplete);
    };

    // ---- static entry and events ----

    // Loads "Result" through a self-animating in-transition with a Data record of these
    // values; onShown is the transition's completion handler, run once the elements are in.
    static void Show(std::function<void(const std::string&)> onClose, bool victory, Gameplay* screen,
                     Cairn::SceneLoadedHandler onShown, bool isGallery, float lowerArtYPosition);
    // Adds 1 to the finished matches (StatisticsManager::ArtworksCompletedGlobally) and
    // raises OnArtworkCompleteFully.
    static void CompleteArtwork();

    // Raised when the screen's close button (or the back key) closes it.
    static Engine::Event<>& OnCloseButtonPressed();
    // Raised when the album opened from the result screen begins to close, with the screen's
    // animation time and its canvas scale factor.
    static Engine::Event<float, float>& OnResultScreenDriveIn();
    // Declared for the screen's drive-off; nothing raises it yet.
    static Engine::Event<float, float>& OnResultScreenDriveOff();
    // Raised when the played artwork is done for good: the screen closed, or the app starts
    // again after it went to the background on this screen.
    static Engine::Event<>& OnArtworkCompleteFully();
    // Raised first thing when the screen starts animating out after it was closed, with its
    // restart flag (false on every path).
    static Engine::Event<bool>& OnResultHideBegin();

    // Registers the scene "Result" (built by code) and this screen as the match screen's
    // result (Gameplay::SetResultShower). Called at start-up.
    static void RegisterScene();

    // ---- the screen ----

    // Close button: vibration, OnCloseButtonPressed, the artwork completed (once per
    // screen), then Close("EXIT").
    void CloseButton_OnPress();
    // The close road: "REPLAY" unloads the screen and hands "REPLAY" to OnClose; any other
    // result goes through the interstitial and hands "NEXT_TUTORIAL" to OnClose.
    void Close(const std::string& result);
    void AlbumButton_OnPress();
    void AchievementsButton_OnPressed();
    // Opens the rate-us dialog when the completed artworks reach RateUsFirstAppearence and
    // then every RateUsDefaultAppearenceDelay more, unless the game is rated.
    void TryToShowRateUsDialog();
    // Shows the key's text through the top bar and keeps the message; nothing while the kept
    // message is still up.
    void ShowPopupMessage(const std::string& key, bool isShowImage);

    void OnLoaded(const std::any& data) override;
    // The back key takes the close button's road.
    void BackButtonPressed() override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    // Fades a label after `delay` to `newAlpha` over `time` eased by the curve; the label's
    // object is on while visible and off at the end of a fade to 0; then `callback`.
    static void ChangeObjectAlphaInTime(TextLabel* obj, float newAlpha, float time, const Engine::AnimationCurve& changingCurve,
                                        bool isNeedChangeFadeInChildrens, std::function<void()> callback, float delay);

    const Data& ScreenData() const { return data; }
    // Whether the screen is open for the player (the close button is in, touch is on).
    bool IsOpen() const { return _isOpen; }
    int CurrentFreeGemsProgress() const { return currentFreeGemsProgress; }
    bool IsRewardedGemsGame() const { return isRewardedGemsGame; }

    // Tuning.
    float defaultElementsAlpha = 0.4f;
    float nameElementAlpha = 1.0f;
    float uiElementsAvailabilityTime = 2.0f;
    float buttonAvailabilityTime = 0.4f;
    Engine::AnimationCurve scaleAnimationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float animationTime = 0.5f;
    float progressFullingTime = 0.8f;
    Engine::AnimationCurve progressBarFullingCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float progressBarAvailabilityTime = 0.4f;
    int gemsOnFreeRewardCounter = 10;
    Engine::Color emptyColor = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color fullColor = Engine::Color(0.35f, 0.95f, 0.55f, 1.0f);

    // Scene references.
    Engine::Ref<::Screenshoter> screenShooter;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<TextLabel> levelCounterLabel;
    Engine::Ref<Localized> levelCounterLocalized;
    Engine::Ref<Localized> imageNameLabel;
    Engine::Ref<Engine::GameObject> shareFrame;
    SpritedButton nextButton;
    SpritedButton instagramButton;
    SpritedButton achievementsButton;
    SpritedButton albumButton;
    Engine::Ref<::AnimatedObjectsController> animatedObjectsController;
    Engine::Ref<Engine::Transform> progressBarRoot;
    ProgressBarInfo resultProgressBar;

    // ---- sharing ----

    // Makes sure the image of the finished picture exists (filmed once per screen), then
    // runs complete. Presses within 1 s of real time of the last accepted one are dropped.
    void ShowHistory(std::function<void()> complete);
    void ShareButton_OnPress();
    void LocalShareButton_OnPress();
    void InstagramButton_OnPress();
    // The analytics event of a share, and its second form for an editor-bound button.
    void SendShareEvent();
    void ButtonSubbutton_OnPressed();
    void SendShareDoneEvent() {}
    // The result callbacks: a denied permission opens the permission dialog; a save shows
    // whether the picture went into the gallery.
    void OnSharingResult(Cairn::SharingResult result);
    void OnSaveToGalleryResult(Cairn::SharingResult result);
    static std::string GetAlbumName() { return "Velmora"; }

    SpritedButton shareButton;
    SpritedButton localShareButton;

    // The last screenshot and the assets made of it (once per screen).
    Engine::Texture2D* Texture() const { return texture.Get(); }
    Cairn::ISharingAsset* SharingImage() const { return sharingImage.get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameSettings& Settings();
    StatisticsManager* Statistics();
    int MatchesForGetFreeGems();
    Engine::Routine ElementsSequence();
    Engine::Routine UpdateProgressBar(float target, bool isRewarded);
    Engine::Routine CaptureRoutine(std::function<void()> complete);
    void InitializeProgressBar();
    void FullProgressBar();
    void ChangeNextButtonOpacity(float opacity);
    void ChangeBottomButtonsOpacity(float opacity, float delay, std::function<void()> onComplete);
    void OnApplicationEnteredBackground(bool entered);
    void Album_OnPreClose();
    void OpenOver(const char* sceneName);
    // Puts the screenshot camera before the finished picture, in the match world.
    void FrameThePicture();
    // The video when one is set, else the image.
    Cairn::ISharingAsset* SharedAsset() const;
    std::string RunningArtworkName() const;
    // The y in this screen's canvas space of the match world's y (the lower edge of the picture).
    float ArtLowerEdgeInCanvas() const;

    Data data;
    Engine::Ref<PopupMessage> popupMessage;
    bool isRestarted = false;
    bool isRewardedGemsGame = false;
    int currentFreeGemsProgress = 1;
    bool isArtworkCompleteEventSended = false;
    GameSettings* _settings = nullptr;
    StatisticsManager* _statistics = nullptr;
    bool _isOpen = false;
    bool _isClosing = false;
    bool _subscribed = false;
    std::function<void()> _pendingIn;

    // Sharing state.
    double shareTime = 0.0;
    bool _capturing = false;
    Engine::Ref<Engine::Texture2D> texture;
    Cairn::SharingAssetPtr sharingImage;
    Cairn::SharingAssetPtr sharingVideo;
    std::unique_ptr<Cairn::SharingAssetsBatch> sharingAssets;
};
