// A pause: an interval that changes nothing and only takes time inside a sequence.
#pragma once

#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// Waits `duration` seconds (at or below 0: the smallest positive duration).
class Delay : public TweenInterval {
public:
    explicit Delay(float duration) : TweenInterval(duration) {}
    void Update(float f) override {}
};

} // namespace Tween
