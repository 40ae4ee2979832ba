/*
 * Passes in and out animations on to the animated components below an object, and can hold that
 * object in its begin state. The children are collected once on waking; starting an animation
 * releases the hold and then plays them.
 */
#include "animation/animated/BaseAnimatedWithDuration.h"

#include "engine/scene/GameObject.h"

void BaseAnimatedWithDuration::Awake() {
    if (!isNeedToAnimateChildren) return;
    // Depth first from this object; inactive objects are left out.
    for (ISelfAnimatedWithDuration* found : GetGameObject()->GetComponentsInChildren<ISelfAnimatedWithDuration>(false)) {
        // The search includes this component, and keeping it would make AnimateIn and AnimateOut
        // call themselves without end.
        if (found == this) continue;
        // Every animated part of a screen is a component; anything else cannot be tracked.
        auto* object = dynamic_cast<Engine::Object*>(found);
        if (!object) continue;
        animatedChildren.push_back(AnimatedChild{Engine::Ref<Engine::Object>(object), found});
    }
}

void BaseAnimatedWithDuration::LateUpdate() {
    if (isNeedHardBeginState) HardBeginStateActions();
}

void BaseAnimatedWithDuration::AnimateIn(float duration, std::function<void()>) {
    // Cleared first, or LateUpdate would keep undoing the animation each frame.
    isNeedHardBeginState = false;
    for (const AnimatedChild& child : animatedChildren) {
        // The handle is tested before the raw interface pointer is used, since that pointer cannot
        // show that its component is gone.
        if (child.life.Get()) child.animated->AnimateIn(duration, nullptr);
    }
}

void BaseAnimatedWithDuration::AnimateOut(float duration, std::function<void()>) {
    isNeedHardBeginState = false;
    for (const AnimatedChild& child : animatedChildren) {
        if (child.life.Get()) child.animated->AnimateOut(duration, nullptr);
    }
}

void BaseAnimatedWithDuration::SetBeginStateImmediate(bool isNeedHardSaveBeginState) {
    isNeedHardBeginState = isNeedHardSaveBeginState;
}

// The virtual call reaches a subclass's override, which can restore its element; passing true
// keeps the hold on for the next frame.
void BaseAnimatedWithDuration::HardBeginStateActions() { SetBeginStateImmediate(true); }
