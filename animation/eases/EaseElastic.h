// Elastic ease decorators: progress that springs past its end (or start) and oscillates
// with a decaying amplitude, by a period in progress units.
#pragma once

#include "animation/eases/TweenEase.h"

namespace Tween {

// Oscillates at the start. The default period is negative, which mirrors the oscillation.
class EaseElasticIn : public TweenEase {
public:
    explicit EaseElasticIn(std::shared_ptr<TweenInterval> tween, float period = -0.7853982f)
        : TweenEase(std::move(tween)), _period(period) {}
    // A period of 0 becomes 0.45 here, as it would divide by zero.
    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    float _period;
};

// Oscillates around 1 at the end.
class EaseElasticOut : public TweenEase {
public:
    explicit EaseElasticOut(std::shared_ptr<TweenInterval> tween, float period = 0.7853982f)
        : TweenEase(std::move(tween)), _period(period) {}
    // A period of 0 becomes 0.45 here, as it would divide by zero.
    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    float _period;
};

// Oscillates at both ends.
class EaseElasticInOut : public TweenEase {
public:
    explicit EaseElasticInOut(std::shared_ptr<TweenInterval> tween, float period = 0.7853982f)
        : TweenEase(std::move(tween)), _period(period) {}
    // A period of 0 becomes 0.45 here.
    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    float _period;
};

} // namespace Tween
