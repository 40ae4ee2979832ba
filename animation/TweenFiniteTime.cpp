#include "animation/TweenFiniteTime.h"

#include <algorithm>

namespace Tween {

TweenInterval::TweenInterval(float duration) {
    _duration = duration <= 0.0f ? MIN_DURATION : duration;
}

void TweenInterval::Start(ITarget* target) {
    BaseTween::Start(target);
    _firstTick = true;
    _elapsed = 0.0f;
}

void TweenInterval::Step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    // Only a sequence or group whose children all last 0 has a duration of exactly 0.
    Update(_duration != 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f);
}

void TweenInstant::Step(float dt) { Update(1.0f); }

} // namespace Tween
