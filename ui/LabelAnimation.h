// Replays the skeletal animation of an animated label every few seconds.
#pragma once

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

// Sets the animation "animation" on track 0 without looping every `period` seconds, the first
// time after `period` seconds.
class LabelAnimation : public Engine::MonoBehaviour {
public:
    static constexpr const char* ANIMATION_NAME = "animation";

    // Editor values.
    float period = 5.0f;
    Engine::Ref<Engine::SkeletonAnimation> animation;

protected:
    void Update() override;

private:
    float _time = 0.0f;
};
