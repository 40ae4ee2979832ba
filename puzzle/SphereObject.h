// The sphere of one match: it receives one piece per polygon of the artwork, scatters them
// in depth, lets the sphere grow in and arrive at its start rotation, reads every frame how
// far its rotation is from a picture-aligned one (the fill per axis) and publishes it, turns
// under the player's drags with inertia (and within the tutorial's limits), detects the good
// angle, snaps with the autocomplete and hands over to the completion animation. It speaks
// through static events. The set-up, arrival and per-frame step live in SphereObject.cpp;
// drags, the good angle and the completion in SphereObjectRotation.cpp.
#pragma once

#include <memory>
#include <vector>

#include "common/helpers/Timer.h"
#include "engine/core/Event.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "progress/StatisticsManager.h"
#include "puzzle/PolygonData.h"
#include "puzzle/PolygonsMovementSettings.h"
#include "puzzle/ResultCollectAnimation.h"
#include "ui/SphereSettings.h"

class Polygon;
class SphereRotationChecker;

// Where the sphere is in its match; raised with SphereObject::OnSphereStateChange.
enum class SphereState { None = 0, Initializing = 1, Arriving = 2, Collecting = 3, AutoComplete = 4, Departuring = 5, AfterDeparturing = 6 };

// The sphere component.
class SphereObject : public Engine::MonoBehaviour {
public:
    static constexpr float X_VELOCITY = 0.1f;
    static constexpr float Y_VELOCITY = 0.1f;
    static constexpr float TIME_TO_SHOW_360_HELPER = 3.0f;
    static constexpr float HOLD_TIME_TO_COMPLETE = 0.1f;
    static constexpr float SPHERE_CLAMP_ROTATION_VALUE = 50.0f;
    // A drag whose last step is no longer than this on both axes starts no inertia.
    static constexpr float INERTIA_START_THRESHOLD = 10.0f;
    // The share of the screen width by which the match slides beside the album when it
    // opens or closes (Album::ALBUM_MOVEMENT_OFFSET_MULTIPLIER is this value).
    static constexpr float ALBUM_MOVEMENT_OFFSET_MULTIPLIER = 1.2f;

    // ------------------------------------------------------------------------------------
    // Static events (one set per run)
    // ------------------------------------------------------------------------------------

    // Completion time in seconds and the number of drags, once per match.
    static Engine::Event<float, int>& OnTargetAchieved();
    // The z value and the fill per axis, at most once per frame.
    static Engine::Event<float, Engine::Vector3>& OnProgressChanged();
    static Engine::Event<>& OnFlashNeed();
    static Engine::Event<>& OnDestroyHelpButton();
    static Engine::Event<>& OnAutoCompleteStarted();
    static Engine::Event<SphereState>& OnSphereStateChange();
    static Engine::Event<>& OnPictureAppear();
    static Engine::Event<>& ShowTrial360Sprite();
    static Engine::Event<>& HideTrial360Sprite();
    static Engine::Event<>& OnTransformStarted();
    static Engine::Event<>& OnResultAnimationEnded();

    // Raised by the result screen, which the sphere follows while enabled (they are
    // ResultScreen::OnCloseButtonPressed, OnResultScreenDriveIn and OnResultScreenDriveOff):
    // its close button was pressed; the album opened from it begins to close or to open,
    // with the screen's animation time and its canvas scale factor.
    static Engine::Event<>& ResultCloseButtonPressed();
    static Engine::Event<float, float>& ResultScreenDriveIn();
    static Engine::Event<float, float>& ResultScreenDriveOff();

    // ------------------------------------------------------------------------------------
    // Editor values
    // ------------------------------------------------------------------------------------

    Engine::Ref<Engine::TransformGesture> transformGesture;
    Engine::Ref<Engine::Transform> sphereTransform;
    Engine::Ref<Engine::Transform> puzzleRoot;
    // The inertia over one second: 1 at the start of a drag's inertia down to 0.
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    // The piece template (an object with a Polygon, its MeshFilter and MeshRenderer); without
    // one a piece of those three components is made.
    Engine::Ref<Engine::Template> polygonPrefab;
    Engine::Ref<ResultCollectAnimation> resultAnimation;
    Engine::Ref<PolygonsMovementSettings> movementInSettings;
    Engine::Ref<PolygonsMovementSettings> movementOutSettings;
    float positivePolygonRotationZCoefficient = 0.0f;
    float negativePolygonRotationZCoefficient = 0.0f;
    Engine::AnimationCurve additionRotationalCurve;
    float helpAnnouncerDelay = 5.0f;

