// Sine ease decorators: progress along a quarter or half cosine wave.
#pragma once

#include "animation/eases/TweenEase.h"

namespace Tween {

// 1 - cos(f pi/2).
class EaseSinIn : public TweenEase {
public:
    explicit EaseSinIn(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

// sin(f pi/2).
class EaseSinOut : public TweenEase {
public:
    explicit EaseSinOut(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

// -0.5 (cos(pi f) - 1).
class EaseSinInOut : public TweenEase {
public:
    explicit EaseSinInOut(std::shared_ptr<TweenInterval> tween) : TweenEase(std::move(tween)) {}
    void Update(float f) override;
};

} // namespace Tween
