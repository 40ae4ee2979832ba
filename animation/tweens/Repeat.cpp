#include "animation/tweens/Repeat.h"

#include <algorithm>
#include <cmath>

#include "animation/tweens/TweenExceptions.h"

namespace Tween {

namespace {
// A tween made with a length of 0 or less reports the smallest positive one.
bool HasLength(const TweenFiniteTime& tween) { return tween.Duration() > TweenInterval::MIN_DURATION; }

float RepeatDuration(const std::shared_ptr<TweenFiniteTime>& tween, int times) {
    if (!tween) throw ArgumentNullException("tween");
    if (times <= 0)
        throw ArgumentException("The value of argument 'times' must be greater than zero. Perhaps you have wanted to use TweenRepeatForever?");
    // Repetitions of no length cannot follow one another in time: the repeat is instant.
    const float inner = tween->Duration();
    return HasLength(*tween) ? static_cast<float>(times) * inner : 0.0f;
}

// Truncation towards zero that saturates instead of overflowing (the default repeat count
// makes f / step reach 2^31 at the end).
int TruncateToInt(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}
} // namespace

Repeat::Repeat(std::shared_ptr<TweenFiniteTime> tween, int times)
    : TweenInterval(RepeatDuration(tween, times)), _tween(std::move(tween)), _times(times), _step(1.0f / static_cast<float>(times)) {
    // Exactly 0 makes the first step report the end, as an empty sequence does.
    if (!HasLength(*_tween)) {
        _duration = 0.0f;
        _instant = true;
    }
}

void Repeat::Start(ITarget* target) {
    TweenInterval::Start(target);
    _tween->Start(target);
    _current = 0;
}

void Repeat::Stop() {
    BaseTween::Stop();
    _tween->Stop();
}

void Repeat::Update(float f) {
    if (_instant) {
        _tween->Update(f > 0.0f ? 1.0f : 0.0f);
        return;
    }
    const int reached = TruncateToInt(f / _step);
    while (reached > _current && _current < _times - 1) {
        _tween->Update(1.0f);
        if (!_target) return;
        _tween->Stop();
        _tween->Start(_target);
        ++_current;
    }
    while (reached < _current && _current > 0) {
        _tween->Update(0.0f);
        if (!_target) return;
        _tween->Stop();
        _tween->Start(_target);
        --_current;
    }
    if (!_target) return;
    _tween->Update(f == 0.0f || f == 1.0f ? f : f / _step - static_cast<float>(_current));
}

RepeatForever::RepeatForever(std::shared_ptr<TweenInterval> tween) : _tween(std::move(tween)) {
    if (!_tween) throw ArgumentNullException("tween");
}

void RepeatForever::Start(ITarget* target) {
    BaseTween::Start(target);
    _tween->Start(target);
}

void RepeatForever::Stop() {
    BaseTween::Stop();
    _tween->Stop();
}

void RepeatForever::Step(float dt) {
    _tween->Step(dt);
    if (!_target || !_tween->Done()) return;
    NextRound();
}

void RepeatForever::NextRound() {
    const float overrun = _tween->Elapsed() - _tween->Duration();
    _tween->Stop();
    _tween->Start(_target);
    _tween->Update(0.0f);
    if (!_target) return;
    if (overrun > 0.0f) _tween->Update(std::min(1.0f, overrun / _tween->Duration()));
}

} // namespace Tween
