// Bounce ease decorators: progress that lands with decaying bounces, like a dropped ball.
#pragma once

#include "animation/eases/TweenEase.h"

namespace Tween {

// Bounces at the end; exact at 0 and 1.
class EaseBounceOut : public TweenEase {
public:
    explicit EaseBounceOut(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;

    // The bounce curve on 0..1: four parabolas of spring factor 7.5625 meeting at 1.
    static float bounceTime(float t);
};

// Bounces at the start; exact at 0 and 1.
class EaseBounceIn : public TweenEase {
public:
    explicit EaseBounceIn(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

// Bounces at both ends (no special case at 0 and 1).
class EaseBounceInOut : public TweenEase {
public:
    explicit EaseBounceInOut(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

} // namespace Tween