    // ------------------------------------------------------------------------------------
    // Calls of the match screen
    // ------------------------------------------------------------------------------------

    // Makes one piece named "Pixel" + Idx (three digits at least) under sphereTransform, on
    // `layer` when above 0, at the incentre, scaled by parentScale. sphereTransform and
    // isGameplay are not used.
    Polygon* AddPolygon(const PolygonData& data, float maxScale, Engine::Transform* sphereTransform, float parentScale,
                        Engine::Material* material, bool isGameplay, int layer);
    // Sets up the match and starts the arrival; once, after every piece was added.
    // boundsRatio, isHardMode, hardModeCoefficient and specialRotation.z are not used.
    void Initialize(const Engine::Vector3& specialRotation, float maxAngle, float minAngle, bool isRotationExist,
                    bool isTutorialComplete, float boundsRatio, bool isHardMode, float hardModeCoefficient);
    void ResetHardMode();
    // World y of the lowest row of pieces plus half its mesh height; 0 without a match.
    float GetYPositionOfLowerArt();
    // Ends the arrival as its sequence does.
    void FinishInAnimation();

    // ------------------------------------------------------------------------------------
    // Pure helpers
    // ------------------------------------------------------------------------------------

    // The fill of one axis: 1 at 0 and 180 degrees, 0 at 90 and 270, linear in between.
    static float GetAxisFill(float angle);
    // n(angle / 90) * 90 with n the nearest whole number, halves to the even neighbour.
    static float GetNearestDiscreteAngleForCurrent(float angle);
    static float GetRandomFloatFromCenterWithOffset(float centerValue, float delta);

    // The autocomplete's snap of a sphere whose world rotation reads as `euler`.
    struct Snap {
        // x and y to the nearest half turn (halves to the even neighbour), z kept.
        Engine::Vector3 target;
        // The sphere shows its back: the picture is mirrored.
        bool mirrored = false;
        // The picture's z turn: e.z, or 360 - e.z when mirrored.
        float zTurn = 0.0f;
    };
    static Snap GetSnap(const Engine::Vector3& euler);

    // ------------------------------------------------------------------------------------
    // Properties
    // ------------------------------------------------------------------------------------

    float CurrentPlayTime() const { return currentPlayTime; }
    const Engine::Vector3& CurrentProgress() const { return currentProgress; }
    Engine::Transform* SphereTransform() const { return sphereTransform.Get(); }
    bool IsCanceled() const { return isCanceled; }
    void SetIsCanceled(bool value) { isCanceled = value; }
    bool IsShowingAnnouncer() const { return isShowingAnnouncer; }
    void SetIsShowingAnnouncer(bool value) { isShowingAnnouncer = value; }
    int Count() const { return static_cast<int>(polygons.size()); }
    const std::vector<Engine::Ref<Polygon>>& Polygons() const { return polygons; }
    float OffsetDeltaZ() const { return offsetDeltaZ; }
    // Clamped to 0..360.
    void SetOffsetDeltaZ(float value);
    Engine::TransformGesture* TransformGesture() const { return transformGesture.Get(); }
    Timer* TimerForAnnouncer() const { return timerForAnnouncer.get(); }
    void SetTimerForAnnouncer(std::unique_ptr<Timer> timer) { timerForAnnouncer = std::move(timer); }
    bool IsBackButtonPressed() const { return isBackButtonPressed; }
    void SetIsBackButtonPressed(bool value) { isBackButtonPressed = value; }
    bool IsInGoodAngle() const { return isInGoodAngle; }
    // The same value does nothing; false also clears the time held.
    void SetIsInGoodAngle(bool value);
    SphereSettings* CachedSphereSettings();
    StatisticsManager* CachedStatisticsManager();
    SphereState CurrentSphereState() const { return currentSphereState; }
    // A different value is stored and raised with OnSphereStateChange.
    void SetCurrentSphereState(SphereState state);
    SphereRotationChecker* RotationChecker() const;
    const std::vector<int>& ColumnIndexes() const { return columnIndexes; }
    const std::vector<int>& RowsIndexes() const { return rowsIndexes; }
    bool IsPictureCompleted() const { return isPictureCompleted; }
    bool IsComplete() const { return isComplete; }
    bool IsInitialized() const { return isInitialized; }
    bool IsRotatingPixels() const { return isRotatingPixels; }
    int SwipeCount() const { return swipeCount; }
    float CurrentTimeInGoodAngle() const { return currentTimeInGoodAngle; }
    bool IsSphereShowing() const { return isSphereShowing; }
    bool IsSphereStopping() const { return isSphereStopping; }
    float SphereRotationCoeff() const { return sphereRotationCoeff; }
    bool IsResultAnimationStarted() const { return isResultAnimationStarted; }
    bool IsBrakeResultAnimation() const { return isBrakeResultAnimation; }

