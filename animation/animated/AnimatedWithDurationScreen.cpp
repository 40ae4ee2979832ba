/*
 * Gives a screen root its default animation behaviour. The forms without a duration look up the
 * controller's time and forward to the virtual duration forms, where a subclass puts its real
 * animation, while the forced forms go straight to the controller.
 */
#include "animation/animated/AnimatedWithDurationScreen.h"

#include <utility>

float AnimatedWithDurationScreen::ControllerAnimationTime() const {
    const AnimatedObjectsController* controller = animatedObjectsController.Get();
    return controller ? controller->AnimationTime() : 0.0f;
}

void AnimatedWithDurationScreen::AnimateIn(std::function<void()> onCompleted) {
    // Virtual dispatch picks a subclass's override here, so overriding the duration form also
    // covers callers that give no duration.
    AnimateIn(ControllerAnimationTime(), std::move(onCompleted));
}

void AnimatedWithDurationScreen::AnimateOut(std::function<void()> onCompleted) {
    AnimateOut(ControllerAnimationTime(), std::move(onCompleted));
}

void AnimatedWithDurationScreen::AnimateIn(float, std::function<void()> onCompleted) {
    // The callback runs before this call returns, so the caller must be ready for it by then.
    if (onCompleted) onCompleted();
}

void AnimatedWithDurationScreen::AnimateOut(float, std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}

void AnimatedWithDurationScreen::ForceAnimateIn() {
    if (AnimatedObjectsController* controller = animatedObjectsController.Get()) controller->ForceAnimateIn();
}

void AnimatedWithDurationScreen::ForceAnimateOut() {
    if (AnimatedObjectsController* controller = animatedObjectsController.Get()) controller->ForceAnimateOut();
}
