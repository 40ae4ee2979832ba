/*
 * Gives the settings their link to the asset and their guarded reads. Describe pairs each tuning
 * field with its name for a visitor, and the two Usable methods replace values that are too low at
 * the moment they are read. The stored fields are never corrected, so the plain getters still
 * return what the asset holds.
 */
#include "ui/SphereSettings.h"

#include "common/helpers/CustomDebug.h"
#include "engine/core/Format.h"
#include "engine/math/Random.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(SphereSettings, "SphereSettings")

float SphereSettings::UsableSphereRadius() const {
    // Written so that a NaN radius is raised too.
    if (sphereRadius >= MIN_SPHERE_RADIUS) return sphereRadius;
    // Logged on each call while the radius is too low, since the field is left as it is. The
    // default radius of 0 ends here too and gives 1.
    CustomDebug::LogWarningFormat("SphereSettings: sphereRadius {0} is below {1}, using {1}", sphereRadius, MIN_SPHERE_RADIUS);
    return MIN_SPHERE_RADIUS;
}

int SphereSettings::UsableResultGroupCount() const {
    // The default count of 1 passes without a warning; 0 or a negative count is raised to 1.
    if (resultGroupCount >= MIN_RESULT_GROUP_COUNT) return resultGroupCount;
    CustomDebug::LogWarningFormat("SphereSettings: resultGroupCount {0} is below {1}, using {1}", resultGroupCount,
                                  MIN_RESULT_GROUP_COUNT);
    return MIN_RESULT_GROUP_COUNT;
}

int SphereSettings::GetEasyMatchCount() const {
    // The integer range leaves out its upper bound, hence the plus 1: with 2 and 4 the call is
    // Range(2, 5), which gives 2, 3 or 4. With both defaults at 0 it is Range(0, 1), which gives
    // 0.
    return Engine::Random::Range(minEasyMatchSequenceCount, maxEasyMatchSequenceCount + 1);
}

// The strings are the names the visitor sees, so they must stay equal to the asset's names even if
// a member is renamed. A new tuning field needs its own line here, or the visitor never meets it.
void SphereSettings::Describe(Engine::FieldVisitor& v) {
    v("sphereRotationVelocityCoefficient", sphereRotationVelocityCoefficient);
    v("spherePostRotationVelocityCoefficient", spherePostRotationVelocityCoefficient);
    v("timeInGoodAngleForWin", timeInGoodAngleForWin);
    v("borderCompleteValue", borderCompleteValue);
    v("borderCompleteValueToStartRotatePixels", borderCompleteValueToStartRotatePixels);
    // Passed on unchecked; the minimum is applied in UsableSphereRadius.
    v("sphereRadius", sphereRadius);
    v("minSphereRadius", minSphereRadius);
    v("startSphereScale", startSphereScale);
    v("tutorialAppearingTime", tutorialAppearingTime);
    v("tutorialRotateCurve", tutorialRotateCurve);
    v("sphereStartScaleCoeff", sphereStartScaleCoeff);
    v("durationReducer", durationReducer);
    v("speedReduceCurve", speedReduceCurve);
    v("sphereScaleCurveIn", sphereScaleCurveIn);
    v("sphereStartRotationSubtractor", sphereStartRotationSubtractor);
    v("sphereRotation", sphereRotation);
    v("sphereRotationCurve", sphereRotationCurve);
    v("inAnimationTime", inAnimationTime);
    v("outAnimationTime", outAnimationTime);
    v("switchScreenFadeDelay", switchScreenFadeDelay);
    v("fadeDuration", fadeDuration);
    v("fadeOutCurve", fadeOutCurve);
    v("unsuccessfulMatchCountToResetHardMode", unsuccessfulMatchCountToResetHardMode);
    v("timeToSuccessfulComplete", timeToSuccessfulComplete);
    v("minutesToResetFirstMatch", minutesToResetFirstMatch);
    v("artworksCountBeforeHardDifficulty", artworksCountBeforeHardDifficulty);
    v("minEasyMatchSequenceCount", minEasyMatchSequenceCount);
    v("maxEasyMatchSequenceCount", maxEasyMatchSequenceCount);
    v("shakeDeltas", shakeDeltas);
    v("shakeDuration", shakeDuration);
    v("distanceCoefficientCurve", distanceCoefficientCurve);
    v("polygonShiftOffset", polygonShiftOffset);
    v("polygonShiftOffsetCenterDelta", polygonShiftOffsetCenterDelta);
    v("polygonShiftDuration", polygonShiftDuration);
    v("minResultWaveDuration", minResultWaveDuration);
    v("maxResultWaveDuration", maxResultWaveDuration);
    v("polygonShiftCurve", polygonShiftCurve);
    v("polygonReturnCurve", polygonReturnCurve);
    v("resultGroupCount", resultGroupCount);
    v("delayAfterComplete", delayAfterComplete);
    v("autocompleteDuration", autocompleteDuration);
    v("minAutocompleteRotateDuration", minAutocompleteRotateDuration);
    v("maxAutocompleteRotateDuration", maxAutocompleteRotateDuration);
    v("autocompleteAnimationCurve", autocompleteAnimationCurve);
    v("resultRotationAnimationCurve", resultRotationAnimationCurve);
    v("shareButtonOpacityCurve", shareButtonOpacityCurve);
}
