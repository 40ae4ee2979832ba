/*
 * Raises progress to a stored exponent and updates the wrapped tween with the result.
 */
#include "animation/eases/EaseRate.h"

#include <cmath>

namespace Tween {

void EaseRateIn::Update(float f) { _tween->Update(std::pow(f, _rate)); }

// _rate is already inverted here: rate 2 takes 0.25 to 0.5.
void EaseRateOut::Update(float f) { _tween->Update(std::pow(f, _rate)); }

void EaseRateInOut::Update(float f) {
    // At rate 2, f = 0.25 gives 0.125 and f = 0.75 gives 0.875.
    const float v = 2.0f * f;
    _tween->Update(v < 1.0f ? 0.5f * std::pow(v, _rate) : 1.0f - 0.5f * std::pow(2.0f - v, _rate));
}

} // namespace Tween
