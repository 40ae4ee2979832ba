// The sphere's tuning asset: drag and inertia factors, the good-angle border and hold, the
// scatter radius, the arrival, the completion wave and snap, and the values the statistics
// read to pace hard matches. Loaded once from the resource "SphereSettings" (JSON), or made
// with the defaults below when the asset is missing.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/singletons/ScriptableSingleton.h"

// The sphere settings; read only at run time.
class SphereSettings : public ScriptableSingleton<SphereSettings> {
public:
    // The smallest radius and group count the sphere works with; lower values in the asset
    // are raised to these with a warning, so no step divides by zero.
    static constexpr float MIN_SPHERE_RADIUS = 1.0f;
    static constexpr int MIN_RESULT_GROUP_COUNT = 1;

    float SphereRotationVelocityCoefficient() const { return sphereRotationVelocityCoefficient; }
    float SpherePostRotationVelocityCoefficient() const { return spherePostRotationVelocityCoefficient; }
    float TimeInGoodAngleForWin() const { return timeInGoodAngleForWin; }
    float BorderCompleteValue() const { return borderCompleteValue; }
    float BorderCompleteValueToStartRotatePixels() const { return borderCompleteValueToStartRotatePixels; }
    // The stored radius as it stands; the sphere reads UsableSphereRadius.
    float SphereRadius() const { return sphereRadius; }
    float MinSphereRadius() const { return minSphereRadius; }
    float StartSphereScale() const { return startSphereScale; }
    float TutorialAppearingTime() const { return tutorialAppearingTime; }
    const Engine::AnimationCurve& TutorialRotateCurve() const { return tutorialRotateCurve; }
    float SphereStartScaleCoeff() const { return sphereStartScaleCoeff; }
    float DurationReducer() const { return durationReducer; }
    const Engine::AnimationCurve& SpeedReduceCurve() const { return speedReduceCurve; }
    const Engine::AnimationCurve& SphereScaleCurveIn() const { return sphereScaleCurveIn; }
    const Engine::Vector3& SphereStartRotationSubtractor() const { return sphereStartRotationSubtractor; }
    const Engine::Vector3& SphereRotation() const { return sphereRotation; }
    const Engine::AnimationCurve& SphereRotationCurve() const { return sphereRotationCurve; }
    float InAnimationTime() const { return inAnimationTime; }
    float OutAnimationTime() const { return outAnimationTime; }
    float SwitchScreenFadeDelay() const { return switchScreenFadeDelay; }
    float FadeDuration() const { return fadeDuration; }
    const Engine::AnimationCurve& FadeOutCurve() const { return fadeOutCurve; }
    int UnsuccessfulMatchCountToResetHardMode() const { return unsuccessfulMatchCountToResetHardMode; }
    float TimeToSuccessfulComplete() const { return timeToSuccessfulComplete; }
    float MinutesToResetFirstMatch() const { return minutesToResetFirstMatch; }
    int ArtworksCountBeforeHardDifficulty() const { return artworksCountBeforeHardDifficulty; }
    const Engine::Vector2& ShakeDeltas() const { return shakeDeltas; }
    float ShakeDuration() const { return shakeDuration; }
    const Engine::AnimationCurve& DistanceCoefficientCurve() const { return distanceCoefficientCurve; }
    float PolygonShiftOffset() const { return polygonShiftOffset; }
    float PolygonShiftOffsetCenterDelta() const { return polygonShiftOffsetCenterDelta; }
    float PolygonShiftDuration() const { return polygonShiftDuration; }
    float MinResultWaveDuration() const { return minResultWaveDuration; }
    float MaxResultWaveDuration() const { return maxResultWaveDuration; }
    const Engine::AnimationCurve& PolygonShiftCurve() const { return polygonShiftCurve; }
    const Engine::AnimationCurve& PolygonReturnCurve() const { return polygonReturnCurve; }
    // The stored count as it stands; the sphere reads UsableResultGroupCount.
    int ResultGroupCount() const { return resultGroupCount; }
    float DelayAfterComplete() const { return delayAfterComplete; }
    float AutocompleteDuration() const { return autocompleteDuration; }
    float MinAutocompleteRotateDuration() const { return minAutocompleteRotateDuration; }
    float MaxAutocompleteRotateDuration() const { return maxAutocompleteRotateDuration; }
    const Engine::AnimationCurve& AutocompleteAnimationCurve() const { return autocompleteAnimationCurve; }
    void SetAutocompleteAnimationCurve(const Engine::AnimationCurve& curve) { autocompleteAnimationCurve = curve; }
    const Engine::AnimationCurve& ResultRotationAnimationCurve() const { return resultRotationAnimationCurve; }
    void SetResultRotationAnimationCurve(const Engine::AnimationCurve& curve) { resultRotationAnimationCurve = curve; }
    const Engine::AnimationCurve& ShareButtonOpacityCurve() const { return shareButtonOpacityCurve; }

