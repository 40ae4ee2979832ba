#include "ui/PopupManager.h"

#include <memory>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "ui/Background.h"

namespace {

// The layout height of the 1080 by 1920 reference, for a scene without a background.
constexpr float REFERENCE_HEIGHT = 1920.0f;

std::shared_ptr<Tween::TweenInterval> Eased(const Engine::AnimationCurve& curve, std::shared_ptr<Tween::TweenInterval> tween) {
    return std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(tween));
}

std::shared_ptr<Tween::InvokeAction<>> Call(std::function<void()> onCompleted) {
    return std::make_shared<Tween::InvokeAction<>>([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

} // namespace

void PopupManager::ShowVertically(Engine::RectTransform* frame, Engine::RectTransform* resultPositionTransform,
                                  std::function<void()> onCompleted) {
    if (!frame) return;
    frame->SetParent(resultPositionTransform, true);
    frame->SetLocalPosition(Engine::Vector3(0.0f, topPositionOffset, 0.0f));
    const Engine::Vector3 origin;
    Tween::TransformTargetExtension::RunTween(
        frame, std::make_shared<Tween::Sequence>(
                   Eased(showAndHideVerticallyCurve,
                         std::make_shared<Tween::PositionTo>(origin, showMovingTimePopupMessage, Engine::Space::Self, Tween::Axes::All)),
                   Eased(showAndHideVerticallyCurve,
                         std::make_shared<Tween::PositionTo>(origin, showMovingTimeToCenter, Engine::Space::Self, Tween::Axes::All)),
                   Call(std::move(onCompleted))));
}

void PopupManager::HideVertically(Engine::RectTransform* frame, std::function<void()> onCompleted) {
    if (!frame) return;
    const Background* background = Background::Instance();
    const float height = background ? background->Height() : REFERENCE_HEIGHT;
    Tween::TransformTargetExtension::RunTween(
        frame,
        std::make_shared<Tween::Sequence>(
            Eased(showAndHideVerticallyCurve, std::make_shared<Tween::PositionTo>(Engine::Vector3(0.0f, height, 0.0f),
                                                                                  hideMovingTimePopupMessage, Engine::Space::Self,
                                                                                  Tween::Axes::All)),
            Eased(showAndHideVerticallyCurve, std::make_shared<Tween::ScaleTo>(hideVerticallyPopupMessageUp, hideScalingTime, Tween::Axes::All)),
            Eased(showAndHideVerticallyCurve, std::make_shared<Tween::ScaleTo>(Engine::Vector3(1, 1, 1), hideScalingTime, Tween::Axes::All)),
            Call(std::move(onCompleted))));
}
