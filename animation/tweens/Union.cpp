/*
 * Plays child tweens in parallel by rescaling one shared progress for each child, from durations
 * read once at construction, so a child's later change of duration goes unseen.
 */
#include "animation/tweens/Union.h"

#include <algorithm>

#include "animation/tweens/TweenExceptions.h"

namespace Tween {

Union::Union(std::vector<std::shared_ptr<TweenFiniteTime>> tweens) : TweenInterval(0.0f), _tweens(std::move(tweens)) {
    float longest = 0.0f;
    _durations.reserve(_tweens.size());
    for (const auto& tween : _tweens) {
        if (!tween) throw ArgumentNullException("tweens");
        _durations.push_back(tween->Duration());
        longest = std::max(longest, _durations.back());
    }
    // A group whose children all last 0 keeps the duration 0 and runs them in its first step.
    _duration = longest;
}

void Union::Start(ITarget* target) {
    TweenInterval::Start(target);
    for (const auto& tween : _tweens) tween->Start(target);
}

void Union::Stop() {
    for (const auto& tween : _tweens) tween->Stop();
    BaseTween::Stop();
}

void Union::Update(float f) {
    const float longest = _duration;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        float progress = f;
        if (longest != 0.0f) {
            // With children of 2 and 4 seconds the shares are 0.5 and 1: at f = 0.25 the first
            // gets 0.5, from f = 0.5 on it is held at 1. Testing the share for 0 first avoids the
            // division by zero.
            const float share = _durations[i] / longest;
            if (share == 0.0f)
                progress = 1.0f;
            else if (share != 1.0f)
                progress = std::min(1.0f, f / share);
        }
        _tweens[i]->Update(progress);
        if (!_target) return;
    }
}

} // namespace Tween
