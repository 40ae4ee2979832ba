// The match screen: the root of the scene "Gameplay", on which one artwork is played. It
// shows the artwork as a flat puzzle and as a sphere of pieces, wires the sphere's events to
// the statistics, the analytics, the saved state, the hints and the skip, the tutorial and
// the result screen, and loads the next match when the result closes or the back key is
// pressed. Loading, completion and leaving live in Gameplay.cpp; hints, the skip, the help
// bar, the 360 sprite, the text cloud, the popups and the tutorial finger in GameplayAids.cpp;
// the scene and its templates in GameplayScene.cpp.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/GameplayData.h"
#include "common/helpers/Timer.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "puzzle/PolygonData.h"
#include "puzzle/TutorialFinger.h"
#include "ui/BackgroundsLibrary.h"
#include "ui/SpritedButton.h"

class MultiplyLocalized;
class PopupMessage;
class ProgressBarLinear;
class Puzzle;
class SphereObject;
class SphereSettings;
class StatisticsManager;
class TextLabel;
enum class CollectAnimationState;

// The match screen component (one per "Gameplay" scene).
class Gameplay : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    // The scene's name.
    static constexpr const char* SCENE_NAME = "Gameplay";
    // The reference size of an artwork's flat mesh.
    static constexpr Engine::Vector2 PUZZLE_REF_SIZE{900.0f, 900.0f};
    // The most pieces a sphere receives.
    static constexpr int MAX_POLYGONS_COUNT = 10000;
    // The size the artwork mesh is scaled to at loading.
    static constexpr Engine::Vector2 puzzleReferenceSize{900.0f, 900.0f};

    // ------------------------------------------------------------------------------------
    // Entering a match
    // ------------------------------------------------------------------------------------

    // Covers the screen, closes the scene `from` (its root animates out) and opens a new
    // "Gameplay" scene with `data`; once it has loaded touch input comes back on and the
    // screen is uncovered. `from` may be invalid (nothing to close). A null record is a
    // programming error and throws std::invalid_argument.
    static void Switch(Engine::Scene from, std::shared_ptr<GameplayData> data);

    // The newest loaded screen whose scene is still alive, or null (the autoplay and the
    // developer tools find the running match through it).
    static Gameplay* Current();

    // Registers the scene "Gameplay" and the object templates it is built from in the
    // current runtime, and Switch as the photo page's match starter
    // (PhotoImportPage::SetMatchStarter). Called once at start-up by the game layer's
    // registrations.
    static void RegisterScene();

    // ------------------------------------------------------------------------------------
    // Static events (one set per run)
    // ------------------------------------------------------------------------------------

    // Raised each time a match's artwork is registered as complete.
    static Engine::Event<>& ArtworkComplete();
    // Raised each time a screen has animated in.
    static Engine::Event<>& OnGamePlayShown();
    // Raised at the end of loading with the colour of the artwork's background.
    static Engine::Event<Engine::Color>& OnBackgroundChanged();
    // Raised by the result screen when it starts animating out after it was closed, with its
    // restart flag (ResultScreen::OnResultHideBegin is this event); the screen leaves then.
    static Engine::Event<bool>& OnResultHideBegin();

    // ------------------------------------------------------------------------------------
    // Services the higher folders register at start-up (one set per run)
    // ------------------------------------------------------------------------------------

    // Opens the result screen over `screen` (the result screen registers it): the match
    // was won or not, the screen was opened from the gallery, and the world y of the lower
    // edge of the finished picture.
    using ResultShower = std::function<void(bool victory, Gameplay* screen, bool isGallery, float lowerArtYPosition)>;
    static void SetResultShower(ResultShower shower);
    // Where the back key leads from a match after the tutorial (the gallery registers it),
    // given the match's scene; without one the back key starts the next match.
    using BackRoad = std::function<void(Engine::Scene match)>;
    static void SetBackRoad(BackRoad road);
    // Called with each screen as it wakes and as it is destroyed (the developer tools
    // register them to attach their overlay buttons to the match).
    using ScreenHook = std::function<void(Gameplay*)>;
    static void SetDebugOverlayHooks(ScreenHook attach, ScreenHook detach);

    // ------------------------------------------------------------------------------------
    // Scene objects and editor values (set by the scene builder)
    // ------------------------------------------------------------------------------------

    Engine::Ref<Engine::Transform> frame;
    Engine::Ref<::Puzzle> puzzle;
    SpritedButton skipButton;
    Engine::AnimationCurve animationCurveForSkip = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float timeForSkipAvailability = 10.0f;
    float skipButtonAvailabilityTime = 0.5f;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Ref<TextLabel> levelCounter;
    Engine::Ref<Engine::SpriteRenderer> levelCounterSprite;
    Engine::Ref<Engine::Transform> levelCounterRoot;
    float levelCounterAvailabilityTime = 0.5f;
    Engine::Ref<::SphereObject> sphereObject;
    Engine::Ref<Engine::SpriteRenderer> sprite360;
    Engine::Ref<MultiplyLocalized> magicCloudMultiplyLocalized;
    Engine::Ref<Engine::RawImage> renderImage;
    Engine::Ref<Engine::Camera> postProcessingCamera;
    Engine::Ref<Engine::SpriteRenderer> backgroundColorSprite;
    Engine::Color colorForSkipButton = Engine::Color(1, 1, 1, 0);
    SpritedButton hintButton;
    float hintButtonAvailabilityTime = 0.5f;
    float hintButtonDisavailabilityTime = 0.3f;
    float timeForHintAvailability = 30.0f;
    Engine::AnimationCurve hintButtonAvailabilityCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<ProgressBarLinear> completeProgressBar;
    Engine::Color availableHintColor = Engine::Color(1, 1, 1, 1);
    // Factor of the hard-mode coefficient over the share of completed artworks.
    Engine::AnimationCurve hardModeCurve = Engine::AnimationCurve::Linear(0, 1, 1, 1);
    float hardModeCoefficient = 1.0f;
    // Maximum zoom of the flat puzzle and scale limit handed to each piece.
    float maxScale = 4.0f;

    // ------------------------------------------------------------------------------------
    // Screen operations
    // ------------------------------------------------------------------------------------

    // Takes the match record: a std::shared_ptr<GameplayData> (a missing or empty record
    // throws std::invalid_argument: the screen needs one).
    void OnLoaded(const std::any& data) override;
    // Nothing until the tutorial is complete; then stores a long hard match's flag, sends
    // the finish analytics (once per match) and leaves for the next match.
    void BackButtonPressed() override;
    // Calls onCompleted, then OnGamePlayShown.
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;
    void AnimateInRectTransform(std::function<void()> onCompleted);
    void AnimateOutRectTransform(std::function<void()> onCompleted);

    // Opens the result screen for this match.
    void ShowResult(bool victory);
    // Fades the picture out and starts the next match; both arguments are ignored.
    void HideSphere(bool isRestarted = false, std::function<void()> callback = {});
    // Locks touch input and loads the next match after `delay` seconds.
    void StartNewGame(float delay);
    // The same as HideSphere(false).
    void Exit(bool isRestarted = false);
    // Sends the match-finish analytics unless the skip button was pressed (or it was sent
    // already for this match).
    void MatchFinish();

    // ---- the queue of pieces ----

    // Keeps the records delivered by the flat puzzle.
    void ApplyPolygonsData(const std::vector<PolygonData>& data);
    // The same, taking the records over.
    void ApplyPolygonsData(std::vector<PolygonData>&& data);
    // Refills the queue with one record per polygon of the saved progress, as far as both the
    // progress and the records reach; empty records (Idx 0) are skipped.
    void RefreshPolygonsQueue();
    // Clears the state's history and progress, shows it on the puzzle, refreshes the queue.
    void ClearProgress();
    // Hands one queued record to the sphere (a random one for a negative idx); false when
    // the queue is empty, idx is outside it, or the sphere is full.
    bool CreatePolygon(bool isGameplay, int idx);
    // What CreatePolygon(isGameplay, -1) until it answers false does (the same random picks
    // in the same order, the records left in their order), in n log n steps.
    void FillPolygons(bool isGameplay);

    // ---- completion ----

    void RegisterCompletedImage();
    // Sends "match_finish" or "match_finish_with_help" (nothing after a skip, nothing the
    // second time within a match).
    void SendMatchFinishAnalytics();
    void PlayHighlight();
    void CreateDynamicShine();
    void StartBackgroundShine();

    // ---- aids (GameplayAids.cpp) ----

    void UseHint(const std::string& confirmationType);
    void PerformHelp();
    void ShowSkipButton(float delay);
    void StopHelpButtonAnimation();
    void PlayProgressBarEffect();
    void ShowPopupMessage(const std::string& key, bool isShowImage);
    void Show360Sprite(bool isImmediately);
    void Hide360Sprite(bool isImmediately, float delay);
    void ShowMagicCloudText(float delay, float showDuration);
    void HideMagicCloudText(float delay, float hideDuration);
    void ShowTutorial360();
    void HideTutorial360();

    // ---- handlers (public for the tests and the developer tools) ----

    void HintButton_OnPressed();
    void SkipButton_OnPressed();
    void HelpButton_OnPressEffect();
    void HintDialog_OnHintUse(std::string confirmationType);
    // The answer of the skip's rewarded video (a ShowVideoStatus value).
    void OnSkipVideoAnswer(int status);
    void SphereObject_OnTargetAchieved(float completionTime, int swipeCount);
    void SphereObject_OnTransformStarted();
    void SphereObject_OnAutoCompleteStarted();
    void SphereObject_OnDestroyHelpButton();
    void SphereObject_ShowTrial360Sprite();
    void SphereObject_HideTrial360Sprite();
    void SphereObject_OnPictureAppear();
    void SphereObject_OnResultAnimationEnded();
    void ResultCollectAnimation_OnStateChanged(CollectAnimationState state);
    void ResultScreen_OnResultHideBegin(bool isRestarted);
    // Developer tool "Complete": turns the sphere to the good angle.
    void DebugComplete();

    // ------------------------------------------------------------------------------------
    // Properties
    // ------------------------------------------------------------------------------------

    ::Puzzle* Puzzle() const { return puzzle.Get(); }
    ::SphereObject* SphereObject() const { return sphereObject.Get(); }
    // The running match's record (null before OnLoaded).
    const std::shared_ptr<GameplayData>& DataProperty() const { return data; }
    StatisticsManager* CachedStatisticsManager();
    SphereSettings* CachedSphereSettings();
    BackgroundsLibrary* CachedBackgroundsLibrary();
    // Whole seconds of real time since loading.
    int TimeFromMatchStart() const;
    // A screen-sized colour target for the sphere's camera, made on first read and kept.
    Engine::RenderTexture* RenderTexture();
    bool IsFirstTimeCompleted() const { return _isFirstTimeCompleted; }
    void SetIsFirstTimeCompleted(bool value) { _isFirstTimeCompleted = value; }

    // The match's flags, as the screen keeps them.
    bool IsGameStarted() const { return isGameStarted; }
    bool IsCanSkip() const { return isCanSkip; }
    bool IsTouched() const { return isTouched; }
    bool IsHelp() const { return isHelp; }
    bool IsHelpUsed() const { return isHelpUsed; }
    bool IsHardMode() const { return isHardMode; }
    bool IsHardArtwork() const { return isHardArtwork; }
    bool IsSkipButtonPressed() const { return isSkipButtonPressed; }
    bool IsSkipUsed() const { return isSkipUsed; }
    bool IsDynamicShineCreated() const { return isDynamicShineCreated; }
    Timer* TimerForHint() const { return timerForHint.get(); }
    TutorialFinger* CurrentTutorialFinger() const { return tutorialFinger.Get(); }
    const std::vector<PolygonData>& PolygonsData() const { return polygonsData; }
    const std::vector<PolygonData>& PolygonsQueue() const { return polygonsQueue; }
    const ArtworkBackground& BgData() const { return bgData; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // What RefreshPolygonsQueue and then FillPolygons(isGameplay) do, without copying the
    // records into the queue first: the pieces are made from the records in place, and only
    // those left over (a full sphere) are copied into the queue.
    void FillPolygonsFromRecords(bool isGameplay);
    // The picks of CreatePolygon(isGameplay, -1) one after another over `count` waiting
    // records, record(i) giving the i-th of them; `taken` is sized to count and marks the
    // ones handed to the sphere.
    template <class RecordAt>
    void PickPolygons(bool isGameplay, int count, RecordAt record, std::vector<bool>& taken);
    void Subscribe();
    void Unsubscribe();
    void StartTutorialFinger();
    void HintAvailable(Timer* timer);
    // One frame of the depth offset's unwinding after a skip.
    void UnwindHardMode(float deltaTime);
    void DelayedShow360();
    void SwitchToNextMatch();
    void SetSphereShown(bool sphereShown);
    // The analytics parameters every match event starts with.
    std::string ArtworkName() const;

    std::shared_ptr<GameplayData> data;
    std::vector<PolygonData> polygonsData;
    std::vector<PolygonData> polygonsQueue;
    int realtimeInMatchStart = 0;
    bool isTouched = false;
    bool isHelp = false;
    bool isHardMode = false;
    bool isHardArtwork = false;
    bool isGameStarted = false;
    bool isSkipButtonPressed = false;
    bool isCanSkip = false;
    bool isDynamicShineCreated = false;
    bool isSkipUsed = false;
    bool isHelpUsed = false;
    bool _isFirstTimeCompleted = true;
    // The finish analytics went out for this match.
    bool _isMatchFinishSent = false;
    bool _subscribed = false;
    std::unique_ptr<Timer> timerForHint;
    Engine::Ref<PopupMessage> popupMessage;
    Engine::Ref<StatisticsManager> cachedStatisticsManager;
    Engine::Ref<Engine::RenderTexture> renderTexture;
    Engine::Ref<SphereSettings> cachedSphereSettings;
    Engine::Ref<BackgroundsLibrary> cachedBackgroundsLibrary;
    ArtworkBackground bgData;
    Engine::Ref<TutorialFinger> tutorialFinger;
};
