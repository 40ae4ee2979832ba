// A tween that plays finite-time tweens one after another. Each child is started when the
// sequence reaches it, so it reads its start values right after its predecessor ended.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// Children in array order; its duration is the sum of theirs, 0 when all of them last 0.
class Sequence : public TweenInterval {
public:
    // Throws ArgumentNullException for a null child. An empty sequence can be made but fails
    // with std::out_of_range when it is started or updated.
    explicit Sequence(std::vector<std::shared_ptr<TweenFiniteTime>> tweens);

    template <class... Tweens>
        requires(std::is_convertible_v<Tweens, std::shared_ptr<TweenFiniteTime>> && ...)
    explicit Sequence(Tweens&&... tweens)
        : Sequence(std::vector<std::shared_ptr<TweenFiniteTime>>{std::forward<Tweens>(tweens)...}) {}

    void Start(ITarget* target) override;
    // Stops only the running child: those passed were stopped when passed, later ones never started.
    void Stop() override;
    // Every child passed over gets a last Update(1) (or 0 walking backwards), is stopped, and
    // its successor is started; the active child gets its share of `f`. Returns at once when
    // a child's callback stopped the sequence.
    void Update(float f) override;

private:
    friend class TweenManager;

    // The current child when it still holds `f`, with its own progress in `childF`; null
    // when the step must go through Pass (a child boundary, f at 1, or no target).
    TweenFiniteTime* HeldChild(float f, float& childF) const {
        if (!(f < 1.0f && _spanOf == _current && _target)) return nullptr;
        const float end = _spanEnd;
        const float start = _spanStart;
        if (!(end >= f && (_current == 0 || start < f))) return nullptr;
        const float span = end - start;
        childF = span == 0.0f ? 1.0f : (f - start) / span;
        return _spanTween;
    }
    // Update for any f: passes children over as needed and updates the active one.
    void Pass(float f);
    // Fills the span fields for _current.
    void RememberSpan();

    // The counter and the span cache come first, beside the timing fields of the base, so a
    // frame within one child reads one or two cache lines of the sequence.
    int _current = 0;
    // The span and the child of _current while _spanOf == _current, kept beside the counter
    // so that a frame within one child reads none of the arrays below.
    int _spanOf = -1;
    float _spanStart = 0.0f;
    float _spanEnd = 0.0f;
    TweenFiniteTime* _spanTween = nullptr;

    std::vector<std::shared_ptr<TweenFiniteTime>> _tweens;
    std::vector<float> _durations;
    // Running sums of each child's duration divided by the total (0 when the total is 0):
    // child i spans (_ends[i - 1], _ends[i]] in progress units, so a frame neither divides
    // nor adds to find its child.
    std::vector<float> _ends;
};

} // namespace Tween
