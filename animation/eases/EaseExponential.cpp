/*
 * Reshapes progress with powers of two and updates the wrapped tween with it, passing through the
 * ends that the powers miss.
 */
#include "animation/eases/EaseExponential.h"

#include <cmath>

namespace Tween {

// Without the test, f = 0 would give 2^-10, about 0.001.
void EaseExponentialIn::Update(float f) { _tween->Update(f == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (f - 1.0f))); }

void EaseExponentialOut::Update(float f) { _tween->Update(f == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * f)); }

void EaseExponentialInOut::Update(float f) {
    if (f == 0.0f || f == 1.0f) {
        _tween->Update(f);
        return;
    }
    // u runs from -1 to 1; f = 0.25 gives u = -0.5 and 0.5 * 2^-5, about 0.016.
    const float u = 2.0f * f - 1.0f;
    _tween->Update(2.0f * f < 1.0f ? 0.5f * std::pow(2.0f, 10.0f * u) : 0.5f * (2.0f - std::pow(2.0f, -10.0f * u)));
}

} // namespace Tween
