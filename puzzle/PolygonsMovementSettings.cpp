/*
 * Registers the settings type and hands its fields to a visitor one by one, each under a name, so
 * that generic code can work on the asset without knowing its members.
 */
#include "puzzle/PolygonsMovementSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(PolygonsMovementSettings, "PolygonsMovementSettings")

void PolygonsMovementSettings::Describe(Engine::FieldVisitor& v) {
    // Each string repeats the name of the field beside it. A field added to the class needs a line
    // here too, or visitors will pass it by.
    v("maxTimeToMove", maxTimeToMove);
    v("timeDelta", timeDelta);
    v("distanceFromCenterIncreaseDelta", distanceFromCenterIncreaseDelta);
    v("distanceDelta", distanceDelta);
    v("angleIncreaseDelta", angleIncreaseDelta);
    v("angleDelta", angleDelta);
    v("zChangeDelta", zChangeDelta);
    v("sphereCenterPositionDelta", sphereCenterPositionDelta);
    v("startPolygonScaleAdditionalValue", startPolygonScaleAdditionalValue);
    v("polygonScaleCurve", polygonScaleCurve);
    v("polygonSpeedDecreaseCurve", polygonSpeedDecreaseCurve);
    v("polygonDistanceDecreaseCurve", polygonDistanceDecreaseCurve);
    v("fadeCurve", fadeCurve);
    v("sphereCenterPositionCurve", sphereCenterPositionCurve);
    v("maxAnimationTime", maxAnimationTime);
    v("minAnimationTime", minAnimationTime);
    v("pathLength", pathLength);
    v("targetScale", targetScale);
    v("polygonTargetColor", polygonTargetColor);
    v("scaleCurve", scaleCurve);
    v("changePositionCurve", changePositionCurve);
}
