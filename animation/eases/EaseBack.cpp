/*
 * Reshapes progress with cubic curves that leave 0..1 and hands the result to the wrapped tween
 * unclamped.
 */
#include "animation/eases/EaseBack.h"

namespace Tween {

void EaseBackIn::Update(float f) {
    const float s = _overshoot;
    // With the default overshoot, f = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    _tween->Update(f * f * ((s + 1.0f) * f - s));
}

void EaseBackOut::Update(float f) {
    const float s = _overshoot;
    const float x = f - 1.0f;
    _tween->Update(x * x * ((s + 1.0f) * x + s) + 1.0f);
}

void EaseBackInOut::Update(float f) {
    const float s = _overshoot;
    const float v = 2.0f * f;
    if (v < 1.0f) {
        _tween->Update(0.5f * v * v * ((s + 1.0f) * v - s));
        return;
    }
    const float x = v - 2.0f;
    // Both halves give 0.5 at f = 0.5, so they join without a jump.
    _tween->Update(0.5f * x * x * ((s + 1.0f) * x + s) + 1.0f);
}

} // namespace Tween
