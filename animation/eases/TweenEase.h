// The base of the ease decorators: an interval that wraps one inner interval, takes its
// duration, keeps its own timing and hands the inner tween a reshaped progress.
#pragma once

#include <memory>

#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// Wraps an inner interval; each ease defines Update as inner Update(g(f)). The inner tween's
// own Step and Done are never used.
class TweenEase : public TweenInterval {
public:
    void Start(ITarget* target) override;
    void Stop() override;

protected:
    // Throws ArgumentNullException for a null tween.
    explicit TweenEase(std::shared_ptr<TweenInterval> tween);

    std::shared_ptr<TweenInterval> _tween;

private:
    friend class TweenManager;
};

} // namespace Tween
