// The root of the tween protocol: a tween is started on a target, stepped once per frame
// by the manager (or updated with a progress value by its parent), and stopped.
#pragma once

#include "animation/targets/ITarget.h"

namespace Tween {

class TweenManager;
namespace detail {
struct TweenEntry;
} // namespace detail

// One animation of one target: start, step by frame time, update with progress, stop.
class BaseTween {
public:
    // The tag of a tween nobody tagged: the largest 32-bit signed integer.
    static constexpr int UNTAGGED = 2147483647;

    virtual ~BaseTween() {
        if (_stepRecord) LetGoOfStepRecord();
    }
    BaseTween(const BaseTween&) = delete;
    BaseTween& operator=(const BaseTween&) = delete;

    // Set by the tween's maker to find it again with StopTween(tag).
    int Tag = UNTAGGED;

    // The target while the tween runs, null otherwise.
    ITarget* Target() const { return _target; }

    // Whether the tween has finished; the manager removes a done tween after its step.
    virtual bool Done() const { return true; }
    virtual void Start(ITarget* target) {
        if (_stepRecord) LetGoOfStepRecord();
        _target = target;
    }
    virtual void Stop() {
        if (_stepRecord) LetGoOfStepRecord();
        _target = nullptr;
    }
    // Advances by `dt` seconds of frame time.
    virtual void Step(float dt) = 0;
    // Step, then Done, in one call: the manager's per-frame entry point, so a tween that
    // knows its own kind can answer both without a second dispatch.
    virtual bool StepDone(float dt) {
        Step(dt);
        return Done();
    }
    // Shows progress `f`: 0 at the start, 1 at the end (eases may go beyond either end).
    virtual void Update(float f) = 0;

protected:
    BaseTween() = default;

    // Hands the state the manager's step record holds back to this tween (and to the other
    // tweens the record reads), before anything here changes outside the manager's step.
    void LetGoOfStepRecord();

    ITarget* _target = nullptr;
    // The manager's entry whose step record reads (and for the stepped interval, holds the
    // clock of) this tween; null when none does. Set and cleared by the manager only.
    detail::TweenEntry* _stepRecord = nullptr;

private:
    friend class TweenManager;
};

} // namespace Tween
