/*
 * Bends progress along sine and cosine waves and updates the wrapped tween with the result.
 */
#include "animation/eases/EaseSin.h"

#include <cmath>

namespace Tween {

namespace {
constexpr float kPi = 3.1415927f;
}

void EaseSinIn::Update(float f) { _tween->Update(1.0f - std::cos(f * kPi / 2.0f)); }

void EaseSinOut::Update(float f) { _tween->Update(std::sin(f * kPi / 2.0f)); }

// The cosine falls from 1 to -1, so the result climbs from 0 through 0.5 to 1.
void EaseSinInOut::Update(float f) { _tween->Update(-0.5f * (std::cos(kPi * f) - 1.0f)); }

} // namespace Tween
