/*
 * Adds up frame time in _time and, once it exceeds `period`, restarts the animation and counts
 * from zero.
 */
#include "ui/LabelAnimation.h"

#include "engine/time/Time.h"

void LabelAnimation::Update() {
    if (_time > period) {
        if (Engine::SkeletonAnimation* skeleton = animation.Get())
            skeleton->AnimationState()->SetAnimation(0, ANIMATION_NAME, false);
        _time = 0.0f;
    }
    _time += Engine::Time::DeltaTime();
}
