// Tweens that play another tween again: a fixed number of times (a finite interval that can
// sit in a sequence) or forever (until it is stopped or its target goes).
#pragma once

#include <memory>

#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// Plays the inner tween `times` times in a row, restarting it for each repetition, so a
// relative action adds up over the repetitions.
class Repeat : public TweenInterval {
public:
    // Throws ArgumentNullException for a null tween and ArgumentException when `times` <= 0.
    // An inner tween of no length makes the repeat instant (length 0): its first step runs
    // the inner tween to its end once, whatever the count.
    explicit Repeat(std::shared_ptr<TweenFiniteTime> tween, int times = 2147483647);

    void Start(ITarget* target) override;
    void Stop() override;
    void Update(float f) override;

private:
    std::shared_ptr<TweenFiniteTime> _tween;
    int _times;
    float _step;
    int _current = 0;
    bool _instant = false;
};

// Plays the inner interval over and over; never done. Frame time that overran one round is
// carried into the next. Final, so its own step is reached without a second dispatch.
class RepeatForever final : public BaseTween {
public:
    // Throws ArgumentNullException for a null tween.
    explicit RepeatForever(std::shared_ptr<TweenInterval> tween);

    bool Done() const override { return false; }
    void Start(ITarget* target) override;
    void Stop() override;
    void Step(float dt) override;
    bool StepDone(float dt) override {
        Step(dt);
        return false;
    }
    void Update(float f) override {}

private:
    friend class TweenManager;

    // Once the inner tween is done: starts the next round, carrying over the frame time
    // that overran this one.
    void NextRound();

    std::shared_ptr<TweenInterval> _tween;
};

} // namespace Tween
