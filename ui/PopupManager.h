// The motions of the game's dialog frames and popup messages, in two families: the horizontal
// one (Show, Hide), in which a frame flies in from the left and leaves to the right, and the
// vertical one (ShowVertically, HideVertically), in which a frame drops in from above its
// place and leaves upwards. Three more motions animate a popup message on their own and
// destroy it at the end.
#pragma once

#include <functional>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

class ButtonWaiter;

// The popup motions. Every motion starts one tween sequence on the transform (game time) and
// returns at once; a second motion on the same transform runs beside the first. A destroyed
// target drops its sequence, and its onCompleted never runs. The off-screen distances are the
// background's layout size (the 1080 by 1920 reference when there is no background).
class PopupManager : public SingletonSceneComponent<PopupManager> {
public:
    // The template CreateWaiter instantiates.
    static constexpr const char* WAITER_TEMPLATE = "Prefabs/Subscribe/ButtonWaiter";

    // Scale showScalingSettingsStart and anchored position (-Width, 0); then move to
    // showMovingSettingsToRight, scale to showScalingSettingsToRight, move to (0, 0, -30),
    // scale to 1, and onCompleted (may be empty).
    void Show(Engine::RectTransform* frame, std::function<void()> onCompleted);
    // Scale to hideScalingSettings, move to (Width, 0, 0), onCompleted (may be empty).
    void Hide(Engine::RectTransform* frame, std::function<void()> onCompleted);
    // Show and Hide for a dialog's frame through the manager of the run; without a manager or
    // a frame there is nothing to move and onCompleted runs at once.
    static void ShowFrame(Engine::RectTransform* frame, std::function<void()> onCompleted);
    static void HideFrame(Engine::RectTransform* frame, std::function<void()> onCompleted);

    // Re-parents `frame` under `resultPositionTransform` (keeping its world placement), puts
    // it at local (0, topPositionOffset, 0) and drops it to the parent's origin, holds it
    // there, then calls `onCompleted` (may be empty).
    void ShowVertically(Engine::RectTransform* frame, Engine::RectTransform* resultPositionTransform,
                        std::function<void()> onCompleted);
    // Moves `frame` to local (0, Height, 0), scales it to hideVerticallyPopupMessageUp and back
    // to 1, then calls `onCompleted` (may be empty).
    void HideVertically(Engine::RectTransform* frame, std::function<void()> onCompleted);

    // From the bottom of the screen up to its place, a 1.5 s stay, a squeeze to nothing, and
    // the message's object is destroyed.
    void ShowAndHidePopupMessage(Engine::Transform* message);
    // Up to its place in front (z -1000): with `isRestore` the place is the parent's origin,
    // without it a quarter of the layout height below; then a waiting indicator is added.
    void ShowPopupMessage(Engine::Transform* message, bool isRestore);
    // A squeeze to nothing, and the message's object is destroyed.
    void HidePopupMessage(Engine::Transform* message);

    // A new waiting indicator from WAITER_TEMPLATE; null (with an error) when the template is
    // missing or holds no ButtonWaiter.
    ButtonWaiter* CreateWaiter();

    // ---- Tuning ---------------------------------------------------------------------------
    // The manager made on demand, with no scene to set them, moves with these: the frame of a
    // horizontal show flies in stretched, overshoots the middle a little, settles with a
    // squash; a vertical show drops over 0.35 s and holds 0.1 s; leaving takes about 0.3 s.

    // Every step of Hide and of the popup-message motions but their scale to 1.
    Engine::AnimationCurve showAndHideCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Every step of the vertical family; steps 1 to 3 of Show.
    Engine::AnimationCurve showAndHideVerticallyCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The scale to 1 of Show, ShowAndHidePopupMessage and ShowPopupMessage: a small spring.
    Engine::AnimationCurve showScalingCurveCenter = Engine::AnimationCurve(
        {Engine::Keyframe(0.0f, 0.0f, 0.0f, 3.0f), Engine::Keyframe(0.6f, 1.12f, 0.0f, 0.0f), Engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
    float showMovingTimeToRight = 0.25f;
    float showScalingTimeToRight = 0.08f;
    float showMovingTimeToCenter = 0.1f;
    float showScalingTimeToCenter = 0.15f;
    float hideScalingTime = 0.1f;
    float hideMovingTime = 0.25f;
    float showMovingTimePopupMessage = 0.35f;
    float hideMovingTimePopupMessage = 0.3f;
    Engine::Vector3 showScalingSettingsStart{1.1f, 0.9f, 1.0f};
    Engine::Vector3 showMovingSettingsToRight{40.0f, 0.0f, -30.0f};
    Engine::Vector3 showScalingSettingsToRight{0.94f, 1.06f, 1.0f};
    Engine::Vector3 hideScalingSettings{1.06f, 0.94f, 1.0f};
    Engine::Vector3 showScalingSettingsPopupMessageStart{0.6f, 0.6f, 1.0f};
    Engine::Vector3 showMovingSettingsPopupMessageToUp{0.0f, 30.0f, 0.0f};
    Engine::Vector3 showScalingSettingsPopupMessageToUp{1.05f, 0.95f, 1.0f};
    Engine::Vector3 hidePopupMessageUp{1.1f, 1.1f, 1.0f};
    Engine::Vector3 hideVerticallyPopupMessageUp{1.1f, 0.9f, 1.0f};
    float topPositionOffset = 200.0f;

private:
    // Adds a white waiting indicator at local (0, -30, 0) under `message`.
    void AddWaiter(Engine::Transform* message);
};
