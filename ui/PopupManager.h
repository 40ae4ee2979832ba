// The motions of the game's popup frames: the vertical family, in which a frame drops in from
// above its place and leaves upwards (the message dialog and the popup message).
#pragma once

#include <functional>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"

// The popup motions; every call starts one tween sequence on the transform and returns.
class PopupManager : public SingletonSceneComponent<PopupManager> {
public:
    // Re-parents `frame` under `resultPositionTransform` (keeping its world placement), puts
    // it at local (0, topPositionOffset, 0) and drops it to the parent's origin, holds it
    // there, then calls `onCompleted` (may be empty).
    void ShowVertically(Engine::RectTransform* frame, Engine::RectTransform* resultPositionTransform,
                        std::function<void()> onCompleted);
    // Moves `frame` up by the background's height, scales it to hideVerticallyPopupMessageUp
    // and back to 1, then calls `onCompleted` (may be empty).
    void HideVertically(Engine::RectTransform* frame, std::function<void()> onCompleted);

    // Tuning values. The manager made on demand, with no scene to set them, moves with
    // these: a smooth drop of 0.35 s, a hold of 0.1 s, a 0.3 s rise and a short squeeze.
    Engine::AnimationCurve showAndHideVerticallyCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float showMovingTimePopupMessage = 0.35f;
    float showMovingTimeToCenter = 0.1f;
    float hideMovingTimePopupMessage = 0.3f;
    float hideScalingTime = 0.1f;
    Engine::Vector3 hideVerticallyPopupMessageUp{1.1f, 0.9f, 1.0f};
    float topPositionOffset = 200.0f;
};
