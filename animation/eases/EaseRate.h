// Power ease decorators: progress raised to a rate (its inverse for the out ease).
#pragma once

#include "animation/eases/TweenEase.h"

namespace Tween {

// f ^ rate.
class EaseRateIn : public TweenEase {
public:
    explicit EaseRateIn(std::shared_ptr<TweenInterval> tween, float rate = 2.0f) : TweenEase(std::move(tween)), _rate(rate) {}
    void Update(float f) override;

private:
    float _rate;
};

// f ^ (1 / rate): rate 2 gives the square root.
class EaseRateOut : public TweenEase {
public:
    explicit EaseRateOut(std::shared_ptr<TweenInterval> tween, float rate = 2.0f)
        : TweenEase(std::move(tween)), _rate(1.0f / rate) {}
    void Update(float f) override;

private:
    // Holds 1 / rate.
    float _rate;
};

// The in power up to the middle, its mirror after.
class EaseRateInOut : public TweenEase {
public:
    explicit EaseRateInOut(std::shared_ptr<TweenInterval> tween, float rate = 2.0f) : TweenEase(std::move(tween)), _rate(rate) {}
    void Update(float f) override;

private:
    float _rate;
};

} // namespace Tween
