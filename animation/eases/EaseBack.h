// Back ease decorators: progress that pulls back before starting or overshoots before
// settling, by an overshoot factor.
#pragma once

#include "animation/eases/TweenEase.h"

namespace Tween {

// Dips below 0 before rising.
class EaseBackIn : public TweenEase {
public:
    explicit EaseBackIn(std::shared_ptr<TweenInterval> tween, float overshoot = 1.70158f)
        : TweenEase(std::move(tween)), _overshoot(overshoot) {}
    void Update(float f) override;

private:
    float _overshoot;
};

// Rises above 1 (about 1.1 near f = 0.6 by default) before settling at exactly 1.
class EaseBackOut : public TweenEase {
public:
    explicit EaseBackOut(std::shared_ptr<TweenInterval> tween, float overshoot = 1.70158f)
        : TweenEase(std::move(tween)), _overshoot(overshoot) {}
    void Update(float f) override;

private:
    float _overshoot;
};

// Both; the default overshoot is 1.70158 x 1.525.
class EaseBackInOut : public TweenEase {
public:
    explicit EaseBackInOut(std::shared_ptr<TweenInterval> tween, float overshoot = 2.5949094f)
        : TweenEase(std::move(tween)), _overshoot(overshoot) {}
    void Update(float f) override;

private:
    float _overshoot;
};

} // namespace Tween