    // sphereRadius, raised to MIN_SPHERE_RADIUS with the warning
    // "SphereSettings: sphereRadius {0} is below {1}, using {1}" when it is lower (or not a number).
    float UsableSphereRadius() const;
    // resultGroupCount, raised to MIN_RESULT_GROUP_COUNT with a warning when it is lower.
    int UsableResultGroupCount() const;

    // A uniform random count from minEasyMatchSequenceCount to maxEasyMatchSequenceCount,
    // both included (the engine's integer range with the upper bound plus 1).
    int GetEasyMatchCount() const;

    void Describe(Engine::FieldVisitor& v) override;

    // Fields keep the asset's names; tests set them directly.
    float sphereRotationVelocityCoefficient = 0.5f;
    float spherePostRotationVelocityCoefficient = 0.8f;
    float timeInGoodAngleForWin = 0.2f;
    float borderCompleteValue = 0.98f;
    float borderCompleteValueToStartRotatePixels = 0.8f;
    float sphereRadius = 0.0f;
    float minSphereRadius = 0.0f;
    float startSphereScale = 0.0f;
    float tutorialAppearingTime = 2.0f;
    Engine::AnimationCurve tutorialRotateCurve;
    float sphereStartScaleCoeff = 0.3f;
    float durationReducer = 0.0f;
    Engine::AnimationCurve speedReduceCurve;
    Engine::AnimationCurve sphereScaleCurveIn;
    Engine::Vector3 sphereStartRotationSubtractor;
    Engine::Vector3 sphereRotation;
    Engine::AnimationCurve sphereRotationCurve;
    float inAnimationTime = 0.0f;
    float outAnimationTime = 0.0f;
    float switchScreenFadeDelay = 0.5f;
    float fadeDuration = 0.5f;
    Engine::AnimationCurve fadeOutCurve;
    int unsuccessfulMatchCountToResetHardMode = 3;
    float timeToSuccessfulComplete = 30.0f;
    float minutesToResetFirstMatch = 60.0f;
    int artworksCountBeforeHardDifficulty = 0;
    int minEasyMatchSequenceCount = 0;
    int maxEasyMatchSequenceCount = 0;
    Engine::Vector2 shakeDeltas{5.0f, 5.0f};
    float shakeDuration = 0.2f;
    Engine::AnimationCurve distanceCoefficientCurve;
    float polygonShiftOffset = 0.0f;
    float polygonShiftOffsetCenterDelta = 0.0f;
    float polygonShiftDuration = 0.0f;
    float minResultWaveDuration = 0.0f;
    float maxResultWaveDuration = 0.0f;
    Engine::AnimationCurve polygonShiftCurve;
    Engine::AnimationCurve polygonReturnCurve;
    int resultGroupCount = 1;
    float delayAfterComplete = 1.75f;
    float autocompleteDuration = 0.3f;
    float minAutocompleteRotateDuration = 0.1f;
    float maxAutocompleteRotateDuration = 0.8f;
    Engine::AnimationCurve autocompleteAnimationCurve;
    Engine::AnimationCurve resultRotationAnimationCurve;
    Engine::AnimationCurve shareButtonOpacityCurve;
};
