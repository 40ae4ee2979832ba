/*
 * Applies a decaying sine to progress before passing it on. Start must run before Update, since it
 * replaces a zero period that WaveAt would divide by.
 */
#include "animation/eases/EaseElastic.h"

#include <cmath>

namespace Tween {

namespace {
constexpr float kTwoPi = 6.2831855f;
// The period used when none is given (0), for all three elastic eases.
constexpr float kFallbackPeriod = 0.45f;

// The quarter-period shift makes the wave -1 at x = 0, so the out curve starts at 1 * -1 + 1 = 0.
float WaveAt(float x, float p) { return std::sin((x - p / 4.0f) * kTwoPi / p); }
} // namespace

void EaseElasticIn::Start(ITarget* target) {
    if (_period == 0.0f) _period = kFallbackPeriod;
    TweenEase::Start(target);
}

void EaseElasticIn::Update(float f) {
    // The decay is still 2^-10 at the far end, about 0.001, so the ends are passed through
    // exactly.
    if (f == 0.0f || f == 1.0f) {
        _tween->Update(f);
        return;
    }
    const float x = f - 1.0f;
    _tween->Update(-std::pow(2.0f, 10.0f * x) * WaveAt(x, _period));
}

void EaseElasticOut::Start(ITarget* target) {
    if (_period == 0.0f) _period = kFallbackPeriod;
    TweenEase::Start(target);
}

void EaseElasticOut::Update(float f) {
    if (f == 0.0f || f == 1.0f) {
        _tween->Update(f);
        return;
    }
    _tween->Update(std::pow(2.0f, -10.0f * f) * WaveAt(f, _period) + 1.0f);
}

void EaseElasticInOut::Start(ITarget* target) {
    if (_period == 0.0f) _period = kFallbackPeriod;
    TweenEase::Start(target);
}

void EaseElasticInOut::Update(float f) {
    if (f == 0.0f || f == 1.0f) {
        _tween->Update(f);
        return;
    }
    // u runs from -1 to 1; at 0 both branches give 0.5, which joins the halves.
    const float u = 2.0f * f - 1.0f;
    if (u < 0.0f)
        _tween->Update(-0.5f * std::pow(2.0f, 10.0f * u) * WaveAt(u, _period));
    else
        _tween->Update(0.5f * std::pow(2.0f, -10.0f * u) * WaveAt(u, _period) + 1.0f);
}

} // namespace Tween
