/*
 * Resets an interval's clock on each start and steps an instant straight to progress 1, ignoring
 * frame time.
 */
#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

TweenInterval::TweenInterval(float duration) {
    _duration = duration <= 0.0f ? MIN_DURATION : duration;
}

void TweenInterval::Start(ITarget* target) {
    BaseTween::Start(target);
    _firstTick = true;
    _elapsed = 0.0f;
}

void TweenInstant::Step(float dt) { Update(1.0f); }

} // namespace Tween
