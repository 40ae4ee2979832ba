// Exponential ease decorators: progress as a power of two, exact at both ends.
#pragma once

#include "animation/eases/TweenEase.h"

namespace Tween {

// Slow start: 2^(10 (f - 1)), exactly 0 at f = 0.
class EaseExponentialIn : public TweenEase {
public:
    explicit EaseExponentialIn(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

// Slow end: 1 - 2^(-10 f), exactly 1 at f = 1.
class EaseExponentialOut : public TweenEase {
public:
    explicit EaseExponentialOut(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

// Slow at both ends.
class EaseExponentialInOut : public TweenEase {
public:
    explicit EaseExponentialInOut(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

} // namespace Tween
