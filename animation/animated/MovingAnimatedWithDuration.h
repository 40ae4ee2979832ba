// The animated part that slides: its local position goes from a start point to where it
// woke on the way in, and to an end point on the way out; it can also jump to either end.
#pragma once

#include "animation/animated/BaseAnimatedWithDuration.h"
#include "engine/math/Vector3.h"

// Moves its own transform in local space, all axes.
class MovingAnimatedWithDuration : public BaseAnimatedWithDuration {
public:
    // Editor: the local point the in-animation starts from, and the one the out-animation ends at.
    Engine::Vector3 movingInStartPosition;
    Engine::Vector3 movingOutEndPosition;

    // The local position at wake: where the in-animation ends.
    const Engine::Vector3& DefaultElementPosition() const { return defaultElementPosition; }

    void AnimateIn(float duration, std::function<void()> onCompleted) override;
    // Puts the element where it woke, at once.
    void ForceAnimateIn() override;
    void AnimateOut(float duration, std::function<void()> onCompleted) override;
    // Puts the element at the out-animation's end point, at once.
    void ForceAnimateOut() override;
    void SetBeginStateImmediate(bool isNeedHardSaveBeginState) override;

protected:
    void Awake() override;

private:
    Engine::Vector3 defaultElementPosition;
};
