// The animated part that scales: its local scale goes from a start value to the scale it
// woke with on the way in, and to an end value on the way out.
#pragma once

#include "animation/animated/BaseAnimatedWithDuration.h"
#include "engine/math/Vector3.h"

// Scales its own transform, all axes.
class ScalingAnimatedWithDuration : public BaseAnimatedWithDuration {
public:
    // Editor: the scale the in-animation starts from, and the one the out-animation ends at.
    Engine::Vector3 scaleInStartValue;
    Engine::Vector3 scaleOutEndValue;

    // The local scale at wake: where the in-animation ends.
    const Engine::Vector3& DefaultElementScale() const { return defaultElementScale; }

    void AnimateIn(float duration, std::function<void()> onCompleted) override;
    void AnimateOut(float duration, std::function<void()> onCompleted) override;
    void SetBeginStateImmediate(bool isNeedHardSaveBeginState) override;

protected:
    void Awake() override;

private:
    Engine::Vector3 defaultElementScale{1.0f, 1.0f, 1.0f};
};