    // ------------------------------------------------------------------------------------
    // Steps (public for the gesture, the timers and the tests)
    // ------------------------------------------------------------------------------------

    void TransformGesture_TransformStarted(Engine::Gesture* sender);
    void TransformGesture_Transformed(Engine::Gesture* sender);
    void TransformGesture_TransformCompleted(Engine::Gesture* sender);
    // The drag step for a delta (world units), as the gesture's step handler applies it.
    void ApplyDragStep(const Engine::Vector2& delta);
    // The drag end for the last step's delta.
    void ApplyDragEnd(const Engine::Vector2& delta);
    void CheckRotation(float deltaTime);
    void AutocompleteTimer(Timer* timer);
    void Autocomplete();
    void HandleAction(Timer* timer);
    void UpdateFillProgress();
    void PlacePolygonsInSphere();
    // Three turns about world axes through the sphere's position, each times
    // sphereRotationCoeff and the frame time: up by x, right by y, forward by z.
    void RotateSphere(const Engine::Vector3& rotation);
    void UpdateSphereAnimationSpeed(bool unused);
    void ShowResult();
    void PlayCollectAnimation();
    // n = the usable group count lists; the piece at i goes to list i mod n.
    PolygonGroups DividePolygonsOnGroups() const;
    void CollectAnimationCallback();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowSphere(const Engine::Vector3& target, bool isTutorialCompleted, bool isRotationExist);
    void EndArrival(bool openInput);
    void InertiaStep(float deltaTime);
    void AlignPiecesZ();
    void SubscribeGesture();
    void UnsubscribeGesture();
    void OnCloseButtonPressed();
    void OnDriveIn(float time, float canvasScale);
    void OnDriveOff(float time, float canvasScale);
    void Drive(float time, float canvasScale, float direction);
    void RotateWorld(const Engine::Vector3& axis, float angle);
    int TutorialStage();

    std::vector<Engine::Ref<Polygon>> polygons;
    // The same pieces in the order they were made: the order their objects lie in memory and
    // the order the fill event reaches them. The per-frame z alignment walks this list, so a
    // drag frame streams through the pieces instead of jumping about in the shuffled one.
    std::vector<Engine::Ref<Polygon>> piecesInMadeOrder;
    bool isInitialized = false;
    bool isCanceled = false;
    bool isComplete = false;
    bool isCanFinish = false;
    bool isRotatingPixels = false;
    bool isSphereShowing = false;
    bool isSphereStopping = false;
    float targetX = 0.0f, targetY = 0.0f;
    float currentXDelta = 0.0f, currentYDelta = 0.0f;
    float currentRotateTime = 0.0f;
    float startPixelZRotation = 0.0f;
    float sphereStoppingDuration = 0.0f;
    float currentSphereStoppingTime = 0.0f;
    float sphereRotationCoeff = 1.0f;
    std::unique_ptr<Timer> completeTimer;
    std::unique_ptr<Timer> finishAvailableTimer;
    std::unique_ptr<Timer> timerForTutorial;
    Engine::Vector3 currentProgress;
    Engine::Ref<SphereRotationChecker> sphereRotationChecker;
    int swipeCount = 0;
    bool isSphereRotationBegin = false;
    float currentPlayTime = 0.0f;
    float borderAutocompleteValue = 0.0f;
    bool isHardMoveActive = false;
    float currentHardModeCoefficient = 0.0f;
    bool isInGoodAngle = false;
    bool isTutorialComplete = true;
    Engine::Ref<SphereSettings> cachedSphereSettings;
    Engine::Ref<StatisticsManager> cachedStatisticsManager;
    float z = 0.0f;
    bool isGood = false;
    float timeFactor = 1.0f;
    float offsetDeltaZ = 70.0f;
    bool isAutocompleted = false;
    bool isPictureCompleted = false;
    bool isBrakeResultAnimation = false;
    bool isResultAnimationStarted = false;
    float currentTimeInGoodAngle = 0.0f;
    float lastFrameZ = 0.0f;
    SphereState currentSphereState = SphereState::None;
    std::vector<int> columnIndexes;
    std::vector<int> rowsIndexes;
    bool isShowingAnnouncer = false;
    std::unique_ptr<Timer> timerForAnnouncer;
    bool isBackButtonPressed = false;
    bool gestureSubscribed = false;
    // The groups handed to the completion animation, which empties them when it ends.
    std::shared_ptr<PolygonGroups> resultGroups;
};
