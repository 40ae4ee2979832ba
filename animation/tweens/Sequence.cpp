#include "animation/tweens/Sequence.h"

#include <stdexcept>

#include "animation/tweens/TweenExceptions.h"

namespace Tween {

namespace {
const char* const kIndexError = "Index was outside the bounds of the array.";
}

Sequence::Sequence(std::vector<std::shared_ptr<TweenFiniteTime>> tweens) : TweenInterval(0.0f), _tweens(std::move(tweens)) {
    float total = 0.0f;
    _durations.reserve(_tweens.size());
    for (const auto& tween : _tweens) {
        if (!tween) throw ArgumentNullException("tweens");
        _durations.push_back(tween->Duration());
        total += _durations.back();
    }
    // Unlike other intervals a zero sum stays 0: such a sequence runs all its children in its
    // first step.
    _duration = total;
    _ends.reserve(_durations.size());
    float sum = 0.0f;
    for (float duration : _durations) {
        sum += total != 0.0f ? duration / total : 0.0f;
        _ends.push_back(sum);
    }
}

void Sequence::Start(ITarget* target) {
    TweenInterval::Start(target);
    _current = 0;
    if (_tweens.empty()) throw std::out_of_range(kIndexError);
    RememberSpan();
    _tweens[0]->Start(target);
}

void Sequence::Stop() {
    BaseTween::Stop();
    if (_current < static_cast<int>(_tweens.size())) _tweens[static_cast<std::size_t>(_current)]->Stop();
}

void Sequence::Update(float f) {
    // Most frames the current child still holds f: show it its share straight away.
    float childF;
    if (TweenFiniteTime* child = HeldChild(f, childF)) {
        child->Update(childF);
        return;
    }
    Pass(f);
}

void Sequence::Pass(float f) {
    // Passing children over moves the current child, which a step record may hold.
    if (_stepRecord) LetGoOfStepRecord();
    const int n = static_cast<int>(_tweens.size());
    if (n == 0) throw std::out_of_range(kIndexError);
    const float total = _duration;

    // The active child and its span [s, e] in progress units.
    int k = n - 1;
    float s;
    float e;
    if (f >= 1.0f) {
        e = 1.0f;
        s = total == 0.0f ? 1.0f : (total - _durations[static_cast<std::size_t>(n - 1)]) / total;
    } else {
        // The active child is the first whose span ends at or after f; most frames it is
        // still the current one.
        const float* ends = _ends.data();
        const int c = _current;
        if (ends[c] >= f && (c == 0 || ends[c - 1] < f)) {
            k = c;
        } else {
            // Only rounding of the shares leaves f unreached; the last child takes it.
            k = n - 1;
            for (int i = 0; i < n; ++i) {
                if (ends[i] >= f) {
                    k = i;
                    break;
                }
            }
        }
        s = k == 0 ? 0.0f : ends[k - 1];
        e = ends[k];
    }

    while (k > _current) {
        _tweens[static_cast<std::size_t>(_current)]->Update(1.0f);
        if (!_target) return;
        _tweens[static_cast<std::size_t>(_current)]->Stop();
        ++_current;
        _tweens[static_cast<std::size_t>(_current)]->Start(_target);
    }
    while (k < _current) {
        _tweens[static_cast<std::size_t>(_current)]->Update(0.0f);
        if (!_target) return;
        _tweens[static_cast<std::size_t>(_current)]->Stop();
        --_current;
        _tweens[static_cast<std::size_t>(_current)]->Start(_target);
    }
    if (!_target) return;
    const float span = e - s;
    _tweens[static_cast<std::size_t>(k)]->Update(span == 0.0f ? 1.0f : (f - s) / span);
    RememberSpan();
}

void Sequence::RememberSpan() {
    const std::size_t current = static_cast<std::size_t>(_current);
    if (current >= _ends.size()) {
        _spanOf = -1;
        return;
    }
    _spanOf = _current;
    _spanEnd = _ends[current];
    _spanStart = current == 0 ? 0.0f : _ends[current - 1];
    _spanTween = _tweens[current].get();
}

} // namespace Tween
