/*
 * Turns progress into bounces; the in and in-out forms reuse the out curve, flipped and rescaled.
 */
#include "animation/eases/EaseBounce.h"

namespace Tween {

float EaseBounceOut::bounceTime(float t) {
    if (t < 0.36363637f) return 7.5625f * t * t;
    if (t < 0.72727275f) {
        // Each shift centres a parabola between its limits. Here the lowest value is 0.75, and at
        // both limits 7.5625 * 0.1818² + 0.75 returns to 1.
        t -= 0.54545456f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 0.90909094f) {
        t -= 0.8181818f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 0.95454544f;
    return 7.5625f * t * t + 0.984375f;
}

void EaseBounceOut::Update(float f) { _tween->Update(f == 0.0f || f == 1.0f ? f : bounceTime(f)); }

void EaseBounceIn::Update(float f) { _tween->Update(f == 0.0f || f == 1.0f ? f : 1.0f - EaseBounceOut::bounceTime(1.0f - f)); }

void EaseBounceInOut::Update(float f) {
    _tween->Update(f < 0.5f ? 0.5f * (1.0f - EaseBounceOut::bounceTime(1.0f - 2.0f * f))
                            : 0.5f * EaseBounceOut::bounceTime(2.0f * f - 1.0f) + 0.5f);
}

} // namespace Tween
