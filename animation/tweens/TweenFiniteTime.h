// Tweens of a fixed duration, the only kind a sequence or a parallel group can hold:
// intervals, which run over frame time, and instants, which act once.
#pragma once

#include <algorithm>
#include <limits>

#include "animation/tweens/BaseTween.h"

namespace Tween {

// A tween with a duration in seconds.
class TweenFiniteTime : public BaseTween {
public:
    virtual float Duration() const { return _duration; }

protected:
    TweenFiniteTime() = default;

    float _duration = 0.0f;
};

// A tween that runs over time. It shows progress 0 on its first step (that step's frame
// time is not counted) and reaches 1 when the frame times of the later steps add up to its
// duration.
class TweenInterval : public TweenFiniteTime {
public:
    // What a duration at or below 0 becomes: the smallest positive float, so that such a
    // tween still shows 0 on its first step and 1 on its second.
    static constexpr float MIN_DURATION = std::numeric_limits<float>::denorm_min();

    float Elapsed() const { return _stepRecord ? RecordedElapsed() : _elapsed; }

    // Final, so a caller holding an interval (a repeat, the manager's walk) tests it inline.
    bool Done() const final { return _duration <= Elapsed(); }
    void Start(ITarget* target) override;
    void Step(float dt) override { Update(Advance(dt)); }
    bool StepDone(float dt) override {
        Step(dt);
        return _duration <= _elapsed;
    }

protected:
    explicit TweenInterval(float duration);

    float _elapsed = 0.0f;
    bool _firstTick = true;

private:
    // The manager steps the common intervals itself: Advance, then Update of the exact type.
    friend class TweenManager;

    // The clock while the manager's step record holds it.
    float RecordedElapsed() const;

    // Moves the clock by one step and gives the progress that step shows.
    float Advance(float dt) {
        if (_stepRecord) LetGoOfStepRecord();
        if (_firstTick) {
            _firstTick = false;
            _elapsed = 0.0f;
        } else {
            _elapsed += dt;
        }
        // Only a sequence or group whose children all last 0 has a duration of exactly 0.
        return _duration != 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    }
};

// A tween that acts once with progress 1 on its first step and is then done.
class TweenInstant : public TweenFiniteTime {
public:
    void Step(float dt) override;

protected:
    TweenInstant() = default;
};

} // namespace Tween
