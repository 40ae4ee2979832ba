// The base of full-screen roots whose in and out animation is played by an
// AnimatedObjectsController (the top bar, the achievements screen): scene transitions call
// the two ISelfAnimatible operations, which pass on the controller's duration.
#pragma once

#include <functional>

#include "animation/animated/AnimatedObjectsController.h"
#include "engine/core/Object.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"

// A screen root animated with a duration. Subclasses override the duration forms to play
// their controller and their own tweens; the base forms report completion at once.
class AnimatedWithDurationScreen : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    // Editor: the controller of the screen's animated parts.
    Engine::Ref<AnimatedObjectsController> animatedObjectsController;

    // The duration forms with the controller's animationTime (0 without a controller).
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;
    // No animation here: calls `onCompleted` at once when it is set.
    virtual void AnimateIn(float duration, std::function<void()> onCompleted);
    virtual void AnimateOut(float duration, std::function<void()> onCompleted);

    // The controller's force operations; nothing without a controller.
    void ForceAnimateIn();
    void ForceAnimateOut();

private:
    float ControllerAnimationTime() const;
};
