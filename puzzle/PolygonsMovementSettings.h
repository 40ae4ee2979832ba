// The settings asset of the pieces' fly-in and fly-out movement. The sphere holds one for
// each direction; the current movement reads none of its values.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ScriptableObject.h"

// Movement tuning of the pieces; read only.
class PolygonsMovementSettings : public Engine::ScriptableObject {
public:
    // The getters return the fields as they stand, with no range check or conversion.
    float MaxTimeToMove() const { return maxTimeToMove; }
    float TimeDelta() const { return timeDelta; }
    float DistanceFromCenterIncreaseDelta() const { return distanceFromCenterIncreaseDelta; }
    float DistanceDelta() const { return distanceDelta; }
    float AngleIncreaseDelta() const { return angleIncreaseDelta; }
    float AngleDelta() const { return angleDelta; }
    float ZChangeDelta() const { return zChangeDelta; }
    float SphereCenterPositionDelta() const { return sphereCenterPositionDelta; }
    // Vectors, colours and curves come back as const references into the asset, so a caller that
    // may outlive it has to take a copy.
    const Engine::Vector3& StartPolygonScaleAdditionalValue() const { return startPolygonScaleAdditionalValue; }
    const Engine::AnimationCurve& PolygonScaleCurve() const { return polygonScaleCurve; }
    const Engine::AnimationCurve& PolygonSpeedDecreaseCurve() const { return polygonSpeedDecreaseCurve; }
    const Engine::AnimationCurve& PolygonDistanceDecreaseCurve() const { return polygonDistanceDecreaseCurve; }
    const Engine::AnimationCurve& FadeCurve() const { return fadeCurve; }
    const Engine::AnimationCurve& SphereCenterPositionCurve() const { return sphereCenterPositionCurve; }
    float MaxAnimationTime() const { return maxAnimationTime; }
    float MinAnimationTime() const { return minAnimationTime; }
    float PathLength() const { return pathLength; }
    const Engine::Vector3& TargetScale() const { return targetScale; }
    const Engine::Color& PolygonTargetColor() const { return polygonTargetColor; }
    const Engine::AnimationCurve& ScaleCurve() const { return scaleCurve; }
    const Engine::AnimationCurve& ChangePositionCurve() const { return changePositionCurve; }

    // Visits the fields in the order they are declared below; keep both lists in step when adding
    // one.
    void Describe(Engine::FieldVisitor& v) override;

    // The initialisers are what a new instance holds until something writes to it. The fields are
    // public, so reading through the getters is a convention and not a guard.
    float maxTimeToMove = 1.0f;
    float timeDelta = 0.1f;
    float distanceFromCenterIncreaseDelta = 0.0f;
    float distanceDelta = 50.0f;
    float angleIncreaseDelta = 0.0f;
    float angleDelta = 30.0f;
    float zChangeDelta = 0.0f;
    float sphereCenterPositionDelta = 0.0f;
    // Has no initialiser, so it starts with what its type's default constructor gives; the same
    // goes for the curves.
    Engine::Vector3 startPolygonScaleAdditionalValue;
    Engine::AnimationCurve polygonScaleCurve;
    Engine::AnimationCurve polygonSpeedDecreaseCurve;
    Engine::AnimationCurve polygonDistanceDecreaseCurve;
    Engine::AnimationCurve fadeCurve;
    Engine::AnimationCurve sphereCenterPositionCurve;
    // Both limits start at 0, and the class does not keep the minimum below the maximum, so a
    // reader must not count on their order.
    float maxAnimationTime = 0.0f;
    float minAnimationTime = 0.0f;
    // Starts at 0, so code that divides by it has to handle that value.
    float pathLength = 0.0f;
    Engine::Vector3 targetScale;
    // Not set to white by name, as the colours of the polygon classes are.
    Engine::Color polygonTargetColor;
    Engine::AnimationCurve scaleCurve;
    Engine::AnimationCurve changePositionCurve;
};
